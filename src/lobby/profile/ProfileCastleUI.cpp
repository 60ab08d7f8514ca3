/*
 * Draws the castle page of a profile: the player's level and, for up to three lanes, a block with
 * the placed unit's picture and stat lines. A refresh flows from RefreshUI through the lane
 * blocks' SetData and SetUI down to SetItem on the stat lines. The unit and its stat links come
 * from a base card chosen by ladder tier and lane, while the picture and bonus come from the card
 * the player has placed there. For the player's own profile the placed cards are first taken from
 * the current deck, and the settings button is shown.
 */
#include "lobby/profile/ProfileCastleUI.h"

#include <optional>

#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "lobby/profile/ProfileNeighbours.h"
#include "lobby/LobbyTexts.h"
#include "rules/SpriteNames.h"
#include "state/DeckRecords.h"
#include "state/ProfileData.h"
#include "state/StorageUnitStat.h"
#include "state/StorageUser.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {
using StatPartType = ProfileCastleUI::PlacementUnitStatItem::StatPartType;
using Lane = ProfileCastleUI::PlacementUnitUIParts;

// The page's own error lines are for builds with the reporter on.
void Report(const std::string& line) {
    if (QVConfigHandler::instance().IsReporterOn()) Debug::LogError(line);
}

std::map<int, engine::GameObject*> ChildParts(engine::GameObject* root) { return TREE::GetChildList<engine::GameObject>(root); }
// Gives null both for a missing part and for a part without the component, so the widgets found
// this way are checked before use.
template <class T>
T* PartComponent(const std::map<int, engine::GameObject*>& parts, int no) {
    auto it = parts.find(no);
    return it == parts.end() ? nullptr : it->second->GetComponent<T>();
}

// A key without an entry gives an empty value instead of an error, such as an empty sprite name or
// colour string.
template <class Map, class Key>
auto LookOf(const Map& map, Key key) -> typename Map::mapped_type {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

// Turns a failed table read into null, so callers have one thing to test.
template <class Table>
auto RowOf(int no) -> decltype(Table::GetData(no)) {
    return ReadOr([no] { return Table::GetData(no); }, static_cast<decltype(Table::GetData(no))>(nullptr));
}
}  // namespace

// ---- Stat line ----

ProfileCastleUI::PlacementUnitStatItem::PlacementUnitStatItem(engine::GameObject* root, StatPartType statPartType)
    : _statPartType(statPartType) {
    // With a null root the widget pointers stay null, and SetItem skips them.
    if (!root) {
        Report("[PlacementUnitStatItem] PlacementUnitStatItem, root object is null.");
        return;
    }
    auto parts = ChildParts(root);
    _background = PartComponent<engine::UISprite>(parts, 0);
    _statValue = PartComponent<engine::UILabel>(parts, 3);
}

void ProfileCastleUI::PlacementUnitStatItem::SetItem(const TableCardData& unitInfoCardTableData,
                                                     const TableUnitData& unitTableData, const UnitStatData& unitStatData) {
    std::string text;
    // The bonus kind this line can show. Range and hit speed leave it at NONE, so they are not
    // highlighted.
    UnitAddStatType lineStat = UnitAddStatType::NONE;
    switch (_statPartType) {
        case StatPartType::kHitPoint:
            text = std::to_string(unitStatData.baseHp());
            lineStat = UnitAddStatType::BaseHp;
            break;
        case StatPartType::kRange: text = QVPlayerPrefs::FloatText(unitTableData.attackReach()); break;
        case StatPartType::kHitSpeed: text = QVPlayerPrefs::FloatText(unitTableData.attackSpeed()); break;
        case StatPartType::kDamage:
            text = std::to_string(unitStatData.attack());
            lineStat = UnitAddStatType::Attack;
            break;
        default: break;
    }
    if (_statValue) _statValue->SetText(text);
    SpecialRarityType rarity = SpecialRarityType::NONE;
    // The NONE test matters: a card without a bonus kind could otherwise match the range and hit
    // speed lines, whose lineStat is NONE too. A card with Attack and value 5 gives its rarity to
    // the damage line alone, and the other lines are drawn with rarity NONE.
    if (unitInfoCardTableData.unitAddStatType() != UnitAddStatType::NONE && unitInfoCardTableData.unitAddStatValue() > 0 &&
        unitInfoCardTableData.unitAddStatType() == lineStat) {
        rarity = unitInfoCardTableData.specialRarityType();
        if (rarity == SpecialRarityType::NONE)
            Debug::LogError("[PlacementUnitStatItem] SetItem, Card has additional stat but specialRarityType is none.");
    }
    SetAdditionalStatUI(rarity);
}

void ProfileCastleUI::PlacementUnitStatItem::SetAdditionalStatUI(SpecialRarityType specialRarityType) {
    if (!_background) return;
    _background->spriteName = std::string(LookOf(QVConst::CASTLE_STAT_SPECIAL_RARITY_TYPE_BACKGROUND_SPRITE_NAME, specialRarityType));
    if (!_statValue) return;
    const std::string colour(LookOf(QVConst::STAT_SPECIAL_RARITY_TYPE_VALUE_COLOR_STRING, specialRarityType));
    // Puts the colour in front of the text the label already holds, so SetItem has to set a fresh
    // text first; a second call without one would stack two prefixes.
    if (!colour.empty()) _statValue->SetText(colour + _statValue->text());
    _statValue->effectColor = LookOf(QVConst::STAT_SPECIAL_RARITY_TYPE_VALUE_OUTLINE_COLOR, specialRarityType).ToColor();
}

// ---- Lane block ----

ProfileCastleUI::PlacementUnitStatInfoItem::PlacementUnitStatInfoItem(engine::GameObject* root) {
    if (!root) {
        Report("[PlacementUnitStatInfoItem] PlacementUnitStatInfoItem, root object is null.");
        return;
    }
    auto parts = ChildParts(root);
    _iconTexture = PartComponent<engine::UITexture>(parts, 0);
    _additionalStatIcon = PartComponent<engine::UISprite>(parts, 2);
    // Part 1 holds the stat lines, and a child's number is its stat type. Numbers outside 0 to
    // kCount - 1 are passed over.
    if (auto it = parts.find(1); it != parts.end())
        for (const auto& [no, line] : ChildParts(it->second))
            if (no >= 0 && no < static_cast<int>(StatPartType::kCount)) _statItemList.emplace_back(line, static_cast<StatPartType>(no));
}

// Numbers 1 to 3 carry over to the line type of the same number; 0 or 4, for example, gives NONE.
LineType ProfileCastleUI::PlacementUnitStatInfoItem::ConvertPlacementUnitUITypeToLineType(PlacementUnitUIParts type) {
    const int no = static_cast<int>(type);
    return no >= 1 && no <= 3 ? static_cast<LineType>(no) : LineType::NONE;
}

// Stores the input before testing it, and fills the block once lane, tier, level and placed card
// are all set. On a failed test the widgets keep what they showed before.
void ProfileCastleUI::PlacementUnitStatInfoItem::SetData(PlacementUnitUIParts placementUnitUItype, const ProfileData& profileData) {
    _lineType = ConvertPlacementUnitUITypeToLineType(placementUnitUItype);
    _userTier = profileData.userTier();
    _userLevel = profileData.userLevel();
    _placementUnitCardTableNo = _lineType == LineType::NONE ? 0 : profileData.GetPlacementUnitTableNo(_lineType);
    if (_lineType == LineType::NONE) return Report("[PlacementUnitStatInfoItem] SetData, _lineType is NONE.");
    if (_userTier == LadderTier::NONE) return Report("[PlacementUnitStatInfoItem] SetData, _userTier is NONE.");
    if (_userLevel == 0) return Report("[PlacementUnitStatInfoItem] SetData, _userLevel is zero.");
    if (_placementUnitCardTableNo == 0) return Report("[PlacementUnitStatInfoItem] SetData, _placementUnitCardTableNo is zero.");
    SetUI();
}

// Two cards are at work. The base card, from tier and lane, leads to the unit row and the stat
// control; the placed card, skin, gives the picture and the bonus. Rows are gathered before the
// first widget is touched, so a missing one leaves the block as it was rather than half filled.
void ProfileCastleUI::PlacementUnitStatInfoItem::SetUI() {
    const int tierNo = static_cast<int>(_userTier);
    // A tier without a row is logged by its sheet and ends the filling there.
    const auto baseCardNo = ReadOr(
        [&] {
            // The middle lane takes the tier's castle unit, the other lanes its guardian unit.
            return std::optional<int>(_lineType == LineType::Middle ? TableLadderTier::GetCastleUnitNo(tierNo)
                                                                    : TableLadderTier::GetGuardianUnitNo(tierNo));
        },
        std::optional<int>());
    if (!baseCardNo) return;
    const TableCardData* card = RowOf<TableCard>(*baseCardNo);
    if (!card) return Report("[PlacementUnitStatInfoItem] SetUI, cardTableData is null.");
    // A card without a first link has no row behind it: the row is what is missing.
    const TableUnitData* unit = card->unitLinkList().empty() ? nullptr : RowOf<TableUnit>(card->unitLinkList()[0]);
    if (!unit) return Report("[PlacementUnitStatInfoItem] SetUI, unitTableData is null.");
    const TableUnitStatControlData* statControl =
        card->unitLinkStatList().empty() ? nullptr : RowOf<TableUnitStatControl>(card->unitLinkStatList()[0]);
    if (!statControl) return Report("[PlacementUnitStatInfoItem] SetUI, unitStatControlTableData is null.");
    const TableCardData* skin = RowOf<TableCard>(_placementUnitCardTableNo);
    if (!skin) return Report("[PlacementUnitStatInfoItem] SetUI, unitSkinTableData is null.");
    const auto& statLinks = statControl->statTableLinkList();
    std::shared_ptr<const UnitStatData> stats;
    // Levels count from 1 and the links from 0, so level 3 reads statLinks[2]. A level past the
    // end of the list leaves stats null and stops the filling below.
    if (_userLevel >= 1 && static_cast<size_t>(_userLevel) <= statLinks.size())
        stats = ReadOr([&] { return StorageUnitStat::instance().GetUnitStatData(statLinks[_userLevel - 1], skin); },
                       std::shared_ptr<const UnitStatData>());
    if (!stats) return Report("[PlacementUnitStatInfoItem] SetUI, unitStatData is null.");
    if (_iconTexture)
        _iconTexture->mainTexture =
            ResourceLoader::LoadResource<engine::Texture>(skin->thumbnailResourceRoute() + skin->thumbnailResourceName(), true);
    for (PlacementUnitStatItem& line : _statItemList) line.SetItem(*skin, *unit, *stats);
    if (_additionalStatIcon) {
        const bool hasExtra = skin->unitAddStatType() != UnitAddStatType::NONE && skin->unitAddStatValue() >= 1;
        _additionalStatIcon->gameObject().SetActive(hasExtra);
        if (hasExtra)
            _additionalStatIcon->spriteName =
                KROVUtil::GetUnitAdditionalStatWithValueSpriteName(skin->unitAddStatType(), skin->unitAddStatValue());
    }
}

// ---- Page ----

void ProfileCastleUI::Initialize() {
    auto parts = ChildParts(&gameObject());
    _userLevelLabel = PartComponent<engine::UILabel>(parts, static_cast<int>(Parts::kUserLevel));
    if (auto it = parts.find(static_cast<int>(Parts::kSettingButton)); it != parts.end()) {
        _settingBtn = it->second;
        if (auto* button = _settingBtn->GetComponent<engine::UIButton>()) {
            engine::Ref<ProfileCastleUI> self(this);
            button->onClick.Add([self] {
                if (self) self->OpenPlacementUnitSettingPopup();
            });
        }
    }
    if (auto it = parts.find(static_cast<int>(Parts::kPlacementUnitUIParent)); it != parts.end()) {
        auto lanes = TREE::GetChildList<engine::GameObject>(it->second);
        // A lane missing from the layout gets no entry, so block gives null for it and RefreshUI
        // passes it by.
        for (Lane lane : {Lane::kTopPlacementUnitParts, Lane::kMidPlacementUnitParts, Lane::kBotPlacementUnitParts})
            if (auto found = lanes.find(static_cast<int>(lane)); found != lanes.end())
                _placementUnitStatInfoDictionary.emplace(lane, PlacementUnitStatInfoItem(found->second));
    }
}

const ProfileCastleUI::PlacementUnitStatInfoItem* ProfileCastleUI::block(PlacementUnitUIParts lane) const {
    auto it = _placementUnitStatInfoDictionary.find(lane);
    return it == _placementUnitStatInfoDictionary.end() ? nullptr : &it->second;
}

// Another player's profile keeps the placed cards it came with; for the player's own, the current
// deck is handed over, so a change made since the data was loaded can show. Lanes with no slot or
// with card number 0 are left out of the map.
void ProfileCastleUI::UpdatePlacementUnitData() {
    if (!profileData() || profileData()->userNo() != StorageUser::instance().userNo()) return;
    ProfileData::PlacementMap current;
    for (LineType line : {LineType::Top, LineType::Middle, LineType::Bottom})
        if (auto slot = StorageUser::instance().GetCurrentPlacementDeckSlotDataByLineType(line); slot && slot->tableNo() != 0)
            current.Set(line, slot->tableNo());
    profileData()->UpdatePlacementUnitTableNoList(current);
}

void ProfileCastleUI::RefreshUI() {
    if (!profileData()) return;
    // Comes before the blocks are filled, since SetData reads the placed cards from the profile
    // data.
    UpdatePlacementUnitData();
    if (_userLevelLabel) _userLevelLabel->SetText(std::to_string(profileData()->userLevel()));
    for (auto& [lane, item] : _placementUnitStatInfoDictionary) item.SetData(lane, *profileData());
    if (_settingBtn) _settingBtn->SetActive(profileData()->userNo() == StorageUser::instance().userNo());
}

void ProfileCastleUI::OpenPlacementUnitSettingPopup() {
    // The profile popup is asked to close before the settings open. When no ProfileNeighbours is
    // installed, nothing opens in its place.
    ClosePopup(false);
    engine::Ref<ProfileCastleUI> self(this);
    // The callback refreshes this page if it still exists, and that refresh reads the placement
    // from the deck again.
    if (ProfileNeighbours* neighbours = ProfileNeighbours::Installed())
        neighbours->OpenPlacementSetting([self] {
            if (self) self->RefreshUI();
        });
}

}  // namespace krov

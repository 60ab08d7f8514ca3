/*
 * Prepares and shows the upgrade of one of the kingdom's two non-unit cards, and passes the
 * confirmed click to a callback. SetDataWithOpen gathers the table rows, checks the level limit,
 * looks up the price and opens the popup only when these succeed. OpenPopup then runs SetUI, which
 * draws from the fields stored before, so the data has to be set before opening. The experience
 * and cost kept there are also what the getters and the click handler use.
 */
#include "kingdom/battle/KingdomNonUnitUpgradePopup.h"

#include <algorithm>
#include <string>

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/KingdomData.h"
#include "tables/content/KingdomTables.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr int kAtLimitString = 392;
constexpr int kNoPriceString = 393;

// Entry `level`-1 of a cost list; 0 (logged) when the list has none for it.
int EntryOfLevel(const std::vector<int>& list, int level, const char* whenShort) {
    // Level 3 reads index 2. With a list of 3 entries, level 4 falls through to the log and gives
    // 0, and so does level 0, which is caught before the subtraction.
    if (level >= 1 && static_cast<size_t>(level) <= list.size()) return list[static_cast<size_t>(level - 1)];
    Debug::Log(whenShort);
    return 0;
}

}  // namespace

void KingdomNonUnitUpgradePopup::OnInitialize() {
    _imageSprite = GetPart<engine::UISprite>(Parts::kNonUnitImageSprite);
    _beforeLevel = GetPart<engine::UILabel>(Parts::kBeforeNonUnitLv);
    _afterLevel = GetPart<engine::UILabel>(Parts::kAfterNonUnitLv);
    _gainExpLabel = GetPart<engine::UILabel>(Parts::kGainKingdomExpLabel);
    _beforeStats = kingdom_non_unit::StatLinesUnder(GetPart<engine::GameObject>(Parts::kBeforeNonUnitStatsParent));
    _afterStats = kingdom_non_unit::StatLinesUnder(GetPart<engine::GameObject>(Parts::kAfterNonUnitStatsParent));
    auto* upgrade = GetPart<engine::GameObject>(Parts::kUpgradeButton);
    // The cost label is looked up among the button's own children, where number 1 is a different
    // part from number 1 of the popup.
    _costLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(upgrade),
                                         static_cast<int>(UpgradeButtonParts::kCostLabel));
    // The click handler holds a Ref and tests it, so a click arriving after the popup is gone does
    // nothing.
    engine::Ref<KingdomNonUnitUpgradePopup> self(this);
    Bind(ButtonOf(upgrade), [self] {
        if (self) self->UpgradeButtonClick();
    });
}

void KingdomNonUnitUpgradePopup::SetDataWithOpen(std::shared_ptr<KingdomData> kingdomData, UnitSummonType type) {
    // Row 1 is fetched on the first opening and reused later; a failed lookup is tried again at
    // the next one.
    if (!_kingdomTableData) _kingdomTableData = TableKingdom::GetData(1);
    _kingdomData = std::move(kingdomData);
    _unitSummonType = type;
    // Cleared before the first early return, so a refusal ahead of the price lookup does not leave
    // the previous card's price in the getters.
    _upgradeGainKingdomExp = _upgradeCost = 0;
    _kingdomInfoTableData = _kingdomData ? TableKingdomInfo::GetData(_kingdomData->kingdomLevel()) : nullptr;
    if (!_kingdomInfoTableData) return Debug::Log("[KingdomNonUnitUpgradePopup] SetData, _kingdomInfoTableData is null");
    _kingdomNonUnitCardData = _kingdomData->GetKingdomNonUnitCardData(type);
    if (!_kingdomNonUnitCardData)
        return Debug::Log("[KingdomNonUnitUpgradePopup] SetData, _kingdomNonUnitCardData is null. type= " +
                          EnumName(type));
    const bool guardian = type == UnitSummonType::Guardian;
    // The limits come from the row of the kingdom's current level, so they change with it. A type
    // other than Guardian or Camp gets 0, which makes a level of 0 or more count as being at the
    // limit.
    const int limit = guardian ? _kingdomInfoTableData->guardianUpgradeLimit()
                      : type == UnitSummonType::Camp ? _kingdomInfoTableData->campUpgradeLimit()
                                                      : 0;
    _nonUnitTableNo = !_kingdomTableData ? 0
                      : guardian         ? _kingdomTableData->kingdomGuardianLink()
                                         : _kingdomTableData->kingdomCastleLink();
    const int level = _kingdomNonUnitCardData->unitLevel();
    // The limit itself is refused: with a limit of 10, level 9 goes on and level 10 gets the
    // toast. This also keeps the "after" level shown by SetUI within the limit.
    if (level >= limit) return Toast(UI(kAtLimitString));
    auto costs = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomUnitUpgradeData>(
        TableCustomDataManager::kKingdomUnitUpgradeData);
    const TableKingdomUpgradeCostData* cost = costs ? costs->GetKingdomNonUnitUpgradeData(type) : nullptr;
    if (!cost) return Debug::Log("[KingdomNonUnitUpgradePopup] SetData, tempKingdomNonUnitUpgradeCostData is null");
    // A level of 0 or below has no price entry: refused like a short list.
    _upgradeGainKingdomExp = EntryOfLevel(cost->upgradeKingdomEXPList(), level,
                                          "[KingdomNonUnitUpgradePopup] SetData, tempKingdomUpgradeCostData.upgradeKingdomEXPList is not enough");
    // Both lists are indexed by the present level, not the next one: going from level 4 to 5 reads
    // index 3 of each.
    _upgradeCost = EntryOfLevel(cost->nextUpgradePointList(), level,
                                "[KingdomNonUnitUpgradePopup] SetData, tempKingdomUpgradeCostData.nextUpgradePointList is not enugh");
    // Zero doubles as the mark for a missing entry, so a table entry that really is 0 is refused
    // as well. Both values must be nonzero.
    if (_upgradeGainKingdomExp != 0 && _upgradeCost != 0) return OpenDefaultPopup();
    Toast(UI(kNoPriceString));
}

void KingdomNonUnitUpgradePopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    // The base opens the popup first, then the contents are drawn over whatever the last opening
    // left in the labels.
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    SetUI();
}

void KingdomNonUnitUpgradePopup::SetUI() {
    if (!_kingdomNonUnitCardData || !_kingdomInfoTableData)
        return Debug::Log("[KingdomNonUnitUpgradePopup] SetUI, _kingdomNonUnitCardData and _kingdomInfoTableData is null");
    if (_imageSprite) _imageSprite->spriteName = _unitSummonType == UnitSummonType::Camp ? "castle" : "guardian";
    const int level = _kingdomNonUnitCardData->unitLevel();
    // One stat-control number serves both columns; they differ only in the level passed. At level
    // 4 the left column reads stats entry 3 and the right one entry 4.
    const int statControl = kingdom_non_unit::BaseStatControlNo(_nonUnitTableNo);
    if (_beforeLevel) _beforeLevel->SetText(std::to_string(level));
    if (_afterLevel) _afterLevel->SetText(std::to_string(level + 1));
    kingdom_non_unit::FillStatLines(_beforeStats, _nonUnitTableNo, statControl, level);
    kingdom_non_unit::FillStatLines(_afterStats, _nonUnitTableNo, statControl, level + 1);
    if (_gainExpLabel) _gainExpLabel->SetText("+" + std::to_string(_upgradeGainKingdomExp));
    if (_costLabel) {
        _costLabel->SetText(Util::GetPriceStringFromValue(_upgradeCost));
        // A negative cost is raised to 0 before the cast, because -1 as uint64_t would be enormous
        // and mark the balance as short. Having exactly the cost is enough: 500 points against 500
        // stays white. Without kingdom data the label is white too.
        const bool isShort = _kingdomData && _kingdomData->GetKingdomWealthQuantity(WealthType::KingdomPoint) <
                                                static_cast<uint64_t>(std::max(0, _upgradeCost));
        _costLabel->color = isShort ? kingdom_cards::kShortColor : engine::Color::White();
    }
}

void KingdomNonUnitUpgradePopup::UpgradeButtonClick() {
    // The type is taken from the card itself, and the cost is the one found when the popup opened.
    // Without a card or a callback the click is ignored.
    if (_kingdomNonUnitCardData && _nonUnitUpgradeAction)
        _nonUnitUpgradeAction(_kingdomNonUnitCardData->unitSummonType(), WealthType::KingdomPoint, _upgradeCost);
}

}  // namespace krov

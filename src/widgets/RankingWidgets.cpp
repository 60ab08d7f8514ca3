/*
 * Shows ranked players, either as rows of a list or as single items outside one. List rows take a
 * copy of a ranking record, made by ToRankingRows, while the single item holds the record itself.
 * Both feed the same templates, which work on either type because the accessors they use have the
 * same names. The arena variants run their base class first and then add the tier picture. Widgets
 * are looked up by part number during initialization, and a missing one is skipped when data is
 * shown.
 */
#include "widgets/RankingWidgets.h"

#include "engine/Layout.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "state/records/social/PlayerRankingData.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/KingdomMarkItem.h"

namespace krov {

namespace {

// The flag shows the country of the player's location.
constexpr int kShowLocationFlag = 1;

// The emblem and name of a ranked player's kingdom, or the no-kingdom state;
// from the record or from a row's copy of it.
template <class Player>
void ShowRankedKingdom(const Player& player, KingdomMarkItem* mark, engine::UILabel* name) {
    // Kingdom number 0 means the player has no kingdom. The two states use different calls on the
    // mark, so a widget that is given another player switches fully from one to the other.
    if (player.kingdomNo() != 0) {
        if (mark) mark->SetData(player.kingdomMarkTableNoDictionary().get());
        if (name) name->SetText(player.kingdomName());
        return;
    }
    if (mark) mark->SetNoKingdomMarkObjectActive();
    if (name) name->SetText(TableUIString::GetUIString(PlayerRankingSimpleInfo::kNoKingdomText));
}

void ShowRankMark(engine::UISprite* sprite, int rank) {
    if (!sprite) return;
    const char* mark = PlayerRankingSimpleInfo::TOP_RANK_COUNT_MARK_IMAGE_NAME(rank);
    // Set both ways on purpose: rank 4 has no medal and hides the sprite, and the same sprite
    // comes back when it is later given rank 2, with "silver_icon".
    sprite->gameObject().SetActive(mark != nullptr);
    if (mark) sprite->spriteName = mark;
}

void SetText(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

// The parts every ranked player shows besides the score.
struct RankedPlayerParts {
    engine::UILabel* rank;
    engine::UISprite* rankMark;
    engine::UILabel* nickName;
    engine::UILabel* level;
    CountryFlagDisplayer* flag;
    KingdomMarkItem* kingdomMark;
    engine::UILabel* kingdomName;
};

template <class Player>
void ShowRankedPlayer(const Player& player, const RankedPlayerParts& parts) {
    ShowRankMark(parts.rankMark, player.rank());
    SetText(parts.rank, std::to_string(player.rank()));
    SetText(parts.nickName, player.nickName());
    SetText(parts.level, std::to_string(player.level()));
    if (parts.flag) parts.flag->SetData(player.location(), kShowLocationFlag);
    ShowRankedKingdom(player, parts.kingdomMark, parts.kingdomName);
}

// The diorama picture of a league tier; hidden when the tier has no row or
// the picture does not load.
void ShowTierPicture(engine::UITexture* texture, LadderTier tier) {
    if (!texture) return;
    // Route and name are joined without a separator, so the route in the table has to end with its
    // own. Visibility then follows the texture just assigned, which covers a missing row and a
    // failed load with one test.
    const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(tier));
    texture->mainTexture =
        row ? ResourceLoader::LoadResource<engine::Texture>(row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true)
            : nullptr;
    texture->gameObject().SetActive(texture->mainTexture != nullptr);
}

}  // namespace

// --- NormalRankingSimpleInfoData ---

void NormalRankingSimpleInfoData::SetData(const PlayerRankingData& record) {
    // Later changes to the record's plain values do not reach the row until SetData runs again.
    // The mark dictionary is the exception, being held through a shared pointer instead of being
    // copied.
    _userNo = record.userNo();
    _rank = record.rank();
    _score = record.score();
    _nickName = record.nickName();
    _level = record.level();
    _location = record.location();
    _arenaTier = record.arenaTier();
    _kingdomNo = record.kingdomNo();
    _kingdomName = record.kingdomName();
    _kingdomMarkTableNoDictionary = record.kingdomMarkTableNoDictionary();
}

NormalRankingSimpleInfoDataList ToRankingRows(const std::vector<std::shared_ptr<PlayerRankingData>>& records) {
    NormalRankingSimpleInfoDataList rows;
    // Null records are skipped, so row and record indexes can differ: from {A, null, B} come two
    // rows, with B at index 1.
    for (const auto& record : records)
        if (record) rows.push_back(std::make_shared<NormalRankingSimpleInfoData>(*record));
    return rows;
}

// --- DeltaRank ---

const char* DeltaRank::DELTA_RANK_ICON(DeltaRankType type) {
    // The icon numbers do not follow the enum values: kUp is 1 but uses icon 3, kStay is 2 but
    // uses icon 1. The name therefore cannot be built from the value.
    switch (type) {
        case DeltaRankType::kUp: return "ranking_icon_3";
        case DeltaRankType::kStay: return "ranking_icon_1";
        case DeltaRankType::kDown: return "ranking_icon_2";
    }
    return "";
}

void DeltaRank::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    // The grid sits on this object itself, while the icon and the label are its numbered children.
    _grid = gameObject().GetComponent<engine::UIGrid>();
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _deltaIcon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kDeltaIcon));
    _deltaRankLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kDeltaRankLabel));
    gameObject().SetActive(false);
    if (_grid) _grid->Reposition();
}

// --- PlayerRankingSimpleInfo ---

const char* PlayerRankingSimpleInfo::TOP_RANK_COUNT_MARK_IMAGE_NAME(int rank) {
    switch (rank) {
        case 1: return "gold_medal_icon";
        case 2: return "silver_icon";
        case 3: return "copper_icon";
        default: return nullptr;
    }
}

// The cast gives null when the current row is of another kind. An arena row passes, being derived
// from this class; a raid row does not, as it derives directly from SimpleInfoBase.
PlayerRankingSimpleInfo* PlayerRankingSimpleInfo::current() { return dynamic_cast<PlayerRankingSimpleInfo*>(SimpleInfoBase::current()); }

// Returns 0 until a row of the expected data type has been set.
uint64_t PlayerRankingSimpleInfo::userNo() const { return _playerRankingSimpleInfoData ? _playerRankingSimpleInfoData->userNo() : 0; }

void PlayerRankingSimpleInfo::OnInitialize() {
    _rankLabel = GetPart<engine::UILabel>(Parts::kRankLabel);
    _rankMark = GetPart<engine::UISprite>(Parts::kRankMarkSprite);
    // The delta mark and the kingdom mark are components found under a numbered parent object,
    // unlike the other parts, which are fetched directly by their number.
    _deltaRankItem = ComponentUnder<DeltaRank>(GetPart<engine::GameObject>(Parts::kDeltaRankParent));
    if (_deltaRankItem) _deltaRankItem->Initialize();
    _kingdomMarkItem = ComponentUnder<KingdomMarkItem>(GetPart<engine::GameObject>(Parts::kKingdomMarkItemParent));
    _kingdomName = GetPart<engine::UILabel>(Parts::kKingdomNameLabel);
    _userName = GetPart<engine::UILabel>(Parts::kUserNameLabel);
    _userLevel = GetPart<engine::UILabel>(Parts::kUserLevelLabel);
    _score = GetPart<TrophyUIComponent>(Parts::kScoreLabel);
    if (_score) _score->Initialize();
    _flag = GetPart<CountryFlagDisplayer>(Parts::kFlagIcon);
}

void PlayerRankingSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    // Data of another type leaves the member null. The widgets then keep their earlier contents,
    // but userNo() returns 0 and derived classes can tell that nothing was shown.
    _playerRankingSimpleInfoData = std::dynamic_pointer_cast<NormalRankingSimpleInfoData>(data);
    if (!_playerRankingSimpleInfoData) return;
    ShowRankedPlayer(*_playerRankingSimpleInfoData,
                     {_rankLabel, _rankMark, _userName, _userLevel, _flag, _kingdomMarkItem, _kingdomName});
    if (_score) _score->SetData(_playerRankingSimpleInfoData->score(), "");
}

void ArenaRankingSimpleInfo::OnInitialize() {
    PlayerRankingSimpleInfo::OnInitialize();
    // Part 20 is looked up among the same numbered parts as the base row's, so ArenaParts must
    // stay clear of the numbers 1 to 10 used there.
    _rankTexture = GetPart<engine::UITexture>(ArenaParts::kRankTexture);
}

void ArenaRankingSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    PlayerRankingSimpleInfo::OnSetSimpleInfo(data);
    // The base call returns nothing, so the stored row is tested again here; it is null when the
    // data had the wrong type.
    if (const auto& row = playerRankingSimpleInfoData()) ShowTierPicture(_rankTexture, row->arenaTier());
}

// --- RaidRankingSimpleInfo ---

RaidRankingSimpleInfo* RaidRankingSimpleInfo::current() { return dynamic_cast<RaidRankingSimpleInfo*>(SimpleInfoBase::current()); }

uint64_t RaidRankingSimpleInfo::userNo() const { return _playerRankingSimpleInfoData ? _playerRankingSimpleInfoData->userNo() : 0; }

void RaidRankingSimpleInfo::OnInitialize() {
    _rankLabel = GetPart<engine::UILabel>(Parts::kRankLabel);
    _rankMark = GetPart<engine::UISprite>(Parts::kRankMarkSprite);
    _kingdomMarkItem = ComponentUnder<KingdomMarkItem>(GetPart<engine::GameObject>(Parts::kKingdomMarkItemParent));
    _kingdomName = GetPart<engine::UILabel>(Parts::kKingdomNameLabel);
    _userName = GetPart<engine::UILabel>(Parts::kUserNameLabel);
    _userLevel = GetPart<engine::UILabel>(Parts::kUserLevelLabel);
    _flag = GetPart<CountryFlagDisplayer>(Parts::kFlagIcon);
    // The score is a plain label at part 12, not the TrophyUIComponent that player rows have at
    // part 9. The other parts keep the player row's numbers.
    _score = GetPart<engine::UILabel>(Parts::kScoreLabel);
}

void RaidRankingSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    _playerRankingSimpleInfoData = std::dynamic_pointer_cast<NormalRankingSimpleInfoData>(data);
    if (!_playerRankingSimpleInfoData) return;
    ShowRankedPlayer(*_playerRankingSimpleInfoData,
                     {_rankLabel, _rankMark, _userName, _userLevel, _flag, _kingdomMarkItem, _kingdomName});
    SetText(_score, std::to_string(_playerRankingSimpleInfoData->score()));
}

// --- RankingTopRankPlayerInfoListItem ---

void RankingTopRankPlayerInfoListItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    BindClick(&gameObject(), this, &RankingTopRankPlayerInfoListItem::ListItemClick);
    // The map is kept as a member so that a derived class can look up its extra parts without
    // walking the children again.
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    // These numbers differ from those of the list rows: 8 is the flag here but the level label
    // there, so the two Parts enums cannot be exchanged.
    _rank = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kRankLabel));
    _mark = PartOf<engine::UISprite>(_parts, static_cast<int>(Parts::kRankMarkSprite));
    _kingdomMarkItem = ComponentUnder<KingdomMarkItem>(PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kKingdomMarkItemParent)));
    _kingdomName = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kKingdomName));
    _playerName = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kPlayerName));
    _score = PartOf<TrophyUIComponent>(_parts, static_cast<int>(Parts::kScore));
    if (_score) _score->Initialize();
    _level = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kPlayerLevel));
    _flag = PartOf<CountryFlagDisplayer>(_parts, static_cast<int>(Parts::kFlag));
}

void RankingTopRankPlayerInfoListItem::SetData(const std::shared_ptr<PlayerRankingData>& data) {
    // This is a virtual call, so a derived item binds its extra parts too, and callers need not
    // initialize first.
    Initialize();
    _playerRankingData = data;
    gameObject().SetActive(data != nullptr);
    // SetUI dereferences the record without a test, so a null one has to stop here, after the item
    // has been hidden.
    if (!data) {
        Debug::Log("[RankingTopRankPlayerInfoListItem] SetData, _playerRankingData is null");
        return;
    }
    SetUI();
}

void RankingTopRankPlayerInfoListItem::SetUI() {
    ShowRankedPlayer(*_playerRankingData, {_rank, _mark, _playerName, _level, _flag, _kingdomMarkItem, _kingdomName});
    if (_score) _score->SetData(_playerRankingData->score(), "");
}

void RankingTopRankPlayerInfoListItem::ListItemClick() {
    // The receiver gets the player's number, not the item. The record is tested because a click
    // can come before any data was set.
    if (_playerRankingData && _listItemClickAction) _listItemClickAction(_playerRankingData->userNo());
}

void ArenaRankingTopRankPlayerInfoListItem::Initialize() {
    // The base call must come first because it fills parts(). On repeated calls the base returns
    // early and only the texture lookup runs again, with the same result.
    RankingTopRankPlayerInfoListItem::Initialize();
    _rankTexture = PartOf<engine::UITexture>(parts(), static_cast<int>(ArenaParts::kRankTexture));
}

void ArenaRankingTopRankPlayerInfoListItem::SetUI() {
    RankingTopRankPlayerInfoListItem::SetUI();
    ShowTierPicture(_rankTexture, playerRankingData()->arenaTier());
}

}  // namespace krov

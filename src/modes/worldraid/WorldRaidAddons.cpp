/*
 * Fills the world raid's panels: the reward table, the raid totals, the short ranking and the full
 * ranking popup. Widgets look their parts up by number while initialising and keep references that
 * may be empty, so the setters test them before use. Ranking data is handed in by the caller; the
 * page addon and the popup each turn it into rows they own and pass the list viewer a pointer to
 * them. A tap on a ranking row comes back through a click function without arguments, which reads
 * the current row and asks for that player's profile.
 */
#include "modes/worldraid/WorldRaidAddons.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "modes/menu/RankingRows.h"
#include "state/records/social/PlayerRankingData.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableWorldRaidRewardTable.h"

namespace krov {

namespace {

constexpr char kRaidRewardListItemPath[] = "SimpleInfo/RaidRewardListItem";
constexpr char kRaidRankingRowPath[] = "SimpleInfo/RaidRankingSimpleInfo";
constexpr int kSimpleRankingGap = 58;
constexpr int kRankingPopupGap = 65;

// The player's own row filled from `row`, shown when `show` says so; hidden without one.
void SetRankingRowOrHide(RaidRankingSimpleInfo* item, const std::shared_ptr<NormalRankingSimpleInfoData>& row, bool show) {
    if (!item) return;
    // Hidden before the data is tested, so a refresh without a row cannot leave the previous
    // figures on screen.
    item->gameObject().SetActive(false);
    if (!row) return;
    item->SetSimpleInfo(row);
    item->gameObject().SetActive(show);
}

// The tapped raid row's player, or 0 for none.
uint64_t TappedRaidRankingUserNo() {
    const RaidRankingSimpleInfo* row = RaidRankingSimpleInfo::current();
    return row ? row->userNo() : 0;
}

}  // namespace

// Must run before SetData, which writes only to labels found here. The flag makes a second call do
// nothing.
void RaidRewardListItem::Initialize() {
    if (_isInitialize) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _rankLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kRankLabel));
    _rewardLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kRewardLabel));
    _isInitialize = true;
}

// Two lookups in a chain: the reward table row gives a shop item number, and that item gives the
// name and the amount. A miss at either step ends in empty texts, so a reused item cannot keep old
// ones.
void RaidRewardListItem::SetData(int rewardTableNo) {
    const TableWorldRaidRewardTableData* row = TableWorldRaidRewardTable::GetData(rewardTableNo);
    const TableShopItemData* item = row ? TableShopItem::GetData(row->rewardTableNo()) : nullptr;
    if (_rankLabel) _rankLabel->SetText(item ? item->nameText() : std::string());
    if (_rewardLabel) _rewardLabel->SetText(item ? std::to_string(item->wealthValue()) : "");
}

// `items` is keyed by the reward table number and serves as the record of what has been built, so
// a second call with the same map adds only the numbers it lacks. Without a grid the map stays as
// it was.
void BuildRaidRewardList(engine::GameObject* parent, RaidRewardItems& items) {
    engine::UIGrid* grid = ComponentUnder<engine::UIGrid>(parent);
    if (!grid) return;
    for (const auto& [no, row] : TableWorldRaidRewardTable::GetSheet()) {
        if (items.count(no)) continue;
        engine::GameObject* created = ResourceLoader::CreatePrefab(kRaidRewardListItemPath, &grid->gameObject(), false);
        auto* item = created ? created->GetComponent<RaidRewardListItem>() : nullptr;
        // A row that could not be made is not entered in the map, so a later call tries its number
        // again.
        if (!item) continue;
        item->Initialize();
        item->SetData(no);
        items.emplace(no, item);
    }
    // Laid out once after the loop, when all new children are in place, instead of once per row.
    grid->Reposition();
}

bool BattleMenuPageCenterAddonRaidReward::Initialize() {
    // The parts are read only after the base has initialised; when it returns false no list is
    // built and the caller gets the same false.
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    engine::GameObject* parent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kRewardListItemParent));
    BuildRaidRewardList(parent, _rewardItemList);
    return true;
}

bool BattleMenuPageCenterAddonWorldRaidInformation::Initialize() {
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    auto part = [this](Parts p) { return PartOf<engine::GameObject>(parts(), static_cast<int>(p)); };
    _progressObject = part(Parts::kProgressObject);
    _completeObject = part(Parts::kCompleteObject);
    _attackCountLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kAttackCountLabel));
    _attackDamageLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kAttackDamageLabel));
    _notEntryObject = part(Parts::kBeforeEntryObject);
    // Neither picture is right before the first SetData has told whether the raid runs or is over.
    if (_progressObject) _progressObject->SetActive(false);
    if (_completeObject) _completeObject->SetActive(false);
    return true;
}

void BattleMenuPageCenterAddonWorldRaidInformation::SetData(UIType uiType, const std::string& attackCountText,
                                                            const std::string& attackDamageText) {
    _uiType = uiType;
    // The shortened texts are stored, not the raw ones, so SetUI can draw again from the fields
    // without converting a figure twice.
    _attackCountText = Util::ConvertToSIText(attackCountText);
    _attackDamageText = Util::ConvertToSIText(attackDamageText);
    SetUI();
}

void BattleMenuPageCenterAddonWorldRaidInformation::SetUI() {
    if (_progressObject) _progressObject->SetActive(_uiType == UIType::kProgress);
    if (_completeObject) _completeObject->SetActive(_uiType == UIType::kComplete);
    if (_attackCountLabel) _attackCountLabel->SetText(_attackCountText);
    if (_attackDamageLabel) _attackDamageLabel->SetText(_attackDamageText);
    // Hidden for both UI types: once totals are set, the panel shows either progress or
    // completion.
    if (_notEntryObject) _notEntryObject->SetActive(false);
}

bool BattleMenuPageCenterAddonWorldRaidSimpleRanking::Initialize() {
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    if (engine::GameObject* holder = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kRankingListViewer))) {
        // Uses the list viewer already on the holder and adds one only if there is none; the
        // assignment inside the condition keeps whichever was found.
        if (!(_listViewerComponent = holder->GetComponent<ListViewerComponent>()))
            _listViewerComponent = holder->AddComponent<ListViewerComponent>();
        _listViewerComponent->Initialize();
        // The viewer keeps this function beyond the call, so it holds a Ref that is tested before
        // use and not a bare `this`.
        _listViewerComponent->SetSimpleInfoFunc([self = engine::Ref<BattleMenuPageCenterAddonWorldRaidSimpleRanking>(this)] {
            if (self) self->PlayerRankingSimpleInfoItemClick();
        });
        _listViewerComponent->SetSimpleInfoGap(kSimpleRankingGap, ListViewerLineUpType::Vertical, 1);
    }
    if (engine::GameObject* mine = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kMyRankingParent)))
        if ((_myRankingInfoItem = mine->GetComponentInChildren<RaidRankingSimpleInfo>(true))) _myRankingInfoItem->Initialize();
    return true;
}

// A null list, as before the ranking reply has come, still opens the viewer but leaves its rows
// alone. The player's own row is set in either case.
void BattleMenuPageCenterAddonWorldRaidSimpleRanking::SetData(const std::shared_ptr<PlayerRankingList>& playerRankingDataList,
                                                              const std::shared_ptr<NormalRankingSimpleInfoData>& userPlayerRankingData) {
    if (_listViewerComponent) {
        _listViewerComponent->Open();
        if (playerRankingDataList) {
            // The viewer receives the address of these rows, so they live in a member; a local
            // list would be gone when this call returns.
            _rows = ToRankingRows(*playerRankingDataList);
            _listViewerComponent->SetDataListWithRefresh(ListViewerResponsePacketType::RaidRankingSimpleInfo, &_rows, true);
            _listViewerComponent->SetScrollToStartPosition();
        }
    }
    // Always shown when there is data, so a player with rank 0 sees the row here, while the popup
    // hides it.
    SetRankingRowOrHide(_myRankingInfoItem.get(), userPlayerRankingData, true);
}

void BattleMenuPageCenterAddonWorldRaidSimpleRanking::PlayerRankingSimpleInfoItemClick() {
    RequestPlayerProfile(TappedRaidRankingUserNo());
}

void BattleMenuPageCenterAddonWorldRaidSimpleRanking::RequestPlayerProfile(uint64_t userNo) {
    // The namespace qualifier is needed: without it the name would resolve to this very method,
    // which would call itself without end.
    krov::RequestPlayerProfile(userNo);
}

void WorldRaidRankingPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    engine::GameObject* rewards = GetPart<engine::GameObject>(Parts::kRewardListItemParent);
    if (engine::GameObject* mine = GetPart<engine::GameObject>(Parts::kMyRankingParent)) {
        // The popup makes its own row from a prefab under the parent, whereas the short ranking
        // finds one already in its layout.
        engine::GameObject* created = ResourceLoader::CreatePrefab(kRaidRankingRowPath, mine, false);
        if ((_myRankingInfoItem = created ? created->GetComponent<RaidRankingSimpleInfo>() : nullptr))
            _myRankingInfoItem->Initialize();
    }
    if ((_noDataObject = GetPart<engine::GameObject>(Parts::kNoData))) _noDataObject->SetActive(false);
    SetSimpleInfoFunc([self = engine::Ref<WorldRaidRankingPopup>(this)] {
        if (self) self->PlayerRankingSimpleInfoItemClick();
    });
    SetSimpleInfoGap(kRankingPopupGap, ListViewerLineUpType::Vertical, 1);
    BuildRaidRewardList(rewards, _rewardItemList);
}

void WorldRaidRankingPopup::OpenWithSetData(std::shared_ptr<PlayerRankingList> playerRankingDataList,
                                            std::shared_ptr<NormalRankingSimpleInfoData> userPlayerRankingData) {
    // Both arguments are stored before the test, so even a refused call replaces what the popup
    // held. SetDataAndUI works only from these fields and can be called again to redraw.
    _playerRankingDataList = std::move(playerRankingDataList);
    _userPlayerRankingData = std::move(userPlayerRankingData);
    if (!_playerRankingDataList) {
        Debug::Log("[WorldRaidRankingPopup] OpenWithSetData, _playerRankingDataList is null.");
        return;
    }
    OpenDefaultPopup();
    SetDataAndUI();
}

void WorldRaidRankingPopup::SetDataAndUI() {
    if (!_playerRankingDataList) {
        Debug::Log("[WorldRaidRankingPopup] OpenWithSetData, _playerRankingDataList is null.");
        return;
    }
    _rows = ToRankingRows(*_playerRankingDataList);
    SetDataListWithRefresh(ListViewerResponsePacketType::RaidRankingSimpleInfo, &_rows, true);
    if (ListViewerComponent* viewer = listViewerComponent()) viewer->SetScrollToStartPosition();
    // An empty ranking is valid and shows the no-data object; a null one has already returned
    // above.
    if (_noDataObject) _noDataObject->SetActive(_playerRankingDataList->empty());
    // A player not ranked yet (rank 0) has a filled but hidden row here.
    SetRankingRowOrHide(_myRankingInfoItem.get(), _userPlayerRankingData,
                        _userPlayerRankingData && _userPlayerRankingData->rank() != 0);
}

void WorldRaidRankingPopup::PlayerRankingSimpleInfoItemClick() {
    RequestPlayerProfile(TappedRaidRankingUserNo());
}

void WorldRaidRankingPopup::RequestPlayerProfile(uint64_t userNo) {
    // Only opens the popup again. It does not pass through OpenWithSetData, so the rows and the
    // scroll position are not set anew by this callback.
    krov::RequestPlayerProfile(userNo, [self = engine::Ref<WorldRaidRankingPopup>(this)] {
        if (self) self->OpenDefaultPopup();
    });
}

}  // namespace krov

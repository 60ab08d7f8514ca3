/*
 * Shows the members of the player's own kingdom in full detail, with the player's own entry apart
 * from the list. OpenView fetches the kingdom and, if there is one, opens the list before SetData
 * and SetUI fill the two areas from the same kingdom data. Clicks, rank changes and banishing are
 * passed on to the shared member list helper, which OnInitialize has to bind and give an owner
 * first.
 */
#include "kingdom/views/KingdomDetailInfoListView.h"

#include "engine/ui/Controls.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "kingdom/views/KingdomUserSimpleInfo.h"
#include "kingdom/views/KingdomViewParts.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "tables/indexes/KingdomIndexes.h"
#include "widgets/ClickBinding.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr int kDetailCellGap = 120;

}  // namespace

KingdomDetailInfoListView::KingdomDetailInfoListView()
    : _memberList("KingdomDetailInfoListView", ListViewerResponsePacketType::KingdomUserDetailSimpleInfo) {}

void KingdomDetailInfoListView::OnInitialize() {
    if (auto* mine = GetPart<engine::GameObject>(Parts::kMyUserDetailInfoParent)) {
        _myUserDetailInfo = mine->GetComponentInChildren<KingdomUserDetailSimpleInfo>(true);
        if (_myUserDetailInfo) _myUserDetailInfo->Initialize();
    }
    BindClick(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), this, &KingdomDetailInfoListView::BackButtonClick);
    engine::Ref<KingdomDetailInfoListView> self(this);
    // The list's click callback names no cell, so KingdomUserListItemClick has to ask which one is
    // current.
    _memberList.Bind(GetPart<ListViewerComponent>(Parts::kMemberList), kDetailCellGap, [self] {
        if (self) self->KingdomUserListItemClick();
    });
    // Loaded before SetOwner, because the owner built there is given these position rights.
    _customTableKingdomPositionData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomPositionData>(
        TableCustomDataManager::kKingdomPositionData);
    _memberList.SetOwner(KingdomMemberList::OwnerOf(this, _customTableKingdomPositionData));
}

void KingdomDetailInfoListView::OpenView() {
    auto me = StorageUser::instance().userData();
    // Used only for the log line below; the kingdom itself comes from PlayersKingdom.
    const uint64_t kingdomNo = me ? me->GetUserKingdomNo() : 0;
    _kingdomData = PlayersKingdom();
    // Without a kingdom the view does not open, and a log entry is the only trace.
    if (!_kingdomData)
        return Debug::Log("[KingdomDetailInfoListView] OpenView, _kingdomData is null. kingdomNo= " + std::to_string(kingdomNo));
    ContentsUIBase::OpenView();
    if (auto* list = _memberList.list()) list->Open();
    SetData();
    SetUI();
}

void KingdomDetailInfoListView::CloseView() {
    // The list is closed before the view itself, the reverse of the order in OpenView.
    if (auto* list = _memberList.list()) list->Close();
    ContentsUIBase::CloseView();
}

void KingdomDetailInfoListView::SetData() {
    if (_kingdomData) _memberList.Show(KingdomMemberList::BuildItems(*_kingdomData, true));
}

// Rebuilds the items after a member change but updates the list in place instead of showing it
// anew. Both counts are passed on, for example 29 now and 30 before when one member has left.
void KingdomDetailInfoListView::RefreshCurrnetDisplayingSimpleInfo(int previousKingdomMemeberCount) {
    if (_kingdomData)
        _memberList.UpdateInPlace(_kingdomData->kingdomMemberCount(), previousKingdomMemeberCount,
                                  KingdomMemberList::BuildItems(*_kingdomData, true));
}

// Fills the player's own entry, or hides it when the player is not found among the kingdom's
// members.
void KingdomDetailInfoListView::SetUI() {
    if (!_myUserDetailInfo) return;
    const uint64_t userNo = StorageUser::instance().userNo();
    // An empty member list skips the lookup and counts as not found.
    auto user = _kingdomData && !_kingdomData->kingdomMembersUserNoList().empty() ? _kingdomData->GetKingdomUserData(userNo) : nullptr;
    const auto member = user ? user->kingdomUserData() : nullptr;
    // Set on each call in both directions, so an entry hidden earlier comes back once the member
    // data is there.
    _myUserDetailInfo->gameObject().SetActive(member != nullptr);
    if (member) _myUserDetailInfo->SetSimpleInfo(std::make_shared<KingdomUserSimpleInfoData>(*user, true));
}

// True only when the player still belongs to the kingdom on display; the stored kingdom can lag
// behind if the player has since left or changed kingdoms.
bool KingdomDetailInfoListView::IsUserKingdom() const {
    auto me = StorageUser::instance().userData();
    return me && _kingdomData && me->HasKingdom() && me->GetUserKingdomNo() == _kingdomData->kingdomNo();
}

void KingdomDetailInfoListView::KingdomUserListItemClick() {
    auto* cell = KingdomUserDetailSimpleInfo::current();
    // With no current cell, or one without data yet, the click does nothing.
    if (cell && cell->kingdomUserSimpleData()) _memberList.OpenProfile(cell->kingdomUserSimpleData()->userNo());
}

// This and the banish action only forward to the member list, which acts through the owner set in
// OnInitialize.
void KingdomDetailInfoListView::KingdomMemberSetTypeAction(uint64_t userNo, KingdomMemberType memberType) {
    _memberList.SetMemberType(userNo, memberType);
}

void KingdomDetailInfoListView::KingdomMemberBanishAction(uint64_t userNo) { _memberList.Banish(userNo); }

void KingdomDetailInfoListView::BackButtonClick() {
    // Leaves through the shared back handling instead of closing itself, so the button follows the
    // same route as other back actions.
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov

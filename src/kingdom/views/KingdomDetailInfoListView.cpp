#include "kingdom/views/KingdomDetailInfoListView.h"

#include "engine/ui/Controls.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "kingdom/records/KingdomData.h"
#include "kingdom/views/KingdomUserSimpleInfo.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/profile/ProfilePopup.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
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
    _memberList.Bind(GetPart<ListViewerComponent>(Parts::kMemberList), kDetailCellGap, [self] {
        if (self) self->KingdomUserListItemClick();
    });
}

void KingdomDetailInfoListView::OpenView() {
    auto me = StorageUser::instance().userData();
    const uint64_t kingdomNo = me ? me->GetUserKingdomNo() : 0;
    _kingdomData = PlayersKingdom();
    if (!_kingdomData)
        return Debug::LogError("[KingdomDetailInfoListView] OpenView, _kingdomData is null. kingdomNo= " + std::to_string(kingdomNo));
    ContentsUIBase::OpenView();
    if (auto* list = _memberList.list()) list->Open();
    SetData();
    SetUI();
}

void KingdomDetailInfoListView::CloseView() {
    if (auto* list = _memberList.list()) list->Close();
    ContentsUIBase::CloseView();
}

void KingdomDetailInfoListView::SetData() {
    if (_kingdomData) _memberList.Show(*_kingdomData, true);
}

void KingdomDetailInfoListView::SetUI() {
    if (!_myUserDetailInfo) return;
    const uint64_t userNo = StorageUser::instance().userNo();
    auto member = _kingdomData && !_kingdomData->kingdomMembersUserNoList().empty() ? _kingdomData->GetKingdomUserData(userNo) : nullptr;
    _myUserDetailInfo->gameObject().SetActive(member != nullptr);
    if (member)
        _myUserDetailInfo->SetSimpleInfo(std::make_shared<KingdomUserSimpleInfoData>(*member, StorageUser::instance().userData().get(), true));
}

bool KingdomDetailInfoListView::IsUserKingdom() const {
    auto me = StorageUser::instance().userData();
    return me && _kingdomData && me->HasKingdom() && me->GetUserKingdomNo() == _kingdomData->kingdomNo();
}

void KingdomDetailInfoListView::KingdomUserListItemClick() {
    auto* cell = KingdomUserDetailSimpleInfo::current();
    if (!cell || !cell->kingdomUserSimpleData()) return;
    engine::Ref<KingdomDetailInfoListView> self(this);
    _memberList.OpenProfile(
        cell->kingdomUserSimpleData()->userNo, KingdomMemberList::HasAuthority(_kingdomData.get(), IsUserKingdom()),
        [self](uint64_t userNo, KingdomMemberType type) {
            if (self) self->KingdomMemberSetTypeAction(userNo, type);
        },
        [self](uint64_t userNo) {
            if (self) self->KingdomMemberBanishAction(userNo);
        });
}

void KingdomDetailInfoListView::KingdomMemberSetTypeAction(uint64_t userNo, KingdomMemberType memberType) {
    engine::Ref<KingdomDetailInfoListView> self(this);
    _memberList.SetMemberType(_kingdomData, IsUserKingdom(), userNo, memberType, [self, userNo](int previousCount, KingdomMemberType changed) {
        if (!self || !self->_kingdomData) return;
        self->_memberList.RefreshCurrnetDisplayingSimpleInfo(*self->_kingdomData, true, previousCount);
        if (auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup)))
            popup->UpdateUserMemberType(userNo, changed, KingdomMemberList::HasAuthority(self->_kingdomData.get(), self->IsUserKingdom()));
        self->SetUI();
    });
}

void KingdomDetailInfoListView::KingdomMemberBanishAction(uint64_t userNo) {
    engine::Ref<KingdomDetailInfoListView> self(this);
    _memberList.Banish(_kingdomData, IsUserKingdom(), userNo, [self](int previousCount) {
        if (!self || !self->_kingdomData) return;
        self->_memberList.RefreshCurrnetDisplayingSimpleInfo(*self->_kingdomData, true, previousCount);
        self->SetUI();
    });
}

void KingdomDetailInfoListView::BackButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov

#include "kingdom/views/KingdomInfoListView.h"

#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVUtil.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TextMarkup.h"
#include "framework/TimeSpan.h"
#include "framework/UpperServices.h"
#include "framework/Util.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/records/KingdomData.h"
#include "kingdom/records/KingdomPoolRecords.h"
#include "kingdom/views/KingdomSettingView.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/core/ServerTimeManager.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/content/KingdomTables.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ClickBinding.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr int kLostMembershipString = 412;
constexpr int kKingdomFullString = 435;
constexpr int kRejoinWaitString = 436;
constexpr int kJoinedString = 437;
constexpr int kAskedToJoinString = 859;
constexpr int kNoRightString = 418;
constexpr int kConfirmTitleString = 570;
constexpr int kLeaveMessageString = 438;
constexpr int kDisbandMessageString = 439;
constexpr int kOkString = 311;
constexpr int64_t kRejoinGraceMs = 1000;

std::string UIWith(int no, FormatArgument argument) {
    return TextFormat::Format(UI(no), {std::move(argument)}, TextFormat::MissingArgument::Empty);
}
void SetLabel(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponentInChildren<engine::UILabel>(true) : nullptr) label->SetText(text);
}

std::shared_ptr<UserData> Me() { return StorageUser::instance().userData(); }

std::shared_ptr<TableCustomDataManager::KingdomPositionData> Rights() {
    return TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomPositionData>(
        TableCustomDataManager::kKingdomPositionData);
}

}  // namespace

void KingdomInfoListView::OnInitialize() {
    auto buttons = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomButtons));
    auto button = [&buttons](KingdomButtons which) { return ButtonOf(PartOf<engine::GameObject>(buttons, static_cast<int>(which))); };
    BindClick(button(KingdomButtons::kJoin), this, &KingdomInfoListView::JoinButtonClick);
    BindClick(button(KingdomButtons::kRequestJoin), this, &KingdomInfoListView::JoinButtonClick);
    BindClick(button(KingdomButtons::kLeave), this, &KingdomInfoListView::LeaveButtonClick);
    BindClick(button(KingdomButtons::kDisband), this, &KingdomInfoListView::DisbandButtonClick);
    BindClick(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomSearchButton)), this, &KingdomInfoListView::SeachButtonClick);
    BindClick(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomSettingButton)), this,
         &KingdomInfoListView::KingdomSettingButtonClick);
    BindClick(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), this, &KingdomInfoListView::BackButtonClick);
}

void KingdomInfoListView::OpenViewWithSetData(int64_t kingdomNo) {
    engine::Ref<KingdomInfoListView> self(this);
    GameInfoNetManager::instance().RequestKingdomInfo(
        static_cast<uint64_t>(kingdomNo), [self](const std::shared_ptr<KingdomData>& kingdom, bool isBanishedUser) {
            if (!self) return;
            if (isBanishedUser) {
                BackButton::CloseAllOpenView();
                BackButton::AddView(UIViewNo::kContentsMainView);
                OpenRegisteredView(UIViewNo::kKingdomView);
                Toast(UI(kLostMembershipString));
                return;
            }
            self->_kingdomData = kingdom;
            self->OpenView();
        });
}

void KingdomInfoListView::OpenView() {
    if (!_kingdomData) {
        auto me = Me();
        _kingdomData = me ? KingdomDataPoolManager::instance().GetKingdomData(me->GetUserKingdomNo()) : nullptr;
        if (!_kingdomData) return;
    }
    ContentsUIBase::OpenView();
    SetUI();
}

void KingdomInfoListView::CloseView() { ContentsUIBase::CloseView(); }

bool KingdomInfoListView::IsUserKingdom() const {
    auto me = Me();
    return me && _kingdomData && me->HasKingdom() && me->GetUserKingdomNo() == _kingdomData->kingdomNo();
}

bool KingdomInfoListView::HasRight(int authorityType) const {
    auto rights = Rights();
    auto member = _kingdomData ? _kingdomData->GetKingdomUserData(StorageUser::instance().userNo()) : nullptr;
    return rights && member &&
           rights->IsAuthorityPermissionPossible(member->memberType(), static_cast<KingdomAuthorityType>(authorityType));
}

void KingdomInfoListView::SetUI() {
    if (!_kingdomData) return;
    // Names, descriptions and tags are the players' own words: drawn as typed.
    SetLabel(GetPart<engine::GameObject>(Parts::kKingdomName), EscapeMarkup(_kingdomData->kingdomName()));
    SetLabel(GetPart<engine::GameObject>(Parts::kKingdomLv), std::to_string(_kingdomData->kingdomLevel()));
    SetLabel(GetPart<engine::GameObject>(Parts::kKingdomDescription), EscapeMarkup(_kingdomData->kingdomDescription()));
    SetLabel(GetPart<engine::GameObject>(Parts::kKingdomTag), EscapeMarkup(_kingdomData->kingdomId()));
    auto stats = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomStats));
    auto stat = [&stats](KingdomStats which, const std::string& text) {
        SetLabel(PartOf<engine::GameObject>(stats, static_cast<int>(which)), text);
    };
    stat(KingdomStats::kKingdomScore, std::to_string(_kingdomData->kingdomSeasonScore()));
    stat(KingdomStats::kKingdomBattleVictoryCount, "0");
    stat(KingdomStats::kMember, std::to_string(_kingdomData->kingdomMemberCount()) + "/" +
                                    std::to_string(_kingdomData->kingdomMaxMemberCount()));
    SetButtons();
}

void KingdomInfoListView::SetButtons() {
    auto buttons = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomButtons));
    auto show = [&buttons](KingdomButtons which, bool active) {
        if (auto* object = PartOf<engine::GameObject>(buttons, static_cast<int>(which))) object->SetActive(active);
    };
    auto me = Me();
    const bool withoutKingdom = me && !me->HasKingdom();
    const bool own = IsUserKingdom();
    const bool canDisband = own && Rights() && HasRight(static_cast<int>(KingdomAuthorityType::Dissolution));
    show(KingdomButtons::kJoin, withoutKingdom && _kingdomData->kingdomJoinType() == KingdomJoinType::Open);
    show(KingdomButtons::kRequestJoin, withoutKingdom && _kingdomData->kingdomJoinType() == KingdomJoinType::Approval);
    show(KingdomButtons::kLeave, own && Rights() && !canDisband);
    show(KingdomButtons::kDisband, canDisband);
    if (auto* search = GetPart<engine::GameObject>(Parts::kKingdomSearchButton)) search->SetActive(own);
    if (auto* settings = GetPart<engine::GameObject>(Parts::kKingdomSettingButton))
        settings->SetActive(own && HasRight(static_cast<int>(KingdomAuthorityType::KingdomSetting)));
    if (auto* ask = ButtonOf(PartOf<engine::GameObject>(buttons, static_cast<int>(KingdomButtons::kRequestJoin))))
        ask->SetEnabled(_applyKingdomNo != _kingdomData->kingdomNo());
}

void KingdomInfoListView::JoinButtonClick() {
    auto me = Me();
    if (!_kingdomData || !me || me->HasKingdom() || _kingdomData->kingdomJoinType() == KingdomJoinType::Closed) return;
    if (_kingdomData->kingdomMemberCount() >= _kingdomData->kingdomMaxMemberCount()) return Toast(UI(kKingdomFullString));
    const std::string withdrawn = me->privateUserData() ? me->privateUserData()->kingdomWithdrawTime() : "";
    if (!withdrawn.empty()) {
        const TableKingdomData* table = TableKingdom::GetData(1);
        DateTime rejoin{};
        try {
            rejoin = Util::ConvertUnixTimeToDateTime(withdrawn) +
                     TimeSpan::FromMilliseconds((table ? table->waitTimeForRejoin() : 0) * 1000LL + kRejoinGraceMs);
        } catch (const NumberFormatError&) {
            rejoin = {};  // an unreadable time holds nobody back
        }
        const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
        if (now < rejoin) return Toast(UIWith(kRejoinWaitString, KROVUtil::GetDisplayTimeString(TimeSpan::Between(now, rejoin))));
    }
    engine::Ref<KingdomInfoListView> self(this);
    const uint64_t kingdomNo = _kingdomData->kingdomNo();
    GameInfoNetManager::instance().RequestJoinKingdom(
        kingdomNo, [self, kingdomNo](bool isWaitAccept, const std::shared_ptr<KingdomData>& joined) {
            if (!self) return;
            if (isWaitAccept) {
                Toast(UIWith(kAskedToJoinString, EscapeMarkup(self->_kingdomData->kingdomName())), 1.5f);
                self->_applyKingdomNo = kingdomNo;
                self->SetButtons();
                return;
            }
            if (!joined) return;
            self->_kingdomData = joined;
            Toast(UIWith(kJoinedString, EscapeMarkup(joined->kingdomName())));
            self->OpenViewWithSetData(static_cast<int64_t>(joined->kingdomNo()));
            BackButton::RemoveView({UIViewNo::kKingdomView, UIViewNo::kKingdomSearchView});
        });
}

void KingdomInfoListView::AfterLeaving() {
    BackButton::CloseAllOpenView();
    OpenRegisteredView(UIViewNo::kContentsMainView);
}

void KingdomInfoListView::LeaveButtonClick() {
    if (!IsUserKingdom()) return;
    engine::Ref<KingdomInfoListView> self(this);
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, UI(kConfirmTitleString), UI(kLeaveMessageString), UI(kOkString), [self] {
            GameInfoNetManager::instance().RequestLeaveKingdom([self] {
                if (self) self->AfterLeaving();
            });
        });
}

void KingdomInfoListView::DisbandButtonClick() {
    if (!IsUserKingdom() || !Rights()) return;
    if (!HasRight(static_cast<int>(KingdomAuthorityType::Dissolution))) return Toast(UI(kNoRightString));
    engine::Ref<KingdomInfoListView> self(this);
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, UI(kConfirmTitleString), UI(kDisbandMessageString), UI(kOkString), [self] {
            GameInfoNetManager::instance().RequestDisbandKingdom([self] {
                if (self) self->AfterLeaving();
            });
        });
}

void KingdomInfoListView::SeachButtonClick() { OpenRegisteredView(UIViewNo::kKingdomSearchView); }

void KingdomInfoListView::KingdomSettingButtonClick() {
    if (auto* settings = dynamic_cast<KingdomSettingView*>(ContentsUIBase::GetView(UIViewNo::kKingdomSettingView)))
        settings->SetDataWithOpen(_kingdomData);
}

void KingdomInfoListView::BackButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov

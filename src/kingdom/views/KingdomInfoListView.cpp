/*
 * Shows one kingdom and lets the player act on it, with the held kingdom object as the state that
 * the drawing and the clicks share. Opening by number asks for the kingdom, stores the answer and
 * opens the page; opening without one falls back to the player's own kingdom from the pool.
 * SetData must run before SetUI, since it works out the level flag and the experience goal that
 * the gauge and the buttons read. Clicks check membership and rights again, then send a request
 * whose callback redraws or leaves the page. Member cells and applicants are handled by two helper
 * objects.
 */
#include "kingdom/views/KingdomInfoListView.h"

#include <string>

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/PlatformBridge.h"
#include "framework/PopupBase.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/UpperServices.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "kingdom/views/KingdomSettingView.h"
#include "kingdom/views/KingdomUserSimpleInfo.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/KingdomRequests.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "rules/WealthRules.h"
#include "state/DeckRecords.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "tables/content/KingdomTables.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ClickBinding.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/MultiPurpose.h"
#include "wire/http/ServerTimeManager.h"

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
constexpr int kTagCopiedString = 793;
constexpr int kLackOfExpString = 702;
constexpr int kLevelUpAskString = 634;
constexpr int kLevelledUpString = 441;
constexpr int kLevelString = 432;
constexpr int kMaxLevelExpString = 433;
constexpr int kNonUnitLevelString = 420;
constexpr int kNoNonUnitString = 434;
constexpr int kMemberCellGap = 105;
// Added on top of the rejoin wait, so the join opens one second after the table's time has run
// out.
constexpr int64_t kRejoinGraceMs = 1000;

std::string UIWith(int no, FormatArgument argument) {
    return TextFormat::Format(UI(no), {std::move(argument)}, TextFormat::MissingArgument::Empty);
}
// A missing object or label is passed over quietly, so a layout lacking a part still gets the rest
// of its texts.
void SetLabel(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponentInChildren<engine::UILabel>(true) : nullptr) label->SetText(text);
}

// Can be null, so callers test it before use.
std::shared_ptr<UserData> Me() { return StorageUser::instance().userData(); }

}  // namespace

KingdomInfoListView::KingdomInfoListView() : _memberList("KingdomInfoListView", ListViewerResponsePacketType::KingdomUserSimpleInfo) {}

// Wires the page once: clicks first, then the tooltip, the member list and the table rows. The
// handlers and drawing methods rely on the pointers kept here.
void KingdomInfoListView::OnInitialize() {
    auto buttons = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomButtons));
    auto button = [&buttons](KingdomButtons which) { return ButtonOf(PartOf<engine::GameObject>(buttons, static_cast<int>(which))); };
    auto part = [this](Parts which) { return ButtonOf(GetPart<engine::GameObject>(which)); };
    BindClick(button(KingdomButtons::kJoin), this, &KingdomInfoListView::JoinButtonClick);
    // Both buttons share one handler; the answer to the request tells whether the player joined or
    // only asked.
    BindClick(button(KingdomButtons::kRequestJoin), this, &KingdomInfoListView::JoinButtonClick);
    BindClick(button(KingdomButtons::kLeave), this, &KingdomInfoListView::LeaveButtonClick);
    BindClick(button(KingdomButtons::kDisband), this, &KingdomInfoListView::DisbandButtonClick);
    BindClick(part(Parts::kKingdomTagCopyButton), this, &KingdomInfoListView::KingdomTagCopyButtonClick);
    BindClick(part(Parts::kKingdomInfoToolTipButton), this, &KingdomInfoListView::KingdomInfoToolTipButtonClick);
    if (auto* toolTipButton = GetPart<engine::GameObject>(Parts::kKingdomInfoToolTipButton)) toolTipButton->SetActive(false);
    BindClick(part(Parts::kKingdomSettingButton), this, &KingdomInfoListView::KingdomSettingButtonClick);
    BindClick(part(Parts::kKingdomUpgradeButton), this, &KingdomInfoListView::KingdomUpgradeButtonClick);
    BindClick(part(Parts::kKingdomSearchButton), this, &KingdomInfoListView::SeachButtonClick);
    BindClick(part(Parts::kKingdomDetailInfoButton), this, &KingdomInfoListView::KingdomDetailButtonClick);
    BindClick(part(Parts::kKingdomToolTip), this, &KingdomInfoListView::KingdomToolTipButtonClick);
    BindClick(part(Parts::kBackButton), this, &KingdomInfoListView::BackButtonClick);
    // The callbacks hold a Ref and test it before use, because they can run after the view is
    // gone.
    engine::Ref<KingdomInfoListView> self(this);
    _applicants.Bind(GetPart<engine::GameObject>(Parts::kWaitingApproveUser), [self] {
        if (self) self->OpenApproveUserPopup();
    });
    if (auto* toolTip = GetPart<engine::GameObject>(Parts::kKingdomToolTip)) {
        _toolTip = toolTip->GetComponent<UIMultiPurposeObject>();
        if (_toolTip) _toolTip->Initialize();
    }
    _memberList.Bind(GetPart<ListViewerComponent>(Parts::kMemberList), kMemberCellGap, [self] {
        if (self) self->KingdomUserListItemClick();
    });
    _kingdomTableData = TableKingdom::GetData(1);
    _customTableKingdomPositionData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomPositionData>(
        TableCustomDataManager::kKingdomPositionData);
    // Comes after the position data is fetched, as the owner record is built from it.
    _memberList.SetOwner(KingdomMemberList::OwnerOf(this, _customTableKingdomPositionData));
}

// The page opens only when the answer arrives. If that answer carries no kingdom, OpenView looks
// for the player's own one instead.
void KingdomInfoListView::OpenViewWithSetData(int64_t kingdomNo) {
    engine::Ref<KingdomInfoListView> self(this);
    KingdomRequests::instance().RequestKingdomInfo(
        static_cast<uint64_t>(kingdomNo), [self](const std::shared_ptr<KingdomData>& kingdom, bool isBanishedUser) {
            if (!self) return;
            // A banished player is not shown the page: all open views are closed, the main view is
            // put on the back list and the kingdom view is opened, followed by the notice. Closing
            // has to come first, or it would take the newly opened view with it.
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

// Uses the kingdom already held, so a caller wanting another must go through OpenViewWithSetData.
// With neither a held nor a pooled kingdom it returns before the base class opens anything, and
// the page stays shut.
void KingdomInfoListView::OpenView() {
    if (!_kingdomData) {
        auto me = Me();
        _kingdomData = me ? KingdomDataPoolManager::instance().GetKingdomData(me->GetUserKingdomNo()) : nullptr;
        if (!_kingdomData) return;
    }
    ContentsUIBase::OpenView();
    if (auto* list = _memberList.list()) list->Open();
    SetData();
    SetUI();
}

void KingdomInfoListView::CloseView() {
    if (auto* list = _memberList.list()) list->Close();
    ContentsUIBase::CloseView();
}

// True only when the player belongs to a kingdom and its number equals that of the shown one; it
// is false while the user data or the kingdom is missing.
bool KingdomInfoListView::IsUserKingdom() const {
    auto me = Me();
    return me && _kingdomData && me->HasKingdom() && me->GetUserKingdomNo() == _kingdomData->kingdomNo();
}

// The player's own entry is looked up in the shown kingdom, and its member type is checked against
// the position data. Anyone who is not a member there has no right, nor has anyone while that data
// is missing.
bool KingdomInfoListView::HasRight(int authorityType) const {
    auto member = KingdomMembership(_kingdomData.get(), StorageUser::instance().userNo());
    return _customTableKingdomPositionData && member &&
           _customTableKingdomPositionData->IsAuthorityPermissionPossible(member->memberType(),
                                                                          static_cast<KingdomAuthorityType>(authorityType));
}

// Redraws the emblem and the member list and works out the level state. It looks for the kingdom
// itself, as it is also called outside OpenView, for instance after a level-up.
void KingdomInfoListView::SetData() {
    if (!_kingdomData) {
        auto me = Me();
        _kingdomData = me ? KingdomDataPoolManager::instance().GetKingdomData(me->GetUserKingdomNo()) : nullptr;
        if (!_kingdomData) return;
    }
    if (auto* mark = GetPart<engine::GameObject>(Parts::kKingdomMarkItemParent))
        if (auto* item = mark->GetComponentInChildren<KingdomMarkItem>(true))
            item->SetData(_kingdomData->GetKingdomCurrentMarkTableNoDictionary().get());
    SetSimpleInfoList();
    const int level = _kingdomData->kingdomLevel();
    // Two caps apply, the table's highest level and the number of level rows. With 10 rows, level
    // 10 counts as the top even if the table allows 12, because there would be no row 11 to read a
    // goal from.
    _isKingdomMaxLevel =
        (_kingdomTableData && level >= _kingdomTableData->kingdomMaxLV()) || level >= TableKingdomInfo::GetTableCount();
    if (!_isKingdomMaxLevel) {
        // The goal stands in the next level's row: a kingdom at level 4 needs the experience of
        // row 5. At the top level the old goal is left in place, so SetGauge and SetButtons also
        // look at the flag.
        const TableKingdomInfoData* next = TableKingdomInfo::GetData(level + 1);
        _currentKingdomMaxExp = next ? next->kingdomExp() : 0;
    }
}

// Draws from the held kingdom and from what SetData worked out; the helpers called below that use
// the kingdom without testing it depend on the check here.
void KingdomInfoListView::SetUI() {
    if (!_kingdomData) return;
    // Names, descriptions and tags are drawn as they came: their codes only colour and style.
    SetLabel(GetPart<engine::GameObject>(Parts::kKingdomName), _kingdomData->kingdomName());
    SetLabel(GetPart<engine::GameObject>(Parts::kKingdomLv), std::to_string(_kingdomData->kingdomLevel()));
    SetLabel(GetPart<engine::GameObject>(Parts::kKingdomDescription), _kingdomData->kingdomDescription());
    // Done after the new text is set, so a description starts at its top and not where the last
    // one was scrolled to.
    if (auto* description = GetPart<engine::UIScrollView>(Parts::kKingdomDescription)) description->ResetPosition();
    SetLabel(GetPart<engine::GameObject>(Parts::kKingdomTag), _kingdomData->kingdomId());
    SetGauge();
    SetButtons();
    SetStats();
    SetToolTip();
    // Keeps the ask button off for the kingdom last asked, also after the page is redrawn. Only
    // one number is remembered, so asking a second kingdom replaces the first.
    if (auto* ask = RequestJoinButton()) ask->SetEnabled(_applyKingdomNo != _kingdomData->kingdomNo());
}

// Looked up afresh on each call and may be null, so both users test the result.
engine::UIButton* KingdomInfoListView::RequestJoinButton() {
    auto buttons = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomButtons));
    return ButtonOf(PartOf<engine::GameObject>(buttons, static_cast<int>(KingdomButtons::kRequestJoin)));
}

void KingdomInfoListView::SetSimpleInfoList() {
    _memberList.Show(GetKingdomUserSimpleInfoDataList());
    // The 0 stands for no applicant having just been answered; this is a plain refresh.
    UpdateWaitMemberState(0);
}

KingdomMemberList::Items KingdomInfoListView::GetKingdomUserSimpleInfoDataList() const {
    // The flag tells the list builder whether this is the player's own kingdom.
    return _kingdomData ? KingdomMemberList::BuildItems(*_kingdomData, IsUserKingdom()) : KingdomMemberList::Items{};
}

// The caller passes the member count from before the change; the list gets it along with the
// present count and freshly built items, so it can update without being shown from the start.
void KingdomInfoListView::RefreshCurrnetDisplayingSimpleInfo(int previousKingdomMemeberCount) {
    if (_kingdomData)
        _memberList.UpdateInPlace(_kingdomData->kingdomMemberCount(), previousKingdomMemeberCount,
                                  GetKingdomUserSimpleInfoDataList());
}

// Needs a held kingdom and the results of SetData. With 150 experience and a goal of 200 the bar
// stands at 0.75, the label reads 150/200 and the upgrade effect is off; at 200 the full sprite
// and the effect come on.
void KingdomInfoListView::SetGauge() {
    auto parts = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomExpGauge));
    auto* slider = PartOf<engine::UIProgressBar>(parts, static_cast<int>(ExpGaugeParts::kSlider));
    auto* sliderSprite = slider && slider->foreground ? slider->foreground->GetComponent<engine::UISprite>() : nullptr;
    auto* fx = PartOf<engine::GameObject>(parts, static_cast<int>(ExpGaugeParts::kUpgradeFX));
    auto* value = PartOf<engine::GameObject>(parts, static_cast<int>(ExpGaugeParts::kValue));
    const int exp = _kingdomData->kingdomExp();
    // The top level has no next goal, so the bar is simply filled, the label shows the bare
    // experience and the method ends before the goal is used.
    if (_isKingdomMaxLevel) {
        if (sliderSprite) sliderSprite->spriteName = MAX_LEVEL_SLIDER;
        if (slider) slider->SetValue(1.0f);
        SetLabel(value, UIWith(kMaxLevelExpString, exp));
        if (fx) fx->SetActive(false);
        return;
    }
    const bool full = exp >= _currentKingdomMaxExp;
    if (sliderSprite) sliderSprite->spriteName = full ? UPGRADE_ACTIVATE_SLIDER : UPGRADE_DEACTIVATE_SLIDER;
    // A goal of 0, as when the next row is missing, draws a full bar and avoids dividing by zero.
    if (slider) slider->SetValue(_currentKingdomMaxExp > 0 ? static_cast<float>(exp) / static_cast<float>(_currentKingdomMaxExp) : 1.0f);
    SetLabel(value, std::to_string(exp) + "/" + std::to_string(_currentKingdomMaxExp));
    if (fx) fx->SetActive(full);
}

void KingdomInfoListView::SetStats() {
    auto stats = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomStats));
    auto stat = [&stats](KingdomStats which, const std::string& text) {
        // Each figure is an object with its own child list, and the text goes to the child
        // numbered 1.
        auto values = TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(stats, static_cast<int>(which)));
        SetLabel(PartOf<engine::GameObject>(values, 1), text);
    };
    stat(KingdomStats::kKingdomScore, std::to_string(_kingdomData->kingdomSeasonScore()));
    stat(KingdomStats::kKingdomBattleVictoryCount, "0");
    stat(KingdomStats::kMember, std::to_string(_kingdomData->kingdomMemberCount()) + "/" +
                                    std::to_string(_kingdomData->kingdomMaxMemberCount()));
    stat(KingdomStats::kType, JoinTypeName(_kingdomData->kingdomJoinType()));
    stat(KingdomStats::kLocation, _kingdomData->kingdomLocation());
    stat(KingdomStats::kRequiredLv, std::to_string(_kingdomData->kingdomJoinConditionLv()));
    stat(KingdomStats::kRequiredShow, KROVUtil::GetTierName(_kingdomData->kingdomJoinConditionTier()));
}

// The join types' labels stand in row 1, type t at position t - 1. A join type the
// server's option position did not resolve has no label there and is shown without
// a name, so that the rest of the kingdom is still drawn.
std::string KingdomInfoListView::JoinTypeName(KingdomJoinType joinType) {
    const int position = static_cast<int>(joinType) - 1;
    const auto& names = TableKingdomFilter::GetKingdomFilterStringTextList(1);
    // Join type 0 gives position -1, so the sign is tested before the cast to size_t. Type 2 gives
    // position 1, the second label.
    if (position < 0 || static_cast<size_t>(position) >= names.size()) return "";
    return TableKingdomFilter::GetKingdomFilterStringTextByOrder(1, position);
}

// Visibility follows _isKingdomToolTipActive alone. The texts are written even while it is hidden,
// so it is up to date when it next appears.
void KingdomInfoListView::SetToolTip() {
    auto* toolTip = GetPart<engine::GameObject>(Parts::kKingdomToolTip);
    if (!_kingdomData) {
        Debug::Log("[KingdomInfoListView] SetKingdomToolTipUI, _kingdomData is null");
        if (toolTip) toolTip->SetActive(false);
        return;
    }
    if (toolTip) toolTip->SetActive(_isKingdomToolTipActive);
    if (!_toolTip) return;
    // A kingdom without a card of that type gets the "none" text, so the tooltip keeps four
    // entries either way.
    auto nonUnit = [this](UnitSummonType type) {
        auto card = _kingdomData->GetKingdomNonUnitCardData(type);
        return card ? UIWith(kNonUnitLevelString, card->unitLevel()) : UI(kNoNonUnitString);
    };
    _toolTip->SetTexts({UIWith(kLevelString, _kingdomData->kingdomLevel()), _kingdomData->kingdomName(),
                        nonUnit(UnitSummonType::Camp), nonUnit(UnitSummonType::Guardian)});
    // The texts are handed over first and drawn by this call.
    _toolTip->SetUI();
}

// Decides each button anew from membership, rights and join type, so it must run again after any
// of them changes. Joining and asking exclude each other, and a closed kingdom offers neither. A
// member sees either leaving or disbanding: whoever may disband gets that button in place of the
// other.
void KingdomInfoListView::SetButtons() {
    auto buttons = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomButtons));
    auto show = [&buttons](KingdomButtons which, bool active) {
        if (auto* object = PartOf<engine::GameObject>(buttons, static_cast<int>(which))) object->SetActive(active);
    };
    auto showPart = [this](Parts which, bool active) {
        if (auto* object = GetPart<engine::GameObject>(which)) object->SetActive(active);
    };
    auto me = Me();
    // With no user data this is false, as is `own`, so neither the joining nor the member buttons
    // appear.
    const bool withoutKingdom = me && !me->HasKingdom();
    const bool own = IsUserKingdom();
    const bool canDisband = own && _customTableKingdomPositionData && HasRight(static_cast<int>(KingdomAuthorityType::Dissolution));
    const bool canSet = own && HasRight(static_cast<int>(KingdomAuthorityType::KingdomSetting));
    show(KingdomButtons::kJoin, withoutKingdom && _kingdomData->kingdomJoinType() == KingdomJoinType::Open);
    show(KingdomButtons::kRequestJoin, withoutKingdom && _kingdomData->kingdomJoinType() == KingdomJoinType::Approval);
    show(KingdomButtons::kLeave, own && _customTableKingdomPositionData && !canDisband);
    show(KingdomButtons::kDisband, canDisband);
    showPart(Parts::kKingdomSearchButton, own);
    showPart(Parts::kKingdomSettingButton, canSet);
    // Needs the setting right, enough experience and a level below the top; the flag is tested too
    // because the goal is not renewed at the top level.
    showPart(Parts::kKingdomUpgradeButton,
             canSet && _kingdomData->kingdomExp() >= _currentKingdomMaxExp && !_isKingdomMaxLevel);
    // The detailed member list is reached from elsewhere; its button here stays hidden.
    showPart(Parts::kKingdomDetailInfoButton, false);
}

// Does nothing until the kingdom and the player's kingdom data are both there. The same
// _waitUserList goes to the button here and to the approval popup.
void KingdomInfoListView::UpdateWaitMemberState(uint64_t userNo) {
    auto me = Me();
    if (!_kingdomData || !me || !me->kingdomUserData()) return;
    _applicants.Update(_kingdomData.get(), userNo, _customTableKingdomPositionData.get(), _waitUserList);
}

void KingdomInfoListView::OpenApproveUserPopup() {
    engine::Ref<KingdomInfoListView> self(this);
    // Each answered applicant comes back by number and goes through UpdateWaitMemberState, which
    // brings the button into line.
    _applicants.OpenApprovePopup(
        [self](uint64_t userNo) {
            if (self) self->UpdateWaitMemberState(userNo);
        },
        _waitUserList);
}

// Refuses in turn: no data, already in a kingdom or a closed one silently, then a full kingdom and
// an unfinished rejoin wait with a toast. Only then is the request sent.
void KingdomInfoListView::JoinButtonClick() {
    auto me = Me();
    if (!_kingdomData || !me || me->HasKingdom() || _kingdomData->kingdomJoinType() == KingdomJoinType::Closed) return;
    if (_kingdomData->kingdomMemberCount() >= _kingdomData->kingdomMaxMemberCount()) return Toast(UI(kKingdomFullString));
    const std::string withdrawn = me->privateUserData() ? me->privateUserData()->kingdomWithdrawTime() : "";
    // An empty time means there is no earlier withdrawal to wait for.
    if (!withdrawn.empty()) {
        const int waitSeconds = _kingdomTableData ? _kingdomTableData->waitTimeForRejoin() : 0;
        DateTime rejoin{};
        try {
            // A wait of 3600 seconds gives 3,600,000 + 1,000 = 3,601,000 ms after the withdrawal.
            // The LL makes the product 64-bit; in 32-bit int it would overflow beyond 2,147,483
            // seconds, about 24 days.
            rejoin = Util::ConvertUnixTimeToDateTime(withdrawn) + TimeSpan::FromMilliseconds(waitSeconds * 1000LL + kRejoinGraceMs);
        } catch (const NumberFormatError&) {
            rejoin = {};  // an unreadable time holds nobody back
        }
        // Measured by the server's clock, so changing the device's time does not shorten the wait.
        const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
        if (now < rejoin) return Toast(UIWith(kRejoinWaitString, KROVUtil::GetDisplayTimeString(TimeSpan::Between(now, rejoin))));
    }
    engine::Ref<KingdomInfoListView> self(this);
    // Copied now, so the answer is booked under the kingdom that was asked for.
    const uint64_t kingdomNo = _kingdomData->kingdomNo();
    KingdomRequests::instance().RequestJoinKingdom(
        kingdomNo, [self, kingdomNo](bool isWaitAccept, const std::shared_ptr<KingdomData>& joined) {
            if (!self) return;
            // The kingdom wants approval first: the player is not a member yet, so the page stays
            // open and only the ask button is switched off.
            if (isWaitAccept) {
                Toast(UIWith(kAskedToJoinString, self->_kingdomData->kingdomName()), 1.5f);
                self->_applyKingdomNo = kingdomNo;
                if (auto* ask = self->RequestJoinButton()) ask->SetEnabled(false);
                return;
            }
            if (!joined) return;
            self->_kingdomData = joined;
            Toast(UIWith(kJoinedString, joined->kingdomName()));
            // Fetches the kingdom again and reopens the page, which then draws the member's
            // buttons and list. The views used to find a kingdom are taken off the back list next,
            // as the player now has one.
            self->OpenViewWithSetData(static_cast<int64_t>(joined->kingdomNo()));
            BackButton::RemoveView({UIViewNo::kKingdomView, UIViewNo::kKingdomSearchView});
        });
}

// Shared by leaving and disbanding. The open views are closed before the main view opens, since
// they were drawn for a player who still had a kingdom.
void KingdomInfoListView::AfterLeaving() {
    BackButton::CloseAllOpenView();
    OpenRegisteredView(UIViewNo::kContentsMainView);
}

void KingdomInfoListView::LeaveButtonClick() {
    if (!IsUserKingdom()) return;
    engine::Ref<KingdomInfoListView> self(this);
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, UI(kConfirmTitleString), UI(kLeaveMessageString), UI(kOkString), [self] {
            // Sent once the player confirms, whether or not the page still exists; the Ref guards
            // only the step after the answer.
            KingdomRequests::instance().RequestLeaveKingdom([self] {
                if (self) self->AfterLeaving();
            });
        });
}

void KingdomInfoListView::DisbandButtonClick() {
    if (!IsUserKingdom() || !_customTableKingdomPositionData) return;
    // The right is read again at the click, because the button reflects the moment it was drawn.
    if (!HasRight(static_cast<int>(KingdomAuthorityType::Dissolution))) return Toast(UI(kNoRightString));
    engine::Ref<KingdomInfoListView> self(this);
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, UI(kConfirmTitleString), UI(kDisbandMessageString), UI(kOkString), [self] {
            KingdomRequests::instance().RequestDisbandKingdom([self] {
                if (self) self->AfterLeaving();
            });
        });
}

void KingdomInfoListView::SeachButtonClick() { OpenRegisteredView(UIViewNo::kKingdomSearchView); }

void KingdomInfoListView::KingdomSettingButtonClick() {
    // dynamic_cast gives null for a missing view or one of another type, and the click then does
    // nothing.
    if (auto* settings = dynamic_cast<KingdomSettingView*>(ContentsUIBase::GetView(UIViewNo::kKingdomSettingView)))
        settings->SetDataWithOpen(_kingdomData);
}

void KingdomInfoListView::BackButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}


void KingdomInfoListView::KingdomTagCopyButtonClick() {
    Toast(UI(kTagCopiedString));
    // Copies the text from the label, which SetUI filled with the kingdom's id.
    if (auto* tag = GetPart<engine::UILabel>(Parts::kKingdomTag)) PlatformBridge::instance().QVCopyToClipboard(tag->text());
}

void KingdomInfoListView::KingdomInfoToolTipButtonClick() {
    // The same control opens and closes the tooltip, whereas a click on the tooltip itself can
    // only close it.
    _isKingdomToolTipActive = !_isKingdomToolTipActive;
    SetToolTip();
}

void KingdomInfoListView::KingdomToolTipButtonClick() {
    _isKingdomToolTipActive = false;
    SetToolTip();
}

// Messages are matched by their exact text, so renaming a method here does not rename its message.
// False tells the caller that the name was not handled.
bool KingdomInfoListView::OnMessage(std::string_view name, const engine::MessageArgs&) {
    if (name == "KingdomInfoToolTipButtonClick")
        KingdomInfoToolTipButtonClick();
    else if (name == "KingdomDetailButtonClick")
        KingdomDetailButtonClick();
    else
        return false;
    return true;
}

void KingdomInfoListView::KingdomDetailButtonClick() {
    if (IsUserKingdom()) OpenRegisteredView(UIViewNo::kKingdomDetailInfoView);
}

// Membership, the setting right and the experience are checked before anything opens, and the
// request waits for the popup's OK.
void KingdomInfoListView::KingdomUpgradeButtonClick() {
    if (!IsUserKingdom() || !_customTableKingdomPositionData) return;
    if (!HasRight(static_cast<int>(KingdomAuthorityType::KingdomSetting))) return Toast(UI(kNoRightString));
    // Having exactly the goal is enough: 200 of 200 goes on, 199 of 200 gets the toast.
    if (_kingdomData->kingdomExp() < _currentKingdomMaxExp)
        return FailureToast(UIWith(kLackOfExpString, KROVUtil::GetWealthName(WealthType::KingdomExp)));
    auto* popup = dynamic_cast<UIMultiPurposePopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomMessagePopup));
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetTexts({UI(kLevelUpAskString)});
    popup->SetUI();
    engine::Ref<KingdomInfoListView> self(this);
    const uint64_t kingdomNo = _kingdomData->kingdomNo();
    popup->SetOkButtonAction([self, kingdomNo] {
        KingdomRequests::instance().RequestKingdomLevelUp(kingdomNo, [self] {
            if (!self) return;
            Toast(UI(kLevelledUpString));
            // The callback brings no kingdom, so the held one is read again. SetData comes first
            // to renew the goal and the top-level flag that SetUI draws from.
            self->SetData();
            self->SetUI();
        });
    });
}

// The click callback has no argument, so the cell is taken from KingdomUserSimpleInfo::current();
// without a cell or its data no profile opens.
void KingdomInfoListView::KingdomUserListItemClick() {
    auto* cell = KingdomUserSimpleInfo::current();
    if (cell && cell->kingdomUserSimpleData()) _memberList.OpenProfile(cell->kingdomUserSimpleData()->userNo());
}

// Changing a type and banishing are both passed to the member list, which was given this view as
// its owner in OnInitialize.
void KingdomInfoListView::KingdomMemberSetTypeAction(uint64_t userNo, KingdomMemberType memberType) {
    _memberList.SetMemberType(userNo, memberType);
}

void KingdomInfoListView::KingdomMemberBanishAction(uint64_t userNo) { _memberList.Banish(userNo); }

}  // namespace krov

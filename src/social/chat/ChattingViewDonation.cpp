// The chat view's card request: when the next request is possible, the
// request itself, the donation routine and the push on pause.
#include <charconv>
#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/LocalPushManager.h"
#include "framework/PopupBase.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "lobby/topbar/TopNotification.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/GameRequestSender.h"
#include "net/socket/MessageServerManager.h"
#include "rules/CardRules.h"
#include "rules/DisplayTexts.h"
#include "rules/LocalAlarms.h"
#include "social/chat/ChattingListViewer.h"
#include "social/chat/ChattingView.h"
#include "social/chat/DonationSelectPopup.h"
#include "social/chat/RequestDonationChatItem.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ToastMessage.h"
#include "widgets/effects/EffectComponents.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kWaitLabelText = 406;
constexpr int kNoDonationRowText = 409;
constexpr int kDonatedTitleText = 816;
constexpr int kDonatedMessageText = 998;
constexpr int kDonationAblePushRow = 9;
constexpr int kNextDonationPushRow = 8;
constexpr float kDonationToastSeconds = 0.75f;
constexpr const char* kRequestMessage = "Requesting Card!";

DateTime LobbyClockNow() { return ServerTimeManager::instance().GetServerTime(ServerType::kLobby); }

// Text that is empty or not a number leaves ms at 0, so the result is the epoch plus the wait, a
// moment long past. SetNextDonationTime depends on this when no request time is stored. The sum is
// made in 64-bit milliseconds: "1000" with 5 seconds gives 6000.
DateTime FromMillisecondText(const std::string& text, int64_t plusSeconds) {
    int64_t ms = 0;
    std::from_chars(text.data(), text.data() + text.size(), ms);
    return DateTime::FromUnixMilliseconds(ms + plusSeconds * 1000);
}

void ShowObject(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

std::shared_ptr<TableCustomDataManager::KingdomDonationData> IndividualDonationLimits() {
    return TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomDonationData>(
        TableCustomDataManager::kKingdomDonationData);
}

}  // namespace

// --- the kingdom part's donation controls ---

ChattingView::KingdomChatUIPart::DonationIndicatorPart::DonationIndicatorPart(engine::GameObject* rootObject,
                                                                             std::function<void(float)> buttonClickAction)
    : _rootObject(rootObject), _buttonClickAction(std::move(buttonClickAction)) {
    const auto parts = TREE::GetChildList<engine::GameObject>(_rootObject);
    if (const auto label = parts.find(1); label != parts.end()) _countLabel = label->second->GetComponent<engine::UILabel>();
    if (const auto button = parts.find(2); button != parts.end())
        if (auto* click = button->second->GetComponent<engine::UIButton>())
            click->onClick.Add([this] {
                if (_buttonClickAction) _buttonClickAction(_scrollYPosition);
            });
    // A count of zero hides the indicator until CheckDonationPass finds a request outside the
    // visible range.
    SetData(0, 0);
}

void ChattingView::KingdomChatUIPart::DonationIndicatorPart::SetData(int count, float scrollYPosition) {
    ShowObject(_rootObject, count > 0);
    if (_countLabel) _countLabel->SetText(std::to_string(count));
    _scrollYPosition = scrollYPosition;
}

// Switches between the two states of the request control: ready, with a button, or waiting, with a
// countdown. The able flag is first set to true and is corrected below only when the wait is over.
// During the wait it therefore stays true, and CheckDonationPass then judges readiness by the time
// alone.
void ChattingView::KingdomChatUIPart::SetDonationButtonActive(bool isActive) {
    _isDonationActive = isActive;
    _isRequestDonationAble = true;
    ShowObject(_donationButton, isActive);
    ShowObject(_donationNotReadyButton, false);
    ShowObject(_waitRequestButton, !isActive);
    ShowObject(_waitRequestTimer ? &_waitRequestTimer->gameObject() : nullptr, !isActive);
    // No list is passed, as only the yes or no matters here: whether some card up to Unique can
    // still take copies.
    if (isActive) ShowRequestDonationAble(KROVUtil::GetRequestDonationAbleCardList(CardRarity::Unique, nullptr));
}

// Called on every pass while the chat is open, because the cards can change after the button was
// shown. During the wait it must do nothing, or it would put a request button beside the
// countdown. The objects are touched only when the answer differs from the last one.
void ChattingView::KingdomChatUIPart::UpdateRequestDonationAble() {
    if (!_isDonationActive) return;
    const bool able = KROVUtil::GetRequestDonationAbleCardList(CardRarity::Unique, nullptr);
    if (able != _isRequestDonationAble) ShowRequestDonationAble(able);
}

// Exactly one of the two buttons is shown, and the flag is kept in step with them for
// UpdateRequestDonationAble and CheckDonationPass.
void ChattingView::KingdomChatUIPart::ShowRequestDonationAble(bool able) {
    _isRequestDonationAble = able;
    ShowObject(_donationButton, able);
    ShowObject(_donationNotReadyButton, !able);
}

void ChattingView::KingdomChatUIPart::SetDonationIndicatorData(int upDonationAbleCount, float upDonationScrollPosition,
                                                               int downDonationAbleCount,
                                                               float downDonationScrollPosition) {
    _upDonationIndicator.SetData(upDonationAbleCount, upDonationScrollPosition);
    _downDonationIndicator.SetData(downDonationAbleCount, downDonationScrollPosition);
}

void ChattingView::KingdomChatUIPart::SetWaitRequestTimerLabel(const std::string& text) const {
    if (_waitRequestTimer) _waitRequestTimer->SetText(text);
}

// --- the view ---

ChattingView::KingdomChatUIPart* ChattingView::CurrentKingdomPart() const {
    // The cast relies on the part stored for the kingdom channel being a KingdomChatUIPart. On
    // another channel callers get null and must check for it.
    return _currentChatTarget == kKingdomChannel ? static_cast<KingdomChatUIPart*>(GetChatUIPart(kKingdomChannel)) : nullptr;
}

// The next request is possible at the later of two moments: the last request plus the tier's
// cooldown, and the time of joining plus the newcomer wait. With a request at 1,000,000 ms and
// 3600 seconds of cooldown the first is 4,600,000; joining at 3,000,000 with a wait of 1200
// seconds gives 4,200,000, so 4,600,000 counts. Without member data the method returns early and
// leaves the earlier time and buttons as they were.
void ChattingView::SetNextDonationTime(KingdomChatUIPart& kingdom) {
    const auto me = StorageUser::instance().userData();
    const auto member = me ? me->kingdomUserData() : nullptr;
    if (!member) return;
    const auto limits = IndividualDonationLimits();
    // A missing table entry gives a wait of 0 seconds, here and for the newcomer wait, so that
    // condition then adds no delay.
    const int cooldown = limits ? limits->GetNextDonationCoolTime(DonationType::Individual, me->tier()) : 0;
    const TableKingdomData* kingdomRow = TableKingdom::GetData(1);
    const int newcomerWait = kingdomRow ? kingdomRow->newMemberIndividualDonationLimitTime() : 0;
    // Without its private record the member has made no request yet.
    const auto& privateData = me->kingdomPrivateUserData();
    const DateTime afterCooldown = FromMillisecondText(privateData ? privateData->kingdomLastDonationRequestTime() : "", cooldown);
    const DateTime afterJoining = FromMillisecondText(member->kingdomJoinTime(), newcomerWait);
    _nextDonationTime = afterCooldown > afterJoining ? afterCooldown : afterJoining;
    // The moment itself already counts as ready, the same comparison that CheckDonationPass and
    // AddDonationAblePush use. All of them take the lobby server's clock, so the device's own
    // clock has no say.
    if (LobbyClockNow() >= *_nextDonationTime) {
        kingdom.SetDonationButtonActive(true);
        return;
    }
    kingdom.SetDonationButtonActive(false);
    _nextDonationWaitTimer->StartTimer(*_nextDonationTime);
}

void ChattingView::DonationTimerAction(TimeSpan timeSpan) {
    if (KingdomChatUIPart* kingdom = CurrentKingdomPart())
        kingdom->SetWaitRequestTimerLabel(
            TextFormat::Format(TableUIString::GetUIString(kWaitLabelText), {KROVUtil::GetDisplayTimeString(timeSpan)},
                               TextFormat::MissingArgument::Empty));
}

// Changes something only while the kingdom channel is the current one. On another channel the
// ready mark is left to CheckDonationPass, which lights it once the time is due and the chat is
// closed.
void ChattingView::DonationTimeEndAction() {
    KingdomChatUIPart* kingdom = CurrentKingdomPart();
    if (!kingdom) return;
    kingdom->SetDonationButtonActive(true);
    SetKingdomIndividualDonationReadyObjectActive(true);
}

void ChattingView::SetKingdomIndividualDonationReadyObjectActive(bool isActive) {
    engine::GameObject* mark = _activateToggleKingdomIndividualDonationReadyObject;
    if (!mark) return;
    mark->SetActive(isActive);
    // Hiding ends here; the tween belongs only to the appearance of the mark.
    if (!isActive) return;
    if (auto* appear = mark->GetComponent<PlayTweenWhenEnable>()) {
        appear->Initialize();
        appear->PlayForward();
    }
}

// Runs until its owner stops it, since the loop has no exit of its own. Channel membership is
// checked anew in each round, so leaving or changing the channel pauses the passes without a
// restart. With an _updateWaitSecond of 1 an unjoined channel is checked again after 1 second,
// while two passes lie 2 seconds apart.
engine::Routine ChattingView::CheckDonationData() {
    while (true) {
        MessageServerManager_Clone* server = MessageServerManager::instance();
        if (!server || !server->IsJoinedChannel(_currentChatTarget)) {
            co_await engine::WaitSeconds(_updateWaitSecond);
            continue;
        }
        CheckDonationPass();
        co_await engine::WaitSeconds(_updateWaitSecond);
        co_await engine::WaitSeconds(_updateWaitSecond);
    }
}

// One pass does three separate jobs: it updates the request button or the ready mark, points to
// requests scrolled out of sight, and hands out the donations received. The last one also runs on
// other channels and with the chat closed, so donations do not wait for the kingdom view.
void ChattingView::CheckDonationPass() {
    KingdomChatUIPart* kingdom = CurrentKingdomPart();
    // The time is empty until SetNextDonationTime has worked it out once, and until then neither
    // button nor mark is judged.
    if (_nextDonationTime) {
        if (_isChattingOpen) {
            if (kingdom) kingdom->UpdateRequestDonationAble();
        } else {
            const bool due = LobbyClockNow() >= *_nextDonationTime;
            // Outside the kingdom channel there is no part to ask, so the time alone decides.
            const bool able = !kingdom || kingdom->isRequestDonationAble();
            engine::GameObject* mark = _activateToggleKingdomIndividualDonationReadyObject;
            const bool shown = mark && mark->activeSelf();
            // The mark is switched only when its state has to change. Calling the method on each
            // pass would start the appearance tween over and over. As shown was read beforehand,
            // at most one of these two lines acts.
            if (!shown && due && able) SetKingdomIndividualDonationReadyObjectActive(true);
            if (shown && !(due && able)) SetKingdomIndividualDonationReadyObjectActive(false);
        }
    }
    if (kingdom && _isChattingOpen && kingdom->chattingListViewer()) {
        ChattingListViewer* viewer = kingdom->chattingListViewer();
        const auto [top, bottom] = viewer->GetScrollDisplayHeight();
        int upCount = 0, downCount = 0;
        float upTarget = 0, downTarget = 0;
        for (BaseChatItem* item : viewer->currentShownItems()) {
            const auto* request = dynamic_cast<RequestDonation*>(item);
            if (!request || !request->isDonationButtonActive() || !item->messageData() ||
                item->messageData()->chatType() != ChatType::kDonation)
                continue;
            // Positions fall towards the end of the list, and the scroll target is the negated y.
            // Of the requests out of sight the nearest one is chosen on each side. With top at
            // -300, items at -100 and -200 give 100 and 200, and the larger, 200, wins; with
            // bottom at -900, items at -1000 and -1400 give the smaller, 1000. The first hit sets
            // the target directly, because the starting 0 would otherwise win every std::min.
            const float y = item->gameObject().localPosition().y;
            if (y > top) {
                upTarget = upCount++ == 0 ? -y : std::max(upTarget, -y);
            } else if (y < bottom) {
                downTarget = downCount++ == 0 ? -y : std::min(downTarget, -y);
            }
        }
        // Also sent with counts of zero, which is what hides an indicator once its last request is
        // in view or gone.
        kingdom->SetDonationIndicatorData(upCount, upTarget, downCount, downTarget);
    }
    MessageServerManager_Clone* server = MessageServerManager::instance();
    if (!server) return;
    const StorageUser& user = StorageUser::instance();
    std::optional<ShowDonatedData> firstDonated;
    std::vector<uint64_t> announced;
    for (const auto& [cardNo, donors] : server->GetDisplayDonationDataDictionaryEnumerator()) {
        const auto card = user.GetCardData(cardNo);
        // A card without a record for the user is passed over and its entry stays pending for a
        // later pass.
        if (!card) continue;
        if (_isShowDonatedPopup) {
            // The popup takes a single card. Its data is built before the entry is removed, and
            // the break follows at once so that the loop never steps on from a removed entry.
            firstDonated = ShowDonatedData(cardNo, donors);
            server->RemoveCardNoFromDisplayDonationData(cardNo);
            break;
        }
        const TableCardData* row = card->cardTableData();
        for (const auto& [donorNo, donor] : donors)
            if (TopNotification* notices = TopNotification::instance())
                notices->SetMessage(TableUIString::GetUIString(kDonatedTitleText),
                                    TextFormat::Format(TableUIString::GetUIString(kDonatedMessageText),
                                                       {donor.Nick.value_or(""), row ? row->nameText() : std::string(),
                                                        donor.Quantity},
                                                       TextFormat::MissingArgument::Empty));
        // Removal waits until the loop has ended, because it changes the collection being walked.
        announced.push_back(cardNo);
    }
    for (uint64_t cardNo : announced) server->RemoveCardNoFromDisplayDonationData(cardNo);
    // The popup request is answered by this one pass, with an empty value if nothing was pending.
    // Clearing the flag means that donations for further cards come up as top notices from the
    // next pass on.
    if (_isShowDonatedPopup) {
        server->SetShowDonatedData(firstDonated);
        _isShowDonatedPopup = false;
    }
}

void ChattingView::OpenDonationPopup() {
    auto* popup = dynamic_cast<DonationSelectPopup*>(PopupBase::FindPopup(UIPopupNo::kDonationPopup));
    if (!popup) return;
    // Set before opening, so that a choice made in the popup ends in DonationRequest of this view.
    popup->SetDonationAction([this](const std::shared_ptr<CardData>& card) { DonationRequest(card); });
    popup->OpenPopup(false, true, true);
}

void ChattingView::DonationRequest(const std::shared_ptr<CardData>& cardData) {
    const auto me = StorageUser::instance().userData();
    const LadderTier tier = me ? me->tier() : LadderTier{};
    Debug::LogWarning("[ChattingView] DonationRequest, Start Request Donation : " + EnumName(tier));
    const auto limits = IndividualDonationLimits();
    const int donationNo = limits ? limits->GetDonationTableNo(DonationType::Individual, tier) : 0;
    // Checked before anything is sent: without a card or a donation row for the tier the user gets
    // a toast and no request goes out.
    if (!cardData || !TableDonation::GetData(donationNo)) {
        ToastMessage::SetMessage(TableUIString::GetUIString(kNoDonationRowText), kDonationToastSeconds, 0);
        return;
    }
    ScrollToEnd();
    if (!GameRequestSender::Installed()) return;
    HTTPRequest request("kingdom/individual_donation/register");
    request.EncodeStr("key", StorageUser::instance().key());
    request.EncodeUInt64("userNo", StorageUser::instance().userNo());
    request.EncodeUInt64("cardNo", cardData->cardNo());
    request.EncodeInt("donationNo", donationNo);
    request.EncodeStr("message", std::string(kRequestMessage));
    // The reply can arrive after the view is gone, so the callback holds a Ref and tests it
    // instead of using this. The card is held by its shared pointer until then, for the log entry.
    GameRequestSender::Call(std::move(request), [self = engine::Ref<ChattingView>(this), cardData](const HTTPResponse& reply) {
        if (self) self->ResponseDonationRequest(reply, cardData);
    });
}

void ChattingView::ResponseDonationRequest(const HTTPResponse& res, const std::shared_ptr<CardData>& param) {
    const auto me = StorageUser::instance().userData();
    const auto privateData = me ? me->kingdomPrivateUserData() : nullptr;
    if (!privateData) {
        Debug::LogError("[ChattingView] ResponseDonationRequest, kingdomPrivateUserData is null");
        return;
    }
    // Stored before RefreshChatView, so that the refresh already finds the new time. A reply
    // without the field stores an empty text, which FromMillisecondText later reads as a cooldown
    // long over.
    privateData->SetKingdomLastIndividualDonationRequestTime(res.DecodeStr("lastDonationRequestTime").value_or(""));
    RefreshChatView();
    GameReplyEntries::StoreQuestsWhenPresent(res);
    // The request has just been used, so the push saying that one is possible no longer holds. The
    // other row announces the next chance instead.
    KROVUtil::RemoveLocalPushData(kDonationAblePushRow);
    if (!_nextDonationTime) return;
    const DateTime now = LobbyClockNow();
    // A time already past needs no push. This return and the one before it also end the method
    // ahead of the analytics log.
    if (*_nextDonationTime < now) return;
    KROVUtil::AddLocalPushData(
        kNextDonationPushRow,
        LocalPushManager::DelayWithin32Bits(TimeSpan::Between(now, *_nextDonationTime).TotalMilliseconds()), {});
    if (!param) {
        Debug::LogError("[ChattingView] ResponseDonationRequest, param.Length <= 0");
        return;
    }
    AnalyticsManager::instance().SendIndivisualCardDonationRequestLog(param->tableNo());
}

// Keeps the push only if a request is possible at the moment of the call, and then adds it with a
// delay of 0. In the other cases, including a time not yet worked out, an entry left from an
// earlier call is removed.
void ChattingView::AddDonationAblePush() {
    const auto me = StorageUser::instance().userData();
    if (me && !me->kingdomPrivateUserData()) return KROVUtil::RemoveLocalPushData(kDonationAblePushRow);
    if (_nextDonationTime && LobbyClockNow() >= *_nextDonationTime) {
        KROVUtil::AddLocalPushData(kDonationAblePushRow, 0, {});
        return;
    }
    KROVUtil::RemoveLocalPushData(kDonationAblePushRow);
}

}  // namespace krov

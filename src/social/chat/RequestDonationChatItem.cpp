/*
 * Shows a member's request for card donations and lets other members give one copy at a time.
 * Initialize finds the parts and sets up the timers; SetData then takes a message, looks up the
 * player's matching card and the limits for their tier, and draws through SetUI. CheckDonation is
 * the single place that decides whether giving is allowed: SetUI uses it to choose the button and
 * DonateAccept asks it again before sending. The reply is written to the stored user state first
 * and the item redrawn from it, while UpdateItem redraws when the counts on display have become
 * old.
 */
#include "social/chat/RequestDonationChatItem.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/ServerType.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/GameRequestSender.h"
#include "net/socket/SocketChatMessages.h"
#include "rules/CardRules.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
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
#include "widgets/ClickBinding.h"
#include "widgets/InGameCard.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

// UI string numbers for the refusal toasts, one for each reason CheckDonation can give.
constexpr int kOwnRequestText = 820;
constexpr int kNewMemberText = 819;
constexpr int kNoCopyText = 831;
constexpr int kDailyLimitText = 832;
constexpr int kRarityLimitText = 821;
// 86,400,000 ms; the wait NewMemberLimitTime assumes when the player's kingdom record is missing.
constexpr int64_t kOneDayMilliseconds = 24LL * 60 * 60 * 1000;

// Limits and end times are measured against the lobby server's time, not the device's clock.
DateTime LobbyNow() { return ServerTimeManager::instance().GetServerTime(ServerType::kLobby); }

DateTime AddMilliseconds(DateTime time, int64_t ms) { return DateTime{time.ticks + ms * DateTime::kTicksPerMillisecond}; }

// Reads leading digits only: "12ab" gives 12. Text without a number at the start, or one too large
// for 64 bits, leaves 0.
int64_t MillisecondsOf(const std::string& text) {
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

template <class T>
T* PartOn(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

void RefuseDonation(int textNo, std::vector<FormatArgument> arguments = {}) {
    KROVUtil::OnToastMessageAndEffectSound(TextFormat::Format(TableUIString::GetUIString(textNo), arguments,
                                                              TextFormat::MissingArgument::Empty),
                                           std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
}

// Scales from the full width, not the current one: 15 of 20 on a width of 200 gives 150, and 30 of
// 20 is capped at 200. A maximum of zero or less gives width 0 instead of a division by zero, and
// a value of zero hides the gauge.
void SetGauge(engine::UISprite* gauge, float fullWidth, int value, int maximum) {
    if (!gauge) return;
    const float ratio = maximum > 0 ? std::min(1.0f, static_cast<float>(value) / static_cast<float>(maximum)) : 0.0f;
    gauge->width = static_cast<int>(fullWidth * ratio);
    gauge->gameObject().SetActive(value > 0);
}

}  // namespace

void RequestDonation::Initialize() {
    BaseChatItem::Initialize();
    _donateGauge = PartOn<engine::UISprite>(Part(static_cast<int>(Parts::kDonateGauge)));
    _donateButton = Part(static_cast<int>(Parts::kDonateButton));
    _lockedDonateButton = Part(static_cast<int>(Parts::kLockedDonateButton));
    _card = PartOn<InGameCard>(Part(static_cast<int>(Parts::kCard)));
    _myCardCount = PartOn<engine::UILabel>(Part(static_cast<int>(Parts::kMyCardCount)));
    _myCardGauge = PartOn<engine::UISprite>(Part(static_cast<int>(Parts::kMyCardGauge)));
    _donateCount = PartOn<engine::UILabel>(Part(static_cast<int>(Parts::kDonateCount)));
    _timeLabel = PartOn<engine::UILabel>(Part(static_cast<int>(BaseParts::kTime)));
    _infoPanel = Part(static_cast<int>(Parts::kInfoPanel));
    // The full widths have to be read before the first SetGauge call, which overwrites the
    // sprite's width; read later, they would already be scaled down.
    if (_donateGauge) _originDonateWidth = static_cast<float>(_donateGauge->width);
    if (_myCardGauge) _originMyCardCountWidth = static_cast<float>(_myCardGauge->width);
    BindClick(_donateButton, this, &RequestDonation::DonateAccept);
    // The locked button runs the same method, so pressing it tells the player why donating is
    // refused.
    BindClick(_lockedDonateButton, this, &RequestDonation::DonateAccept);
    BindClick(Part(static_cast<int>(Parts::kInfoButton)), this, &RequestDonation::InfoButtonClick);
    _remainingTimer = gameObject().AddComponent<KROVTimer>();
    _remainingTimer->SetTimerAction([this](TimeSpan left) { DonationRemainingTimerAction(left); });
    _remainingTimer->SetTimeEndAction([this] { DonationRemainingTimeEndAction(); });
    if (_infoPanel) {
        // The info panel's parts are numbered separately from the item's own, so they are looked
        // up in the panel's child list. Using find leaves the list unchanged and gives null for a
        // missing part.
        const auto info = TREE::GetChildList<engine::GameObject>(_infoPanel);
        const auto infoPart = [&info](InfoParts part) {
            const auto found = info.find(static_cast<int>(part));
            return found == info.end() ? nullptr : found->second;
        };
        _remainCount = PartOn<engine::UILabel>(infoPart(InfoParts::kRemainCount));
        _resetTime = PartOn<engine::UILabel>(infoPart(InfoParts::kResetTime));
        BindClick(infoPart(InfoParts::kClose), this, &RequestDonation::InfoCloseButtonClick);
        // This timer exists only when the panel does, so code that uses it has to check the panel
        // first, as SetInfoPanel does.
        _resetTimer = _infoPanel->AddComponent<KROVTimer>();
        _resetTimer->SetTimerAction([this](TimeSpan left) { DailyTotalLimitResetTimerAction(left); });
        _resetTimer->SetTimeEndAction([this] { DailyTotalLimitResetTimeEndAction(); });
        _infoPanel->SetActive(false);
    }
    // May be null; SetData tests it before asking for limits.
    _kingdomDonationLimitData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomDonationData>(
        TableCustomDataManager::kKingdomDonationData);
}

void RequestDonation::DonationRemainingTimerAction(TimeSpan remaining) {
    if (_timeLabel) _timeLabel->SetText(KROVUtil::GetDisplayTimeString(remaining));
}

// Only logs. SetData also calls it directly for a request whose end has already passed.
void RequestDonation::DonationRemainingTimeEndAction() { Debug::LogWarning("[RequestDonation] DonationRemainingTimeEndAction"); }

void RequestDonation::DailyTotalLimitResetTimerAction(TimeSpan remaining) {
    if (_resetTime) _resetTime->SetText(KROVUtil::GetDisplayTimeString(remaining));
}

void RequestDonation::DailyTotalLimitResetTimeEndAction() {
    if (_remainCount) _remainCount->SetText("0 / " + std::to_string(_dailyDonationLimit));
    // No null test is needed, because this method runs only as this timer's own callback.
    _resetTimer->StartTimer(ServerTimeManager::instance().GetMidNightTime(ServerType::kLobby));
}

// Null when no message is set or when it is another kind of message.
std::shared_ptr<DonationMessageData> RequestDonation::donationMessageData() const {
    return std::dynamic_pointer_cast<DonationMessageData>(messageData());
}

// Having no matching card counts as zero copies, which CheckDonation turns into a refusal.
int RequestDonation::GetCurrentCardCount() const { return _myCardData ? _myCardData->quantity() : 0; }

// Fills the item for a new message. The order matters: the base stores the message, then the
// player's card, timer and limits are brought up to date, and only then does SetUI draw, as it
// reads all of them.
void RequestDonation::SetData(std::shared_ptr<ChatMessageData> messageData) {
    BaseChatItem::SetData(messageData);
    const auto request = donationMessageData();
    if (!request) return;
    const std::shared_ptr<CardData>& requested = request->donateCardData();
    // A missing card is logged but doesn't stop the rest; no owned card is then found and the
    // counts are still drawn.
    if (!requested) Debug::LogError("[RequestDonation] SetData, Null Data Card Data in Chat Data.");
    if (_card && requested) _card->SetData(requested, nullptr, nullptr);
    // Cleared first so that a reused item can't offer the card matched for its previous request.
    _myCardData.reset();
    if (requested)
        for (const auto& [no, card] : StorageUser::instance().GetAllCardListEnumerator())
            if (card && card->originTableNo() == requested->tableNo()) {
                _myCardData = card;
                break;
            }
    if (_timeLabel) _timeLabel->gameObject().SetActive(true);
    // Stops the previous request's countdown, which would otherwise go on writing to the time
    // label when the new request has already ended.
    _remainingTimer->StopTimer();
    const DateTime end = request->endDateTime();
    if (LobbyNow() >= end)
        DonationRemainingTimeEndAction();
    else
        _remainingTimer->StartTimer(end);
    const auto me = StorageUser::instance().userData();
    const LadderTier tier = me ? me->tier() : LadderTier{};
    // The limits depend on the tier, so they are reloaded only when it changes or while the daily
    // limit is still negative, meaning not loaded yet.
    if (tier != _tableTier || _dailyDonationLimit < 0) {
        // Both are cleared before loading. Without limit data the daily limit stays 0, and since a
        // count of 0 already reaches it, CheckDonation refuses.
        _dailyDonationLimit = 0;
        _rarityDonationTableDictionary = {};
        const auto* rarities = _kingdomDonationLimitData ? _kingdomDonationLimitData->GetDonationLimitDataDictionary(
                                                               DonationType::Individual, tier, _dailyDonationLimit)
                                                         : nullptr;
        if (rarities) _rarityDonationTableDictionary = *rarities;
        _tableTier = tier;
    }
    // Closes the panel so that one opened for the previous message doesn't stay open on this one.
    InfoCloseButtonClick();
    SetUI();
}

// Compares with the two values SetUI last drew and redraws only when one differs, which keeps
// repeated calls cheap.
void RequestDonation::UpdateItem() {
    const auto request = donationMessageData();
    if (request && (request->currentCount() != _currentDisplayDonateCount || GetCurrentCardCount() != _currentDisplayQuantity))
        SetUI();
}

// Gives the moment a new member may start donating, or nothing once that moment has passed.
std::optional<DateTime> RequestDonation::NewMemberLimitTime() const {
    const auto me = StorageUser::instance().userData();
    const auto member = me ? me->kingdomUserData() : nullptr;
    if (!member) {
        Debug::LogError("[RequestDonation] IsAppliedKingdomNewMemberLimit, StorageUser.instance.userData.kingdomUserData is null.");
        // Without a kingdom record the answer is a day from now, so donating is refused rather
        // than allowed.
        return AddMilliseconds(LobbyNow(), kOneDayMilliseconds);
    }
    // The wait is stored in seconds and the join time in milliseconds: joining at 1,000,000 ms
    // with a wait of 3,600 s gives 4,600,000 ms. A missing row means no wait.
    const TableKingdomData* row = TableKingdom::GetData(1);
    const int64_t waitSeconds = row ? row->newMemberIndividualDonationLimitTime() : 0;
    const DateTime limit = AddMilliseconds(DateTime::FromUnixMilliseconds(MillisecondsOf(member->kingdomJoinTime())), waitSeconds * 1000);
    return LobbyNow() >= limit ? std::nullopt : std::optional<DateTime>(limit);
}

// A missing request, card or table row gives 0 too; CheckDonation then refuses with kRarityLimit,
// as 0 given already reaches 0.
int RequestDonation::RarityMaxCount() const {
    const auto request = donationMessageData();
    const TableCardData* row = request && request->donateCardData() ? request->donateCardData()->cardTableData() : nullptr;
    const auto* entry = row ? _rarityDonationTableDictionary.Find(row->rarity()) : nullptr;
    // A rarity without a limit row allows nothing rather than everything.
    return entry ? entry->donationCardRarityMaxCount : 0;
}

// Returns the first reason that applies, so the order decides which text the player sees.
// DonateAccept relies on kNone meaning that both the request and _myCardData exist: a missing
// request is refused as kOwnRequest and a missing card as kNoCopy. Pass recheck only when drawing;
// it schedules a redraw for the end of the new-member wait.
RequestDonation::Refusal RequestDonation::CheckDonation(bool recheck) {
    const auto request = donationMessageData();
    const uint64_t me = StorageUser::instance().userNo();
    if (!request || request->userNo() == me) return Refusal::kOwnRequest;
    if (const auto limit = NewMemberLimitTime()) {
        if (recheck) {
            // Stops the pending wait before starting another, so that repeated redraws don't pile
            // up routines. The factor turns milliseconds into seconds: 90,000 becomes 90.
            StopRoutine(kNewMemberRecheckRoutine);
            StartRoutine(RedrawAfter(TimeSpan::Between(LobbyNow(), *limit).TotalMilliseconds() * 0.001), kNewMemberRecheckRoutine);
            if (QVConfigHandler::instance().IsReporterOn())
                Debug::Log("[RequestDonation] IsAppliedKingdomNewMemberLimit, donationAbleTimeAction= SetUI");
        }
        return Refusal::kNewMember;
    }
    if (GetCurrentCardCount() <= 0) return Refusal::kNoCopy;
    const auto user = StorageUser::instance().userData();
    const auto* privateData = user ? user->kingdomPrivateUserData().get() : nullptr;
    const int daily = privateData ? privateData->GetDonationDailyTotalCount(DonationType::Individual) : 0;
    // The limit is the number allowed: with a limit of 10, the tenth copy still goes through and
    // the eleventh is refused.
    if (daily >= _dailyDonationLimit) return Refusal::kDailyLimit;
    // Counts what this player has already given to this one request, unlike the daily total above.
    if (request->GetDonationQuantity(me) >= RarityMaxCount()) return Refusal::kRarityLimit;
    return Refusal::kNone;
}

// Unlocks the button without any input from the player, as SetUI runs the whole check again after
// the wait.
engine::Routine RequestDonation::RedrawAfter(double seconds) {
    co_await engine::WaitSeconds(seconds);
    SetUI();
}

// Ends the pending redraw so that it can't fire on a disabled item; the next SetUI starts a new
// one if the wait still applies.
void RequestDonation::OnDisable() {
    StopRoutine(kNewMemberRecheckRoutine);
    BaseChatItem::OnDisable();
}

// Draws everything from the current state and keeps the two counts it drew, which UpdateItem
// compares against later.
void RequestDonation::SetUI() {
    const auto request = donationMessageData();
    if (!request) return;
    _currentDisplayDonateCount = request->currentCount();
    SetGauge(_donateGauge, _originDonateWidth, request->currentCount(), request->maxCount());
    _currentDisplayQuantity = GetCurrentCardCount();
    // Without an owned card the maximum is 0, so the label reads 0/0 and SetGauge hides the gauge.
    const int gaugeMax = _myCardData ? KROVUtil::GetCardGaugeMaxValue(_myCardData.get()) : 0;
    // The colour codes enclose only the owned count; the slash and maximum keep the label's own
    // colour.
    if (_myCardCount)
        _myCardCount->SetText("[00FF00FF]" + std::to_string(_currentDisplayQuantity) + "[-]/" + std::to_string(gaugeMax));
    SetGauge(_myCardGauge, _originMyCardCountWidth, _currentDisplayQuantity, gaugeMax);
    if (_donateCount) _donateCount->SetText(std::to_string(request->currentCount()) + "/" + std::to_string(request->maxCount()));
    _isDonationButtonActive = CheckDonation(true) == Refusal::kNone;
    // The two buttons are always set to opposite states, so one or the other can be pressed.
    if (_donateButton) _donateButton->SetActive(_isDonationButtonActive);
    if (_lockedDonateButton) _lockedDonateButton->SetActive(!_isDonationButtonActive);
    SetInfoPanel();
}

void RequestDonation::InfoButtonClick() {
    _isInfoOpen = !_isInfoOpen;
    SetInfoPanel();
}

void RequestDonation::InfoCloseButtonClick() {
    _isInfoOpen = false;
    SetInfoPanel();
}

// Applies _isInfoOpen to the panel and fills in the figures only when it is open.
void RequestDonation::SetInfoPanel() {
    if (!_infoPanel) return;
    _infoPanel->SetActive(_isInfoOpen);
    if (!_isInfoOpen) return;
    const auto user = StorageUser::instance().userData();
    const auto* privateData = user ? user->kingdomPrivateUserData().get() : nullptr;
    const int daily = privateData ? privateData->GetDonationDailyTotalCount(DonationType::Individual) : 0;
    // Shows what is left before the total: 3 given out of 10 reads "7 / 10". Missing private data
    // counts as nothing given.
    if (_remainCount) _remainCount->SetText(std::to_string(_dailyDonationLimit - daily) + " / " + std::to_string(_dailyDonationLimit));
    // Stopped first, because SetUI comes through here on every redraw while the panel is open and
    // the countdown may already be running.
    _resetTimer->StopTimer();
    _resetTimer->StartTimer(ServerTimeManager::instance().GetMidNightTime(ServerType::kLobby));
}

// Checks again at the press, since the state may have changed after the button was drawn. A
// refusal shows its toast and ends the method; only kNone goes on to send.
void RequestDonation::DonateAccept() {
    const auto request = donationMessageData();
    switch (CheckDonation(false)) {
        case Refusal::kOwnRequest: return RefuseDonation(kOwnRequestText);
        case Refusal::kNewMember: {
            const auto limit = NewMemberLimitTime();
            // The wait can run out between the check and this second call, in which case there is
            // no limit and a zero time is shown.
            return RefuseDonation(kNewMemberText,
                                  {KROVUtil::GetDisplayTimeString(limit ? TimeSpan::Between(LobbyNow(), *limit) : TimeSpan{})});
        }
        case Refusal::kNoCopy: return RefuseDonation(kNoCopyText);
        case Refusal::kDailyLimit: return RefuseDonation(kDailyLimitText);
        // Passes the limit itself, so that the text can name the number allowed.
        case Refusal::kRarityLimit: return RefuseDonation(kRarityLimitText, {RarityMaxCount()});
        case Refusal::kNone: break;
    }
    if (!GameRequestSender::Installed()) return;
    HTTPRequest donate("kingdom/individual_donation/donate");
    donate.EncodeUInt64("userNo", StorageUser::instance().userNo());
    donate.EncodeUInt64("receiverUserNo", request->userNo());
    donate.EncodeStr("key", StorageUser::instance().key());
    donate.EncodeUInt64("sequence", request->sequence());
    // Safe to dereference here, because CheckDonation has already refused when there is no owned
    // card.
    donate.EncodeUInt64("cardNo", _myCardData->cardNo());
    // Each press gives exactly one copy.
    donate.EncodeInt("donationQuantity", 1);
    // The reply can arrive after the item has been destroyed; the Ref is tested first, and the
    // reply is then dropped instead of reaching a dead object.
    GameRequestSender::Call(std::move(donate), [self = engine::Ref<RequestDonation>(this)](const HTTPResponse& reply) {
        if (self) self->ResponseDonateAccept(reply);
    });
}

// Stores the reply in the user state before redrawing, because SetUI and the top bar read from
// there.
void RequestDonation::ResponseDonateAccept(const HTTPResponse& reply) {
    StorageUser& user = StorageUser::instance();
    const auto has = [&reply](const char* key) { return GameReplyEntries::Has(reply, key); };
    // Each value is applied only if the reply has its key, so an absent one leaves the stored
    // value alone instead of overwriting it.
    if (has("level")) user.SetUserLevelInfo(reply.DecodeInt("level"));
    if (has("exp")) user.SetUserExpInfo(reply.DecodeInt("exp"));
    GameReplyEntries::StoreCardsWhenPresent(reply);
    GameReplyEntries::StoreQuestsWhenPresent(reply);
    if (has("wealth")) GameReplyEntries::ApplyWealthList(reply);
    if (has("donationTotalLimits"))
        if (const auto me = user.userData(); me && me->kingdomPrivateUserData())
            me->kingdomPrivateUserData()->SetDonationTotalLimitData(reply.At({"donationTotalLimits"}));
    if (FixedUI* topBar = FixedUI::instance()) {
        // The top bar's update starts from the donate button's position, or from the origin when
        // the prefab has no such button.
        const engine::Vec3 from = _donateButton ? _donateButton->position() : engine::Vec3{};
        topBar->UpdateUIDataWithDirection(from, {FixedUI::InfoType::kUserInfo});
        topBar->UpdateUIDataWithDirection(from, {FixedUI::InfoType::kGold});
    }
    // Runs the check again on the new state, so the button locks at once if this donation used up
    // a limit.
    SetUI();
    ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::SUCCESS_SOUND), false, 1, 0, 0, 1);
    // The message is read again here, since it may have changed while the request was under way;
    // without a card nothing is logged.
    if (const auto request = donationMessageData(); request && request->donateCardData())
        AnalyticsManager::instance().SendIndivisualCardDonateLog(request->donateCardData()->tableNo());
}

}  // namespace krov

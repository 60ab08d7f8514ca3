/*
 * Drives one start button from a single event and a stage control row. Initialize looks up the
 * widgets and wires the countdown, SetWinCardEventData stores the event and row and starts the
 * timer, and SetUI paints from what was stored, so it has to run after new data for cost and name
 * to match. A widget that was not found stays null and is skipped wherever it is used. A press
 * ends either in a refusal or in the base class's start.
 */
#include "modes/wincard/LegacyBattleButtonWinCard.h"

#include "engine/ui/Widgets.h"
#include "framework/KROVTimer.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/EventState.h"
#include "framework/enums/ServerType.h"
#include "rules/DisplayTexts.h"
#include "state/StorageUser.h"
#include "tables/battle/StageTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kLegacyNotPlayableUIString = 84;
constexpr int kLegacyClosedLockUIString = 853;
const engine::Color kLegacyShortCouponColor{1, 0, 0, 1};

// Event states are judged by the lobby server's clock rather than the device's, as Unix time in
// milliseconds.
double LegacyLobbyNowMs() {
    return Util::ConvertDateTimeToUnixTime(ServerTimeManager::instance().GetServerTime(ServerType::kLobby));
}

}  // namespace

bool LegacyBattleButtonWinCard::Initialize(BattleModeStageIndex index, BattleModeType mode) {
    // The index is moved into the base, so it must not be read after this line.
    if (!BattleButtonBase::Initialize(std::move(index), mode)) return false;
    if ((_battleButtonBaseRewardComponent = PartOf<BattleButtonBaseRewardComponent>(parts(), static_cast<int>(Parts::kRewardParent))))
        _battleButtonBaseRewardComponent->gameObject().SetActive(false);
    // The label is searched among the timer object's own children, so without that object it stays
    // null and ticks draw nothing.
    if ((_timerObject = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kTimer))))
        _timerLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_timerObject.get()),
                                              static_cast<int>(TimerParts::kTimerLabel));
    _needWinCardCouponCountLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kNeedWinCardCouponCountLabel));
    _difficultIconSprite = PartOf<engine::UISprite>(parts(), static_cast<int>(Parts::kDifficultIconSprite));
    _difficultTextLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kDifficultTextLabel));
    _timer = gameObject().AddComponent<KROVTimer>();
    // Both callbacks test this handle on each call, so a tick or end that finds it empty does
    // nothing.
    engine::Ref<LegacyBattleButtonWinCard> self(this);
    _timer->SetTimerAction([self](TimeSpan left) {
        if (self) self->TimerAction(left);
    });
    _timer->SetTimeEndAction(std::function<void()>([self] {
        if (self) self->TimeEndAction();
    }));
    // Kept as the mode to return to when SetWinCardEventData gets no stage row.
    _originBattleModeType = mode;
    return true;
}

void LegacyBattleButtonWinCard::TimerAction(TimeSpan span) {
    if (_timerLabel) _timerLabel->SetText(_timerPrefixText + KROVUtil::GetDisplayTimeString(span));
}

void LegacyBattleButtonWinCard::TimeEndAction() {
    if (_timerEndAction) _timerEndAction();
}

void LegacyBattleButtonWinCard::SetWinCardEventData(std::optional<EventData> eventData, const TableStageControlData* battleData) {
    _eventData = std::move(eventData);
    // Only the pointer is kept, so the row must outlive its use by this button.
    _battleData = battleData;
    if (_eventData) {
        // This state is a snapshot that changes only on the next call here, while
        // IsWinCardProgress asks the clock afresh each time.
        _currentEventState = _eventData->CurrentEventState(LegacyLobbyNowMs());
        _timerPrefixText = "-";
        // A running event counts down to its end and a ready one to its start; other states start
        // no countdown.
        if (_currentEventState == EventState::PROGRESS) {
            _timerPrefixText = TableUIString::GetUIString(284);
            if (_timer) _timer->StartTimer(Util::ConvertUnixTimeToDateTime(_eventData->endTime()));
        } else if (_currentEventState == EventState::READY) {
            _timerPrefixText = TableUIString::GetUIString(283);
            if (_timer) _timer->StartTimer(Util::ConvertUnixTimeToDateTime(_eventData->startTime()));
        }
    }
    SetCurrentBattleModeType(_battleData ? _battleData->battleModeType() : _originBattleModeType);
}

bool LegacyBattleButtonWinCard::IsWinCardProgress() const {
    return _eventData && _eventData->CurrentEventState(LegacyLobbyNowMs()) == EventState::PROGRESS;
}

bool LegacyBattleButtonWinCard::IsDisableBackgroundActive() const {
    return IsBattleModeLimitByStoryClear() || !IsWinCardProgress();
}

void LegacyBattleButtonWinCard::SetUI() {
    BattleButtonBase::SetUI();
    const bool isLimited = IsBattleModeLimitByStoryClear();
    // The stage row plays no part here: with an event, no story limit and a null row, the timer
    // shows while the coupon label is active but blank.
    const bool shown = _eventData && !isLimited;
    if (_battleButtonBaseRewardComponent) _battleButtonBaseRewardComponent->SetRewardList(battleModeType());
    if (_difficultIconSprite) _difficultIconSprite->gameObject().SetActive(false);
    if (_difficultTextLabel) _difficultTextLabel->SetText("");
    if (_timerObject) _timerObject->SetActive(shown);
    if (_needWinCardCouponCountLabel) {
        _needWinCardCouponCountLabel->gameObject().SetActive(shown);
        _needWinCardCouponCountLabel->SetText("");
    }
    if (!_battleData) {
        // Under the story limit the lock text is left alone, so the closed message does not
        // replace it.
        if (!isLimited) SetLockLabelText(TableUIString::GetUIString(kLegacyClosedLockUIString));
        return;
    }
    const BattleModeType mode = _battleData->battleModeType();
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    // A button given no index (as the base allows) has nothing to count from.
    const int cost = index ? index->GetCountOfTicketsUsed(mode, 0) : 0;
    if (_needWinCardCouponCountLabel) {
        _needWinCardCouponCountLabel->SetText(std::to_string(cost));
        const auto coupons = static_cast<int32_t>(StorageUser::instance().winCardCoupon());
        // With a cost of 3, 2 coupons give red and 3 give white. White is set explicitly because
        // the label would otherwise keep the red of an earlier draw.
        _needWinCardCouponCountLabel->color = coupons < cost ? kLegacyShortCouponColor : engine::Color::White();
    }
    if (_difficultIconSprite) {
        auto icon = QVConst::BATTLE_MODE_DIFFICULTY_ICON.find(mode);
        if (icon != QVConst::BATTLE_MODE_DIFFICULTY_ICON.end()) _difficultIconSprite->spriteName = std::string(icon->second);
    }
    if (_difficultTextLabel) _difficultTextLabel->SetText(_battleData->nameText());
}

void LegacyBattleButtonWinCard::PlayBattleAction() {
    // Tested before the event, so when both conditions fail the player is told about the story
    // lock.
    if (IsBattleModeLimitByStoryClear()) {
        Refuse(StoryLockMessage());
        return;
    }
    if (!_eventData) {
        Refuse(TableUIString::GetUIString(kLegacyNotPlayableUIString));
        return;
    }
    BattleButtonBase::PlayBattleAction();
}

}  // namespace krov

/*
 * Turns a start, an end and a result-processing length into one of four phases on the lobby server
 * clock, and counts down to the boundary that ends the current phase. The calls go Initialize,
 * SetData, StartTimer. Only UpdateState computes the phase, so the stored value stands still while
 * the countdown runs, until the owner asks again. The free functions at the end turn phases and
 * raw schedule text into display strings and times.
 */
#include "modes/menu/KROVBattleScheduleTimer.h"

#include <string>

#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"
#include "rules/DisplayTexts.h"
#include "tables/core/TableUIString.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

void KROVBattleScheduleTimer::Initialize(std::function<void(TimeSpan)> timerAction,
                                         std::function<void(RunningState)> timeEndAction) {
    // Each call adds another timer component, so call Initialize once per object.
    _timer = gameObject().AddComponent<KROVTimer>();
    engine::Ref<KROVBattleScheduleTimer> self(this);
    _timer->SetTimerAction([self](TimeSpan timeLeft) {
        if (self) self->TimerAction(timeLeft);
    });
    _timer->SetTimeEndAction([self] {
        if (self) self->TimeEndAction();
    });
    _timerAction = std::move(timerAction);
    _timeEndAction = std::move(timeEndAction);
    _isInitilaize = true;
}

void KROVBattleScheduleTimer::SetData(DateTime startTime, DateTime endTime, int resultProcessingTimeSeconds) {
    if (!_isInitilaize) {
        Debug::Log("[KROVBattleScheduleTimer] SetData, Need to initialize");
        return;
    }
    _scheduleStartTime = startTime;
    _scheduleEndTime = endTime;
    _resultProcessingTimeSeconds = resultProcessingTimeSeconds;
    // Result processing takes the tail of the window: with an end at 12:00:00 and 600 seconds it
    // starts at 11:50:00. With 0 or a negative length the start falls on or after the end, so
    // UpdateState does not reach kProcessResult.
    _scheduleResultProcessingStartTime =
        DateTime{endTime.ticks - static_cast<int64_t>(resultProcessingTimeSeconds) * DateTime::kTicksPerSecond};
    UpdateState();
}

void KROVBattleScheduleTimer::UpdateState() {
    // kClose stands unless a later test replaces it, and the end is tested first, so a finished
    // window is closed whatever its start. For a window from 10:00 to 12:00 with 600 seconds of
    // processing, 9:00 gives kReady, 10:00 gives kRun, 11:55 gives kProcessResult and 12:30 gives
    // kClose.
    _scheduleState = RunningState::kClose;
    const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
    if (Util::IsTimeOver(_scheduleEndTime, now)) {
        Debug::Log("[KROVBattleScheduleTimer] UpdateState, endTimeOver!");
        return;
    }
    if (_scheduleStartTime > now)
        _scheduleState = RunningState::kReady;
    else if (Util::IsTimeOver(_scheduleResultProcessingStartTime, now))
        _scheduleState = RunningState::kProcessResult;
    else
        _scheduleState = RunningState::kRun;
}

// Every phase but kClose needs SetData, which needs the timer of Initialize.
void KROVBattleScheduleTimer::StartTimer() {
    // The stored phase is used without a recompute. If time has passed since SetData, call
    // UpdateState first, or the countdown may aim at a boundary that is already behind.
    switch (_scheduleState) {
        case RunningState::kClose: return Debug::Log("[KROVBattleScheduleTimer] SetData, endTimeOver!");
        case RunningState::kReady: return _timer->StartTimer(_scheduleStartTime, 0);
        case RunningState::kRun: return _timer->StartTimer(_scheduleResultProcessingStartTime, 0);
        case RunningState::kProcessResult: return _timer->StartTimer(_scheduleEndTime, 0);
    }
    Debug::Log("[KROVBattleScheduleTimer] SetData, Can't process state. state= " +
               std::to_string(static_cast<int>(_scheduleState)));
}

void KROVBattleScheduleTimer::TimerAction(TimeSpan timeLeft) {
    if (_timerAction) _timerAction(timeLeft);
}

void KROVBattleScheduleTimer::TimeEndAction() {
    // The phase is passed on as stored. Unless UpdateState ran in the meantime, the owner hears
    // the phase that has just ended: a countdown to the start reports kReady, not kRun.
    if (_timeEndAction) _timeEndAction(_scheduleState);
}

std::string ScheduleCountdownPrefix(KROVBattleScheduleTimer::RunningState state) {
    switch (state) {
        case KROVBattleScheduleTimer::RunningState::kReady: return TableUIString::GetUIString(283);
        case KROVBattleScheduleTimer::RunningState::kRun:
        case KROVBattleScheduleTimer::RunningState::kProcessResult: return TableUIString::GetUIString(284);
        default: return "";
    }
}

std::string OpensInMessage(DateTime startTime) {
    // The time left is measured from the server clock at each call, so the text does not depend on
    // a running countdown.
    return JoinWithBlank(TableUIString::GetUIString(283),
                         KROVUtil::GetDisplayTimeString(
                             TimeSpan::Between(ServerTimeManager::instance().GetServerTime(ServerType::kLobby), startTime)));
}

DateTime ScheduleTimeOrEpoch(const std::string& unixMillisecondsText, const std::string& owner) {
    try {
        return Util::ConvertUnixTimeToDateTime(unixMillisecondsText);
    } catch (const std::exception& e) {
        Debug::LogError(owner + " schedule time, " + e.what());
        return DateTime::FromUnixMilliseconds(0);
    }
}

}  // namespace krov

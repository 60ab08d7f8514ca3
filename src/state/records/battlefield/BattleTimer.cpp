/*
 * Moves a battle clock forward in ticks and caps it at the battle length. SetTimer clears the old
 * battle's values and leaves the clock waiting, so UpdateTimer changes nothing until the state is
 * set to playing; SetTimerForSingle does that itself. The local and the server path differ only in
 * how they find the new play time, and both finish in Advance, which applies the limits and works
 * out the delta.
 */
#include "state/records/battlefield/BattleTimer.h"

#include <string>

#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"

namespace krov {

void BattleTimer::SetTimerForSingle(int64_t totalTimeMillisecond, int64_t addTime) {
    const int64_t nowMilliseconds = (DateTime::UtcNow().ticks - _originTime.ticks) / DateTime::kTicksPerMillisecond;
    _serverTimeTickGap = 0;
    SetTimer(nowMilliseconds, totalTimeMillisecond, addTime);
    // Has to follow SetTimer, which puts the state back to Wait.
    _timerState = TimerState::Playing;
}

void BattleTimer::SetTimer(int64_t startMilliseconds, int64_t totalTimeMillisecond, int64_t addTime) {
    Debug::LogWarning("==============================Battle Start Timer");
    _timerState = TimerState::Wait;
    _playTimeTicks = 0;
    _startUTCTick = 0;
    _clientSyncTime.reset();
    _adjustPauseTicks = 0;
    _previousPlayTimeTicks = 0;
    // A length of 180,000 ms with 5,000 added gives 1,850,000,000 ticks.
    _totalTimeTicks = TotalTicks(totalTimeMillisecond, addTime);
    _startUTCTick = ConvertMakeTime(startMilliseconds);
}

void BattleTimer::SetAdjustPauseTime(int64_t pauseMillisecond) {
    // Replaces the earlier value instead of adding to it, so the argument is the whole pause, not
    // an increment.
    _adjustPauseTicks = WrappingTicks(pauseMillisecond);
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogWarning("[BattleTimer] SetAdjustPauseTime, _adjustPauseTicks= " + std::to_string(_adjustPauseTicks));
}

int64_t BattleTimer::UpdateTimer(int64_t& deltaTimeTicks, bool isLocal) {
    deltaTimeTicks = 0;
    if (_timerState != TimerState::Playing) return _playTimeTicks;
    if (isLocal) return AdvanceLocal(engine::Engine::Current().deltaTime(), deltaTimeTicks);
    // Saved before Advance, which measures the delta from it. With a start at tick 1,000, server
    // time 1,700 and a pause of 200, the play time becomes 500.
    _previousPlayTimeTicks = _playTimeTicks;
    return Advance(WrappingDifference(WrappingDifference(GetServerTimeTicks(), _startUTCTick), _adjustPauseTicks), deltaTimeTicks);
}

int64_t BattleTimer::RefuseBackwardStep() const {
    Debug::LogErrorOnLocal("[BattleTimer] UpdateTimer, _playTimeTicks < _previousPlayTimeTicks.");
    return _previousPlayTimeTicks;
}

int64_t BattleTimer::GetServerTimeTicks() const {
    const DateTime now = _clientSyncTime ? *_clientSyncTime : DateTime::UtcNow();
    return WrappingSum(now.ticks, _serverTimeTickGap);
}

void BattleTimer::ResetTimer() {
    _timerState = TimerState::Wait;
    _clientSyncTime.reset();
    _totalTimeTicks = 0;
    _previousPlayTimeTicks = 0;
    _playTimeTicks = 0;
    _startUTCTick = 0;
    _adjustPauseTicks = 0;
}

int64_t BattleTimer::ConvertMakeTime(int64_t currentMilliseconds) {
    return DateTime::FromUnixMilliseconds(currentMilliseconds).ticks;
}


}  // namespace krov

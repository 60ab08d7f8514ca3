#include "state/records/battlefield/BattleTimer.h"

#include <string>

#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"

namespace krov {

namespace {

// The battle server may send any 64-bit time; its sums and products wrap
// round as two's complement, as every client computes them, instead of
// being undefined.
int64_t WrappingSum(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int64_t WrappingDifference(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

int64_t WrappingTicks(int64_t milliseconds) {
    return static_cast<int64_t>(static_cast<uint64_t>(milliseconds) *
                                static_cast<uint64_t>(DateTime::kTicksPerMillisecond));
}

}  // namespace

void BattleTimer::SetTimerForSingle(int64_t totalTimeMillisecond, int64_t addTime) {
    const int64_t nowMilliseconds = (DateTime::UtcNow().ticks - _originTime.ticks) / DateTime::kTicksPerMillisecond;
    _serverTimeTickGap = 0;
    SetTimer(nowMilliseconds, totalTimeMillisecond, addTime);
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
    _totalTimeTicks = WrappingTicks(WrappingSum(totalTimeMillisecond, addTime));
    _startUTCTick = ConvertMakeTime(startMilliseconds);
}

void BattleTimer::SetAdjustPauseTime(int64_t pauseMillisecond) {
    _adjustPauseTicks = WrappingTicks(pauseMillisecond);
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogWarning("[BattleTimer] SetAdjustPauseTime, _adjustPauseTicks= " + std::to_string(_adjustPauseTicks));
}

int64_t BattleTimer::UpdateTimer(int64_t& deltaTimeTicks, bool isLocal) {
    deltaTimeTicks = 0;
    if (_timerState != TimerState::Playing) return _playTimeTicks;
    if (isLocal) return AdvanceLocal(engine::Engine::Current().deltaTime(), deltaTimeTicks);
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

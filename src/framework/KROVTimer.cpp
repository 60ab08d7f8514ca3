#include "framework/KROVTimer.h"

#include "framework/Debug.h"
#include "framework/PlatformGameHooks.h"

namespace krov {

namespace {
constexpr const char* kWaitingRoutineName = "KROVTimer";
}  // namespace

void KROVTimer::SetTimeEndAction(std::vector<std::function<void()>> actions) {
    std::erase_if(actions, [](const std::function<void()>& action) { return !action; });
    _endAction = std::move(actions);
}

void KROVTimer::SetTimeEndAction(std::function<void()> action) {
    SetTimeEndAction(std::vector<std::function<void()>>{std::move(action)});
}

DateTime KROVTimer::GetCurrentTime() const {
    if (_timeType == TimeType::kLobbyServer) return PlatformGame::LobbyServerTime();
    return DateTime::UtcNow();
}

void KROVTimer::RunEndAction() const {
    // A copy: an end action may set a new one.
    auto actions = _endAction;
    for (auto& action : actions) action();
}

void KROVTimer::StartTimer(DateTime endTime, int64_t adjustMilliSecond) {
    _endTime = endTime + TimeSpan::FromMilliseconds(adjustMilliSecond);
    // Over in whole milliseconds, as the countdown itself counts: an end less
    // than a millisecond ahead ends at once rather than ticking with no time left.
    if (GetRemaningTime().TotalMilliseconds() <= 0) {
        // A countdown still running ends here with the new end: left to run,
        // it would tick on and run the end action a second time.
        StopTimer();
        RunEndAction();
        Debug::LogWarning("[Timer] StartTimer, _endTime is over");
        return;
    }
    _isTimeStop = false;
    _isTimerSetting = true;
    StopRoutine(kWaitingRoutineName);
    if (gameObject().activeInHierarchy())
        StartWaiting();
    else
        Debug::LogWarning("[KROVTimer] StartTimer, Can't start timer. Object inactive! Name= " + gameObject().name());
}

void KROVTimer::StartWaiting() { StartRoutine(WaitingRoutine(), kWaitingRoutineName); }

void KROVTimer::StopTimer() {
    if (_isTimeStop) return;
    _isTimeStop = true;
    StopRoutine(kWaitingRoutineName);
}

void KROVTimer::ReleaseTimer() {
    _isTimerSetting = false;
    StopTimer();
}

void KROVTimer::OnEnable() {
    if (!_isTimeStop && _isTimerSetting) StartWaiting();
}

engine::Routine KROVTimer::WaitingRoutine() {
    while (true) {
        const TimeSpan left = GetRemaningTime();
        if (_timerAction) _timerAction(left);
        if (left.TotalMilliseconds() <= 0) break;
        co_await engine::WaitSeconds(left.Milliseconds() * 0.001);
        co_await engine::NextFrame();
    }
    // Stopped first, so that an end action may start the next countdown.
    _isTimeStop = true;
    RunEndAction();
}

}  // namespace krov

#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/TimeSpan.h"

namespace krov {

class KROVTimer;

// The phase of a scheduled mode window on the lobby server clock, with a
// countdown to the boundary that ends the phase. The owner hears every tick
// and the end of the countdown, then recomputes and restarts it.
class KROVBattleScheduleTimer : public engine::Component {
public:
    enum class RunningState : int { kClose = 0, kReady = 1, kRun = 2, kProcessResult = 3 };

    void Initialize(std::function<void(TimeSpan)> timerAction, std::function<void(RunningState)> timeEndAction);
    // Stores the window (the result processing takes its last seconds) and
    // computes the phase; refused before Initialize.
    void SetData(DateTime startTime, DateTime endTime, int resultProcessingTimeSeconds);
    void UpdateState();
    void StartTimer();
    bool IsScheduleRunning() const { return _scheduleState != RunningState::kClose; }
    RunningState scheduleState() const { return _scheduleState; }

private:
    void TimerAction(TimeSpan timeLeft);
    void TimeEndAction();

    engine::Ref<KROVTimer> _timer;
    DateTime _scheduleStartTime;
    DateTime _scheduleEndTime;
    DateTime _scheduleResultProcessingStartTime;
    int _resultProcessingTimeSeconds = 0;
    std::function<void(TimeSpan)> _timerAction;
    std::function<void(RunningState)> _timeEndAction;
    RunningState _scheduleState = RunningState::kClose;
    bool _isInitilaize = false;
};

// The text before a window's countdown: UI string 283 while it waits to
// open, 284 while it runs or processes its results, none once closed.
std::string ScheduleCountdownPrefix(KROVBattleScheduleTimer::RunningState state);
// A refused start before the window opens: UI string 283 and the time left.
std::string OpensInMessage(DateTime startTime);
// A schedule time as the server sent it; unreadable text is logged under
// `owner` and reads as the epoch, which leaves the window closed.
DateTime ScheduleTimeOrEpoch(const std::string& unixMillisecondsText, const std::string& owner);

}  // namespace krov

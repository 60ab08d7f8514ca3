#pragma once

#include <functional>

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
    KROVTimer* timer() const { return _timer.get(); }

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

}  // namespace krov

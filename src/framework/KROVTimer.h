#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/TimeSpan.h"

namespace krov {

// The countdown of every timed display: ticks at once and then just after
// each whole second of the time left, and runs its end action once when
// the time is over. It resumes when its object becomes active again, unless
// it was released.
class KROVTimer : public engine::Component {
public:
    enum class TimeType : int { kLobbyServer = 1, kLocal = 2 };

    void SetTimerAction(std::function<void(TimeSpan)> action) { _timerAction = std::move(action); }
    // The end action becomes all of these, chained in order; none clears it.
    void SetTimeEndAction(std::vector<std::function<void()>> actions);
    void SetTimeEndAction(std::function<void()> action);
    void SetTimeType(TimeType timeType) { _timeType = timeType; }
    void StartTimer(DateTime endTime, int64_t adjustMilliSecond = 0);
    void StopTimer();
    void ReleaseTimer();
    DateTime GetCurrentTime() const;
    TimeSpan GetRemaningTime() const { return TimeSpan::Between(GetCurrentTime(), _endTime); }

    DateTime endTime() const { return _endTime; }
    bool isPlayTimer() const { return !_isTimeStop; }

protected:
    void OnEnable() override;

private:
    engine::Routine WaitingRoutine();
    void RunEndAction() const;
    void StartWaiting();

    TimeType _timeType = TimeType::kLobbyServer;
    DateTime _endTime;
    bool _isTimeStop = true;
    std::function<void(TimeSpan)> _timerAction;
    std::vector<std::function<void()>> _endAction;
    bool _isTimerSetting = false;
};

}  // namespace krov

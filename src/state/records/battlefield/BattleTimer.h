#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "framework/DateTime.h"
#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_BattleTimerState(X) X(Wait, 0) X(Playing, 1) X(Pause, 2) X(End, 3)

// The clock of one battle: elapsed play time against a fixed battle length,
// in 100-ns ticks. In local mode the play time follows the engine's frame
// time (paused frames are lost); in server mode it is recomputed each frame
// from the battle server's clock, so that two clients agree without
// exchanging it. It never runs backwards and never passes the total time.
class BattleTimer {
public:
    enum class TimerState : int { KROV_ENUM_BattleTimerState(KROV_ENUM_MEMBER_) };

    static constexpr double TICKS_PER_SECOND = 10'000'000.0;

    // Starts a locally timed battle now, playing.
    void SetTimerForSingle(int64_t totalTimeMillisecond, int64_t addTime);
    // Prepares a battle that started at `startMilliseconds` of server time; waiting.
    void SetTimer(int64_t startMilliseconds, int64_t totalTimeMillisecond, int64_t addTime);
    void SetServerGapTime(int64_t serverGapTimeTick) { _serverTimeTickGap = serverGapTimeTick; }
    void SetAdjustPauseTime(int64_t pauseMillisecond);
    // Advances a playing clock; returns the play time and writes the ticks that passed.
    int64_t UpdateTimer(int64_t& deltaTimeTicks, bool isLocal);
    // UpdateTimer of a local clock whose engine frame took `frameSeconds`;
    // inline, as every frame of a local battle runs it.
    int64_t AdvanceLocal(float frameSeconds, int64_t& deltaTimeTicks) {
        deltaTimeTicks = 0;
        if (_timerState != TimerState::Playing) return _playTimeTicks;
        _previousPlayTimeTicks = _playTimeTicks;
        // Single precision, as every client computes it.
        return Advance(_playTimeTicks + static_cast<int64_t>(frameSeconds * 10'000'000.0f), deltaTimeTicks);
    }
    // Absolute ticks of the battle server's now (the sync time while one is set).
    int64_t GetServerTimeTicks() const;
    void SetClientSyncTime(DateTime dateTime) { _clientSyncTime = dateTime; }
    void ResetClientSyncTime() { _clientSyncTime.reset(); }
    // The clock stands at a fixed moment instead of following live time.
    bool isClientSyncTimeSet() const { return _clientSyncTime.has_value(); }
    void SetPlayTime(int64_t timeTicks) { _previousPlayTimeTicks = _playTimeTicks = timeTicks; }
    void StopTimer() { _timerState = TimerState::Pause; }
    void EndTimer() { _timerState = TimerState::End; }
    // From any state, End included: callers that must not restart an ended clock check first.
    void RestartTimer() { _timerState = TimerState::Playing; }
    // Everything back to a new clock's values except the server gap.
    void ResetTimer();
    static int64_t ConvertMakeTime(int64_t currentMilliseconds);

    int64_t totalTimeTicks() const { return _totalTimeTicks; }
    int64_t prevTimeTicks() const { return _previousPlayTimeTicks; }
    int64_t playTimeTicks() const { return _playTimeTicks; }
    int64_t serverTimeTickGap() const { return _serverTimeTickGap; }
    TimerState timerState() const { return _timerState; }
    int64_t leftTimeTicks() const { return WrappingDifference(_totalTimeTicks, _playTimeTicks); }
    double totalTimeSecond() const { return static_cast<double>(_totalTimeTicks) / TICKS_PER_SECOND; }
    double leftTimeSecond() const { return static_cast<double>(leftTimeTicks()) / TICKS_PER_SECOND; }
    double playTimeSecond() const { return static_cast<double>(_playTimeTicks) / TICKS_PER_SECOND; }
    double prevTimeSecond() const { return static_cast<double>(_previousPlayTimeTicks) / TICKS_PER_SECOND; }

    // The ticks of a time the battle server sent in milliseconds, wrapping round as the sums below do.
    static int64_t WrappingTicks(int64_t milliseconds) {
        return static_cast<int64_t>(static_cast<uint64_t>(milliseconds) *
                                    static_cast<uint64_t>(DateTime::kTicksPerMillisecond));
    }

    // The battle length in ticks that SetTimer gives for that length and addition.
    static int64_t TotalTicks(int64_t totalTimeMillisecond, int64_t addTime) {
        return WrappingTicks(WrappingSum(totalTimeMillisecond, addTime));
    }

    // The ticks of a moment the battle server sent in milliseconds, to be waited for: one past what
    // ticks hold stays the farthest moment, never reached, rather than wrapping to one long past.
    static int64_t SaturatingTicks(int64_t milliseconds) {
        constexpr int64_t kFarthest = std::numeric_limits<int64_t>::max() / DateTime::kTicksPerMillisecond;
        if (milliseconds > kFarthest) return std::numeric_limits<int64_t>::max();
        if (milliseconds < -kFarthest) return std::numeric_limits<int64_t>::min();
        return milliseconds * DateTime::kTicksPerMillisecond;
    }

private:
    // The battle server may send any 64-bit length, pause or gap; their sums,
    // differences and products wrap round as two's complement, as every
    // client computes them, instead of being undefined. (A start time is
    // held to the calendar instead, by ConvertMakeTime.)
    static int64_t WrappingSum(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
    }
    static int64_t WrappingDifference(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    }
    // Moves the play time to `playTime`, never backwards nor past the total time.
    int64_t Advance(int64_t playTime, int64_t& deltaTimeTicks) {
        if (playTime < _previousPlayTimeTicks) [[unlikely]]
            playTime = RefuseBackwardStep();
        if (playTime > _totalTimeTicks) playTime = _totalTimeTicks;
        _playTimeTicks = playTime;
        deltaTimeTicks = WrappingDifference(_playTimeTicks, _previousPlayTimeTicks);
        return _playTimeTicks;
    }
    // Logs a clock that would run backwards; the play time stays where it was.
    int64_t RefuseBackwardStep() const;

    DateTime _originTime = DateTime::FromUnixMilliseconds(0);
    int64_t _totalTimeTicks = 0;
    int64_t _previousPlayTimeTicks = 0;
    int64_t _playTimeTicks = 0;
    int64_t _startUTCTick = 0;
    int64_t _serverTimeTickGap = 0;
    TimerState _timerState = TimerState::Wait;
    int64_t _adjustPauseTicks = 0;
    std::optional<DateTime> _clientSyncTime;
};

KROV_ENUM_TRAITS_(BattleTimer::TimerState, KROV_ENUM_BattleTimerState)

}  // namespace krov

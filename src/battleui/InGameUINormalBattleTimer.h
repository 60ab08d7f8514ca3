#pragma once

#include <cstdint>

#include "battleui/InGameUIBattleTimerBase.h"
#include "state/records/battlefield/BattleTimer.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

// The remaining time of a battle measured by its total time: minutes and
// seconds, the time-attack music when the burning phase begins, a red pulse
// at 30 s and a count-down with a tick for the last 10 s.
class InGameUINormalBattleTimer : public InGameUIBattleTimerBase {
public:
    enum class Parts : int { kTimeLabel = 2, kCountDown = 3 };
    // The timer starts refreshing once no more than this much time is left.
    static constexpr double kVisibleLeftTimeSecond = 181;
    static constexpr const char* kTimeNoticeSound = "effectsound/time_notice_sound";
    static constexpr const char* kTimeCountSound = "effectsound/time_count_sound";

    const engine::UILabel* timeLabel() const { return _timeLabel; }
    const engine::UILabel* countDown() const { return _countDown; }

protected:
    void OnInitialize() override;
    engine::Routine UpdateTimer() override;

private:
    // One refresh at a new whole second of play time.
    void RefreshLeftTime(double leftTimeSecond);
    void StartTimeAttack();
    void StartRedPulse();

    // The play ticks that fall in one whole second of play time (truncated
    // towards zero, as the seconds are), ends included.
    struct WholeSecondTicks {
        int64_t first, last;
        static constexpr WholeSecondTicks Of(int64_t wholeSecond) {
            constexpr int64_t kTicks = static_cast<int64_t>(BattleTimer::TICKS_PER_SECOND);
            return {wholeSecond > 0 ? wholeSecond * kTicks : (wholeSecond - 1) * kTicks + 1,
                    wholeSecond < 0 ? wholeSecond * kTicks : (wholeSecond + 1) * kTicks - 1};
        }
        bool Holds(int64_t ticks) const { return first <= ticks && ticks <= last; }
    };

    engine::UILabel* _timeLabel = nullptr;
    engine::UILabel* _countDown = nullptr;
    // The whole second of play time last shown; the frames between ask
    // whether the clock left it by two integer compares, not a division.
    WholeSecondTicks _prevTime = WholeSecondTicks::Of(0);
};

}  // namespace krov

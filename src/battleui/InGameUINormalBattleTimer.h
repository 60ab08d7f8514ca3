#pragma once

#include "battleui/InGameUIBattleTimerBase.h"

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

    engine::UILabel* _timeLabel = nullptr;
    engine::UILabel* _countDown = nullptr;
    // The whole second of play time last shown; the frames between ask for it.
    double _prevWholeSecond = 0;
};

}  // namespace krov

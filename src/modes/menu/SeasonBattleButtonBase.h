#pragma once

#include <functional>
#include <string>

#include "framework/DateTime.h"
#include "modes/menu/BattleButtonBase.h"
#include "modes/menu/KROVBattleScheduleTimer.h"

namespace krov {

class SeasonScheduleData;

// A battle button of a scheduled mode: the countdown of the season's phase
// with its prefix, and the result-processing and reward marks.
class SeasonBattleButtonBase : public BattleButtonBase {
public:
    enum class SeasonParts : int { kTimer = 100, kResultProcessingObject = 120, kRewardReceivableObject = 121 };
    enum class TimerParts : int { kTimerIcon = 1, kTimerLabel = 2 };

    bool Initialize(BattleModeStageIndex index, BattleModeType mode) override;
    void SetScheduleTimerEndAction(std::function<void(KROVBattleScheduleTimer::RunningState)> action) {
        _scheduleTimerEndAction = std::move(action);
    }
    KROVBattleScheduleTimer* battleScheduleTimer() const { return _battleScheduleTimer.get(); }

protected:
    // Remembers the season's start under `startKey` and restarts the countdown.
    void StartSeasonCountdown(const SeasonScheduleData& season, const std::string& startKey, const std::string& owner);
    // The phase now; closed without a timer.
    KROVBattleScheduleTimer::RunningState UpdatedTimerState();
    // The countdown shows while the window is not closed and the story allows the mode.
    void ShowSeasonMarks(KROVBattleScheduleTimer::RunningState timerState, bool isProcessing, bool isReward);
    std::string OpensInText() const { return OpensInMessage(_seasonStartTime); }

private:
    engine::Ref<engine::GameObject> _timerObject;
    engine::Ref<engine::UILabel> _timerLabel;
    engine::Ref<engine::GameObject> _resultProcessingObject;
    engine::Ref<engine::GameObject> _rewardReceivableObject;
    engine::Ref<KROVBattleScheduleTimer> _battleScheduleTimer;
    DateTime _seasonStartTime;
    int _resultProcessingTimeSeconds = -1;
    std::string _timerPrefixText;
    std::function<void(KROVBattleScheduleTimer::RunningState)> _scheduleTimerEndAction;
};

}  // namespace krov

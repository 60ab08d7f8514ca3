/*
 * Adds a season countdown and two marks to a battle button. Initialize binds the parts and creates
 * the schedule timer, StartSeasonCountdown feeds it a season, and each tick then writes prefix and
 * time left to the label. The timer holds the phase; derived buttons refresh it through
 * UpdatedTimerState and pass it to ShowSeasonMarks.
 */
#include "modes/menu/SeasonBattleButtonBase.h"

#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TREE.h"
#include "rules/DisplayTexts.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/indexes/BattleModeStageData.h"

namespace krov {

using RunningState = KROVBattleScheduleTimer::RunningState;

bool SeasonBattleButtonBase::Initialize(BattleModeStageIndex index, BattleModeType mode) {
    // When the base refuses, no timer is created by this call; the null checks in
    // StartSeasonCountdown and UpdatedTimerState cover a button without one.
    if (!BattleButtonBase::Initialize(index, mode)) return false;
    if ((_timerObject = PartOf<engine::GameObject>(parts(), static_cast<int>(SeasonParts::kTimer))))
        _timerLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_timerObject.get()),
                                              static_cast<int>(TimerParts::kTimerLabel));
    _resultProcessingObject = PartOf<engine::GameObject>(parts(), static_cast<int>(SeasonParts::kResultProcessingObject));
    _rewardReceivableObject = PartOf<engine::GameObject>(parts(), static_cast<int>(SeasonParts::kRewardReceivableObject));
    _battleScheduleTimer = gameObject().AddComponent<KROVBattleScheduleTimer>();
    engine::Ref<SeasonBattleButtonBase> self(this);
    _battleScheduleTimer->Initialize(
        [self](TimeSpan timeLeft) {
            // The prefix is read at each tick, so StartSeasonCountdown can change it without
            // binding the timer again.
            if (self && self->_timerLabel)
                self->_timerLabel->SetText(self->_timerPrefixText + KROVUtil::GetDisplayTimeString(timeLeft));
        },
        [self](RunningState state) {
            // The end action is looked up when the countdown ends, so SetScheduleTimerEndAction
            // may be called before or after Initialize.
            if (self && self->_scheduleTimerEndAction) self->_scheduleTimerEndAction(state);
        });
    // Without a stage index the length is -1, which puts the processing start one second past the
    // season's end, so that phase is not entered.
    _resultProcessingTimeSeconds = index ? index->GetResultProcessingTime(mode, 0) : -1;
    return true;
}

void SeasonBattleButtonBase::StartSeasonCountdown(const SeasonScheduleData& season, const std::string& startKey,
                                                  const std::string& owner) {
    if (!_battleScheduleTimer) return;
    QVPlayerPrefs::SetString(startKey, season.startTime());
    _seasonStartTime = ScheduleTimeOrEpoch(season.startTime(), owner);
    // SetData has to come first: it computes the phase that both the prefix and StartTimer read.
    _battleScheduleTimer->SetData(_seasonStartTime, ScheduleTimeOrEpoch(season.endTime(), owner), _resultProcessingTimeSeconds);
    _timerPrefixText = ScheduleCountdownPrefix(_battleScheduleTimer->scheduleState());
    _battleScheduleTimer->StartTimer();
}

RunningState SeasonBattleButtonBase::UpdatedTimerState() {
    if (!_battleScheduleTimer) return RunningState::kClose;
    // The stored phase goes stale as the clock moves, so it is computed again before it is
    // returned.
    _battleScheduleTimer->UpdateState();
    return _battleScheduleTimer->scheduleState();
}

void SeasonBattleButtonBase::ShowSeasonMarks(RunningState timerState, bool isProcessing, bool isReward) {
    if (_timerObject) _timerObject->SetActive(timerState != RunningState::kClose && !IsBattleModeLimitByStoryClear());
    if (_resultProcessingObject) _resultProcessingObject->SetActive(isProcessing);
    if (_rewardReceivableObject) _rewardReceivableObject->SetActive(isReward);
}

}  // namespace krov

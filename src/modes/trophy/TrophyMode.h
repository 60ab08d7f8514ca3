#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/DateTime.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"

namespace krov {

// What the trophy button allows, from the season window, the player's entry
// and the story lock.
enum class TrophyState : int { kClose = 0, kLimit = 1, kOpen = 2, kReady = 3, kOpenNotEntry = 4 };

// A player who entered a running season plays even while story-locked.
TrophyState DecideTrophyState(KROVBattleScheduleTimer::RunningState timerState, bool isLimited, bool isInTrophy);

// The start button of trophy mode: the season countdown, the player's
// points while open and the refusals of every other state.
class BattleButtonTrophy : public BattleButtonBase {
public:
    enum class Parts : int { kTrophyInfoParent = 11, kTimer = 100 };
    enum class TrophyInfoParts : int { kCurrnetTrophyLabel = 1 };
    enum class TimerParts : int { kTimerIcon = 1, kTimerLabel = 2 };
    using TrophyState = krov::TrophyState;

    bool Initialize(BattleModeStageIndex index, BattleModeType mode) override;
    void SetUI() override;
    bool IsDisableBackgroundActive() const override { return _currentTrophyState != TrophyState::kOpen; }
    bool IsLock() const override { return IsBattleModeLimitByStoryClear() && _currentTrophyState != TrophyState::kOpen; }

    void SetScheduleTimerEndAction(std::function<void(KROVBattleScheduleTimer::RunningState)> action) {
        _scheduleTimerEndAction = std::move(action);
    }
    // Keeps the season, remembers its start for the league-style mark and
    // restarts the countdown; none keeps the timer as it is.
    void SetTrophyScheduleData(std::shared_ptr<TrophyScheduleData> schedule);
    bool IsTrophyBattleAble() const { return _currentTrophyState == TrophyState::kOpen; }
    // The hidden countdown label takes the time left on every tick; the
    // season's end reaches the panel through the end action.
    void TimerAction(TimeSpan timeLeft);
    void TimeEndAction(KROVBattleScheduleTimer::RunningState state);
    const std::string& timerPrefixText() const { return _timerPrefixText; }

    KROVBattleScheduleTimer* battleScheduleTimer() const { return _battleScheduleTimer.get(); }
    TrophyState currentTrophyState() const { return _currentTrophyState; }

protected:
    void PlayBattleAction() override;

private:
    engine::Ref<engine::GameObject> _trophyInfoParent;
    engine::Ref<engine::UILabel> _trophyInfoLabel;
    engine::Ref<engine::GameObject> _timerObj;
    engine::Ref<engine::UILabel> _timerLabel;
    engine::Ref<KROVBattleScheduleTimer> _battleScheduleTimer;
    std::shared_ptr<TrophyScheduleData> _currentTrophyScheduleData;
    DateTime _currentTrophyStartTime;
    DateTime _currentTrophyEndTime;
    std::string _timerPrefixText;
    std::function<void(KROVBattleScheduleTimer::RunningState)> _scheduleTimerEndAction;
    TrophyState _currentTrophyState = TrophyState::kClose;
};

// The ladder of the battle menu page: the season, the daily pack counter and
// the start through the page's daily gold check into matchmaking.
class BattleMenuPageModeDetailComponentTrophy : public BattleMenuPageModeDetailComponentBase {
public:
    enum class TrophyParts : int { kNoSeasonObject = 10, kRewardButton = 20, kRankingButton = 21, kRewardCountInfoUI = 40 };
    enum class RewardCountInfoUIParts : int { kCountLabel = 1, kDisabled = 2 };

    void SetUI() override;
    void Active() override;

protected:
    void SetBattleModeType() override;
    void InitializeModeParts() override;
    void BattleButtonProcessPlayBattle() override;

private:
    BattleButtonTrophy* trophyButton() const;
    // The season's countdown ended: the page asks for the trophy schedule again.
    void ScheduleTimerEndAction(KROVBattleScheduleTimer::RunningState state);
    void ReadBattleRule(bool withRefresh);
    // The rules arrived: read again, without asking once more, and redraw the page part.
    void BattleRuleUpdated();
    void SetTrophyPageUI();
    void OfferEventShopAfterLoss();
    void RewardButtonClick();
    void OnRankingButtonClick();

    engine::Ref<engine::GameObject> _noSeasonObject;
    std::shared_ptr<TrophyScheduleData> _currentTrophyScheduleData;
    std::shared_ptr<BattleRuleDataManager::BattleRuleData> _currentBattleRuleData;
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _battleRuleTableData;
    engine::Ref<engine::GameObject> _rewardCountInfoUIParent;
    engine::Ref<engine::GameObject> _rewardCountInfoDisabledObject;
    engine::Ref<engine::UILabel> _rewardCountInfoLabel;
    bool _isOpenedEventShopPopup = false;
};

}  // namespace krov

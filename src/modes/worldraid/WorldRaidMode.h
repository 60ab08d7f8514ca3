#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/DateTime.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "modes/menu/SeasonBattleButtonBase.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

class NormalRankingSimpleInfoData;
class PlayerRankingData;

// The two halves of a raid reward's name, "rank&value"; anything but
// exactly two pieces gives two empty texts.
std::pair<std::string, std::string> SplitRaidRewardName(const std::string& name);

// The start button of the world raid: where the raid stands for this
// player, the countdown to its next change and the refusals of each state.
class BattleButtonWorldRaid : public SeasonBattleButtonBase {
public:
    enum class WorldRaidState : int {
        kClose = 0, kLimit = 1, kReady = 2, kOpen = 3, kOpenNotEntry = 4, kNotEnoughTicket = 5, kProcessResult = 6,
        kReward = 7
    };
    void SetUI() override;
    bool IsDisableBackgroundActive() const override { return !IsWorldRaidAble(); }
    bool IsLock() const override { return IsBattleModeLimitByStoryClear() && !IsWorldRaidAble(); }
    bool IsWorldRaidAble() const {
        return _currentWorldRaidState == WorldRaidState::kOpen || _currentWorldRaidState == WorldRaidState::kNotEnoughTicket;
    }

    // Keeps the raid, remembers its start for the new mark and restarts the
    // countdown; none keeps the timer as it is.
    void SetWorldRaidScheduleData(std::shared_ptr<WorldRaidScheduleData> schedule);

    WorldRaidState currentWorldRaidState() const { return _currentWorldRaidState; }
    int previousSeasonRewardShopItemTableNo() const { return _previousSeasonRewardShopItemTableNo; }

protected:
    void PlayBattleAction() override;

private:
    WorldRaidState DecideState(KROVBattleScheduleTimer::RunningState timerState) const;

    std::shared_ptr<WorldRaidScheduleData> _currentWorldRaidScheduleData;
    WorldRaidState _currentWorldRaidState = WorldRaidState::kClose;
    int _previousSeasonRewardShopItemTableNo = 0;
};

// The world raid on the battle menu page: the raid's state, its totals,
// ranking and rewards as centre add-ons, the last raid's reward, and the
// start through the game server's single battle into the raid scene.
class BattleMenuPageModeDetailComponentWorldRaid : public BattleMenuPageModeDetailComponentBase {
public:
    enum class WorldRaidParts : int {
        kNoSeasonObject = 10, kResultProcessingObject = 12, kRewardReceivableObject = 13, kRankingButton = 20,
        kTradingButton = 21
    };
    enum class RewardReceivableParts : int { kReward = 1 };
    enum class RewardParts : int { kRankLabel = 1, kValueLabel = 2 };
    using RankingList = std::vector<std::shared_ptr<PlayerRankingData>>;

    void SetUI() override;
    void Active() override;
    void BattleButtonClickAction() override {}
    bool HasNewMarkActivatedReason() const override;

    void WorldRaidRewardButtonClick();
    void RankingButtonClick();
    void TradingButtonClick();

    const std::shared_ptr<RankingList>& playerRankingDataList() const { return _playerRankingDataList; }

protected:
    void SetBattleModeType() override;
    void InitializeModeParts() override;
    void BattleButtonProcessPlayBattle() override;

private:
    BattleButtonWorldRaid* worldRaidButton() const;
    void ScheduleTimerEndAction(KROVBattleScheduleTimer::RunningState state);
    void BattleRuleUpdated();
    // The server's raid rule and the stage data's record of it; a missing
    // rule is fetched and `refresh` runs once it is in.
    void ReadRule(std::function<void()> refresh);
    void SetPlayerRanking();
    void SetPageUI();
    void SetCenterAddons(bool isAble);

    engine::Ref<engine::GameObject> _noSeasonObject;
    engine::Ref<engine::GameObject> _resultProcessingObject;
    engine::Ref<engine::GameObject> _rewardReceivableObject;
    engine::Ref<engine::UILabel> _rewardRankLabel;
    engine::Ref<engine::UILabel> _rewardValueLabel;
    std::shared_ptr<WorldRaidScheduleData> _currnetWorldRaidScheduleData;
    std::shared_ptr<BattleRuleDataManager::BattleRuleData> _currentBattleRuleData;
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _battleRuleCustomTableData;
    std::shared_ptr<RankingList> _playerRankingDataList;
    std::shared_ptr<NormalRankingSimpleInfoData> _userPlayerRankingData;
};

}  // namespace krov

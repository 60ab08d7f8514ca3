#pragma once

#include <functional>
#include <memory>

#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "state/records/modes/BattleRuleDataManager.h"

namespace krov {

class LeagueArenaPassData;
class LeagueScheduleData;
class PackUIComponent;

// The league on the battle menu page: the season and its rule, the new mark
// and the start through the page's daily gold check into matchmaking.
class BattleMenuPageModeDetailComponentLeague : public BattleMenuPageModeDetailComponentBase {
public:
    enum class LeagueParts : int { kNoSeasonObject = 10, kRewardInfoParent = 11, kResultProcessingObject = 12,
                                   kRewardReceivableObject = 13 };
    enum class RewardInfoParts : int { kInfoButton = 1, kNewMark = 2 };
    enum class RewardReceivableParts : int { kRewardPackUIComponent = 1 };

    // Draws without the base: the mode name keeps what it shows. Showing a
    // season remembers its start, so that its new mark goes out.
    void SetUI() override;
    bool HasNewMarkActivatedReason() const override;
    void OpenArenaPassPage() override {}
    // The result phase asks the page for fresh wave and league data; any other phase redraws.
    void ScheduleTimerEndAction(KROVBattleScheduleTimer::RunningState state);
    // The rule ran out: a league search in progress is cancelled.
    void CurrentBattleRuleRemainingTimeEndAction();
    void SetLeaguePageUI() {}
    void LeagueBattleRewardInfoButtonClick() {}
    void LeagueBattleRewardButtonClick() {}

    const std::shared_ptr<LeagueScheduleData>& currentLeagueScheduleData() const { return _currentLeagueScheduleData; }
    const std::shared_ptr<BattleRuleDataManager::BattleRuleData>& currentBattleRuleData() const { return _currentBattleRuleData; }
    const std::shared_ptr<const TableCustomDataManager::BattleRuleData>& battleRuleTableData() const {
        return _battleRuleTableData;
    }

protected:
    void SetBattleModeType() override;
    void InitializeModeParts() override;
    void BattleButtonProcessPlayBattle() override;

private:
    void SetLeaguePageData();
    void BattleRuleUpdated();
    void ReadBattleRule(std::function<void()> refresh);

    engine::Ref<engine::GameObject> _noSeasonObject;
    engine::Ref<engine::GameObject> _arenaPassInfoButtonParent;
    engine::Ref<engine::GameObject> _arenaPassInfoNewMarkObject;
    engine::Ref<engine::GameObject> _resultProcessingObject;
    engine::Ref<engine::GameObject> _rewardReceivableObject;
    engine::Ref<PackUIComponent> _rewardReceivablePackUIComponent;
    std::shared_ptr<LeagueScheduleData> _currentLeagueScheduleData;
    std::shared_ptr<LeagueArenaPassData> _currentLeagueArenaPassData;
    std::shared_ptr<BattleRuleDataManager::BattleRuleData> _currentBattleRuleData;
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _battleRuleTableData;
};

}  // namespace krov

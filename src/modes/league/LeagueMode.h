#pragma once

#include <functional>
#include <memory>

#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"

namespace krov {

class LeagueArenaPassData;
class LeagueScheduleData;

// The league on the battle menu page: the season and its rule, the new mark
// and the start through the page's daily gold check into matchmaking.
class BattleMenuPageModeDetailComponentLeague : public BattleMenuPageModeDetailComponentBase {
public:
    enum class LeagueParts : int { kNoSeasonObject = 10, kRewardInfoParent = 11, kResultProcessingObject = 12,
                                   kRewardReceivableObject = 13 };

    // Draws without the base: the mode name keeps what it shows. Showing a
    // season remembers its start, so that its new mark goes out.
    void SetUI() override;
    bool HasNewMarkActivatedReason() const override;

    const std::shared_ptr<LeagueScheduleData>& currentLeagueScheduleData() const { return _currentLeagueScheduleData; }
    bool hasBattleRule() const { return _hasBattleRule; }

protected:
    void SetBattleModeType() override;
    void BattleButtonProcessPlayBattle() override;

private:
    void SetLeaguePageData();
    void BattleRuleUpdated();
    void ReadBattleRule(std::function<void()> refresh);

    std::shared_ptr<LeagueScheduleData> _currentLeagueScheduleData;
    std::shared_ptr<LeagueArenaPassData> _currentLeagueArenaPassData;
    bool _hasBattleRule = false;
};

}  // namespace krov

#pragma once

#include <map>
#include <memory>

#include "battle/field/SingleBattleManager.h"

namespace krov {

enum class GameResult : int;

class InGameCampData;

// The manager of a world raid: the player's deck against a computer side
// whose middle placement, the raid boss, is a camp. Simulated on the client
// as a battle against the computer is; the raid cannot be lost: time-out
// wins, the boss's fall is a castle win, and the score is the damage dealt
// to the boss, sent to the game server with the raid's battle token.
class WorldRaidBattleManager : public SingleBattleManager {
public:
    // The player's deck as it is owned against the raid's computer side;
    // without the computer row nothing but the player is set up.
    void SetBattleData(const std::vector<int>& dummyUnits) override;
    // Every lane of both sides gets its placement, whatever lanes the computer row opens.
    void SetPlacementUnitList() override { QueuePlacements(false); }
    void UpdateBattle() override;
    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override;
    void DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t playTimeTicks) override;
    // Shows the player's own emoticon; a raid counts no quest for it.
    void RequestEmoticon(int index) override;
    // Scores the raid, reports it and hands the reply to the result screen.
    void BattleEnd(GameResult result);

    // The boss's damage in table units, in total and per attacking card.
    uint64_t BattleScore() const;
    std::map<uint64_t, uint64_t> BattleScoreByUnitNo() const;
    const std::shared_ptr<InGameCampData>& curBattleRaidBossData() const { return _curBattleRaidBossData; }
    bool isBossDataSetting() const { return _isBossDataSetting; }

private:
    bool _isBossDataSetting = false;
    std::shared_ptr<InGameCampData> _curBattleRaidBossData;
    std::shared_ptr<bool> _raidAlive = std::make_shared<bool>(true);

public:
    ~WorldRaidBattleManager() override { *_raidAlive = false; }
};

// Lets BattleController make a WorldRaidBattleManager for PlayMode WORLD_RAID.
void RegisterWorldRaidBattleManager();

}  // namespace krov

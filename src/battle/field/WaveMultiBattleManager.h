#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/field/BattleRoundData.h"
#include "battle/field/MultiBattleManagerBase.h"
#include "battle/field/TeamBattleScore.h"

namespace krov {

enum class LineType : int;
enum class UnitSummonType : int;

class InGamePlacementUnitData;
class TableWaveData;

// The manager of a wave battle: the battle server sends every spawn, both
// clients simulate the same field in rounds the server announces, the camps
// and guardians can neither attack nor fall, and each side scores by the
// damage it deals to the other side's camp and guardians.
class WaveMultiBattleManager : public MultiBattleManagerBase, public TeamBattleScore {
public:
    explicit WaveMultiBattleManager(std::shared_ptr<MultiBattleLink> link = nullptr)
        : MultiBattleManagerBase(std::move(link)) {}

    bool RequestSummon(LineType, int, ResponseDelegate) override { return true; }
    void UpdateBattle() override;
    bool IsTileChangeAble(LineType, int, Protocol::TeamDirection) override { return true; }
    void RequestTileChange(uint64_t, LineType, int, Protocol::TeamDirection, int64_t) override {}
    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override;
    std::shared_ptr<InGameObjDataBase> UpdateUnitSpawnData(
        int64_t deltaTimeTicks, int64_t curTimeTicks, bool isProcessResync,
        const std::function<void(int64_t)>& spawnTimeErrorAction) override;
    void CheckBattleResult() override;
    void ResponseGameStart(const Protocol::Response& res, bool isProcessResync) override;
    void SetGameResultRequestData(Protocol::Request& rq, Protocol::GameEndType endType) override;
    void ResponseDestroyUnit(const Protocol::Response::DestroyUnitAck* ack) override;
    void ProcessBattleResync(int64_t playTimeTicksCondition) override;

    // The damage the team dealt to the other side's camp and guardians,
    // weighted by the wave row; in total and per attacking card.
    uint64_t GetTeamBattleScore(Protocol::TeamDirection team) const override;
    std::map<uint64_t, uint64_t> GetTeamBattleScoreByUnitNoDictionary(Protocol::TeamDirection team) const;
    // The weighted score of an amount of damage taken by a placement of that kind.
    static uint64_t WeightedScore(uint64_t accumulatedDamage, UnitSummonType placementType, const TableWaveData* wave);

    const std::optional<std::vector<std::shared_ptr<BattleRoundData>>>& battleRoundInfoList() const {
        return _battleRoundInfoList;
    }
    int currentRoundIndex() const { return _currentRoundIndex; }
    // The index of the round current at that battle time; -1 for no rounds.
    static int CurrentRoundIndexAt(const std::vector<std::shared_ptr<BattleRoundData>>& rounds, int64_t timeTicks);

protected:
    std::optional<std::vector<std::shared_ptr<BattleRoundData>>> _battleRoundInfoList;
    int _currentRoundIndex = 0;
    bool _isPlacementUnitSetting = false;
    std::vector<std::shared_ptr<InGamePlacementUnitData>> _placementUnitDataList;
    const TableWaveData* _waveTableData = nullptr;

private:
    static Protocol::TeamDirection FirstTeam(const std::vector<std::shared_ptr<UserData>>* users);
};

}  // namespace krov

#pragma once

// Buildings that shoot instead of spawning.

#include "battle/units/UnitKindFrame.h"

namespace krov {

// A beam on a fixed rhythm that hits everything ahead of the building,
// harder in the nearer distance bands.
class InGameBuildingZephraneData : public UnitKindFrame<InGameBuildingData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    // The damage rate at distance `distance`: the innermost band that holds it.
    float DamageRateAt(int distance) const;

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;

private:
    int _level1IncreaseRange = 0;
    int _level2IncreaseRange = 0;
    int _level3IncreaseRange = 0;
    float _level1IncreaseRate = 1;
    float _level2IncreaseRate = 1;
    float _level3IncreaseRate = 1;
};

}  // namespace krov

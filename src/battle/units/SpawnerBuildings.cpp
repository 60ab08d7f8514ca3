/*
 * Reads a wave's distance and delay from the card's properties, then answers each attack trigger
 * with two waves of minions that differ only in their line.
 */
#include "battle/units/SpawnerBuildings.h"

#include "framework/enums/BattleEnums.h"

namespace krov {

void InGameSpawnerBuildingData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                      const UnitSpawnData& data, int summonUnitIdx, int tileSize, int offsetPosX) {
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _summonPosAddValue = PropertyDistance(0);
    _cloneSummonTimeTicks = PropertyTicks(1);
}

void InGameSpawnerBuildingData::UpdateSummoning(int64_t, int64_t playTimeTicks) { ArriveActing(playTimeTicks); }

// It has no target to lose, so it stays in Attack.
void InGameSpawnerBuildingData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    RunAttackTriggers(deltaTimeTicks, playTimeTicks);
}

void InGameSpawnerBuildingData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool) {
    // The offset moves the spawn time from this step to the trigger's own moment: at play time
    // 1000, with offset -30 and delay 200, both waves are due at 1170.
    const int64_t spawnTimeTicks = playTimeTicks + offsetTimeTicks + _cloneSummonTimeTicks;
    // The building stands across its line and the next one.
    for (int k = 0; k < 2; ++k) {
        const auto line = static_cast<LineType>(ToInt(_curLine) + k);
        SpawnMinions(playTimeTicks, spawnTimeTicks, line, _summonPosAddValue, UnitSpawnType::Clone, _objSeqNo);
    }
}

}  // namespace krov

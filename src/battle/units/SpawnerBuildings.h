#pragma once

// Buildings that never fight: at every attack trigger they send one wave of
// their minion card into their own line and one into the next.

#include "battle/units/UnitKindFrame.h"

namespace krov {

class InGameSpawnerBuildingData : public UnitKindFrame<InGameBuildingData> {
public:
    int summonPosAddValue() const { return _summonPosAddValue; }
    int64_t cloneSummonTimeTicks() const { return _cloneSummonTimeTicks; }

protected:
    explicit InGameSpawnerBuildingData(UnitSpawnDelegate spawnDelegate) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    InGameSpawnerBuildingData(const InGameSpawnerBuildingData&) = default;
    InGameSpawnerBuildingData& operator=(const InGameSpawnerBuildingData&) = default;

    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;

private:
    // How far ahead of the building, on its side, a wave is placed.
    int _summonPosAddValue = 0;
    // From the trigger moment to the wave's spawn time.
    int64_t _cloneSummonTimeTicks = 0;
};

#define KROV_SPAWNER_BUILDING_KIND(Name)                                                                    \
    class Name : public InGameSpawnerBuildingData {                                                         \
    public:                                                                                                 \
        explicit Name(UnitSpawnDelegate spawnDelegate = nullptr)                                            \
            : InGameSpawnerBuildingData(std::move(spawnDelegate)) {}                                        \
        std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }         \
    };

KROV_SPAWNER_BUILDING_KIND(InGameBuildingVelmorranData)
KROV_SPAWNER_BUILDING_KIND(InGameBuildingGrevlinTombData)
KROV_SPAWNER_BUILDING_KIND(InGameBuildingPemblecotBarracksData)
KROV_SPAWNER_BUILDING_KIND(InGameBuildingTavrishBarracksData)
KROV_SPAWNER_BUILDING_KIND(InGameBuildingHestmireZururazudData)

#undef KROV_SPAWNER_BUILDING_KIND

}  // namespace krov

#pragma once

// Fusion units with a rhythm of their own on top of the fusion model.

#include "battle/units/UnitKindFrame.h"

namespace krov {

// Every few attacks its next hit on its main target raises its own shield.
class InGameFusionUnitAldermossData : public UnitKindFrame<InGameFusionUnitData> {
public:
    explicit InGameFusionUnitAldermossData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    int specialAttackPossibleCount() const { return _specialAttackPossibleCount; }
    int addShieldHP() const { return _addShieldHP; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void OnAttackTriggerHit(uint64_t targetSeq, int damage) override;

private:
    int _specialAttackPossibleCountTableValue = 0;
    int _specialAttackPossibleCount = 0;
    int _addShieldHP = 0;
};

}  // namespace krov

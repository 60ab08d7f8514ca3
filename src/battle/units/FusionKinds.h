#pragma once

// Fusion units with a rhythm of their own on top of the fusion model.

#include "battle/units/CountedSpecialAttacks.h"

namespace krov {

// Every few attacks its next hit on its main target raises its own shield.
class InGameFusionUnitAldermossData : public UnitKindFrame<InGameFusionUnitData> {
public:
    explicit InGameFusionUnitAldermossData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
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

// Every few attacks a special attack: a splash around its target at a damage
// rate of its own, on a limited number of objects.
class InGameFusionUnitOrrindelData : public CountedBlow<InGameFusionUnitData> {
public:
    explicit InGameFusionUnitOrrindelData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    // A special target that goes is replaced at any point of the special attack.
    bool ReplacesSpecialTargetAfterHit() const override { return true; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
};

}  // namespace krov

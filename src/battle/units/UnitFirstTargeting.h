#pragma once

// Units that prefer enemy units to every other target: once a unit is the
// best candidate, buildings, camps and guardians are passed over however near,
// and the attack keeps looking for a nearer unit until its first trigger.

#include "battle/units/UnitKindFrame.h"

namespace krov {

class InGameUnitFirstTargetingData : public UnitKindFrame<InGameUnitData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    uint64_t SearchingAttackPossibleTargetSeq() override;

protected:
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

private:
    // With its attack target set.
    void EnterAttack(int64_t deltaTimeTicks);
};

// The kinds that are this behaviour and nothing more.
#define KROV_UNIT_FIRST_TARGETING_KIND(Name)                                                                 \
    class Name : public InGameUnitFirstTargetingData {                                                       \
    public:                                                                                                  \
        std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }         \
    };
KROV_UNIT_FIRST_TARGETING_KIND(InGameUnitSaffronelData)
KROV_UNIT_FIRST_TARGETING_KIND(InGameUnitKestrandData)
KROV_UNIT_FIRST_TARGETING_KIND(InGameUnitGrevlinData)
KROV_UNIT_FIRST_TARGETING_KIND(InGameUnitBarvolioData)
KROV_UNIT_FIRST_TARGETING_KIND(InGameUnitLedrowanData)
#undef KROV_UNIT_FIRST_TARGETING_KIND

// Every few attack cycles its next hit on its main target gives part of the
// damage back to it as hit points; splash victims give nothing back.
class InGameUnitGrisvaltKestrandData : public InGameUnitKestrandData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int specialAttackPossibleCount() const { return _specialAttackPossibleCount; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    void OnAttackTriggerHit(uint64_t targetSeq, int damage) override;

    // The first trigger of a cycle counts it; the N-th arms the absorbing blow.
    void CheckSpecialMotion();
    void ResetSpecialAttackPossibleCount() { _specialAttackPossibleCount = _specialAttackPossibleCountTableValue; }

private:
    int _specialAttackPossibleCountTableValue = 0;
    int _specialAttackPossibleCount = 0;
    float _specialHpAbsorptionRate = 0;
};

}  // namespace krov

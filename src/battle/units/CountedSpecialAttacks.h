#pragma once

// Units that count their attack cycles and after every N-th one strike their
// target and the enemies around it with a stronger blow.

#include "battle/units/UnitKindFrame.h"

namespace krov {

// The blow without status effects.
class InGameUnitWembrotData : public UnitKindFrame<InGameUnitData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }
    int specialAttackPossibleCount() const { return _specialAttackPossibleCount; }
    int specialAttackRange() const { return _specialAttackRange; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    void SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) override;

    // The first trigger of a cycle counts it; the N-th arms the blow.
    void CheckSpecialMotion();
    void ResetSpecialAttackPossibleCount() { _specialAttackPossibleCount = _specialAttackPossibleCountTableValue; }

    // The effects a blow hands out; none for this kind.
    std::shared_ptr<const TableUnitStatusEffectAddData> _specialAttackStatusEffectDataList;

private:
    void EnterSpecialAttack(int64_t deltaTimeTicks);
    void EndSpecialAttack(int64_t deltaTimeTicks);

    int _specialAttackPossibleCountTableValue = 0;
    int _specialAttackPossibleCount = 0;
    int _specialAttackRange = 0;
    float _specialAttackDamage = 0;
};

// The blow with the status effects of its own row.
class InGameUnitTorvanekData : public InGameUnitWembrotData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
};

}  // namespace krov

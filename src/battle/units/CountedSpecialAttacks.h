#pragma once

// Units whose special attack alternates with their normal attacks: some
// count their attack cycles and after every N-th one strike their target and
// the enemies around it with a stronger blow, one shields an ally on a timer.

#include "battle/units/UnitKindFrame.h"

namespace krov {

// What these kinds share: the attack cycle that hands over to the special
// attack, the special animation's triggers and the reaction to effects that
// take the unit out of its special state.
class SpecialCycleUnit : public UnitKindFrame<InGameUnitData> {
protected:
    void UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) override;

    // Whether this step of an attack hands over to the special attack, the
    // special target then set; `targetLost` tells whether the attack target went.
    virtual bool TakeSpecialTurn(bool targetLost) = 0;
    // The count or timer towards the next special attack, back at its table value.
    virtual void ResetSpecialCounter() = 0;

    void EnterSpecialAttack(int64_t deltaTimeTicks);
    // Back to the attack target held, or walking without one.
    void ResumeAfterSpecialAttack(int64_t deltaTimeTicks);
    // The special cool time and the animation's triggers for one step;
    // answers the remaining cool time, `fired` tells whether a trigger fired.
    int64_t RunSpecialTriggers(int64_t deltaTimeTicks, int64_t playTimeTicks, bool& fired);
};

// The blow without status effects.
class InGameUnitWembrotData : public SpecialCycleUnit {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }
    int specialAttackPossibleCount() const { return _specialAttackPossibleCount; }
    int specialAttackRange() const { return _specialAttackRange; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    bool TakeSpecialTurn(bool targetLost) override;
    void ResetSpecialCounter() override { ResetSpecialAttackPossibleCount(); }

    // The first trigger of a cycle counts it; the N-th arms the blow.
    void CheckSpecialMotion();
    void ResetSpecialAttackPossibleCount() { _specialAttackPossibleCount = _specialAttackPossibleCountTableValue; }

    // The effects a blow hands out; none for this kind.
    std::shared_ptr<const TableUnitStatusEffectAddData> _specialAttackStatusEffectDataList;

private:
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

// Gives the nearest ally in its line a shield whenever its timer allows.
class InGameUnitElwethraData : public SpecialCycleUnit {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }
    int64_t specialMotionPossibleTimeTicks() const { return _specialMotionPossibleTimeTicks; }
    // The timer runs in every state, before the state's own update.
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    bool TakeSpecialTurn(bool) override { return _isSpecialState && specialFirstTargetUnit(); }
    void ResetSpecialCounter() override { ResetSpecialMotionPossibleTime(); }

    void ResetSpecialMotionPossibleTime() { _specialMotionPossibleTimeTicks = _specialMotionPossibleTimeTicksTableValue; }
    // The timer falls by the scaled step; once it is spent, a shield waits
    // for the nearest ally in reach.
    void CheckSpecialMotion(int64_t deltaTimeTicks);
    uint64_t SearchingSpecialMotionTarget() const;

private:
    int64_t _specialMotionPossibleTimeTicksTableValue = 0;
    int64_t _specialMotionPossibleTimeTicks = 0;
    int _specialMotionRange = 0;
    int _addShieldHP = 0;
};

}  // namespace krov

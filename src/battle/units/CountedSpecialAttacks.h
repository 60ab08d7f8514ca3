#pragma once

// Units whose special attack alternates with their normal attacks: some
// count their attack cycles and after every N-th one strike their target and
// the enemies around it with a stronger blow (or heal themselves), others
// wait for a timer and then shield an ally, launch a missile or grab an enemy.

#include "battle/units/UnitKindFrame.h"

namespace krov {

enum class UnitState : int;
enum class UnitStatusEffectType : int;

// What these kinds share: the attack cycle that hands over to the special
// attack, the special animation's triggers, the targeted special cycle and
// the reaction to effects that take the unit out of its special state.
template <class Base>
class SpecialCycle : public UnitKindFrame<Base> {
protected:
    void UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) override;

    // Whether this step of an attack hands over to the special attack, the
    // special target then set; `targetLost` tells whether the attack target went.
    virtual bool TakeSpecialTurn(bool targetLost) = 0;
    // The count or timer towards the next special attack, back at its table value.
    virtual void ResetSpecialCounter() = 0;
    // The attack lost its target and a search found `found` in its place.
    virtual void OnAttackTargetReplaced() {}
    // The attack lost its target and the unit walks on.
    virtual void OnAttackTargetLost() {}

    // The walk's choice of target: the target it chases while it can be
    // chased, else a fresh tracking search; the one now in attack reach, or 0.
    uint64_t AttackableMoveTarget();
    void EnterSpecialAttack(int64_t deltaTimeTicks);
    // Back to the attack target held, or walking without one.
    void ResumeAfterSpecialAttack(int64_t deltaTimeTicks);
    // The special cycle on a target: it ends with its cool time, or early
    // when the target goes before the first trigger and no replacement is
    // found, or leaves reach.
    void UpdateTargetedSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // The special target that takes the place of a lost one; 0 for none.
    virtual uint64_t ReplacementSpecialTarget() { return this->SearchingAttackPossibleTargetSeq(); }
    // Whether a lost special target is replaced also once a special trigger has fired.
    virtual bool ReplacesSpecialTargetAfterHit() const { return false; }
    virtual void EndTargetedSpecialAttack(int64_t deltaTimeTicks);
    // The special cycle of a kind that neither turns nor aims: nothing ends
    // it before its cool time.
    void UpdateUntargetedSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // The end of a special cycle that checked no target: the attack target
    // is kept while in reach, or searched; then Attack or Move.
    void ResumeWithAttackTargetInReach(int64_t deltaTimeTicks);

    // The splash of a special hit: the special target, then up to `count`
    // objects in all (0: without limit) of its owner within `range` of it.
    void CollectSplashAround(InGameObjDataBase& special, int range, int count);
};

using SpecialCycleUnit = SpecialCycle<InGameUnitData>;

// Counts its attack cycles: the first trigger of a cycle counts it, the N-th arms the special.
template <class Base>
class CountingSpecial : public SpecialCycle<Base> {
public:
    int specialAttackPossibleCount() const { return _specialAttackPossibleCount; }

protected:
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    void ResetSpecialCounter() override { ResetSpecialAttackPossibleCount(); }
    // Whether the cycle now pulling its first trigger counts.
    virtual bool CountsThisAttack() const { return true; }

    void CheckSpecialMotion();
    void ResetSpecialAttackPossibleCount() { _specialAttackPossibleCount = _specialAttackPossibleCountTableValue; }

    int _specialAttackPossibleCountTableValue = 0;
    int _specialAttackPossibleCount = 0;
};

using CountingSpecialUnit = CountingSpecial<InGameUnitData>;

// The counted blow: the target and up to a number of enemies of its owner
// around it, with the status effects of its own row if it has one.
template <class Base>
class CountedBlow : public CountingSpecial<Base> {
public:
    int specialAttackRange() const { return _specialAttackRange; }

protected:
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    bool TakeSpecialTurn(bool targetLost) override;
    // Whether an armed engagement makes its target the special target.
    virtual bool NamesSpecialTarget() const { return true; }
    // Hits `_targetList` with the special rate and the row's effects, `delay` after the trigger.
    void HitWithBlow(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger, int64_t delay);

    // The effects a blow hands out; none for this kind.
    std::shared_ptr<const TableUnitStatusEffectAddData> _specialAttackStatusEffectDataList;
    int _specialAttackRange = 0;
    float _specialAttackDamage = 0;
    // Most objects one blow strikes, its target included; 0 for no limit.
    int _specialAttackTargetCount = 0;
};

// The blow without status effects.
class InGameUnitWembrotData : public CountedBlow<InGameUnitData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
};

// The blow with the status effects of its own row.
class InGameUnitTorvanekData : public InGameUnitWembrotData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
};

// The same kind under the names of other cards.
class InGameUnitPellavineData : public InGameUnitTorvanekData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
};
class InGameUnitDrubnikData : public InGameUnitTorvanekData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
};

// The blow with effects that strikes a limited number of objects; the count follows the effects' row.
class InGameUnitHalvendorRugbyData : public InGameUnitTorvanekData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
};
class InGameUnitTumbrickData : public InGameUnitHalvendorRugbyData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
};

// The limited blow whose count comes before the effects' row.
class InGameUnitTullivexData : public InGameUnitWembrotData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
};

// Sweeps every enemy unit in front of it, in its line, within its strike range.
class InGameUnitTobrechtData : public InGameUnitWembrotData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    bool IsSpecialAttackableTargetCheck(const InGameObjDataBase& attacker, InGameObjDataBase* target,
                                        float strikeRange) const;

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    bool NamesSpecialTarget() const override { return false; }

private:
    int _specialAttackStrikeRange = 0;
};

// Counts only its attacks on camps, guardians and buildings and strikes only such a target.
class InGameUnitVelquistData : public InGameUnitWembrotData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    // It never starts its special attack while walking.
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override {
        InGameObjDataBase::UpdateMove(deltaTimeTicks, playTimeTicks);
    }
    bool CountsThisAttack() const override { return IsStructure(attackFirstTargetUnit()); }
    bool TakeSpecialTurn(bool targetLost) override;
    void OnAttackTargetReplaced() override;
    void OnAttackTargetLost() override { Disarm(); }
    uint64_t ReplacementSpecialTarget() override;
    void EndTargetedSpecialAttack(int64_t deltaTimeTicks) override;

private:
    static bool IsStructure(const InGameObjDataBase* object);
    void Disarm() {
        _isSpecialState = false;
        ResetSpecialAttackPossibleCount();
    }
};

// Its special attack heals itself. It counts its attack cycles like the
// counting kinds, under its own names.
class InGameUnitTindrelData : public SpecialCycleUnit {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int specialMotionPossibleCount() const { return _specialMotionPossibleCount; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    // Needs no special target, and hands over also right after losing its attack target.
    bool TakeSpecialTurn(bool) override { return _isSpecialState; }
    void ResetSpecialCounter() override { ResetSpecialMotionPossibleCount(); }
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;

    void CheckSpecialMotion();
    void ResetSpecialMotionPossibleCount() { _specialMotionPossibleCount = _specialMotionPossibleCountTableValue; }

private:
    int _specialMotionPossibleCountTableValue = 0;
    int _specialMotionPossibleCount = 0;
    float _specialMotionHealRate = 0;
};

// What the timed specials share: a timer that runs in every state while the
// unit can act and, run out, picks a special target every step until a
// special attack has used it.
class TimedSpecialUnit : public SpecialCycleUnit {
public:
    // The timer runs in every state, before the state's own update.
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

protected:
    void UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    bool TakeSpecialTurn(bool) override { return _isSpecialState && specialFirstTargetUnit(); }

    // The kind's own timer: one step down (arming the special when spent),
    // and ready at once as the unit's spawn time comes.
    virtual void RunSpecialTimer(int64_t deltaTimeTicks) = 0;
    virtual void ReadySpecialTimer() = 0;
    // Runs `timer` down by `step`; once it is spent, the special target is
    // what `search` finds, and a found one arms the special.
    template <class Search>
    void RunDownSpecialTimer(int64_t& timer, int64_t step, Search search);
    static void ReadyAtSpawn(int64_t& timer, int64_t tableValue);
    // The nearest object within `range` for which `admits` holds, the earlier on a tie; none under Fear or Charmed.
    template <class Admits>
    uint64_t NearestInSpecialRange(int range, Admits admits) const;
    int64_t MovementScaled(int64_t deltaTimeTicks) const {
        return static_cast<int64_t>(_speedRate * static_cast<float>(deltaTimeTicks) + _adjustingValue);
    }
};

// Gives the nearest ally in its line a shield whenever its timer allows.
class InGameUnitElwethraData : public TimedSpecialUnit {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int64_t specialMotionPossibleTimeTicks() const { return _specialMotionPossibleTimeTicks; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    void ResetSpecialCounter() override { ResetSpecialMotionPossibleTime(); }
    void RunSpecialTimer(int64_t deltaTimeTicks) override { CheckSpecialMotion(deltaTimeTicks); }
    void ReadySpecialTimer() override;

    void ResetSpecialMotionPossibleTime() { _specialMotionPossibleTimeTicks = _specialMotionPossibleTimeTicksTableValue; }
    // The timer falls by the step the kind's rate gives; once it is spent,
    // the special waits for the nearest target in reach.
    void CheckSpecialMotion(int64_t deltaTimeTicks);
    virtual int64_t TimerStep(int64_t deltaTimeTicks) const { return ScaledByAttackSpeed(deltaTimeTicks); }
    virtual uint64_t SearchingSpecialMotionTarget() const;

    int64_t _specialMotionPossibleTimeTicksTableValue = 0;
    int64_t _specialMotionPossibleTimeTicks = 0;
    int _specialMotionRange = 0;
    int _addShieldHP = 0;
};

// A timed special on the nearest enemy in range: one missile launched as the
// animation starts, and a shield on itself if the animation runs to its end.
class InGameUnitArwendyData : public TimedSpecialUnit {
public:
    explicit InGameUnitArwendyData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int64_t specialAttackPossibleTimeTicks() const { return _specialAttackPossibleTimeTicks; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void ResetSpecialCounter() override { ResetSpecialAttackPossibleTime(); }
    void RunSpecialTimer(int64_t deltaTimeTicks) override { CheckSpecialAttack(deltaTimeTicks); }
    void ReadySpecialTimer() override;

    void ResetSpecialAttackPossibleTime() { _specialAttackPossibleTimeTicks = _specialAttackPossibleTimeTicksTableValue; }
    // The timer falls by the movement-scaled step; once it is spent, the
    // special waits for the nearest enemy in range.
    void CheckSpecialAttack(int64_t deltaTimeTicks);
    uint64_t SearchingSpecialAttackTarget() const;

private:
    int64_t _specialAttackPossibleTimeTicksTableValue = 0;
    int64_t _specialAttackPossibleTimeTicks = 0;
    int _specialAttackRange = 0;
    float _specialAttackDamage = 0;
    int _addShieldHP = 0;
    int _summonPosAddValue = 0;
};

// A timed grab: every grab hit pulls the nearest enemy unit in range to a
// fixed gap in front of it, then damages it.
class InGameUnitCallowmereWarriorMMData : public InGameUnitElwethraData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    int64_t TimerStep(int64_t deltaTimeTicks) const override { return MovementScaled(deltaTimeTicks); }
    uint64_t SearchingSpecialMotionTarget() const override;

private:
    int _grabPosGap = 0;
    float _grabDamageRate = 0;
};

extern template class SpecialCycle<InGameUnitData>;
extern template class SpecialCycle<InGameFusionUnitData>;
extern template class CountingSpecial<InGameUnitData>;
extern template class CountingSpecial<InGameFusionUnitData>;
extern template class CountedBlow<InGameUnitData>;
extern template class CountedBlow<InGameFusionUnitData>;

}  // namespace krov

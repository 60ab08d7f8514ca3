#pragma once

#include <map>

#include "battle/objects/InGameObjDataBase.h"
#include "framework/enums/UnitState.h"

namespace krov {

enum class UnitStatusEffectType : int;

// The pre-placed objects of a side: they never walk, may be forbidden to
// attack or made immortal, and count the damage landed on them per attacking
// card (the scores of wave and raid battles).
class InGamePlacementUnitData : public InGameObjDataBase {
public:
    void SetAttackPossible(bool isPossible) { _isAttackPossible = isPossible; }
    void SetImmortalState(bool isImmortal) { _isImmortalState = isImmortal; }
    virtual void SetUnitAwake(bool) {}

    int UpdateHp(int64_t playTimeTicks, int64_t offsetTimeTicks, int deltaHp, uint64_t lastAttackerUserNo,
                 uint64_t lastAttackerSeq, uint64_t lastAttackerUnitNo, int64_t damageTriggerTime,
                 const std::optional<StatusEffectPackList>& statusEffectList) override;

    uint64_t accumulateDamage() const { return _accumulateDamage; }
    const std::map<uint64_t, uint64_t>& accumulateDamageDataByUnitNoDictionary() const {
        return _accumulateDamageDataByUnitNoDictionary;
    }

protected:
    void AdjustCurrentHP(int deltaValue) override;
    // Between the status sub-steps and the state's update.
    virtual void BeforeStateUpdate() {}
    // Alive, and nothing waits, lands, cools or acts on it: of the status
    // and hit sub-steps of its step only the pace told to the field's
    // position index is left. Most steps of a standing placement are so.
    bool IsAliveUntouched() const { return _curHP > 0 && IsUntouched(); }
    // One step of `placement`: death, the status and hit sub-steps, then
    // (unless frozen) the state. Given the kind itself, which is final, so
    // that its hooks and state updates are called directly.
    template <class Kind>
    static UnitState StepPlacement(Kind& placement, int64_t deltaTimeTicks, int64_t playTimeTicks,
                                   bool zeroHitPointsOnDeath);
    // The attack of a standing placement: no turning toward the target, the
    // triggers count in plain ticks, and a lost target is not chased.
    void UpdatePlacementAttack(int64_t deltaTimeTicks, int64_t playTimeTicks, UnitState onGiveUp);
    // Counted as every object's is, inline in the attack step of every attacking step.
    int64_t UpdateAttackCoolTime(int64_t deltaTimeTicks) final {
        return _attackCoolTimeTicks -= ScaledByAttackSpeed(deltaTimeTicks);
    }

    bool _isAttackPossible = true;
    bool _isImmortalState = false;
    uint64_t _accumulateDamage = 0;
    std::map<uint64_t, uint64_t> _accumulateDamageDataByUnitNoDictionary;
};

// The castle: asleep until damage or the manager wakes it, then an awakening
// of fixed length, ready, attacking, and groggy for a while when stunned.
// Move is asleep, SpecialIdle the awakening, SpecialMove ready, SpecialAttack groggy.
class InGameCampData final : public InGamePlacementUnitData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    int UpdateHp(int64_t playTimeTicks, int64_t offsetTimeTicks, int deltaHp, uint64_t lastAttackerUserNo,
                 uint64_t lastAttackerSeq, uint64_t lastAttackerUnitNo, int64_t damageTriggerTime,
                 const std::optional<StatusEffectPackList>& statusEffectList) override;
    void SetUnitAwake(bool isAwake) override { _isAttackMode = isAwake; }
    // Adds to the groggy time (seconds) and enters the groggy state.
    void SetGroggyTime(float groggyTime);
    // The battle server reports the camp destroyed.
    void ExcuteCampDestroy() { ChangeState(UnitState::Dead); }
    void CheckAttackMode();

    int64_t groggyTimeTicks() const { return _groggyTimeTicks; }
    bool isAttackMode() const { return _isAttackMode; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    // Once a camp, with its log lines: out of line, so that the camp's step stays lean.
    [[gnu::noinline]] void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialIdle(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    // An asleep camp asks the manager whether its side is open to attack.
    void BeforeStateUpdate() override {
        if (!_isAttackMode) CheckAttackMode();
    }
    void OnPreSummoning() override;
    void OnMove() override { ResetSpeed(); }
    void OnSpecialAttack() override;
    void OnDead() override;
    // Status effects never change a camp's state.
    void SetStatusAfterUnitStateChangeAction(UnitStatusEffectType) override {}

private:
    void StartAwakening();

    int64_t _groggyTimeTicks = 0;
    bool _isAttackMode = false;
    float _awakePlayTime = 0;
    int64_t _awakePlayTimeTicks = 0;
};

// A guardian: awake from the start, attacks like a standing unit.
class InGameGuardData final : public InGamePlacementUnitData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

protected:
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override {
        UpdatePlacementAttack(deltaTimeTicks, playTimeTicks, UnitState::Move);
    }
    void OnPreSummoning() override;
    void OnMove() override;
    void OnDead() override;

private:
    // The whole step, where no shorter one stands.
    UnitState Step(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // Most steps of a guardian find it standing ready with nothing in its
    // tracking reach: the whole step would only set what it already holds.
    // True when this step is such a one, done.
    [[gnu::always_inline]] inline bool StandsReadyUntouched();
};

}  // namespace krov

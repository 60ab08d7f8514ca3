#pragma once

// Units with a charged special: off cool-down and with an enemy in its
// action range, the unit winds up, dashes at that enemy faster than it
// walks and strikes on arrival; then the special cools down.

#include "battle/units/UnitKindFrame.h"
#include "framework/enums/UnitState.h"

namespace krov {

enum class UnitStatusEffectType : int;

class ChargedDashUnit : public UnitKindFrame<InGameUnitData> {
public:
    // The special cool time runs every step, held units excepted.
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    // May the special start now; on true the special target is set.
    bool IsSpecialAttackPossible();
    int64_t specialPossibleCoolTimeTicks() const { return _specialPossibleCoolTimeTicks; }

protected:
    void UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialIdle(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) override;

    // What the kind does once its spawn time has come, before it is summoned.
    virtual void OnSpawnTime(int64_t) {}
    // The hold after a lost dash target, for kinds that have one.
    virtual bool HoldsInSpecialState() const { return false; }
    virtual bool IgnoresMindControl() const { return false; }
    // Whether `target` is near enough for the special to start.
    virtual bool IsInActionRange(const InGameObjDataBase& target) const = 0;

    void UpdateSpecialPossibleCoolTime(int64_t deltaTimeTicks) {
        _specialPossibleCoolTimeTicks -=
            static_cast<int64_t>(_speedRate * static_cast<float>(deltaTimeTicks) + _adjustingValue);
    }
    // Each kind refills its countdowns from its own form of the row's times.
    virtual void ResetSpecialPossibleCoolTime() = 0;
    virtual void ResetSpecialAttackWaitTime() = 0;
    void EnterSpecialIdle() {
        ResetSpecialAttackWaitTime();
        ChangeState(UnitState::SpecialIdle);
    }
    // A found attack target starts an attack with the special cooling down.
    bool AttackWhenFound(int64_t offsetTimeTicks);
    // One dash step towards `target`, beyond the line's ends and without a warp test.
    void DashTowards(const InGameObjDataBase& target, int64_t deltaTimeTicks);
    void EndSpecial();

    int64_t _specialAttackWaitTimeTicks = 0;
    float _specialActionIncreaseValue = 0;
    int64_t _specialPossibleCoolTimeTicks = 0;
};

// Its slam hits the enemies around itself; a lost dash target holds it a
// while; it brings its minion card's units once as it enters the field.
class InGameUnitSkorrathData : public ChargedDashUnit {
public:
    explicit InGameUnitSkorrathData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    bool isSummonAttack() const { return _isSummonAttack; }
    bool IsSpecialAttackableTargetCheck(const InGameObjDataBase& attacker, InGameObjDataBase* target,
                                        int strikeRange) const {
        return IsStrikeAroundSelfTarget(attacker, target, strikeRange);
    }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void OnSpawnTime(int64_t playTimeTicks) override;
    bool HoldsInSpecialState() const override { return true; }
    bool IsInActionRange(const InGameObjDataBase& target) const override {
        return IsTargetInside(_specialActionTriggerRange, *this, target);
    }
    void UpdateSpecialMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    // Its times stay in seconds; every reset converts one anew.
    void ResetSpecialPossibleCoolTime() override {
        _specialPossibleCoolTimeTicks = SecondsToTicks(_specialPossibleCoolTime);
    }
    void ResetSpecialAttackWaitTime() override { _specialAttackWaitTimeTicks = SecondsToTicks(_specialAttackWaitTime); }
    void ResetSpecialStateCoolTime() { _specialStateTimeTicks = SecondsToTicks(_specialStateTime); }

private:
    bool _isSummonAttack = false;
    float _specialAttackWaitTime = 0;
    int _specialActionTriggerRange = 0;
    float _specialAttackDamageRate = 0;
    int _specialAttackTriggerRange = 0;
    float _specialPossibleCoolTime = 0;
    int _specialAttackStrikeRange = 0;
    float _specialStateTime = 0;
    int64_t _specialStateTimeTicks = 0;
    int64_t _cloneSummonTimeTicks = 0;
};

// Ends its dash within its normal reach and strikes that one enemy; it has
// no hold and ignores MindControl.
class InGameUnitQuorvelData : public ChargedDashUnit {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    bool IgnoresMindControl() const override { return true; }
    bool IsInActionRange(const InGameObjDataBase& target) const override {
        return IsTargetInside(_specialActionMinTriggerRange, *this, target) ||
               IsTargetInside(_specialActionMaxTriggerRange, *this, target);
    }
    void UpdateSpecialMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    // Its times are converted once, as it is built.
    void ResetSpecialPossibleCoolTime() override {
        _specialPossibleCoolTimeTicks = _specialPossibleCoolTimeTicksTableValue;
    }
    void ResetSpecialAttackWaitTime() override { _specialAttackWaitTimeTicks = _specialAttackWaitTimeTicksTableValue; }

private:
    int _specialActionMaxTriggerRange = 0;
    float _specialAttackDamage = 0;
    int64_t _specialAttackWaitTimeTicksTableValue = 0;
    int _specialActionMinTriggerRange = 0;
    int64_t _specialPossibleCoolTimeTicksTableValue = 0;
};

}  // namespace krov

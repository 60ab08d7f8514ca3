#pragma once

// Objects that replace the normal attack: a wind-up, then hits on one
// target for as long as it stays in reach, then a rest before the next
// target; and a unit whose splash is centred on itself.

#include "battle/units/UnitKindFrame.h"
#include "framework/enums/UnitState.h"

namespace krov {

enum class UnitStatusEffectType : int;

// The wind-up (SpecialIdle), the channel of hits (SpecialAttack) and the
// rest (SpecialMove); the Attack state runs nothing.
template <class Base>
class ChannelledAttack : public UnitKindFrame<Base> {
public:
    int64_t specialIdleActionTimeTicks() const { return _specialIdleActionTimeTicks; }
    int64_t afterAttackCoolTimeTicks() const { return _afterAttackCoolTimeTicks; }
    int curTargetAttackCount() const { return this->_curTargetAttackCount; }
    // The wind-up starts; the attack cool time is left alone.
    void ResetAttackData(int64_t offsetTimeTicks) override;

protected:
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t, int64_t) override {}
    void UpdateSpecialIdle(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    void SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) override;

    // The damage rate of the next hit on the channel's target.
    virtual float ChannelDamageRate() const = 0;
    // Whether a hit that breaks the target's shield starts the hit count again.
    virtual bool ShieldBreakRestartsCount() const { return true; }
    void ResetAfterAttackCoolTime() { _afterAttackCoolTimeTicks = this->SecondsToTicks(_afterAttackCoolTime); }
    // The wind-up timer, `offsetTimeTicks` plus the wind-up.
    void ResetSpecialIdleTime(int64_t offsetTimeTicks) {
        _specialIdleActionTimeTicks = offsetTimeTicks + this->SecondsToTicks(_specialIdleActionTime);
    }
    void StartWindUp(int64_t offsetTimeTicks) {
        ResetAttackData(offsetTimeTicks);
        this->ChangeState(UnitState::SpecialIdle);
    }
    void StartRest() {
        ResetAfterAttackCoolTime();
        this->ChangeState(UnitState::SpecialMove);
    }

    float _afterAttackCoolTime = 0;
    int64_t _afterAttackCoolTimeTicks = 0;
    float _specialIdleActionTime = 0;
    int64_t _specialIdleActionTimeTicks = 0;
    // The reach that keeps a channel going.
    int _inAttackMaxReach = 0;
};

// Channels hits whose damage grows in levels the longer it keeps hitting one target.
class InGameUnitGastrelleData : public ChannelledAttack<InGameUnitData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    // The damage level of a hit after `hits` hits on the same target.
    int DamageLevelAfter(int hits) const;

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    float ChannelDamageRate() const override;

private:
    int _damageIncreaseMaxLevel = 0;
    int _damageIncreaseLevelUpCount = 0;
    float _level1IncreaseRate = 1;
    float _level2IncreaseRate = 1;
    float _level3IncreaseRate = 1;
};

// A single-target tower: winds up, fires shot after shot while its target
// stays in reach, then pauses.
class InGameBuildingKelvaretData : public ChannelledAttack<InGameBuildingData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    float ChannelDamageRate() const override { return 1.0f; }
    // Its shots all deal the same: the count only grows while it keeps its target.
    bool ShieldBreakRestartsCount() const override { return false; }
};

// A plain attacker whose extra targets are the enemies around itself, whoever owns them.
class InGameUnitMulvarroData : public UnitKindFrame<InGameUnitData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    // Measured from the attacker itself, whoever owns the target.
    bool IsAttackableTargetCheck(const InGameObjDataBase& attacker, InGameObjDataBase* target,
                                 int strikeRange) const {
        return IsStrikeAroundSelfTarget(attacker, target, strikeRange);
    }

protected:
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
};

extern template class ChannelledAttack<InGameUnitData>;
extern template class ChannelledAttack<InGameBuildingData>;

}  // namespace krov

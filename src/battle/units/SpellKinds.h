#pragma once

// Spells with rules of their own.

#include <map>

#include "battle/objects/InGameRangeSpellData.h"

namespace krov {

enum class UnitState : int;
enum class UnitStatusEffectType : int;

// A blast that hits both sides, empties shields before its damage lands, and
// hands out some status effects only within a half-width of their own.
class InGameSpellDregmothData : public InGameRangeSpellData {
public:
    // The spell model's test without the side: objects of both sides.
    static bool IsInBlast(const InGameRangeSpellData& spell, const InGameSummonDataBase& attacker,
                          InGameObjDataBase& target);
    // Either edge of the target's body lies within `halfWidth` of the spell.
    static bool Covers(const InGameSummonDataBase& spell, const InGameObjDataBase& target, int halfWidth);
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    bool IsAttackableTargetCheck(const InGameSummonDataBase& attacker, InGameObjDataBase& target) const override;
    const std::map<UnitStatusEffectType, int>& otherRangeCheckList() const { return _otherRangeCheckList; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;

private:

    // Effect type to the half-width, in positions, within which it is handed out.
    std::map<UnitStatusEffectType, int> _otherRangeCheckList;
};

// A lingering area that, after a delay, pulses its status effects onto the
// caster's own objects in it for the duration of its level; it deals no damage.
class InGameSpellBrunmantleData : public InGameRangeSpellData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    int64_t UpdateAttackCoolTime(int64_t deltaTimeTicks) override { return _attackCoolTimeTicks -= deltaTimeTicks; }
    // The blast's test, for the caster's own side.
    bool IsAlliesAttackableTargetCheck(const InGameSummonDataBase& attacker, InGameObjDataBase& target) const;

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void SetStateFunctionList() override;
    // Entering the delay tells the view; entering Dead tells it and moves on to Remove at once.
    void OnMove() { Fire(_moveDelegate); }
    void OnDead() { FireDeadThenRemove(); }
    // A copy is made without the kind's own entry actions: it keeps only the
    // spell model's, so its Move tells nothing and it stays in Dead at the end.
    void RebindAfterCopy() override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks);
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

private:
    float _attackDurationTime = 0;
    int64_t _attackDurationTimeTicks = 0;
    float _moveActionTime = 0;
    int64_t _moveActionTimeTicks = 0;
    int64_t _attackCoolTimeTicks = 0;
};

}  // namespace krov

#pragma once

#include <vector>

#include "battle/objects/InGameSummonDataBase.h"
#include "framework/enums/UnitState.h"

namespace krov {

class InGameObjDataBase;
enum class UnitSpawnType : int;

#define KROV_ENUM_MovingValueType(X) X(None, 0) X(Decrease, 1) X(Increase, 2)
KROV_DECLARE_ENUM(MovingValueType)

// An area spell: no hit points of its own; it appears at a point of its
// line, waits for its trigger times and hits everything that qualifies
// around it, then leaves.
class InGameRangeSpellData : public InGameSummonDataBase {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    // Only the spawn wait, the summoning and the attack do anything.
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    virtual bool IsAttackableTargetCheck(const InGameSummonDataBase& attacker, InGameObjDataBase& target) const;
    virtual void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger);
    virtual int64_t UpdateAttackCoolTime(int64_t deltaTimeTicks) { return _attackTriggerTimeTicks -= deltaTimeTicks; }

    int64_t attackTriggerTimeTicks() const { return _attackTriggerTimeTicks; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void SetStateFunctionList() override;
    // The entry functions: the view hears of the state; a spell that ends
    // is removed at once.
    void FirePreSummoning() { Fire(_preSummoningDelegate); }
    void FireSummoning() { Fire(_summoningDelegate); }
    void FireAttack() { Fire(_attackDelegate); }
    void FireRemove() { Fire(_removeDelegate); }
    void FireDeadThenRemove() {
        Fire(_dieDelegate);
        ChangeState(UnitState::Remove);
    }
    virtual void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // The end of the summoning wait, `offset` (0 or less) past the creation
    // time: the play-log line, the spell not yet invoked; true once it is over.
    bool SummoningWaitOver(int64_t playTimeTicks, int64_t& offset);
    virtual void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // The field's qualifying objects in ascending sequence order; `skip` leaves some out.
    std::vector<InGameObjDataBase*> CollectTargets(const std::vector<uint64_t>* skip = nullptr);
    // Objects a sweep has hit already (none for a spell that hits all again).
    virtual const std::vector<uint64_t>* AlreadyHitTargets() const { return nullptr; }
    virtual void MarkHit(const InGameObjDataBase&) {}
    // The status effects the spell may put on the target.
    std::vector<StatusEffectPack> MakeStatusPacks(const InGameSummonDataBase& target) const;
    // The i-th of the unit row's property values read as a number; 0 when absent.
    float PropertyValue(size_t i) const;

    int64_t _attackTriggerTimeTicks = 0;
    bool _isInvoking = false;
};

// A spell that sweeps along its line on an easing curve, hitting each object once.
class InGameMovingSpellData : public InGameRangeSpellData {
public:
    explicit InGameMovingSpellData(MovingValueType movingType = MovingValueType::None) : _movingType(movingType) {}
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int64_t UpdateAttackCoolTime(int64_t deltaTimeTicks) override { return _attackCoolTimeTicks -= deltaTimeTicks; }
    const std::vector<uint64_t>& attackedTargetList() const { return _attackedTargetList; }
    MovingValueType movingType() const { return _movingType; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void SetStateFunctionList() override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    // Each object is hit at most once a sweep.
    const std::vector<uint64_t>* AlreadyHitTargets() const override { return &_attackedTargetList; }
    void MarkHit(const InGameObjDataBase& target) override;
    UnitDirection SweepFacing(UnitSpawnType spawnType) const;

    MovingValueType _movingType;
    std::vector<uint64_t> _attackedTargetList;
    int _movingStartPosX = 0;
    int _movingEndPosX = 0;
    int64_t _movingStartTimeTicks = 0;
    int64_t _movingEndTimeTicks = 0;
    int64_t _durationTimeTicks = 0;
    int _movingRange = 0;
    int64_t _attackCoolTimeTicks = 0;
};

// The battle map's effect a user brings: at a row of times it hits every
// enemy object on the field, wherever it stands.
class InGameBattleMapEffectSpellData : public InGameRangeSpellData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    bool IsAttackableTargetCheck(const InGameSummonDataBase& attacker, InGameObjDataBase& target) const override;

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    // The common test without range or line; `ownTeam` picks whose objects it touches.
    bool IsOnFieldTarget(const InGameSummonDataBase& attacker, InGameObjDataBase& target, bool ownTeam) const;
};

// The same for the user's own objects: status effects without damage.
class InGameBattleMapEffectSpellBuffData : public InGameBattleMapEffectSpellData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    bool IsAttackableTargetCheck(const InGameSummonDataBase& attacker, InGameObjDataBase& target) const override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
};

}  // namespace krov

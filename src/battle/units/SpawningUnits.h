#pragma once

// Units that put their minion card's units on the field: at their death, once
// as they enter, or as they enter and then on a timer.

#include "battle/units/UnitFirstTargeting.h"
#include "battle/units/UnitKindFrame.h"

namespace krov {

enum class UnitState : int;

// Leaves its minions where it fell, a delay after the killing hit.
class InGameUnitPlimsyData : public UnitKindFrame<InGameUnitData> {
public:
    explicit InGameUnitPlimsyData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int UpdateHp(int64_t playTimeTicks, int64_t offsetTimeTicks, int deltaHp, uint64_t lastAttackerUserNo,
                 uint64_t lastAttackerSeq, uint64_t lastAttackerUnitNo, int64_t damageTriggerTime,
                 const std::optional<StatusEffectPackList>& statusEffectList) override;
    // Cleared from the field: gone at once, leaving nothing behind.
    void ForceDead() override { InGameUnitData::OnDead(); }
    int64_t deadTime() const { return _deadTime; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void OnDead() override;

private:
    // When the minions enter: the killing hit's moment plus the delay.
    int64_t _deadTime = 0;
    int64_t _cloneSummonTimeTicks = 0;
};

// Brings its minions once, as its own spawn time comes; prefers units as targets.
class InGameUnitThrenholtData : public InGameUnitFirstTargetingData {
public:
    explicit InGameUnitThrenholtData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    bool isSummonAttack() const { return _isSummonAttack; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

private:
    bool _isSummonAttack = false;
    int64_t _cloneSummonTimeTicks = 0;
};

// Summons as it arrives, then every period while it walks or fights.
class InGameUnitIsovethData : public UnitKindFrame<InGameUnitData> {
public:
    explicit InGameUnitIsovethData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    int64_t specialSummonCoolTimeTicks() const { return _specialSummonCoolTimeTicks; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    int64_t UpdateSpecialSummonCoolTime(int64_t deltaTimeTicks);
    void ResetSpecialSummonCoolTime(int64_t offsetTimeTicks);
    void OnSpecitalState(int64_t playTimeTicks, int64_t offsetTimeTicks);

private:
    int64_t _specialSummonCoolTimeTicksTableValue = 0;
    int64_t _specialSummonCoolTimeTicks = 0;
    int _summonPosAddValue = 0;
    int64_t _cloneSummonTimeTicks = 0;
    bool _isFirstSummon = true;
};

// Throws a returning weapon: every attack cycle, instead of striking, it
// sends one object of its minion card flying out from it and, a delay later,
// one flying back from the far end of its reach.
class InGameUnitObrentaWarriorBMData : public UnitKindFrame<InGameUnitData> {
public:
    explicit InGameUnitObrentaWarriorBMData(UnitSpawnDelegate spawnDelegate = nullptr) {
        _unitSpawnDelegate = std::move(spawnDelegate);
    }
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

private:
    void ThrowWeapon(int64_t deltaTimeTicks, int64_t playTimeTicks);

    int64_t _secondAttackSummonDelayTimeTicks = 0;
    int _summonPosAddValue = 0;
};

// The same kind under the name of another card.
class InGameUnitHestmireData : public InGameUnitIsovethData {
public:
    using InGameUnitIsovethData::InGameUnitIsovethData;
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
};

}  // namespace krov

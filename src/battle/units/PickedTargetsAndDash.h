#pragma once

// Units that start their special on a search of their own rather than by
// counting attacks: a limited number of charms on a picked enemy, a dash
// after walking a while, and a swap of places with the nearest enemy.

#include "battle/units/CountedSpecialAttacks.h"

namespace krov {

enum class UnitStatusEffectType : int;

// A special started by a search of its own: the normal attack is the plain
// unit's and never hands over to the special.
class SearchedSpecialUnit : public SpecialCycleUnit {
protected:
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override {
        InGameObjDataBase::UpdateAttack(deltaTimeTicks, playTimeTicks);
    }
    bool TakeSpecialTurn(bool) override { return false; }
};

// Spends its special attacks one by one, each on an enemy unit it picks
// within its targeting range in its line; then it fights as a plain unit.
class PickedSpecialTargetUnit : public SearchedSpecialUnit {
public:
    int specialAttackCount() const { return _specialAttackCount; }
    int curTargetAttackCount() const { return _curTargetAttackCount; }
    // The enemy the next special attack goes to, 0 for none.
    uint64_t GetSpecialAttackPossibleTarget() const;

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    // Its reaction to effects is the plain unit's.
    void SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) override {
        InGameObjDataBase::SetStatusAfterUnitStateChangeAction(statusEffectType);
    }
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    void ResetSpecialCounter() override {}

    // Which of the candidates, scanned in ascending sequence number, the kind picks.
    virtual uint64_t PickSpecialTarget(const std::vector<InGameObjDataBase*>& candidates) const = 0;
    int _specialAttackTargetingRange = 0;

private:
    void StartSpecialAttack(uint64_t targetSeq, int64_t offsetTimeTicks);

    int _specialAttackCount = 0;
    std::shared_ptr<const TableUnitStatusEffectAddData> _specialAttackStatusEffectDataList;
    float _specialAttackDamage = 0;
};

// Picks the nearest candidate in range, the later one on equal distance.
class InGameUnitGorvaneData : public PickedSpecialTargetUnit {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    uint64_t PickSpecialTarget(const std::vector<InGameObjDataBase*>& candidates) const override;
};

// Picks, among the candidates in range with the longest attack reach, the
// farthest, the later one on equal distance.
class InGameUnitQuimblyData : public PickedSpecialTargetUnit {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }

protected:
    uint64_t PickSpecialTarget(const std::vector<InGameObjDataBase*>& candidates) const override;
};

// After walking a while without meeting a target it dashes; the first
// target it reaches takes a blow that also hits the enemies around it.
class InGameUnitUlvendryData : public SearchedSpecialUnit {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int64_t specialActionTriggerTimeTicks() const { return _specialActionTriggerTimeTicks; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override {
        UpdateTargetedSpecialAttack(deltaTimeTicks, playTimeTicks);
    }
    void PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    void ResetSpecialCounter() override { ResetSpecialActionTriggerTime(); }
    void EndTargetedSpecialAttack(int64_t deltaTimeTicks) override;

    void ResetSpecialActionTriggerTime() { _specialActionTriggerTimeTicks = _specialActionTriggerTimeTicksTableValue; }

private:
    // The target reached becomes the attack target and, during a dash, the special target too.
    void Engage(uint64_t targetSeq, int64_t deltaTimeTicks);

    int64_t _specialActionTriggerTimeTicksTableValue = 0;
    int64_t _specialActionTriggerTimeTicks = 0;
    float _specialActionIncreaseValue = 0;
    float _specialAttackDamage = 0;
    int _specialAttackTargetCount = 0;
    int _specialAttackStrikeRange = 0;
};

// The same kind under the name of another card.
class InGameUnitVispera : public InGameUnitUlvendryData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
};

// Swaps places with the nearest enemy unit in its line, a limited number of
// times, as it enters the field and while it walks; each swap narrows the
// range to the partner's distance.
class InGameUnitTobbrelData : public UnitKindFrame<InGameUnitData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int exchangePositionCount() const { return _exchangePositionCount; }
    int exchangeRange() const { return _exchangeRange; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

    void ExchangePosition();
    using InGameObjDataBase::OnSpecialState;
    void OnSpecialState(InGameObjDataBase& target);

private:
    void ExchangeWhenAble() {
        if (_speedRate > 0 && _exchangePositionCount > 0) ExchangePosition();
    }

    int _exchangePositionCount = 0;
    int _exchangeRange = 0;
};

}  // namespace krov

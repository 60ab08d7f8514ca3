#pragma once

// Spells with rules of their own.

#include <map>

#include "battle/objects/InGameRangeSpellData.h"

namespace krov {

// A blast that hits both sides, empties shields before its damage lands, and
// hands out some status effects only within a half-width of their own.
class InGameSpellDregmothData : public InGameRangeSpellData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;
    bool IsAttackableTargetCheck(const InGameSummonDataBase& attacker, InGameObjDataBase& target) const override;
    const std::map<UnitStatusEffectType, int>& otherRangeCheckList() const { return _otherRangeCheckList; }

protected:
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;

private:
    // Either edge of the target's body lies within `halfWidth` of the spell.
    bool Covers(const InGameObjDataBase& target, int halfWidth) const;

    // Effect type to the half-width, in positions, within which it is handed out.
    std::map<UnitStatusEffectType, int> _otherRangeCheckList;
};

}  // namespace krov

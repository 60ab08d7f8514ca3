#pragma once

// Units that prefer enemy units to every other target: once a unit is the
// best candidate, buildings, camps and guardians are passed over however near,
// and the attack keeps looking for a nearer unit until its first trigger.

#include "battle/units/UnitKindFrame.h"

namespace krov {

class InGameUnitFirstTargetingData : public UnitKindFrame<InGameUnitData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }
    uint64_t SearchingAttackPossibleTargetSeq() override;

protected:
    void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;

private:
    void EnterAttack(uint64_t targetSeq, int64_t deltaTimeTicks);
};

class InGameUnitSaffronelData : public InGameUnitFirstTargetingData {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }
};

}  // namespace krov

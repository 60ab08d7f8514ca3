#pragma once

// A unit whose first hit is its last: it dies a moment after the hit lands.

#include "battle/units/UnitKindFrame.h"

namespace krov {

class InGameUnitTavrishPupData : public UnitKindFrame<InGameUnitData> {
public:
    std::shared_ptr<InGameSummonDataBase> CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int64_t deadTimeTicks() const { return _deadTimeTicks; }

protected:
    void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) override;

private:
    // When it dies: 0 until its hit.
    int64_t _deadTimeTicks = 0;
};

}  // namespace krov

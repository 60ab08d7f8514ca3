/*
 * Drives a unit that attacks until its first trigger fires and then waits in SpecialAttack for a
 * set time of death. UpdateAttack runs the trigger through PullDueAttackTrigger, which calls back
 * into PullTheAttackTrigger; that sets the time and switches the state, and UpdateSpecialAttack
 * then watches the clock.
 */
#include "battle/units/TavrishPup.h"
#include "framework/enums/UnitState.h"

namespace krov {

void InGameUnitTavrishPupData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    const int64_t remaining = PullDueAttackTrigger(deltaTimeTicks, playTimeTicks, nullptr, true);
    // After its hit it only waits to die; the cool time is never restarted here.
    if (_isAttackTriggerInvoking) return;
    bool lost = false;
    if (ChangeAttackTarget(attackFirstTargetUnit())) {
        SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
        lost = attackFirstTargetUnit() == nullptr;
    }
    InGameObjDataBase* target = attackFirstTargetUnit();
    const bool animationOver = remaining <= _attackAnimationFinishTimeTicks;
    // A ranged unit is held to its reach only once its animation is over. The target that got away
    // is kept as the one to track.
    if (target && !(_attackRangeType == AttackRangeType::Far && !animationOver) &&
        !IsTargetInside(_attackMinReach, *this, *target) && !IsTargetInside(_attackMaxReach, *this, *target)) {
        _attackTrackingTargetUnitSeq = _attackFirstTargetUnitSeq;
        lost = true;
    }
    if (!lost) return;
    _attackFirstTargetUnitSeq = 0;
    ChangeState(UnitState::Move);
}

void InGameUnitTavrishPupData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                    bool isLastTrigger) {
    UnitKindFrame::PullTheAttackTrigger(playTimeTicks, offsetTimeTicks, isLastTrigger);
    // The cast comes before the multiplication, so an adjusting value of 0.5 still gives 1,000
    // times 1,000 ticks, a tenth of a second at 10,000,000 ticks a second.
    _deadTimeTicks = playTimeTicks + _attackDamageTriggerTimeTicks +
                     static_cast<int64_t>(_adjustingValue + 1000.0f) * 1000;
    ChangeState(UnitState::SpecialAttack);
}

void InGameUnitTavrishPupData::UpdateSpecialAttack(int64_t, int64_t playTimeTicks) {
    if (playTimeTicks >= _deadTimeTicks) ChangeState(UnitState::Dead);
}

}  // namespace krov

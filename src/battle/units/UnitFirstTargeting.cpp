/*
 * Runs units that favour other units as targets, and one kind among them that regains hit points
 * from its blows. UpdateMove searches for a target, enters the attack when it finds one and walks
 * otherwise; UpdateAttack runs the triggers, swaps or drops the target and falls back to Move.
 * Both rely on the same search, which also reports its result through a delegate. The absorbing
 * kind hooks into the triggers, arming itself after one hit and spending the charge on a later
 * one.
 */
#include "battle/units/UnitFirstTargeting.h"

#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/UnitTables.h"

namespace krov {

uint64_t InGameUnitFirstTargetingData::SearchingAttackPossibleTargetSeq() {
    // A scared unit leaves before the list is cleared and before the delegate is called, so
    // whatever was reported last stands.
    if (IsScared()) return 0;
    _targetList.clear();
    if (_attackMaxReach <= 0) return 0;
    InGameObjDataBase* best = nullptr;
    uint64_t bestSeq = 0;
    int bestDistance = 0;
    for (const auto& [seq, unit] : *_fieldUnitList) {
        InGameObjDataBase* candidate = ObjDataOf(unit.get());
        if (!candidate || candidate->summonType() == UnitSummonType::Spell ||
            !IsAttackableMainTargetCheck(*this, candidate))
            continue;
        // Lying inside either of the two reaches is enough; a candidate is dropped when both tests
        // fail.
        if (!IsExpectedTargetInside(_attackMinReach, *this, *candidate) &&
            !IsExpectedTargetInside(_attackMaxReach, *this, *candidate))
            continue;
        // The rule applies while a unit is the best so far. Another kind of target that already
        // leads is replaced only by something nearer.
        if (best && best->summonType() == UnitSummonType::Unit && candidate->summonType() != UnitSummonType::Unit)
            continue;
        const int distance = GetTargetNearPos(*this, *candidate);
        // The comparison is strict, so of two candidates at the same distance the one met first in
        // the field list stays.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestSeq = seq;
            bestDistance = distance;
        }
    }
    if (_setAttackTargetDelegate) _setAttackTargetDelegate(bestSeq);
    return bestSeq;
}

void InGameUnitFirstTargetingData::EnterAttack(int64_t deltaTimeTicks) {
    // The time of this step goes in as a negative offset, the same sign an overshoot has in the
    // other calls.
    ResetAttackData(-deltaTimeTicks);
    ChangeState(UnitState::Attack);
}

void InGameUnitFirstTargetingData::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    const TableUnitData& table = *_tableUnitData;
    // A kind without attack speed skips both searches and just walks. Either way into the attack
    // returns early, so the unit does not also move in that step.
    if (table.attackSpeed() > 0) {
        SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
        if (attackFirstTargetUnit()) {
            _trackingTargetUnitSeq = 0;
            return EnterAttack(deltaTimeTicks);
        }
        _trackingTargetUnitSeq = SearchingTrackingPossibleTargetSeq();
        if (IsTrackingTargetAttackPossible(trackingTargetUnit())) {
            SetAttackTargetUnitSeq(_trackingTargetUnitSeq);
            return EnterAttack(deltaTimeTicks);
        }
    }
    if (table.moveSpeed() > 0) WalkAlongLine(deltaTimeTicks);
}

void InGameUnitFirstTargetingData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // Aiming is limited to the time before the animation starts, and comes before
    // PullDueAttackTrigger, which starts it and refills the trigger countdowns.
    if (!_isAttackAnimationInvoking) AimAt(attackFirstTargetUnit(), false);
    const int64_t remaining = PullDueAttackTrigger(deltaTimeTicks, playTimeTicks);
    // Between its first trigger and the end of its animation the unit is committed. With a finish
    // mark of 4,000,000 ticks, 6,000,000 remaining after a trigger forbids a turn and 4,000,000
    // allows it.
    const bool mayTurn = !_isAttackTriggerInvoking || _attackAnimationFinishTimeTicks >= remaining;
    bool lost = false;
    if (ChangeAttackTarget(attackFirstTargetUnit())) {
        _curTargetAttackCount = 0;
        lost = true;
        if (mayTurn) {
            SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
            lost = attackFirstTargetUnit() == nullptr;
        }
    } else if (const uint64_t found = SearchingAttackPossibleTargetSeq(); found != 0 && !_isAttackTriggerInvoking) {
        // A nearer unit takes over until the first trigger of the cycle.
        SetAttackTargetUnitSeq(found);
    }
    bool outOfReach = false;
    if (InGameObjDataBase* target = attackFirstTargetUnit();
        target && !(_attackRangeType == AttackRangeType::Far && _attackAnimationFinishTimeTicks < remaining))
        outOfReach = !IsTargetInside(_attackMinReach, *this, *target) && !IsTargetInside(_attackMaxReach, *this, *target);
    // Only kinds that count their hits remember a target they hit as the one to chase.
    if (outOfReach && _curTargetAttackCount > 0) _attackTrackingTargetUnitSeq = _attackFirstTargetUnitSeq;
    // A loss noticed while the unit is committed changes no state yet; the tests run again in the
    // next step.
    if ((lost || outOfReach) && mayTurn) {
        _curTargetAttackCount = 0;
        _attackFirstTargetUnitSeq = 0;
        ChangeState(UnitState::Move);
    }
    // The restart comes last, so the tests above still see the flags of the cycle that is ending.
    if (remaining <= 0) ResetAttackData(remaining);
}

void InGameUnitGrisvaltKestrandData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                           const UnitSpawnData& data, int summonUnitIdx, int tileSize,
                                           int offsetPosX) {
    InGameUnitKestrandData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackPossibleCountTableValue = PropertyInt(0, kNeverCount);
    ResetSpecialAttackPossibleCount();
    _specialHpAbsorptionRate = PropertyFloat(1);
}

void InGameUnitGrisvaltKestrandData::CheckSpecialMotion() {
    // With a table value of 3 the counter goes 2, 1, 0, and the third call arms the blow and
    // refills the counter.
    if (--_specialAttackPossibleCount >= 1) return;
    _isSpecialState = true;
    ResetSpecialAttackPossibleCount();
}

// Counted after the hit: the blow that arms the absorption is not itself absorbing.
void InGameUnitGrisvaltKestrandData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                          bool isLastTrigger) {
    InGameUnitKestrandData::PullTheAttackTrigger(playTimeTicks, offsetTimeTicks, isLastTrigger);
    // PullDueAttackTrigger raises this flag after the call returns, so it is still down during the
    // first trigger and later triggers of the cycle are not counted.
    if (!_isAttackTriggerInvoking) CheckSpecialMotion();
    ++_curTargetAttackCount;
}

void InGameUnitGrisvaltKestrandData::OnAttackTriggerHit(uint64_t targetSeq, int damage) {
    // A hit on anyone but the main target leaves the charge in place for the main target's own
    // hit.
    if (!_isSpecialState || targetSeq != _attackFirstTargetUnitSeq) return;
    _adjustCHPDelegate(static_cast<int>(_specialHpAbsorptionRate * static_cast<float>(damage) + _adjustingValue));
    _isSpecialState = false;
}

}  // namespace krov

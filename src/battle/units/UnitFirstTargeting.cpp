#include "battle/units/UnitFirstTargeting.h"

#include "tables/battle/UnitTables.h"

namespace krov {

uint64_t InGameUnitFirstTargetingData::SearchingAttackPossibleTargetSeq() {
    if (IsScared()) return 0;
    _targetList.clear();
    if (_attackMaxReach <= 0) return 0;
    InGameObjDataBase* best = nullptr;
    uint64_t bestSeq = 0;
    int bestDistance = 0;
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* candidate = dynamic_cast<InGameObjDataBase*>(unit.get());
        if (!candidate || candidate->summonType() == UnitSummonType::Spell) continue;
        if (!IsAttackableMainTargetCheck(*this, candidate)) continue;
        if (!IsExpectedTargetInside(_attackMinReach, *this, *candidate) &&
            !IsExpectedTargetInside(_attackMaxReach, *this, *candidate))
            continue;
        if (best && best->summonType() == UnitSummonType::Unit && candidate->summonType() != UnitSummonType::Unit)
            continue;
        const int distance = GetTargetNearPos(*this, *candidate);
        if (!best || distance < bestDistance) {
            best = candidate;
            bestSeq = seq;
            bestDistance = distance;
        }
    }
    if (_setAttackTargetDelegate) _setAttackTargetDelegate(bestSeq);
    return bestSeq;
}

void InGameUnitFirstTargetingData::EnterAttack(uint64_t targetSeq, int64_t deltaTimeTicks) {
    SetAttackTargetUnitSeq(targetSeq);
    ResetAttackData(-deltaTimeTicks);
    ChangeState(UnitState::Attack);
}

void InGameUnitFirstTargetingData::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    const TableUnitData* table = _tableUnitData.get();
    if (!table) return;
    if (table->attackSpeed() > 0) {
        SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
        if (attackFirstTargetUnit()) {
            _trackingTargetUnitSeq = 0;
            return EnterAttack(_attackFirstTargetUnitSeq, deltaTimeTicks);
        }
        _trackingTargetUnitSeq = SearchingTrackingPossibleTargetSeq();
        if (IsTrackingTargetAttackPossible(trackingTargetUnit()))
            return EnterAttack(_trackingTargetUnitSeq, deltaTimeTicks);
    }
    if (table->moveSpeed() > 0) WalkAlongLine(deltaTimeTicks);
}

void InGameUnitFirstTargetingData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (!_isAttackAnimationInvoking) AimAt(attackFirstTargetUnit(), false);
    const int64_t remaining = PullDueAttackTrigger(deltaTimeTicks, playTimeTicks);
    const bool mayTurn = !_isAttackTriggerInvoking || _attackAnimationFinishTimeTicks >= remaining;
    bool lost = false;
    if (ChangeAttackTarget(attackFirstTargetUnit())) {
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
    if ((lost || outOfReach) && mayTurn) {
        _attackFirstTargetUnitSeq = 0;
        ChangeState(UnitState::Move);
    }
    if (remaining <= 0) ResetAttackData(remaining);
}

}  // namespace krov

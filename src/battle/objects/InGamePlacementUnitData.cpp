#include "battle/objects/InGamePlacementUnitData.h"

#include <string>

#include "battle/objects/BattleFieldQueries.h"
#include "framework/Debug.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageUnit.h"
#include "tables/battle/UnitTables.h"

namespace krov {

int InGamePlacementUnitData::UpdateHp(int64_t playTimeTicks, int64_t offsetTimeTicks, int deltaHp,
                                      uint64_t lastAttackerUserNo, uint64_t lastAttackerSeq,
                                      uint64_t lastAttackerUnitNo, int64_t damageTriggerTime,
                                      const std::optional<StatusEffectPackList>& statusEffectList) {
    const int hp = InGameObjDataBase::UpdateHp(playTimeTicks, offsetTimeTicks, deltaHp, lastAttackerUserNo,
                                               lastAttackerSeq, lastAttackerUnitNo, damageTriggerTime,
                                               statusEffectList);
    if (damageTriggerTime <= 0) {
        // Sign-extended, as the score accounts have always been kept.
        const auto landed = static_cast<uint64_t>(static_cast<int64_t>(deltaHp));
        _accumulateDamage += landed;
        _accumulateDamageDataByUnitNoDictionary[lastAttackerUnitNo] += landed;
    }
    return hp;
}

void InGamePlacementUnitData::AdjustCurrentHP(int deltaValue) {
    if (!_isImmortalState) InGameObjDataBase::AdjustCurrentHP(deltaValue);
}

template <class Kind>
UnitState InGamePlacementUnitData::StepPlacement(Kind& placement, int64_t deltaTimeTicks, int64_t playTimeTicks,
                                                 bool zeroHitPointsOnDeath) {
    InGamePlacementUnitData& self = placement;
    if (self.EnterDeadWhenSpent(zeroHitPointsOnDeath)) return self._curState;
    self.UpdateStatusAndHits(deltaTimeTicks, playTimeTicks);
    self.BeforeStateUpdate();
    if (self._curState != UnitState::Warf) self.UpdateCurrentState(deltaTimeTicks, playTimeTicks);
    return self._curState;
}

// Every step of an attacking placement: flattened, its target checks inline.
[[gnu::flatten]] void InGamePlacementUnitData::UpdatePlacementAttack(int64_t deltaTimeTicks, int64_t playTimeTicks,
                                                    UnitState onGiveUp) {
    if (!_isAttackPossible) return;
    const int64_t offset = UpdateAttackCoolTime(deltaTimeTicks);
    if (!_isAttackAnimationInvoking) {
        SetAttackBulletTriggerTime(attackFirstTargetUnit());
        Fire(_attackDelegate);
        _isAttackAnimationInvoking = true;
        RefillAttackTriggers();
    }
    for (int64_t& countdown : _multiTriggerTickList) countdown -= deltaTimeTicks;
    if (!_multiTriggerTickList.empty() && _multiTriggerTickList.front() <= 0) {
        const int64_t due = _multiTriggerTickList.front();
        _multiTriggerTickList.erase(_multiTriggerTickList.begin());
        PullTheAttackTrigger(playTimeTicks, due, _multiTriggerTickList.empty());
        _isAttackTriggerInvoking = true;
    }
    const bool mayTurn = !_isAttackTriggerInvoking || offset <= _attackAnimationFinishTimeTicks;
    bool giveUp = false;
    // Looked up again only where the number changes.
    InGameObjDataBase* target = attackFirstTargetUnit();
    if (ChangeAttackTarget(target)) {
        giveUp = true;
        if (mayTurn) {
            SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
            target = attackFirstTargetUnit();
            giveUp = target == nullptr;
        }
    }
    if (target && (_attackRangeType == AttackRangeType::Near || offset <= _attackAnimationFinishTimeTicks) &&
        !IsTargetInside(_attackMinReach, *this, *target) && !IsTargetInside(_attackMaxReach, *this, *target))
        giveUp = true;
    if (giveUp && mayTurn) {
        if (_summonType == UnitSummonType::Camp)
            SetAttackTargetUnitSeq(0);
        else
            _attackFirstTargetUnitSeq = 0;
        ChangeState(onGiveUp);
    }
    if (offset <= 0) ResetAttackData(offset);
}

void InGameCampData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                           int summonUnitIdx, int tileSize, int offsetPosX) {
    InGamePlacementUnitData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _isAttackMode = false;
    const auto timing = _tableUnitData ? StorageUnit::instance().GetUnitControllerData(_tableUnitData->no()) : nullptr;
    if (!timing) {
        Debug::LogError("[InGameCampData] InGameCampData() controllerData is null...");
    } else if (!timing->addCampData()) {
        Debug::LogError("[InGameCampData] InGameCampData() addCampData is null...");
    } else {
        _awakePlayTime = timing->addCampData()->awakePlayTime();
    }
}

// Every camp of every step: flattened as an object's step is.
[[gnu::flatten]] UnitState InGameCampData::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    return StepPlacement(*this, deltaTimeTicks, playTimeTicks, false);
}

int InGameCampData::UpdateHp(int64_t playTimeTicks, int64_t offsetTimeTicks, int deltaHp,
                             uint64_t lastAttackerUserNo, uint64_t lastAttackerSeq, uint64_t lastAttackerUnitNo,
                             int64_t damageTriggerTime, const std::optional<StatusEffectPackList>& statusEffectList) {
    const int hp = InGamePlacementUnitData::UpdateHp(playTimeTicks, offsetTimeTicks, deltaHp, lastAttackerUserNo,
                                                     lastAttackerSeq, lastAttackerUnitNo, damageTriggerTime,
                                                     statusEffectList);
    // Damage that lands wakes it; the awakening starts at its next asleep step.
    if (damageTriggerTime <= 0 && !_isAttackMode) _isAttackMode = true;
    return hp;
}

void InGameCampData::SetGroggyTime(float groggyTime) {
    _groggyTimeTicks += static_cast<int64_t>(groggyTime * 10'000'000.0f + _adjustingValue);
    if (_curState != UnitState::SpecialAttack) ChangeState(UnitState::SpecialAttack);
}

// Every step of a sleeping camp: flattened.
[[gnu::flatten]] void InGameCampData::CheckAttackMode() {
    const BattleFieldQueries* battle = BattleFieldQueries::Current();
    if (!battle) return;
    // Most asleep steps find both sides closed: the camp's side is looked up only once one is open.
    const bool allies = battle->IsAlliesCampAttackPossible(), enemies = battle->IsEnemiesCampAttackPossible();
    if (!allies && !enemies) return;
    if (!(isAlly() ? allies : enemies)) return;
    _isAttackMode = true;
    StartAwakening();
}

void InGameCampData::StartAwakening() {
    _awakePlayTimeTicks = SecondsToTicks(_awakePlayTime);
    ChangeState(UnitState::SpecialIdle);
}

void InGameCampData::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    const int64_t offset = _creationTimeTicks - playTimeTicks;
    if (offset > 0) return;
    const bool reporter = WritesPlayLog();
    const std::string head =
        reporter ? "PlayTime : " + std::to_string(playTimeTicks) + "\tUnitSeq : " + std::to_string(_objSeqNo) : "";
    if (reporter) Debug::LogSave(head + "\tUpdateSummoning Off Set : " + std::to_string(offset));
    _isSpecialState = false;
    ChangeState(UnitState::Move);
    if (reporter) Debug::LogSave(head + "\tMove");
}

void InGameCampData::UpdateMove(int64_t, int64_t) {
    if (_isAttackMode) StartAwakening();
}

void InGameCampData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    UpdatePlacementAttack(deltaTimeTicks, playTimeTicks, UnitState::SpecialMove);
}

void InGameCampData::UpdateSpecialIdle(int64_t deltaTimeTicks, int64_t) {
    _awakePlayTimeTicks -= static_cast<int64_t>(_speedRate * static_cast<float>(deltaTimeTicks) + _adjustingValue);
    if (_awakePlayTimeTicks < 1) ChangeState(UnitState::SpecialMove);
}

void InGameCampData::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t) {
    // The overshoot stays and shortens the next groggy period.
    _groggyTimeTicks -= deltaTimeTicks;
    if (_groggyTimeTicks < 1) StartAwakening();
}

// Every step of an awake camp: flattened, its search inline.
[[gnu::flatten]] void InGameCampData::UpdateSpecialMove(int64_t deltaTimeTicks, int64_t) {
    if (!_tableUnitData || _tableUnitData->attackSpeed() <= 0) return;
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    if (!attackFirstTargetUnit()) return;
    ResetAttackData(-deltaTimeTicks);
    ChangeState(UnitState::Attack);
}

void InGameCampData::OnPreSummoning() {
    _speed = 0;
    InGamePlacementUnitData::OnPreSummoning();
}

void InGameCampData::OnSpecialAttack() {
    if (_specialAttackDelegate) _specialAttackDelegate(false);
}

void InGameCampData::OnDead() {
    _speed = 0;
    InGamePlacementUnitData::OnDead();
}

// What StepPlacement does for a guardian standing ready (Move), alive, with
// nothing waiting, landing, cooling or acting on it and nothing chased, on
// a field without a position index (which the status step would tell its
// pace): the status step sets the rates it has (1); a guardian has no kind
// hook before its state's update; the walk's update asks the tracking
// search, whose kept answer stands at none, so no target is in attack
// reach, and a guardian does not walk.
bool InGameGuardData::StandsReadyUntouched() {
    if (_curState != UnitState::Move || !IsAliveUntouched() || _attackTrackingTargetUnitSeq != 0 || indexedBy() ||
        !_tableUnitData || _tableUnitData->moveSpeed() > 0)
        return false;
    if (_tableUnitData->attackSpeed() > 0) {
        if (!TracksNoneAsKept()) return false;
        _targetList.clear();
        _trackingTargetUnitSeq = 0;
    }
    return true;
}

UnitState InGameGuardData::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (StandsReadyUntouched()) return _curState;
    return Step(deltaTimeTicks, playTimeTicks);
}

// Every guardian's whole step: flattened as an object's step is.
[[gnu::flatten, gnu::noinline]] UnitState InGameGuardData::Step(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    return StepPlacement(*this, deltaTimeTicks, playTimeTicks, true);
}

void InGameGuardData::OnPreSummoning() {
    _speed = 0;
    InGamePlacementUnitData::OnPreSummoning();
}

void InGameGuardData::OnMove() {
    ResetSpeed();
    InGamePlacementUnitData::OnMove();
}

void InGameGuardData::OnDead() {
    _speed = 0;
    InGamePlacementUnitData::OnDead();
}

}  // namespace krov

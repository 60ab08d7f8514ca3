#include "battle/units/CountedSpecialAttacks.h"

#include "battle/objects/records/UnitStatData.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

void InGameUnitWembrotData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                  int summonUnitIdx, int tileSize, int offsetPosX) {
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackPossibleCountTableValue = PropertyInt(0);
    _specialAttackRange =
        static_cast<int>(_adjustingValue + PropertyFloat(1) * 0.5f * static_cast<float>(_stageTileSize));
    _specialAttackDamage = PropertyFloat(2);
}

void InGameUnitTorvanekData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                   int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameUnitWembrotData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    if (const int row = PropertyInt(3); row > 0)
        _specialAttackStatusEffectDataList = TableUnitStatusEffectAdd::GetDataShared(row);
}

void SpecialCycleUnit::UpdatePreSummoning(int64_t, int64_t playTimeTicks) {
    if (_spawnTimeTicks - playTimeTicks >= 1) return;
    _isSpecialState = false;
    ChangeState(UnitState::Summoning);
}

void InGameUnitWembrotData::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    const int64_t offset = _creationTimeTicks - playTimeTicks;
    if (offset > 0) return;
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogSave(LogHead(playTimeTicks) + "\tUpdateSummoning Off Set : " + std::to_string(offset));
    ResetSpecialAttackPossibleCount();
    FinishUnitArrival(playTimeTicks, offset);
}

void InGameUnitWembrotData::CheckSpecialMotion() {
    if (--_specialAttackPossibleCount >= 1) return;
    _isSpecialState = true;
    ResetSpecialAttackPossibleCount();
}

void InGameUnitWembrotData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) {
    if (!_isAttackTriggerInvoking) CheckSpecialMotion();
    UnitKindFrame::PullTheAttackTrigger(playTimeTicks, offsetTimeTicks, isLastTrigger);
}

void SpecialCycleUnit::ResumeAfterSpecialAttack(int64_t deltaTimeTicks) {
    if (attackFirstTargetUnit()) {
        ResetAttackData(-deltaTimeTicks);
        ChangeState(UnitState::Attack);
    } else {
        _curTargetAttackCount = 0;
        ChangeState(UnitState::Move);
    }
}

void SpecialCycleUnit::EnterSpecialAttack(int64_t deltaTimeTicks) {
    ResetSpecialAttackData(-deltaTimeTicks);
    ChangeState(UnitState::SpecialAttack);
}

bool InGameUnitWembrotData::TakeSpecialTurn(bool targetLost) {
    if (targetLost || !_isSpecialState) return false;
    _specialFirstTargetUnitSeq = _attackFirstTargetUnitSeq;
    return true;
}

// The base walk, except that an armed blow goes straight at the target it finds.
void InGameUnitWembrotData::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    const TableUnitData* table = _tableUnitData.get();
    if (!table) return;
    if (table->attackSpeed() > 0) {
        const auto engage = [&](uint64_t targetSeq) {
            SetAttackTargetUnitSeq(targetSeq);
            if (_isSpecialState) {
                _specialFirstTargetUnitSeq = _attackFirstTargetUnitSeq;
                return EnterSpecialAttack(deltaTimeTicks);
            }
            ResetAttackData(-deltaTimeTicks);
            ChangeState(UnitState::Attack);
        };
        bool search = true;
        if (InGameObjDataBase* chased = attackTrackingTargetUnit()) {
            if (IsTrackingPossible(chased)) {
                if (IsTrackingTargetAttackPossible(chased)) return engage(_attackTrackingTargetUnitSeq);
                search = false;
            } else {
                ResetTrackingTarget();
            }
        }
        if (search) {
            _trackingTargetUnitSeq = SearchingTrackingPossibleTargetSeq();
            if (IsTrackingTargetAttackPossible(trackingTargetUnit())) return engage(_trackingTargetUnitSeq);
        }
    }
    if (table->moveSpeed() > 0) WalkAlongLine(deltaTimeTicks);
}

void SpecialCycleUnit::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (!_isAttackAnimationInvoking) AimAt(attackFirstTargetUnit(), false);
    bool fired = false;
    const int64_t remaining = PullDueAttackTrigger(deltaTimeTicks, playTimeTicks, &fired);
    if (fired) ++_curTargetAttackCount;
    const bool mayTurn = !_isAttackTriggerInvoking || _attackAnimationFinishTimeTicks >= remaining;
    bool lost = false;
    if (ChangeAttackTarget(attackFirstTargetUnit())) {
        _curTargetAttackCount = 0;
        lost = true;
        if (mayTurn) {
            SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
            lost = attackFirstTargetUnit() == nullptr;
        }
    }
    if (InGameObjDataBase* target = attackFirstTargetUnit();
        target && (_attackRangeType != AttackRangeType::Far || _attackAnimationFinishTimeTicks >= remaining) &&
        !IsTargetInside(_attackMinReach, *this, *target) && !IsTargetInside(_attackMaxReach, *this, *target)) {
        lost = true;
        if (_curTargetAttackCount > 0) _attackTrackingTargetUnitSeq = _attackFirstTargetUnitSeq;
    }
    if (lost && mayTurn) {
        _curTargetAttackCount = 0;
        _attackFirstTargetUnitSeq = 0;
        ChangeState(UnitState::Move);
    }
    if (_attackAnimationFinishTimeTicks >= remaining && TakeSpecialTurn(lost)) EnterSpecialAttack(deltaTimeTicks);
    if (remaining <= 0) ResetAttackData(remaining);
}

int64_t SpecialCycleUnit::RunSpecialTriggers(int64_t deltaTimeTicks, int64_t playTimeTicks, bool& fired) {
    const int64_t remaining = UpdateSpecialAttackCoolTime(deltaTimeTicks);
    if (!_isSpecialAttackAnimationInvoking) {
        AimAt(specialFirstTargetUnit(), true);
        if (_specialAttackDelegate) _specialAttackDelegate(true);
        _isSpecialAttackAnimationInvoking = true;
        _multiTriggerTickList.clear();
        if (!_multiSpecialAttackTriggerTimeList || _multiSpecialAttackTriggerTimeList->empty())
            _multiTriggerTickList.push_back(_specialAttackTriggerTimeTicks);
        else
            for (const float at : *_multiSpecialAttackTriggerTimeList) _multiTriggerTickList.push_back(SecondsToTicks(at));
    }
    for (int64_t& countdown : _multiTriggerTickList) countdown -= deltaTimeTicks;
    if (!_multiTriggerTickList.empty() && _multiTriggerTickList.front() <= 0) {
        const int64_t overshoot = _multiTriggerTickList.front();
        _multiTriggerTickList.erase(_multiTriggerTickList.begin());
        PullTheSpecialAttackTrigger(playTimeTicks, overshoot, _multiTriggerTickList.empty());
        _isSpecialAttackTriggerInvoking = true;
        fired = true;
    }
    return remaining;
}

void InGameUnitWembrotData::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    bool fired = false;
    const int64_t remaining = RunSpecialTriggers(deltaTimeTicks, playTimeTicks, fired);
    if (fired) ++_curTargetAttackCount;
    bool lost = false;
    if (ChangeAttackTarget(specialFirstTargetUnit())) {
        _curTargetAttackCount = 0;
        lost = true;
        if (!_isSpecialAttackTriggerInvoking) {
            _specialFirstTargetUnitSeq = SearchingAttackPossibleTargetSeq();
            lost = specialFirstTargetUnit() == nullptr;
        }
    }
    if (InGameObjDataBase* target = specialFirstTargetUnit();
        target && _attackRangeType != AttackRangeType::Far && !IsTargetInside(_attackMinReach, *this, *target) &&
        !IsTargetInside(_attackMaxReach, *this, *target)) {
        if (_curTargetAttackCount > 0) _attackTrackingTargetUnitSeq = _specialFirstTargetUnitSeq;
        _specialFirstTargetUnitSeq = 0;
        lost = true;
    }
    // Cut short before its first hit, the blow is forfeited: the count has already started anew.
    if ((lost && !_isSpecialAttackTriggerInvoking) || remaining < 1) EndSpecialAttack(deltaTimeTicks);
}

void InGameUnitWembrotData::EndSpecialAttack(int64_t deltaTimeTicks) {
    _isSpecialState = false;
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    _specialFirstTargetUnitSeq = 0;
    ResumeAfterSpecialAttack(deltaTimeTicks);
}

void InGameUnitWembrotData::PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                        bool isLastTrigger) {
    InGameObjDataBase* special = specialFirstTargetUnit();
    if (!special) return;
    _targetList = {_specialFirstTargetUnitSeq};
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* candidate = dynamic_cast<InGameObjDataBase*>(unit.get());
        if (candidate && candidate->summonType() != UnitSummonType::Spell &&
            IsRangeAttackableTargetCheck(this, special, candidate, _specialAttackRange))
            _targetList.push_back(seq);
    }
    const auto* effects = _specialAttackStatusEffectDataList.get();
    for (const uint64_t seq : std::vector<uint64_t>(_targetList)) {
        auto* target = dynamic_cast<InGameObjDataBase*>(GetUnit(seq).get());
        if (!target || target->summonType() == UnitSummonType::Spell) continue;
        std::optional<StatusEffectPackList> packs;
        if (effects) {
            packs.emplace();
            const auto& types = effects->statusEffectTypeList();
            const auto& rows = effects->statusEffectStatList();
            for (size_t i = 0; i < types.size() && i < rows.size(); ++i)
                if (IsStatusEffectPossible(*target, types[i]))
                    packs->emplace_back(_userNo, _unitNo, types[i], rows[i] + _cardLevel - 1, _curPositionX);
        }
        const int damage = _attackDamageDelegate(target->summonType(), true, isLastTrigger, _specialAttackDamage);
        target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, _userNo, _objSeqNo, _unitNo,
                         _attackDamageTriggerTimeTicks, packs);
        if (target->GetAfterHP() < 1 && seq == _attackFirstTargetUnitSeq) _attackFirstTargetUnitSeq = 0;
    }
}

void SpecialCycleUnit::SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) {
    const bool special = _curState == UnitState::SpecialIdle || _curState == UnitState::SpecialAttack ||
                         _curState == UnitState::SpecialMove;
    bool reset = false;
    switch (statusEffectType) {
        case UnitStatusEffectType::Stun:
        case UnitStatusEffectType::MindControl:
            _attackFirstTargetUnitSeq = 0;
            reset = special;
            break;
        case UnitStatusEffectType::Fear:
        case UnitStatusEffectType::Charmed: reset = true; break;
        case UnitStatusEffectType::Knockback: reset = special; break;
        default: break;
    }
    if (!reset) return;
    _isSpecialState = false;
    ResetSpecialCounter();
    ChangeState(UnitState::Move);
}

void InGameUnitElwethraData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                   int summonUnitIdx, int tileSize, int offsetPosX) {
    SpecialCycleUnit::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialMotionPossibleTimeTicksTableValue = PropertyTicks(0);
    _specialMotionPossibleTimeTicks = _specialMotionPossibleTimeTicksTableValue;
    _specialMotionRange = PropertyTiles(1);
    const float attack = _unitStatData ? static_cast<float>(_unitStatData->attack()) : 0.0f;
    _addShieldHP = static_cast<int>(PropertyFloat(2) * attack * 100.0f + _adjustingValue);
}

UnitState InGameUnitElwethraData::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (EnterDeadWhenSpent(true)) return _curState;
    UpdateStatusAndHits(deltaTimeTicks, playTimeTicks);
    if (_speedRate > 0) CheckSpecialMotion(deltaTimeTicks);
    UpdateCurrentState(deltaTimeTicks, playTimeTicks);
    return _curState;
}

void InGameUnitElwethraData::CheckSpecialMotion(int64_t deltaTimeTicks) {
    _specialMotionPossibleTimeTicks -= ScaledByAttackSpeed(deltaTimeTicks);
    if (_specialMotionPossibleTimeTicks > 0) return;
    _specialFirstTargetUnitSeq = SearchingSpecialMotionTarget();
    if (_specialFirstTargetUnitSeq != 0) _isSpecialState = true;
}

uint64_t InGameUnitElwethraData::SearchingSpecialMotionTarget() const {
    if (IsScared()) return 0;
    uint64_t nearest = 0;
    int nearestDistance = 0;
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* ally = dynamic_cast<InGameObjDataBase*>(unit.get());
        if (!ally || ally == this || ally->summonType() != UnitSummonType::Unit ||
            ally->teamDirection() != _teamDirection || ally->curLine() != _curLine ||
            ally->state() == UnitState::PreSummoning || ToInt(ally->state()) > ToInt(UnitState::SpecialState) ||
            !IsTargetInside(_specialMotionRange, *this, *ally))
            continue;
        const int distance = GetTargetNearPos(*this, *ally);
        if (nearest == 0 || distance < nearestDistance) {
            nearest = seq;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void InGameUnitElwethraData::UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (_spawnTimeTicks - playTimeTicks >= 1) return;
    _specialMotionPossibleTimeTicks = 0;
    SpecialCycleUnit::UpdatePreSummoning(deltaTimeTicks, playTimeTicks);
}

void InGameUnitElwethraData::UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    const int64_t offset = _creationTimeTicks - playTimeTicks;
    if (offset > 0) return;
    CheckSpecialMotion(deltaTimeTicks);
    if (!(_isSpecialState && specialFirstTargetUnit())) return FinishUnitArrival(playTimeTicks, offset);
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    ResetSpecialAttackData(offset);
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogSave(LogHead(playTimeTicks) + "\tSpecialAttack Target : " +
                       std::to_string(_specialFirstTargetUnitSeq));
    ChangeState(UnitState::SpecialAttack);
}

void InGameUnitElwethraData::UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (TakeSpecialTurn(false)) return EnterSpecialAttack(deltaTimeTicks);
    SpecialCycleUnit::UpdateMove(deltaTimeTicks, playTimeTicks);
}

// No target checks while shielding: the cycle ends only with its cool time.
void InGameUnitElwethraData::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    bool fired = false;
    if (RunSpecialTriggers(deltaTimeTicks, playTimeTicks, fired) >= 1) return;
    _isSpecialState = false;
    ResetSpecialMotionPossibleTime();
    _specialFirstTargetUnitSeq = 0;
    if (!attackFirstTargetUnit()) SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    if (InGameObjDataBase* target = attackFirstTargetUnit();
        target && _attackRangeType != AttackRangeType::Far && !IsTargetInside(_attackMinReach, *this, *target) &&
        !IsTargetInside(_attackMaxReach, *this, *target)) {
        if (_curTargetAttackCount > 0) _attackTrackingTargetUnitSeq = _attackFirstTargetUnitSeq;
        _attackFirstTargetUnitSeq = 0;
    }
    ResumeAfterSpecialAttack(deltaTimeTicks);
}

void InGameUnitElwethraData::PullTheSpecialAttackTrigger(int64_t, int64_t, bool) {
    if (InGameObjDataBase* ally = specialFirstTargetUnit()) ally->AddShieldHP(_addShieldHP);
}

}  // namespace krov

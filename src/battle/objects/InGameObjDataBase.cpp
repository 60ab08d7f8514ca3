#include "battle/objects/InGameObjDataBase.h"

#include <algorithm>

#include "battle/objects/records/UnitStatData.h"
#include "state/StorageUnit.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableInitTable.h"

namespace krov {

void InGameObjDataBase::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                              int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameSummonDataBase::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    const float tile = static_cast<float>(tileSize);
    const float adj = _adjustingValue;
    ReadViewTiming();
    _multiTriggerTickList.clear();
    _lastAttackerUserNo = _userNo;
    const int shield = _unitStatData ? _unitStatData->shieldHP() * 100 : 0;
    _originMaxShieldHP = _curMaxShieldHP = _curShieldHP = shield;
    _curHP = _afterHP = MaxHP();
    _afterShieldHP = shield;
    if (const TableUnitData* table = _tableUnitData.get()) {
        _speed = table->moveSpeed() * tile;
        _attackRangeType = table->attackReach() >= ATTACK_RANGE_TYPE_STANDARD_VALUE ? AttackRangeType::Far
                                                                                     : AttackRangeType::Near;
        _attackMinReach = static_cast<int>(table->attackMinReach() * tile + adj);
        _attackMaxReach = static_cast<int>(table->attackReach() * tile + adj);
        // The table gives the splash as a diameter.
        _strikeRange = static_cast<int>(adj + table->strikeRange() * 0.5f * tile);
        _trackingReach =
            table->eyesightRange() > 0 ? static_cast<int>(table->eyesightRange() * tile + adj) : _attackMaxReach;
        _hitRange = static_cast<int>(table->unitHitRange() * tile + adj);
    }
    _statusEffectList.clear();
    _watingStatusEffectPackList.clear();
    const TableInitTableData* init = TableInitTable::GetData(1);
    _warfTime = init ? init->warpDirectTime() : 0.0f;
}

void InGameObjDataBase::ReadViewTiming() {
    if (!_tableUnitData) return;
    const auto timing = StorageUnit::instance().GetUnitControllerData(_tableUnitData->no());
    if (!timing) return;
    const float adj = _adjustingValue;
    _attackAnimationFinishTimeTicks =
        static_cast<int64_t>(adj + (_tableUnitData->attackSpeed() - timing->attackAnimationTime()) * 10'000.0f) *
        1'000;
    _attackDamageTriggerTime = timing->attackDamageTriggerTime();
    _attackDamageTriggerTimeTicks = SecondsToTicks(_attackDamageTriggerTime);
    _attackTriggerTime = timing->attackTriggerTime();
    _attackTriggerTimeTicks = SecondsToTicks(_attackTriggerTime);
    _specialAttackAnimationTimeTicks = SecondsToTicks(timing->specialAnimationTime());
    _specialAttackDamageTriggerTime = timing->specialDamageTriggerTime();
    _specialAttackTriggerTimeTicks = SecondsToTicks(timing->specialAttackTriggerTime());
    _specialAttackDamageTriggerTimeTicks = SecondsToTicks(timing->specialDamageTriggerTime());
    _multiAttackTriggerTimeList = timing->attackMultiTriggerTimeList();
    _multiSpecialAttackTriggerTimeList = timing->specialMultiTriggerTimeList();
    _attackBulletMoveTypeList = &timing->attackBulletMoveTypeList();
    _specialBulletMoveTypeList = &timing->specialBulletMoveTypeList();
    _viewTiming = timing;
}

int InGameObjDataBase::MaxHP() const {
    const int baseHp = _unitStatData ? _unitStatData->baseHp() : 0;
    return static_cast<int>(_adjustingValue + static_cast<float>(baseHp * 100));
}

void InGameObjDataBase::SetStateFunctionList() {
    _stateFunctionList[UnitState::Idle] = [this] { OnIdle(); };
    _stateFunctionList[UnitState::PreSummoning] = [this] { OnPreSummoning(); };
    _stateFunctionList[UnitState::Summoning] = [this] { OnSummoning(); };
    _stateFunctionList[UnitState::Move] = [this] { OnMove(); };
    _stateFunctionList[UnitState::Attack] = [this] { OnAttack(); };
    _stateFunctionList[UnitState::Dead] = [this] { OnDead(); };
    _stateFunctionList[UnitState::Remove] = [this] { OnRemove(); };
    _stateFunctionList[UnitState::Warf] = [this] { OnWarf(); };
    _stateFunctionList[UnitState::SpecialState] = [this] { OnSpecialState(); };
    _stateFunctionList[UnitState::SpecialIdle] = [this] { OnSpecialIdle(); };
    _stateFunctionList[UnitState::SpecialAttack] = [this] { OnSpecialAttack(); };
    _stateFunctionList[UnitState::SpecialMove] = [this] { OnSpecialMove(); };
}

void InGameObjDataBase::SetDelegate() {
    InGameSummonDataBase::SetDelegate();
    _adjustHPDelegate = [this](int deltaValue) { AdjustAfterHP(deltaValue); };
    _adjustCHPDelegate = [this](int deltaValue) { AdjustCurrentHP(deltaValue); };
}

void InGameObjDataBase::AdjustCurrentHP(int deltaValue) {
    if (deltaValue < 0 && _curShieldHP > 0) {
        // A hit that meets a shield goes no further.
        _curShieldHP += deltaValue;
        if (_curShieldHP <= 0) {
            _curShieldHP = 0;
            _curMaxShieldHP = _originMaxShieldHP;
        }
        return;
    }
    _curHP = std::min(_curHP + deltaValue, MaxHP());
}

void InGameObjDataBase::AdjustAfterHP(int deltaValue) {
    if (deltaValue < 0 && _afterShieldHP > 0) {
        _afterShieldHP = std::max(_afterShieldHP + deltaValue, 0);
        return;
    }
    _afterHP = std::min(_afterHP + deltaValue, MaxHP());
}

void InGameObjDataBase::OnDead() {
    Fire(_dieDelegate);
    _attackFirstTargetUnitSeq = 0;
    _trackingTargetUnitSeq = 0;
    _attackTrackingTargetUnitSeq = 0;
    ChangeState(UnitState::Remove);
}

}  // namespace krov

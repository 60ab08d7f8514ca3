/*
 * Runs the per-step life of a battle unit: hit points and shield, delayed hits, status effects,
 * and the dispatch to the handler of its current state. UpdateState is the entry for a step: it
 * lets effects and hits act first and then runs the state update, which depends on the speed rate
 * the effects have just set. Damage passes through UpdateHp, which either queues it as a timed
 * pack or applies it at once. Beside the current hit points runs a forecast of what remains after
 * the queued hits, so both must follow the same shield rule. Hit points, shield and damage over
 * time are held in hundredths of the table's points.
 */
#include "battle/objects/InGameObjDataBase.h"

#include <algorithm>
#include <string>

#include "framework/Debug.h"
#include "framework/LogText.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/TileTables.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableInitTable.h"

namespace krov {

// The base Build runs first because the rest reads _unitStatData, _tableUnitData and _userNo, none
// of which is set here. Without a table row the speed and reach fields keep the values they had.
void InGameObjDataBase::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                              int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameSummonDataBase::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    const float tile = static_cast<float>(tileSize);
    const float adj = _adjustingValue;
    ReadViewTiming();
    _multiTriggerTickList.clear();
    // Until a hit lands, the unit's own user stands as the last attacker.
    _lastAttackerUserNo = _userNo;
    // A shield of 5 points in the stat data becomes 500 here; without stat data there is no
    // shield.
    const int shield = _unitStatData ? _unitStatData->shieldHP() * 100 : 0;
    _originMaxShieldHP = _curMaxShieldHP = _curShieldHP = shield;
    _curHP = _afterHP = MaxHP();
    NoticeShownChange();
    _afterShieldHP = shield;
    if (const TableUnitData* table = _tableUnitData.get()) {
        _speed = table->moveSpeed() * tile;
        // The raw table value is compared here, before it is scaled by the tile size.
        _attackRangeType = table->attackReach() >= ATTACK_RANGE_TYPE_STANDARD_VALUE ? AttackRangeType::Far
                                                                                     : AttackRangeType::Near;
        _attackMinReach = static_cast<int>(table->attackMinReach() * tile + adj);
        _attackMaxReach = static_cast<int>(table->attackReach() * tile + adj);
        // The table gives the splash as a diameter.
        _strikeRange = static_cast<int>(adj + table->strikeRange() * 0.5f * tile);
        // A unit without an eyesight range tracks as far as it can attack, so _attackMaxReach has
        // to be computed before this.
        _trackingReach =
            table->eyesightRange() > 0 ? static_cast<int>(table->eyesightRange() * tile + adj) : _attackMaxReach;
        _hitRange = static_cast<int>(table->unitHitRange() * tile + adj);
    }
    _statusEffectList.clear();
    _watingStatusEffectPackList.clear();
    _warfTime = TableInitTable::GetWarpDirectTime(1);
}

// Copies the timings of the unit's view into tick and second fields. If the table row or the
// timing record is missing, it returns early and the earlier values remain.
void InGameObjDataBase::ReadViewTiming() {
    if (!_tableUnitData) return;
    const auto timing = StorageUnit::instance().GetUnitControllerData(_tableUnitData->no());
    if (!timing) return;
    const float adj = _adjustingValue;
    // This is the part of the attack interval left over once the animation has played. The cast
    // drops fractions before the last factor, so the result is a multiple of 1,000 ticks: an
    // interval of 1.5 with an animation of 0.5 gives about 1.0 * 10,000 * 1,000 = 10,000,000.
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
    // These two members point into the timing record instead of copying its lists, so they are
    // valid only as long as that record lives.
    _attackBulletMoveTypeList = &timing->attackBulletMoveTypeList();
    _specialBulletMoveTypeList = &timing->specialBulletMoveTypeList();
    _viewTiming = timing;
}

// Derived from the stat data at each call, so there is no stored maximum to keep in step. A base
// of 30 gives 3000, and missing stat data gives a base of 0.
int InGameObjDataBase::MaxHP() const {
    const int baseHp = _unitStatData ? _unitStatData->baseHp() : 0;
    return static_cast<int>(_adjustingValue + static_cast<float>(baseHp * 100));
}

// Looks the object up in the field list and remembers a hit together with the list's stamp at that
// moment. A miss leaves the previously remembered entry as it was.
InGameObjDataBase* InGameObjDataBase::ResolveInField(uint64_t seq) const {
    InGameObjDataBase* found = ObjDataOf(_fieldUnitList->Get(seq, _resolvedAt));
    if (found) {
        _lastFound.seq = seq;
        _lastFound.stamp = _fieldUnitList->stamp();
        _lastFound.object = found;
    }
    return found;
}

void InGameObjDataBase::RebindAfterCopy() {
    InGameSummonDataBase::RebindAfterCopy();
    // The object's copy took each hit whole, its effects included; the pack's
    // own copy differs only for a disposed pack, which carries no effects.
    for (DamagePack& pack : _gainDamagePackList)
        if (pack.dispose) pack = pack.Clone();
}

// Binds one On... handler to each state. The work repeated in each step is separate:
// UpdateCurrentState picks the Update... method with its own switch, so a new state may need an
// entry in both places.
void InGameObjDataBase::SetStateFunctionList() {
    _stateFunctionList.Set(UnitState::Idle, &InGameObjDataBase::OnIdle);
    _stateFunctionList.Set(UnitState::PreSummoning, &InGameObjDataBase::OnPreSummoning);
    _stateFunctionList.Set(UnitState::Summoning, &InGameObjDataBase::OnSummoning);
    _stateFunctionList.Set(UnitState::Move, &InGameObjDataBase::OnMove);
    _stateFunctionList.Set(UnitState::Attack, &InGameObjDataBase::OnAttack);
    _stateFunctionList.Set(UnitState::Dead, &InGameObjDataBase::OnDead);
    _stateFunctionList.Set(UnitState::Remove, &InGameObjDataBase::OnRemove);
    _stateFunctionList.Set(UnitState::Warf, &InGameObjDataBase::OnWarf);
    _stateFunctionList.Set(UnitState::SpecialState, &InGameObjDataBase::OnSpecialState);
    _stateFunctionList.Set(UnitState::SpecialIdle, &InGameObjDataBase::OnSpecialIdle);
    _stateFunctionList.Set(UnitState::SpecialAttack, &InGameObjDataBase::OnSpecialAttack);
    _stateFunctionList.Set(UnitState::SpecialMove, &InGameObjDataBase::OnSpecialMove);
}

void InGameObjDataBase::SetDelegate() {
    InGameSummonDataBase::SetDelegate();
    _adjustHPDelegate.Bind(this, &InGameObjDataBase::AdjustAfterHP);
    _adjustCHPDelegate.Bind(this, &InGameObjDataBase::AdjustCurrentHP);
}

void InGameObjDataBase::ClearViewDelegates() {
    InGameSummonDataBase::ClearViewDelegates();
    _statusEffectDelegate = nullptr;
    _setAttackTargetDelegate = nullptr;
}

// Applies a signed change to the current values. With a shield of 300, a change of -500 leaves the
// shield at 0 and the hit points untouched, because the surplus is dropped. A positive change
// skips the shield and is capped at MaxHP, while hit points have no lower limit here.
void InGameObjDataBase::AdjustCurrentHP(int deltaValue) {
    if (deltaValue < 0 && _curShieldHP > 0) {
        // A hit that meets a shield goes no further.
        _curShieldHP += deltaValue;
        if (_curShieldHP <= 0) {
            _curShieldHP = 0;
            // A broken shield also returns its maximum to the value set in Build.
            _curMaxShieldHP = _originMaxShieldHP;
        }
        NoticeShownChange();
        return;
    }
    _curHP = std::min(_curHP + deltaValue, MaxHP());
    NoticeShownChange();
}

void InGameObjDataBase::AdjustAfterHP(int deltaValue) { ApplyToAfter(deltaValue, MaxHP(), _afterHP, _afterShieldHP); }

// The forecast's counterpart of AdjustCurrentHP, working on whichever pair of values it is handed.
// A change to the shield or cap rule in one must be made in the other, or the forecast drifts from
// what the landing hits do.
void InGameObjDataBase::ApplyToAfter(int deltaValue, int maxHP, int& afterHP, int& afterShieldHP) {
    if (deltaValue < 0 && afterShieldHP > 0) {
        afterShieldHP = std::max(afterShieldHP + deltaValue, 0);
        return;
    }
    afterHP = std::min(afterHP + deltaValue, maxHP);
}

void InGameObjDataBase::OnDead() {
    // Listeners are told before the targets are cleared and the state moves on, so they still see
    // the unit as it was when it died.
    Fire(_dieDelegate);
    _attackFirstTargetUnitSeq = 0;
    _trackingTargetUnitSeq = 0;
    _attackTrackingTargetUnitSeq = 0;
    ChangeState(UnitState::Remove);
}


// Every object of every step: flattened, its hits, effects and state update run inline.
[[gnu::flatten]] UnitState InGameObjDataBase::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // This check comes before the hits of the step, so hit points spent further down are first
    // seen by it on the next call.
    if (EnterDeadWhenSpent(true)) return _curState;
    UpdateStatusAndHits(deltaTimeTicks, playTimeTicks);
    UpdateCurrentState(deltaTimeTicks, playTimeTicks);
    return _curState;
}

void InGameObjDataBase::EnterDead(bool zeroHitPoints) {
    if (zeroHitPoints) {
        _curHP = 0;
        NoticeShownChange();
    }
    ChangeState(UnitState::Dead);
}

// Rebuilds the list of trigger times for an attack. A unit with several trigger times gets one
// entry for each, in list order; a unit without them gets its single trigger time.
void InGameObjDataBase::RefillAttackTriggers() {
    _multiTriggerTickList.clear();
    if (!_multiAttackTriggerTimeList || _multiAttackTriggerTimeList->empty()) {
        _multiTriggerTickList.push_back(_attackTriggerTimeTicks);
        return;
    }
    for (const float at : *_multiAttackTriggerTimeList) _multiTriggerTickList.push_back(SecondsToTicks(at));
}

void InGameObjDataBase::UpdateStatusAndHits(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // Most objects of a step have no waiting effect, no hit in flight and no cool time: their
    // updates, which would walk nothing, are not called.
    if (!_watingStatusEffectPackList.empty()) UpdateWatingStatusEffectList(playTimeTicks);
    // Hits come after the waiting effects, so an effect that has just stopped waiting is already
    // active when this step's hits bring new ones.
    if (!_gainDamagePackList.empty()) UpdateDamagePack(deltaTimeTicks, playTimeTicks);
    if (!_statusEffectCoolTimeList.empty()) UpdateStatusEffectCoolTimeList(playTimeTicks);
    // Called even with no active effect, because that is the path that returns the speed rates to
    // 1. It must precede UpdateCurrentState, which reads _speedRate.
    UpdateStatusEffect(playTimeTicks);
    FrameMove(deltaTimeTicks, playTimeTicks);
}

// Runs the update of the current state. States not named in the switch do nothing per step.
void InGameObjDataBase::UpdateCurrentState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // Moving the creation time along with the clock keeps the elapsed time constant: created at
    // 1000 and now 1500, a frozen step of 100 gives 1100 and 1600, still 500 apart.
    if (_speedRate <= 0) {
        // Frozen: the summoning wait moves on with the battle.
        _creationTimeTicks += deltaTimeTicks;
        return;
    }
    switch (_curState) {
        case UnitState::PreSummoning: UpdatePreSummoning(deltaTimeTicks, playTimeTicks); break;
        case UnitState::Summoning: UpdateSummoning(deltaTimeTicks, playTimeTicks); break;
        case UnitState::Attack: UpdateAttack(deltaTimeTicks, playTimeTicks); break;
        case UnitState::Move: UpdateMove(deltaTimeTicks, playTimeTicks); break;
        case UnitState::SpecialIdle: UpdateSpecialIdle(deltaTimeTicks, playTimeTicks); break;
        case UnitState::SpecialAttack: UpdateSpecialAttack(deltaTimeTicks, playTimeTicks); break;
        case UnitState::SpecialMove: UpdateSpecialMove(deltaTimeTicks, playTimeTicks); break;
        case UnitState::Warf: UpdateWarf(deltaTimeTicks, playTimeTicks); break;
        default: break;
    }
}

// The sign of damageTriggerTime picks the path. Above zero, the hit is queued and only the
// forecast drops. Zero lowers the forecast and the current values at once. Below zero is a queued
// hit landing: its forecast was charged when it was queued, so charging it again would count it
// twice.
int InGameObjDataBase::UpdateHp(int64_t playTimeTicks, int64_t offsetTimeTicks, int deltaHp,
                                uint64_t lastAttackerUserNo, uint64_t lastAttackerSeq, uint64_t lastAttackerUnitNo,
                                int64_t damageTriggerTime, const std::optional<StatusEffectPackList>& statusEffectList) {
    if (damageTriggerTime >= 0) AdjustAfterHP(-deltaHp);
    if (damageTriggerTime > 0) {
        const int maxHP = MaxHP();
        // Has to be asked before the new pack is added, since the kept record includes the number
        // of queued hits it covers.
        const bool kept = KeptAfterHitsStand(maxHP);
        // The offset shifts the timer: a trigger time of 200 with an offset of -30 waits 170.
        _gainDamagePackList.emplace_back(deltaHp, offsetTimeTicks + damageTriggerTime, lastAttackerUserNo,
                                         lastAttackerSeq, lastAttackerUnitNo, statusEffectList);
        if (kept) {
            // Extends the kept forecast by this one hit, which spares AfterPendingHits a walk over
            // the whole queue.
            ApplyToAfter(-deltaHp, maxHP, _keptAfterHits.after.hp, _keptAfterHits.after.shieldHP);
            ++_keptAfterHits.hits;
        }
        return _curHP;
    }
    // Relies on the order of the UnitState values: in states placed after SpecialState the current
    // hit points, the last attacker and the effects stay unchanged.
    if (ToInt(_curState) > ToInt(UnitState::SpecialState)) return _curHP;
    AdjustCurrentHP(-deltaHp);
    _lastAttackerSeq = lastAttackerSeq;
    _lastAttackerUnitNo = lastAttackerUnitNo;
    _lastAttackerUserNo = lastAttackerUserNo;
    // Effects go only to a unit that survives the hit. A hit taken by the shield still brings its
    // effects, since hit points are then unchanged.
    if (_curHP >= 1) SetStatusEffectSequence(statusEffectList, playTimeTicks, offsetTimeTicks);
    if (WritesPlayLog()) {
        LogText line;
        line << "PlayTime : " << playTimeTicks << "\tUnit: " << (_tableUnitData ? _tableUnitData->no() : 0)
             << "\tUserNo : " << _lastAttackerUserNo << "\tASeq : " << _lastAttackerSeq << "\tTSeq : " << _objSeqNo
             << "\tDmg : " << deltaHp << "\tLeftHP : " << _curHP << "\tCurPosX : " << LoggedPositionX();
        Debug::LogSave(line.view());
    }
    Fire(_damageDelegate);
    return _curHP;
}

// Counts down the queued hits and lands those whose time has run below zero; a timer at exactly
// zero waits for the next step.
void InGameObjDataBase::UpdateDamagePack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // The count is fixed up front, so packs queued by a landing hit are not counted down in the
    // step that created them.
    const size_t pending = _gainDamagePackList.size();
    for (size_t i = 0; i < pending; ++i) {
        const int64_t left = _gainDamagePackList[i].DecreaseTimer(deltaTimeTicks);
        if (left >= 0) continue;
        // Copied: a landing hit may queue further packs.
        const DamagePack pack = _gainDamagePackList[i];
        // The -1 marks a hit whose forecast has already been charged, and the negative remainder
        // tells how far past its time it lands.
        UpdateHp(playTimeTicks, left, pack.deltaHP, pack.lastAttackerUserNo, pack.lastAttackerSeq,
                 pack.lastAttackerUnitNo, -1, pack.statusEffectList);
        _removeDamagePack.push_back(i);
    }
    // Landed hits have moved from the queue into the current values, so the kept forecast no
    // longer matches its inputs.
    if (!_removeDamagePack.empty()) _keptAfterHits.counted = false;
    // Erased from the back, so the indexes still to come stay right: with 1 and 3 landed, removing
    // 1 first would shift 3 to 2.
    for (auto it = _removeDamagePack.rbegin(); it != _removeDamagePack.rend(); ++it) {
        _gainDamagePackList[*it].Dispose();
        _gainDamagePackList.erase(_gainDamagePackList.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    _removeDamagePack.clear();
}

// Replays the queued hits in order on the current values. The order matters because a shield
// swallows a whole hit: with shield 100 and 1000 hit points, hits of 50, 80 and 300 leave 700, but
// 300, 50 and 80 leave 870.
InGameObjDataBase::Accounts InGameObjDataBase::AfterPendingHits() const {
    const int maxHP = MaxHP();
    if (KeptAfterHitsStand(maxHP)) return _keptAfterHits.after;
    Accounts after{_curHP, _curShieldHP};
    for (const DamagePack& pack : _gainDamagePackList) ApplyToAfter(-pack.deltaHP, maxHP, after.hp, after.shieldHP);
    // The result is kept with the inputs it was computed from, so that a later call can tell
    // whether it still holds.
    _keptAfterHits = {true, _curHP, _curShieldHP, maxHP, _gainDamagePackList.size(), after};
    return after;
}

int InGameObjDataBase::GetAfterShieldHP() const {
    return _gainDamagePackList.empty() ? _curShieldHP : AfterPendingHits().shieldHP;
}

// Starts, renews or postpones each effect of a hit. A postponed effect causes no state change and
// no notice until it starts.
void InGameObjDataBase::SetStatusEffectSequence(const std::optional<StatusEffectPackList>& statusList,
                                                int64_t playTimeTicks, int64_t) {
    if (!statusList) return;
    for (const StatusEffectPack& pack : *statusList) {
        const TableUnitStatusEffectData* row = TableUnitStatusEffect::GetData(pack.statusEffectDataNo());
        if (!row) {
            // Every effect an attack applies has a row; a missing one is skipped, not applied.
            Debug::LogError("[InGameObjDataBase] SetStatusEffectSequence, status effect row is missing. no= " +
                            std::to_string(pack.statusEffectDataNo()));
            continue;
        }
        const UnitStatusEffectType type = pack.statusEffectType();
        // Camps and guardians take their damage over time from the building column of the row.
        const bool fixed = _summonType == UnitSummonType::Camp || _summonType == UnitSummonType::Guardian;
        const float dot = fixed ? row->specialBuildingDamage() : row->specialDamage();
        if (CheckNotOverlabStatusEffect(type)) {
            // One pack waits per type, so a later one replaces an earlier one.
            _watingStatusEffectPackList.insert_or_assign(type, pack);
            continue;
        }
        if (auto active = _statusEffectList.find(type); active != _statusEffectList.end()) {
            // A repeated effect does not stack: it restarts with the new position and time, while
            // the new pack's user and unit are not passed on.
            active->second.ReSettingStatusEffect(pack.posX(), row->statusEffectDuration(), playTimeTicks);
        } else {
            // The damage is scaled to hundredths, so 2.5 in the table becomes 250.
            _statusEffectList.emplace(type, StatusEffect(pack.useUserNo(), pack.useUnitNo(), *row,
                                                         static_cast<int>(dot * 100.0f + _adjustingValue),
                                                         playTimeTicks, pack.posX()));
        }
        if (type == UnitStatusEffectType::DamageDecrease) _statusDamage = static_cast<int>(row->damageValue());
        if (type == UnitStatusEffectType::FusionDestroy) _destroyType = Protocol::DestroyType::FUSION_TARGET;
        SetStatusAfterUnitStateChangeAction(type);
        Fire(_statusEffectDelegate);
    }
}

// Tells whether an active effect forbids this type from starting. A type without an info row is
// never blocked.
bool InGameObjDataBase::CheckNotOverlabStatusEffect(UnitStatusEffectType effectType) const {
    const TableStatusInfoData* info = TableStatusInfo::GetStatusInfoData(effectType);
    if (!info) return false;
    for (const UnitStatusEffectType blocking : info->statusNotOverlapList())
        if (HasStatusEffectByEffectType(blocking)) return true;
    return false;
}

// Retries waiting effects whose own type is not active. Other blocking types are checked again in
// SetStatusEffectSequence, which may put the pack back to wait.
void InGameObjDataBase::UpdateWatingStatusEffectList(int64_t playTimeTicks) {
    StatusEffectPackList due;
    for (auto it = _watingStatusEffectPackList.begin(); it != _watingStatusEffectPackList.end();) {
        if (HasStatusEffectByEffectType(it->first)) {
            ++it;
            continue;
        }
        due.push_back(it->second);
        it = _watingStatusEffectPackList.erase(it);
    }
    // Started only after the loop, because this call can insert into the very map the loop walks.
    if (!due.empty()) SetStatusEffectSequence(due, playTimeTicks, 0);
}

void InGameObjDataBase::UpdateStatusEffectCoolTimeList(int64_t playTimeTicks) {
    for (auto it = _statusEffectCoolTimeList.begin(); it != _statusEffectCoolTimeList.end();)
        it = it->second.UpdateCoolTimeAfterFinish(playTimeTicks) ? _statusEffectCoolTimeList.erase(it) : std::next(it);
}

void InGameObjDataBase::UpdateStatusEffect(int64_t playTimeTicks) {
    if (!_statusEffectList.empty()) {
        UpdateActiveStatusEffects(playTimeTicks);
        return;
    }
    // What most objects of a step have: nothing slows or hastens them.
    if (_speedRate < 1.0f) FieldMotion::Changed();
    // Set after the comparison with the old rate above, and before the index is told, since the
    // index is handed this object.
    _speedRate = _attackSpeedRate = 1.0f;
    if (const FieldUnitList* index = indexedBy()) index->PaceRaised(*this);
}

// Advances the active effects, applies their damage and displacement, and merges their rates into
// one move rate and one attack rate. Ended types are collected and erased after the loop, as
// erasing inside it would break the iteration.
void InGameObjDataBase::UpdateActiveStatusEffects(int64_t playTimeTicks) {
    float lowestMove = 1.0f, highestMove = 1.0f, lowestAttack = 1.0f, highestAttack = 1.0f;
    int64_t offset = 0;
    _removeUnitStatusEffectTypeList.clear();
    const bool fusing = _destroyType == Protocol::DestroyType::FUSION_BASE ||
                        _destroyType == Protocol::DestroyType::FUSION_TARGET;
    for (auto& [type, effect] : _statusEffectList) {
        // Knockback has no running time: it pushes once and is then listed for removal below.
        if (type != UnitStatusEffectType::Knockback) {
            offset = effect.UpdateAliveStatusEffectCoolTime(playTimeTicks);
            const bool endsWithFusion = type == UnitStatusEffectType::Slow || type == UnitStatusEffectType::Stun ||
                                        type == UnitStatusEffectType::MindControl;
            // An ended effect skips the rest of the loop, so it no longer counts towards the rates
            // of this step. Fusion cuts slow, stun and mind control short.
            if (offset < 0 || (endsWithFusion && fusing)) {
                _removeUnitStatusEffectTypeList.push_back(type);
                continue;
            }
        }
        if (const int dot = effect.UpdateDotHp(playTimeTicks); dot > 0)
            UpdateHp(playTimeTicks, offset, dot, effect.useUserNo(), 0, effect.useUnitNo(), 0, std::nullopt);
        // The pull is applied before the knockback below, which therefore starts from the shifted
        // position.
        const int pulled = effect.UpdatePosition(playTimeTicks, _curPositionX, _objSeqNo, isAlly());
        PlaceAt(_curPositionX + pulled);
        if (effect.knockbackPow() > 0) {
            const int upper = StageManager::instance().GetLineLimitPosition(_curLine, true);
            // The push leads away from the effect's position; on a tie an ally goes right and
            // others left. The result stays between 0 and the line limit: from 300 with a source
            // at 250, a power of 80 and a limit of 350, the unit stops at 350.
            const bool pushRight = _curPositionX > effect.objPositionX() ||
                                   (_curPositionX == effect.objPositionX() && isAlly());
            PlaceAt(pushRight ? std::min(_curPositionX + effect.knockbackPow(), upper)
                              : std::max(_curPositionX - effect.knockbackPow(), 0));
            _removeUnitStatusEffectTypeList.push_back(type);
        }
        lowestMove = std::min(lowestMove, effect.moveSpeedRate());
        highestMove = std::max(highestMove, effect.moveSpeedRate());
        lowestAttack = std::min(lowestAttack, effect.attackSpeedRate());
        highestAttack = std::max(highestAttack, effect.attackSpeedRate());
    }
    // Only the strongest slow and the strongest haste count: 0.7 and 1.3 give 1.3 - 0.3 = 1.0, and
    // slows of 0.7 and 0.5 give 0.5. A rate of zero overrides any haste and freezes the unit in
    // UpdateCurrentState.
    const float speedRate = lowestMove > 0 ? highestMove - (1.0f - lowestMove) : 0.0f;
    // Compared before the new rate is stored, so that only a rise is reported.
    if (speedRate > _speedRate) FieldMotion::Changed();
    _speedRate = speedRate;
    if (const FieldUnitList* index = indexedBy()) index->PaceRaised(*this);
    _attackSpeedRate = lowestAttack > 0 ? highestAttack - (1.0f - lowestAttack) : 0.0f;
    for (const UnitStatusEffectType type : _removeUnitStatusEffectTypeList) {
        if (type == UnitStatusEffectType::DamageDecrease) _statusDamage = -1;
        _statusEffectList.erase(type);
    }
    // One notice covers all removals, sent once the list no longer holds them.
    if (!_removeUnitStatusEffectTypeList.empty()) Fire(_statusEffectDelegate);
}

// Decides how a newly applied effect interrupts the unit. Stun and mind control drop all targets
// in any state, but like knockback they force a move only out of the special states. Fear and
// charm force it from any state, and other effects leave the state alone.
void InGameObjDataBase::SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) {
    const bool special = _curState == UnitState::SpecialIdle || _curState == UnitState::SpecialAttack ||
                         _curState == UnitState::SpecialMove;
    switch (statusEffectType) {
        case UnitStatusEffectType::Stun:
        case UnitStatusEffectType::MindControl:
            _attackFirstTargetUnitSeq = _trackingTargetUnitSeq = _attackTrackingTargetUnitSeq = 0;
            [[fallthrough]];
        case UnitStatusEffectType::Knockback:
            if (!special) return;
            break;
        case UnitStatusEffectType::Fear:
        case UnitStatusEffectType::Charmed: break;
        default: return;
    }
    // Cleared before the change, so the move begins as an ordinary one.
    _isSpecialState = false;
    ChangeState(UnitState::Move);
}

}  // namespace krov

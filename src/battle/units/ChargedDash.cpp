/*
 * Gives units a special attack beside the normal one: a wind-up, a dash at a distant target and a
 * strike, followed by a cool time. IsSpecialAttackPossible is the gate to it and also stores the
 * target that the later states use. The shared class moves between the states and puts a target in
 * normal reach ahead of a new special, while the two subclasses decide how the dash ends, what a
 * lost target leads to and whom the strike hits. Whether a new special may start hangs on
 * _specialPossibleCoolTimeTicks, which runs down in every living state and is reset on most ways
 * out of a special.
 */
#include "battle/units/ChargedDash.h"

#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// SpecialState, the hold after a lost dash, is not included, so effects that ask this function
// leave a hold alone.
bool InSpecialState(UnitState state) {
    return state == UnitState::SpecialIdle || state == UnitState::SpecialAttack || state == UnitState::SpecialMove;
}

}  // namespace

// The order matters: a dead unit does nothing more, then pending hits and status effects are
// applied, and only then does the state act. The cool time runs before the state too, so a special
// can start in the very update in which it runs out.
UnitState ChargedDashUnit::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (EnterDeadWhenSpent(true)) return _curState;
    UpdateStatusAndHits(deltaTimeTicks, playTimeTicks);
    UpdateSpecialPossibleCoolTime(deltaTimeTicks);
    // The hold gets its own step only while the speed rate is above 0 and the unit supports
    // holding; otherwise the normal dispatch takes over.
    if (_speedRate > 0 && _curState == UnitState::SpecialState && HoldsInSpecialState())
        UpdateSpecialState(deltaTimeTicks, playTimeTicks);
    else
        UpdateCurrentState(deltaTimeTicks, playTimeTicks);
    return _curState;
}

// More than a question: on success it stores the nearest qualifying enemy in
// _specialFirstTargetUnitSeq, and on failure it leaves the old number in place. Callers rely on
// this and read the target right after a true answer.
bool ChargedDashUnit::IsSpecialAttackPossible() {
    if (IsScared() || _specialPossibleCoolTimeTicks > 0) return false;
    uint64_t nearest = 0;
    int nearestDistance = 0;
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* candidate = ObjDataOf(unit.get());
        if (!candidate || candidate->summonType() == UnitSummonType::Spell ||
            !IsAttackableMainTargetCheck(*this, candidate) || !IsInActionRange(*candidate))
            continue;
        const int distance = GetTargetNearPos(*this, *candidate);
        // A nearest of 0 stands for none found yet, so the first candidate passes whatever its
        // distance. The strict comparison keeps the earlier unit on a tie: of distances 120, 80
        // and 80 the second is taken.
        if (nearest == 0 || distance < nearestDistance) {
            nearest = seq;
            nearestDistance = distance;
        }
    }
    if (nearest == 0) return false;
    _specialFirstTargetUnitSeq = nearest;
    return true;
}

// The special is ready from the start.
void ChargedDashUnit::UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (_spawnTimeTicks - playTimeTicks > 0) return;
    // The hook runs before the base step and may be reached on more than one update, so an
    // override has to guard against repeating itself.
    OnSpawnTime(playTimeTicks);
    _isSpecialState = false;
    _specialPossibleCoolTimeTicks = 0;
    UnitKindFrame::UpdatePreSummoning(deltaTimeTicks, playTimeTicks);
}

void ChargedDashUnit::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    int64_t offset = 0;
    if (!SummoningWaitOver(playTimeTicks, offset)) return;
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    // The special is tried only when the normal search came back empty, so an enemy already in
    // reach is met with a normal attack.
    if (!attackFirstTargetUnit() && IsSpecialAttackPossible()) {
        if (WritesPlayLog())
            Debug::LogSave(LogHead(playTimeTicks) + "\tSpecialAttack Target : " +
                           std::to_string(_specialFirstTargetUnitSeq));
        return EnterSpecialIdle();
    }
    // One search: the view hears of the target it found once.
    FinishSearchedUnitArrival(playTimeTicks, offset);
}

void ChargedDashUnit::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    const TableUnitData* table = _tableUnitData.get();
    if (!table) return;
    if (table->attackSpeed() > 0) {
        uint64_t candidate = 0;
        // A running chase comes before a new special; IsSpecialAttackPossible is asked only once
        // there is nothing left to chase.
        if (InGameObjDataBase* chased = attackTrackingTargetUnit(); chased && IsTrackingPossible(chased)) {
            candidate = _attackTrackingTargetUnitSeq;
        } else {
            if (chased) ResetTrackingTarget();
            if (IsSpecialAttackPossible()) {
                ResetTrackingTarget();
                return EnterSpecialIdle();
            }
            // The search result is also kept as the tracking target, so it is remembered even when
            // it is still too far away to attack.
            candidate = _trackingTargetUnitSeq = SearchingTrackingPossibleTargetSeq();
        }
        if (IsTrackingTargetAttackPossible(ObjDataOf(GetUnit(candidate).get()))) {
            SetAttackTargetUnitSeq(candidate);
            ResetAttackData(-deltaTimeTicks);
            return ChangeState(UnitState::Attack);
        }
    }
    if (table->moveSpeed() > 0) WalkAlongLine(deltaTimeTicks);
}

// A single trigger waits for the animation's finishing point and fires once
// within its trigger time of it.
void ChargedDashUnit::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    const int64_t remaining = UpdateAttackCoolTime(deltaTimeTicks);
    if (!_isAttackAnimationInvoking) {
        AimAt(attackFirstTargetUnit(), false);
        Fire(_attackDelegate);
        _isAttackAnimationInvoking = true;
        RefillAttackTriggers();
        // Without a trigger list in the table, the one trigger is the animation's finishing point.
        if (!_multiAttackTriggerTimeList || _multiAttackTriggerTimeList->empty())
            _multiTriggerTickList = {_attackAnimationFinishTimeTicks};
    }
    for (int64_t& countdown : _multiTriggerTickList) countdown -= deltaTimeTicks;
    // At most one trigger fires per update, and it fires early by _attackTriggerTimeTicks. A
    // countdown of 700 with a delta of 500 and a trigger time of 200 drops to 200, fires now and
    // passes 200 on as its offset.
    if (!_multiTriggerTickList.empty() && _multiTriggerTickList.front() - _attackTriggerTimeTicks <= 0) {
        const int64_t due = _multiTriggerTickList.front();
        // The entry has to go before the pull, because the empty list is what marks the last
        // trigger.
        _multiTriggerTickList.erase(_multiTriggerTickList.begin());
        PullTheAttackTrigger(playTimeTicks, due, _multiTriggerTickList.empty());
        _isAttackTriggerInvoking = true;
        ++_curTargetAttackCount;
    }
    // Before its first trigger the unit may drop its target freely. After that it must wait until
    // the remaining cool time is down to the animation's finish time: with a finish time of 400 it
    // is still bound at 900 and free at 400.
    const bool mayTurn = !_isAttackTriggerInvoking || _attackAnimationFinishTimeTicks >= remaining;
    const bool lost = AttackTargetLost(remaining, mayTurn);
    if (lost && mayTurn) {
        _curTargetAttackCount = 0;
        _attackFirstTargetUnitSeq = 0;
        if (IsSpecialAttackPossible())
            EnterSpecialIdle();
        else
            ChangeState(UnitState::Move);
    }
    if (remaining <= 0) ResetAttackData(remaining);
}

// Shared by the wind-up and the hold. Breaking off for a normal attack also restarts the special's
// cool time, so the unused special is spent. On false nothing has changed except the attack
// target, which now holds the empty search result.
bool ChargedDashUnit::AttackWhenFound(int64_t offsetTimeTicks) {
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    if (!attackFirstTargetUnit()) return false;
    ResetSpecialPossibleCoolTime();
    ResetAttackData(offsetTimeTicks);
    ChangeState(UnitState::Attack);
    return true;
}

// The wind-up follows the attack speed; a target in attack reach is attacked instead.
void ChargedDashUnit::UpdateSpecialIdle(int64_t deltaTimeTicks, int64_t) {
    if (AttackWhenFound(deltaTimeTicks)) return;
    // A target lost during the wind-up may be replaced without starting the wait over. The target
    // is fetched again below because the search may just have stored a new one.
    if (specialFirstTargetUnit() || IsSpecialAttackPossible()) {
        FaceTowards(specialFirstTargetUnit());
        _specialAttackWaitTimeTicks -= ScaledByAttackSpeed(deltaTimeTicks);
        if (_specialAttackWaitTimeTicks >= 1) return;
        // Reloaded on the way out, so the next special finds a full wait time; overshoot from this
        // one is dropped.
        ResetSpecialAttackWaitTime();
        return ChangeState(UnitState::SpecialMove);
    }
    ResetSpecialAttackWaitTime();
    ResetSpecialPossibleCoolTime();
    ChangeState(UnitState::Move);
}

void ChargedDashUnit::DashTowards(const InGameObjDataBase& target, int64_t deltaTimeTicks) {
    _prevPositionX = _curPositionX;
    // Distance for this update: a delta of 1,000,000 ticks is 0.1 seconds, and with a speed of
    // 200, an increase of 3 and a speed rate of 1 that makes 60. _adjustingValue is added before
    // the cut to an integer.
    const int d = static_cast<int>(static_cast<float>(deltaTimeTicks) / 10'000'000.0f * _speed *
                                       _specialActionIncreaseValue * _speedRate +
                                   _adjustingValue);
    // The target may stand on another line.
    const int tx = PositionAlongLineOf(*this, target);
    // On the very same spot the side decides: an ally goes right, an opponent left.
    const bool right = tx > _curPositionX || (tx == _curPositionX && isAlly());
    SetFacing(right ? UnitDirection::Right : UnitDirection::Left);
    PlaceAt(_curPositionX + (right ? d : -d));
    // Must follow PlaceAt, as the tile comes from the new position. _prevTileNo changes only when
    // a tile border is crossed, while _prevPositionX changes on each step.
    const int tile = ConvertTileNoFromPositionX();
    _tileChanged = tile != _curTileNo;
    if (_tileChanged) {
        _prevTileNo = _curTileNo;
        _curTileNo = tile;
    }
}

// A lost target does not end the strike; it ends with its animation.
void ChargedDashUnit::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    bool fired = false;
    // A result of 1 or more means that the animation is still running. The hit is counted on both
    // paths, because a trigger can fire in the same update that ends the strike.
    if (RunSpecialTriggers(deltaTimeTicks, playTimeTicks, fired) >= 1) {
        if (fired) ++_curTargetAttackCount;
        return;
    }
    if (fired) ++_curTargetAttackCount;
    ResetSpecialPossibleCoolTime();
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    _specialFirstTargetUnitSeq = 0;
    // Going straight into a normal attack keeps the hit count; only the return to Move clears it.
    if (attackFirstTargetUnit()) {
        ResetAttackData(-deltaTimeTicks);
        return ChangeState(UnitState::Attack);
    }
    _curTargetAttackCount = 0;
    ChangeState(UnitState::Move);
}

// Breaks a special off and charges its full cool time, whether or not a strike has landed. The
// stored special target is left as it is, since the next successful IsSpecialAttackPossible
// overwrites it.
void ChargedDashUnit::EndSpecial() {
    _isSpecialState = false;
    ResetSpecialAttackWaitTime();
    ResetSpecialPossibleCoolTime();
    ChangeState(UnitState::Move);
}

// A unit holding after a lost dash keeps holding under Stun, MindControl or Knockback.
void ChargedDashUnit::SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) {
    const bool special = InSpecialState(_curState);
    switch (statusEffectType) {
        // MindControl has to stand directly above Stun: unless the unit ignores it, it falls
        // through and is handled the same way.
        case UnitStatusEffectType::MindControl:
            if (IgnoresMindControl()) break;
            [[fallthrough]];
        case UnitStatusEffectType::Stun:
            _attackFirstTargetUnitSeq = 0;
            if (special) EndSpecial();
            break;
        case UnitStatusEffectType::Fear:
        // These two end the special from any state, so they also break a hold and restart the cool
        // time of a unit that was only walking.
        case UnitStatusEffectType::Charmed: EndSpecial(); break;
        case UnitStatusEffectType::Knockback:
            if (special) EndSpecial();
            break;
        default: break;
    }
}

// ---- Skorrath ----

void InGameUnitSkorrathData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                   int summonUnitIdx, int tileSize, int offsetPosX) {
    ChargedDashUnit::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackWaitTime = PropertyFloat(0);
    // Has to come after the wait time is read, so that the first wind-up uses the table's value.
    ResetSpecialAttackWaitTime();
    _specialActionTriggerRange = PropertyTiles(1, kNoRange);
    _specialAttackDamageRate = PropertyFloat(2, 1);
    _specialAttackTriggerRange = PropertyTiles(3);
    _specialActionIncreaseValue = PropertyFloat(4, 1);
    _specialPossibleCoolTime = PropertyFloat(5);
    _specialAttackStrikeRange = PropertyTiles(6);
    _specialStateTime = PropertyFloat(7);
    _cloneSummonTimeTicks = PropertyTicks(8);
}

// Its minions come once, where it stands; a missing card is not tried again.
void InGameUnitSkorrathData::OnSpawnTime(int64_t playTimeTicks) {
    // OnSpawnTime can be called again on later updates, and this flag keeps the minions to one
    // batch. Their time is counted from the planned spawn time and not from playTimeTicks, so a
    // late update does not shift it.
    if (_isSummonAttack) return;
    SpawnMinions(playTimeTicks, _spawnTimeTicks + _cloneSummonTimeTicks, _curLine, 0, UnitSpawnType::Clone, _objSeqNo,
                 false);
    _isSummonAttack = true;
}

void InGameUnitSkorrathData::UpdateSpecialMove(int64_t deltaTimeTicks, int64_t) {
    InGameObjDataBase* target = specialFirstTargetUnit();
    // No replacement is searched for here, unlike Quorvel's dash. The hold timer must be loaded
    // before the state changes, as UpdateSpecialState only counts it down.
    if (!target) {
        ResetSpecialStateCoolTime();
        return ChangeState(UnitState::SpecialState);
    }
    if (IsTargetInside(_specialAttackTriggerRange, *this, *target)) {
        ResetSpecialAttackData(-deltaTimeTicks);
        return ChangeState(UnitState::SpecialAttack);
    }
    DashTowards(*target, deltaTimeTicks);
}

// After the hold a new special may start at once: the cool time was not reset.
void InGameUnitSkorrathData::UpdateSpecialState(int64_t deltaTimeTicks, int64_t) {
    // A slowed unit holds for longer: at a speed rate of 0.5 a delta of 400 takes off 200, plus
    // _adjustingValue, cut to an integer.
    _specialStateTimeTicks -= static_cast<int64_t>(_speedRate * static_cast<float>(deltaTimeTicks) + _adjustingValue);
    if (_specialStateTimeTicks >= 1) return;
    if (AttackWhenFound(deltaTimeTicks)) return;
    // Both resets come before the next special is tried, since it enters SpecialIdle directly and
    // needs a full wait time. The order of choice is normal attack, new special, then Move, and
    // only Move restarts the cool time here.
    ResetSpecialAttackWaitTime();
    ResetTrackingTarget();
    if (IsSpecialAttackPossible()) return ChangeState(UnitState::SpecialIdle);
    ResetSpecialPossibleCoolTime();
    ChangeState(UnitState::Move);
}

// The slam hits the enemies around the unit itself.
void InGameUnitSkorrathData::PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                         bool isLastTrigger) {
    if (!specialFirstTargetUnit()) return;
    _targetList = {_specialFirstTargetUnitSeq};
    const float targetCount = _tableUnitData ? _tableUnitData->targetCount() : 1.0f;
    // A count of 0 means no limit, and a higher one includes the main target, so 3 leaves room for
    // two more. They are taken in field list order until the limit is met.
    if (targetCount == 0 || targetCount > 1) {
        for (const auto& [seq, unit] : *_fieldUnitList) {
            auto* candidate = ObjDataOf(unit.get());
            if (!candidate || candidate->summonType() == UnitSummonType::Spell || seq == _specialFirstTargetUnitSeq)
                continue;
            if (IsSpecialAttackableTargetCheck(*this, candidate, _specialAttackStrikeRange)) _targetList.push_back(seq);
            if (targetCount > 0 && static_cast<float>(_targetList.size()) >= targetCount) break;
        }
    }
    std::vector<size_t> handedOut;
    // Walks over a copy, so a change to _targetList while a hit is applied cannot upset the loop.
    // Each unit is looked up again by number, because it may be gone by the time its turn comes.
    for (const uint64_t seq : std::vector<uint64_t>(_targetList)) {
        auto* target = ObjDataOf(GetUnit(seq).get());
        if (!target || target->summonType() == UnitSummonType::Spell) continue;
        const StatusEffectPackList packs = StatusEffectPacksFor(*target, handedOut);
        const int damage = _attackDamageDelegate(target->summonType(), true, isLastTrigger, _specialAttackDamageRate);
        target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, _userNo, _objSeqNo, _unitNo,
                         _specialAttackDamageTriggerTimeTicks, packs);
        // If the main target dies, both numbers are cleared, so neither the special nor the normal
        // attack keeps pointing at it.
        if (seq == _specialFirstTargetUnitSeq && target->GetAfterHP() < 1)
            _specialFirstTargetUnitSeq = _attackFirstTargetUnitSeq = 0;
    }
    // Runs once after the loop with what was handed out to all targets together, not once per
    // target.
    StartStatusEffectCoolTimes(playTimeTicks, handedOut);
}

// ---- Quorvel ----

void InGameUnitQuorvelData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                  int summonUnitIdx, int tileSize, int offsetPosX) {
    ChargedDashUnit::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    // Unlike Skorrath's, this wait time is stored in ticks, and it too must be read before the
    // countdown is reset.
    _specialAttackWaitTimeTicksTableValue = PropertyTicks(0);
    ResetSpecialAttackWaitTime();
    _specialActionMaxTriggerRange = PropertyTiles(1, kNoRange);
    // Despite its name this is used as a rate: the trigger passes it to the damage delegate where
    // Skorrath passes _specialAttackDamageRate.
    _specialAttackDamage = PropertyFloat(2, 1);
    _specialActionMinTriggerRange = PropertyTiles(3, kNoRange);
    _specialActionIncreaseValue = PropertyFloat(4, 1);
    _specialPossibleCoolTimeTicksTableValue = PropertyTicks(5);
}

// The dash ends within the normal attack reach; a lost target is replaced
// by the nearest that qualifies, or the special cools down unused.
void InGameUnitQuorvelData::UpdateSpecialMove(int64_t deltaTimeTicks, int64_t) {
    // The search runs only if the old target is gone, and a true answer means that a target has
    // been stored, which is why it can be dereferenced in the next line.
    if (specialFirstTargetUnit() || IsSpecialAttackPossible()) {
        InGameObjDataBase& target = *specialFirstTargetUnit();
        if (IsTargetInside(_attackMinReach, *this, target) || IsTargetInside(_attackMaxReach, *this, target)) {
            ResetSpecialAttackData(-deltaTimeTicks);
            return ChangeState(UnitState::SpecialAttack);
        }
        return DashTowards(target, deltaTimeTicks);
    }
    ResetSpecialAttackWaitTime();
    ResetSpecialPossibleCoolTime();
    ChangeState(UnitState::Move);
}

// One target, no effects, landing by the special's own delay.
void InGameUnitQuorvelData::PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t, bool isLastTrigger) {
    InGameObjDataBase* target = specialFirstTargetUnit();
    if (!target) return;
    const int damage = _attackDamageDelegate(target->summonType(), true, isLastTrigger, _specialAttackDamage);
    target->UpdateHp(playTimeTicks, 0, damage, _userNo, _objSeqNo, _unitNo, _specialAttackDamageTriggerTimeTicks,
                     std::nullopt);
    // With the numbers cleared, further triggers of the same strike stop at the null test above,
    // while the animation still runs to its end.
    if (target->GetAfterHP() < 1) _specialFirstTargetUnitSeq = _attackFirstTargetUnitSeq = 0;
}

}  // namespace krov

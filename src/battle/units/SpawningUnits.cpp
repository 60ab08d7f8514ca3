/*
 * Puts a minion card's units on the field at moments that differ by unit: at death, at its own
 * spawn time, on arrival and then on a timer, or once per attack cycle. Each Build reads delays
 * and distances from the card's properties by index, and later hooks add them to a moment of play
 * time to get the spawn time. Where a step comes late, the zero or negative remainder is carried
 * along, so spawns follow the moment they were due and not the step that noticed it.
 */
#include "battle/units/SpawningUnits.h"

#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"

namespace krov {

void InGameUnitPlimsyData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                 int summonUnitIdx, int tileSize, int offsetPosX) {
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _cloneSummonTimeTicks = PropertyTicks(0);
}

int InGameUnitPlimsyData::UpdateHp(int64_t playTimeTicks, int64_t offsetTimeTicks, int deltaHp,
                                   uint64_t lastAttackerUserNo, uint64_t lastAttackerSeq, uint64_t lastAttackerUnitNo,
                                   int64_t damageTriggerTime,
                                   const std::optional<StatusEffectPackList>& statusEffectList) {
    InGameObjDataBase::UpdateHp(playTimeTicks, offsetTimeTicks, deltaHp, lastAttackerUserNo, lastAttackerSeq,
                                lastAttackerUnitNo, damageTriggerTime, statusEffectList);
    // Read after the base has handled the hit. The time is kept in a field because OnDead receives
    // none: a kill at play time 5000, offset 20, with delay 300 gives 5320.
    if (_curHP < 1) _deadTime = playTimeTicks + offsetTimeTicks + _cloneSummonTimeTicks;
    return _curHP;
}

// ForceDead calls the base version directly, so a unit cleared from the field skips both the
// delegate and the minions.
void InGameUnitPlimsyData::OnDead() {
    InGameUnitData::OnDead();
    if (_specialAttackDelegate) _specialAttackDelegate(false);
    SpawnMinions(0, _deadTime, _curLine, 0, UnitSpawnType::Clone, 0);
}

void InGameUnitThrenholtData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                    int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameUnitFirstTargetingData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _cloneSummonTimeTicks = PropertyTicks(0);
}

void InGameUnitThrenholtData::UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (_spawnTimeTicks - playTimeTicks > 0) return;
    // The flag holds the wave to one, however many steps the unit spends in this state past its
    // spawn time.
    if (!_isSummonAttack) {
        // Tried once: a missing minion card is not tried again.
        SpawnMinions(playTimeTicks, _spawnTimeTicks + _cloneSummonTimeTicks, _curLine, 0, UnitSpawnType::Clone,
                     _objSeqNo, false);
        _isSummonAttack = true;
    }
    InGameUnitFirstTargetingData::UpdatePreSummoning(deltaTimeTicks, playTimeTicks);
}

void InGameUnitIsovethData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                  int summonUnitIdx, int tileSize, int offsetPosX) {
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialSummonCoolTimeTicksTableValue = PropertyTicks(0);
    _summonPosAddValue = PropertyDistance(1);
    _cloneSummonTimeTicks = PropertyTicks(2);
}

// The base step, with the repeat timer after the walk or the attack.
UnitState InGameUnitIsovethData::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (EnterDeadWhenSpent(true)) return _curState;
    UpdateStatusAndHits(deltaTimeTicks, playTimeTicks);
    // A stopped unit pushes its creation time back by the step, so the wait for its arrival does
    // not shrink. The summon timer stands still too, as it is only advanced further down.
    if (_speedRate <= 0) {
        _creationTimeTicks += deltaTimeTicks;
        return _curState;
    }
    switch (_curState) {
        case UnitState::PreSummoning: UpdatePreSummoning(deltaTimeTicks, playTimeTicks); break;
        case UnitState::Summoning: UpdateSummoning(deltaTimeTicks, playTimeTicks); break;
        // The state is chosen once, at entry, so the timer advances exactly once in this step even
        // if UpdateAttack turns the unit to Move.
        case UnitState::Attack:
            UpdateAttack(deltaTimeTicks, playTimeTicks);
            UpdateSpecialAttack(deltaTimeTicks, playTimeTicks);
            break;
        case UnitState::Move:
            UpdateMove(deltaTimeTicks, playTimeTicks);
            UpdateSpecialAttack(deltaTimeTicks, playTimeTicks);
            break;
        case UnitState::Warf: UpdateWarf(deltaTimeTicks, playTimeTicks); break;
        default: break;
    }
    return _curState;
}

void InGameUnitIsovethData::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    // Zero or negative once due, and so the measure of lateness: creation time 1000 seen at play
    // time 1030 gives -30.
    const int64_t offset = _creationTimeTicks - playTimeTicks;
    if (offset > 0) return;
    if (WritesPlayLog())
        Debug::LogSave(LogHead(playTimeTicks) + "\tUpdateSummoning Off Set : " + std::to_string(offset));
    // Coming through Summoning again neither brings another arrival wave nor restarts the timer.
    // With an offset of -30 the wave is timed from the creation time, and the first period is 30
    // ticks shorter.
    if (_isFirstSummon) {
        OnSpecitalState(playTimeTicks, offset);
        _isFirstSummon = false;
        ResetSpecialSummonCoolTime(offset);
    }
    FinishUnitArrival(playTimeTicks, offset);
}

void InGameUnitIsovethData::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // Returning before the countdown pauses the timer under these effects; it goes on later from
    // the value it had.
    if (HasStatusEffectByEffectType(UnitStatusEffectType::Charmed) ||
        HasStatusEffectByEffectType(UnitStatusEffectType::Fear) ||
        HasStatusEffectByEffectType(UnitStatusEffectType::Knockback))
        return;
    const int64_t remaining = UpdateSpecialSummonCoolTime(deltaTimeTicks);
    // With 20 ticks left and a scaled step of 50, remaining is -30: a period of 3000 restarts at
    // 2970, and the wave is timed 30 ticks before this step.
    if (remaining >= 1) return;
    // The overshoot carries into the next period and the minions' spawn time.
    ResetSpecialSummonCoolTime(remaining);
    OnSpecitalState(playTimeTicks, remaining);
}

int64_t InGameUnitIsovethData::UpdateSpecialSummonCoolTime(int64_t deltaTimeTicks) {
    // Returns the value after the subtraction, which may be below zero; the caller needs that
    // overshoot. Attack speed scales the step, so it changes the summon period as well.
    return _specialSummonCoolTimeTicks -= ScaledByAttackSpeed(deltaTimeTicks);
}

void InGameUnitIsovethData::ResetSpecialSummonCoolTime(int64_t offsetTimeTicks) {
    _specialSummonCoolTimeTicks = offsetTimeTicks + _specialSummonCoolTimeTicksTableValue;
}

void InGameUnitIsovethData::OnSpecitalState(int64_t playTimeTicks, int64_t offsetTimeTicks) {
    SpawnMinions(playTimeTicks, playTimeTicks + offsetTimeTicks + _cloneSummonTimeTicks, _curLine,
                 _summonPosAddValue, UnitSpawnType::Clone, 0);
}

void InGameUnitObrentaWarriorBMData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                           const UnitSpawnData& data, int summonUnitIdx, int tileSize,
                                           int offsetPosX) {
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _secondAttackSummonDelayTimeTicks = PropertyTicks(0);
    _summonPosAddValue = PropertyDistance(1);
}

// Positions and directions follow the facing, only the tile follows the side.
void InGameUnitObrentaWarriorBMData::ThrowWeapon(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    const bool left = _curDirection == UnitDirection::Left;
    // The trigger time counts from the start of this step, which is play time less the delta: 1000
    // - 30 + 400 gives 1370.
    const int64_t outgoing = playTimeTicks + _attackTriggerTimeTicks - deltaTimeTicks;
    // At position 500 facing right, with a distance of 40 and a reach of 300, the first object
    // starts at 540 moving right and the second at 800 moving left.
    SpawnMinionLink(playTimeTicks, 0, _objSeqNo, outgoing,
                    left ? _curPositionX - _summonPosAddValue : _curPositionX + _summonPosAddValue,
                    left ? UnitSpawnType::MoveToLeft : UnitSpawnType::MoveToRight);
    SpawnMinionLink(playTimeTicks, 1, _objSeqNo, outgoing + _secondAttackSummonDelayTimeTicks,
                    left ? _curPositionX - _attackMaxReach : _curPositionX + _attackMaxReach,
                    left ? UnitSpawnType::MoveToRight : UnitSpawnType::MoveToLeft);
}

// The weapon does the damage: no trigger is pulled. An animation that has
// begun plays to its finishing point before the unit walks on.
void InGameUnitObrentaWarriorBMData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    const int64_t remaining = UpdateAttackCoolTime(deltaTimeTicks);
    // Limits the throw to the first step of a cycle; later steps only count down while the flag is
    // set.
    if (!_isAttackAnimationInvoking) {
        AimAt(attackFirstTargetUnit(), false);
        Fire(_attackDelegate);
        _isAttackAnimationInvoking = true;
        ++_curTargetAttackCount;
        ThrowWeapon(deltaTimeTicks, playTimeTicks);
    }
    const bool lost = AttackTargetLost(remaining, true);
    // The remaining time counts down, so the finishing point is reached once it is no greater than
    // the finish time: with a finish time of 200, the unit stays at 350 and leaves at 200.
    if (lost && _attackAnimationFinishTimeTicks >= remaining) {
        _curTargetAttackCount = 0;
        _attackFirstTargetUnitSeq = 0;
        ChangeState(UnitState::Move);
    }
    // Also runs in the step that turned the unit to Move, so a cycle that has run out is still
    // reset, with its overshoot passed on.
    if (remaining < 1) ResetAttackData(remaining);
}

}  // namespace krov

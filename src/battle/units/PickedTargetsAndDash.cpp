/*
 * Runs three kinds of units that act on enemies in their own line. The first kind spends a limited
 * number of special attacks, each on one enemy picked by a rule of the subclass, and starts them
 * on arrival or while walking. The second counts down a timer while walking, then dashes until it
 * meets a target and strikes around it. The third swaps places with the nearest enemy that permits
 * it. Targets are kept as sequence numbers and looked up again when used, with 0 for none.
 */
#include "battle/units/PickedTargetsAndDash.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// An object without a table row counts as not immune.
bool IsImmuneTo(const InGameObjDataBase& object, StatusEffectImmunityType immunity) {
    const TableUnitData* row = object.tableUnitData();
    if (!row) return false;
    const auto& list = row->statusEffectImmunityList();
    return std::find(list.begin(), list.end(), immunity) != list.end();
}

// An enemy unit on the field in the same line: what a charm or a swap may take.
bool IsEnemyUnitInLine(const InGameObjDataBase& self, const InGameObjDataBase& other) {
    // The last test relies on the order of the `UnitState` values: a state added after
    // `SpecialState` is excluded here, one added before it is let in.
    return &other != &self && other.teamDirection() != self.teamDirection() && other.curLine() == self.curLine() &&
           other.summonType() == UnitSummonType::Unit && other.state() != UnitState::PreSummoning &&
           ToInt(other.state()) <= ToInt(UnitState::SpecialState);
}

}  // namespace

// ---- picked special targets ----

void PickedSpecialTargetUnit::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                    int summonUnitIdx, int tileSize, int offsetPosX) {
    SpecialCycleUnit::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackCount = PropertyInt(0);
    _specialAttackTargetingRange = PropertyTiles(1, kNoRange);
    // Without a positive row number the effect list stays null, and the hit then carries damage
    // alone.
    if (const int row = PropertyInt(2); row > 0)
        _specialAttackStatusEffectDataList = TableUnitStatusEffectAdd::GetDataShared(row);
    _specialAttackDamage = PropertyFloat(3, 1);
}

uint64_t PickedSpecialTargetUnit::GetSpecialAttackPossibleTarget() const {
    // A spent count gives 0 just like an empty field, so callers need no check of the count
    // themselves.
    if (_specialAttackCount <= 0) return 0;
    std::vector<InGameObjDataBase*> candidates;
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* other = ObjDataOf(unit.get());
        // Immune units drop out before the subclass chooses, so they can't hide a valid target
        // behind them.
        if (other && IsEnemyUnitInLine(*this, *other) && !IsImmuneTo(*other, StatusEffectImmunityType::Charmed))
            candidates.push_back(other);
    }
    return PickSpecialTarget(candidates);
}

uint64_t InGameUnitGorvaneData::PickSpecialTarget(const std::vector<InGameObjDataBase*>& candidates) const {
    uint64_t best = 0;
    // Starting from the range makes it an inclusive limit. Since only a greater distance is
    // refused, the later candidate wins a tie: with a range of 300 and distances 300, 200 and 200,
    // the third is taken.
    int bestDistance = _specialAttackTargetingRange;
    for (InGameObjDataBase* candidate : candidates) {
        const int distance = std::abs(candidate->curPositionX() - _curPositionX);
        if (distance > bestDistance) continue;
        bestDistance = distance;
        best = candidate->objSeqNo();
    }
    return best;
}

// Two passes: the first keeps the candidates in range that share the greatest attack reach, the
// second takes the farthest of these, the later one on a tie. Reaches of 2, 5 and 5 leave the last
// two, because the first 5 clears the list.
uint64_t InGameUnitQuimblyData::PickSpecialTarget(const std::vector<InGameObjDataBase*>& candidates) const {
    std::vector<InGameObjDataBase*> longestReach;
    float greatestReach = 0;
    for (InGameObjDataBase* candidate : candidates) {
        if (std::abs(candidate->curPositionX() - _curPositionX) > _specialAttackTargetingRange) continue;
        // A candidate without a table row has reach 0 and can still be chosen while nothing in
        // range reaches farther.
        const float reach = candidate->tableUnitData() ? candidate->tableUnitData()->attackReach() : 0.0f;
        if (reach < greatestReach) continue;
        if (reach > greatestReach) longestReach.clear();
        greatestReach = reach;
        longestReach.push_back(candidate);
    }
    uint64_t best = 0;
    // Below any real distance, so a candidate standing on the same spot is accepted too.
    int bestDistance = -1;
    for (InGameObjDataBase* candidate : longestReach) {
        const int distance = std::abs(candidate->curPositionX() - _curPositionX);
        if (distance < bestDistance) continue;
        bestDistance = distance;
        best = candidate->objSeqNo();
    }
    return best;
}

void PickedSpecialTargetUnit::StartSpecialAttack(uint64_t targetSeq, int64_t offsetTimeTicks) {
    _specialFirstTargetUnitSeq = targetSeq;
    // The count is paid at the start, not at the hit, so a special attack that ends before it
    // strikes is still used up.
    --_specialAttackCount;
    ResetSpecialAttackData(offsetTimeTicks);
    ChangeState(UnitState::SpecialAttack);
}

void PickedSpecialTargetUnit::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    int64_t offset = 0;
    if (!SummoningWaitOver(playTimeTicks, offset)) return;
    _specialFirstTargetUnitSeq = GetSpecialAttackPossibleTarget();
    if (_specialFirstTargetUnitSeq == 0) return FinishUnitArrival(playTimeTicks, offset);
    // This path skips `FinishUnitArrival`, so the attack target is searched here before the
    // special attack begins.
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    if (WritesPlayLog())
        Debug::LogSave(LogHead(playTimeTicks) + "\tSpecialAttack Target : " +
                       std::to_string(_specialFirstTargetUnitSeq));
    StartSpecialAttack(_specialFirstTargetUnitSeq, offset);
}

// A special attack starts only while walking, never from inside an attack.
// Each walking step looks again, so the target of a special attack that is
// over is forgotten at the first step after it.
void PickedSpecialTargetUnit::UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    _specialFirstTargetUnitSeq = GetSpecialAttackPossibleTarget();
    // Once the count is spent the search gives 0, and from then on the unit just walks as the base
    // does.
    if (_specialFirstTargetUnitSeq != 0) return StartSpecialAttack(_specialFirstTargetUnitSeq, -deltaTimeTicks);
    InGameObjDataBase::UpdateMove(deltaTimeTicks, playTimeTicks);
}

// The hit comes as soon as the trigger is within its own trigger time; it
// ends with its cool time, or when the target goes before the hit and no
// other can be charmed. The special target stays remembered.
void PickedSpecialTargetUnit::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    bool fired = false;
    const int64_t remaining =
        RunSpecialTriggers(deltaTimeTicks, playTimeTicks, fired, _specialAttackTriggerTimeTicks);
    bool ends = remaining < 1;
    // Losing the target matters only until the trigger flag is set; after that the animation runs
    // on to its cool time.
    if (!ends && !_isSpecialAttackTriggerInvoking && ChangeAttackTarget(specialFirstTargetUnit())) {
        // The replacement costs no further count, but the search needs some left: a special attack
        // begun with a count of 1 has already lowered it to 0, finds no other target and ends
        // here.
        const uint64_t other = GetSpecialAttackPossibleTarget();
        if (other != 0) _specialFirstTargetUnitSeq = other;
        ends = other == 0;
    }
    if (!ends) return;
    _isSpecialState = false;
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    // A number that no longer leads to an object is cleared, so that the resume sees no held
    // target and lets the unit walk.
    if (!attackFirstTargetUnit()) _attackFirstTargetUnitSeq = 0;
    ResumeAfterSpecialAttack(deltaTimeTicks);
}

void PickedSpecialTargetUnit::PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                          bool isLastTrigger) {
    InGameObjDataBase* target = specialFirstTargetUnit();
    // The target can be gone by the time the trigger is pulled; the hit is then dropped.
    if (!target) return;
    StatusEffectPackList packs;
    if (const auto* effects = _specialAttackStatusEffectDataList.get())
        packs = StatusEffectPacksFor(*effects, *target, _curPositionX);
    const int damage = _attackDamageDelegate(target->summonType(), true, isLastTrigger, _specialAttackDamage);
    target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, _userNo, _objSeqNo, _unitNo,
                     _specialAttackDamageTriggerTimeTicks, packs);
    // If the blow killed the unit that was also the attack target, that number is forgotten.
    // `_specialFirstTargetUnitSeq` is left alone.
    if (target->GetAfterHP() < 1 && _specialFirstTargetUnitSeq == _attackFirstTargetUnitSeq)
        _attackFirstTargetUnitSeq = 0;
}

// ---- the dash ----

void InGameUnitUlvendryData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                   int summonUnitIdx, int tileSize, int offsetPosX) {
    SpecialCycleUnit::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialActionTriggerTimeTicksTableValue = PropertyTicks(0, kNeverTicks);
    _specialAttackDamage = PropertyFloat(1, 1);
    _specialActionIncreaseValue = PropertyFloat(2, 1);
    _specialAttackTargetCount = PropertyInt(3, 1);
    _specialAttackStrikeRange = PropertyTiles(4);
}

// A unit that starts by attacking keeps its timer at 0 and dashes on its first walking step.
void InGameUnitUlvendryData::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    int64_t offset = 0;
    if (!SummoningWaitOver(playTimeTicks, offset)) return;
    FinishUnitArrival(playTimeTicks, offset);
    // The state is read after the arrival, which is what decides between attacking and walking.
    if (_curState == UnitState::Move) ResetSpecialActionTriggerTime();
}

// Shared by walking and dashing: `_isSpecialState` tells them apart. A walking unit begins a
// normal attack, a dashing one makes the same target its special target and goes over to the blow.
void InGameUnitUlvendryData::Engage(uint64_t targetSeq, int64_t deltaTimeTicks) {
    SetAttackTargetUnitSeq(targetSeq);
    if (!_isSpecialState) {
        ResetAttackData(-deltaTimeTicks);
        return ChangeState(UnitState::Attack);
    }
    _specialFirstTargetUnitSeq = _attackFirstTargetUnitSeq;
    EnterSpecialAttack(deltaTimeTicks);
}

// Only walking steps count the dash timer down, by the movement speed rate.
// The step that reaches a warp ends in the warp and counts nothing: a dash
// begun on it would take the unit out of its warp and leave it dashing at the
// end of the line it has already left.
void InGameUnitUlvendryData::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    const TableUnitData* table = _tableUnitData.get();
    if (!table) return;
    // The target search comes before any movement, so a step that engages neither walks nor runs
    // the timer down. A unit with no attack speed never engages.
    if (const uint64_t targetSeq = table->attackSpeed() > 0 ? AttackableMoveTarget() : 0; targetSeq != 0)
        return Engage(targetSeq, deltaTimeTicks);
    if (table->moveSpeed() > 0) WalkAlongLine(deltaTimeTicks);
    if (_curState == UnitState::Warf) return;
    // At a speed rate of 1.5, a step of 400 ticks takes 600 off the timer.
    _specialActionTriggerTimeTicks -=
        static_cast<int64_t>(_speedRate * static_cast<float>(deltaTimeTicks) + _adjustingValue);
    // Fear holds back the dash but not the countdown: the timer stays spent, and the dash starts
    // on the first walking step without fear that finds no target and no warp.
    if (_specialActionTriggerTimeTicks >= 1 || IsScared()) return;
    _isSpecialState = true;
    ChangeState(UnitState::SpecialMove);
}

void InGameUnitUlvendryData::UpdateSpecialMove(int64_t deltaTimeTicks, int64_t) {
    // The flag can be taken away during the dash. The unit then returns to walking with a full
    // timer instead of dashing again at once.
    if (!_isSpecialState) {
        ResetSpecialActionTriggerTime();
        return ChangeState(UnitState::Move);
    }
    const TableUnitData* table = _tableUnitData.get();
    if (!table) return;
    if (const uint64_t targetSeq = table->attackSpeed() > 0 ? AttackableMoveTarget() : 0; targetSeq != 0)
        return Engage(targetSeq, deltaTimeTicks);
    if (table->moveSpeed() <= 0) return;
    // Ten million ticks make one second. With a speed of 200 and a factor of 1.5, a step of
    // 500,000 ticks gives 0.05 * 200 * 1.5 = 15.
    UpdateObjPosition(static_cast<int>(static_cast<float>(deltaTimeTicks) / 10'000'000.0f * _speed *
                                           _specialActionIncreaseValue +
                                       _adjustingValue));
    if (CheckWarfState(_teamDirection, _curLine, _curPositionX)) {
        // Reaching the warp ends the dash. With the flag left on, the next engagement would become
        // a blow instead of a normal attack.
        _isSpecialState = false;
        ResetWarfTimeTicks();
        ChangeState(UnitState::Warf);
    }
}

void InGameUnitUlvendryData::EndTargetedSpecialAttack(int64_t deltaTimeTicks) {
    // Reloaded before the base hands control back to attacking or walking; a timer still spent
    // would start another dash on the next walking step.
    ResetSpecialActionTriggerTime();
    SpecialCycleUnit::EndTargetedSpecialAttack(deltaTimeTicks);
}

// The blow lands at once, timed by the special animation's damage delay, without effects.
void InGameUnitUlvendryData::PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t, bool isLastTrigger) {
    InGameObjDataBase* special = specialFirstTargetUnit();
    if (!special) return;
    CollectSplashAround(*special, _specialAttackStrikeRange, _specialAttackTargetCount);
    // The loop runs over a copy, so changes to `_targetList` during the hits can't upset it, and
    // each number is looked up afresh because an earlier hit may have removed its object.
    for (const uint64_t seq : std::vector<uint64_t>(_targetList)) {
        auto* target = ObjDataOf(GetUnit(seq).get());
        if (!target || target->summonType() == UnitSummonType::Spell) continue;
        const int damage = _attackDamageDelegate(target->summonType(), true, isLastTrigger, _specialAttackDamage);
        target->UpdateHp(playTimeTicks, 0, damage, _userNo, _objSeqNo, _unitNo, _specialAttackDamageTriggerTimeTicks,
                         std::nullopt);
        // With the dead special target cleared, a later trigger finds none and returns at the top,
        // unless a new one has been set meanwhile.
        if (seq == _specialFirstTargetUnitSeq && target->GetAfterHP() < 1) _specialFirstTargetUnitSeq = 0;
    }
}

// ---- the exchange ----

void InGameUnitTobbrelData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                  int summonUnitIdx, int tileSize, int offsetPosX) {
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _exchangePositionCount = PropertyInt(0);
    _exchangeRange = PropertyTiles(1);
}

// The swap comes before the attack search, which already sees the new place.
void InGameUnitTobbrelData::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    int64_t offset = 0;
    if (!SummoningWaitOver(playTimeTicks, offset)) return;
    ExchangeWhenAble();
    FinishUnitArrival(playTimeTicks, offset);
}

void InGameUnitTobbrelData::UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // Tried before every walking step, so the base searches and walks from the place the swap has
    // given.
    ExchangeWhenAble();
    UnitKindFrame::UpdateMove(deltaTimeTicks, playTimeTicks);
}

// The range itself is the best distance of the scan, so it narrows with every swap.
void InGameUnitTobbrelData::ExchangePosition() {
    InGameObjDataBase* partner = nullptr;
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* other = ObjDataOf(unit.get());
        if (!other || !IsEnemyUnitInLine(*this, *other) ||
            IsImmuneTo(*other, StatusEffectImmunityType::ExchangePosition) ||
            IsImmuneTo(*other, StatusEffectImmunityType::PositionFixed))
            continue;
        const int distance = std::abs(other->curPositionX() - _curPositionX);
        // Unlike the range, ties and the limit itself are refused: with 500 and enemies at 400,
        // 300 and 300, the second becomes the partner, and a later swap needs one closer than 300.
        if (distance >= _exchangeRange) continue;
        _exchangeRange = distance;
        partner = other;
    }
    // Swapping waits until the scan is over, so all distances are measured from the same place.
    if (partner) OnSpecialState(*partner);
}

void InGameUnitTobbrelData::OnSpecialState(InGameObjDataBase& target) {
    // Saved first, since the unit's own move overwrites it: from 100 and 700, the unit goes to 700
    // and the target to 100.
    const int own = _curPositionX;
    PlaceAt(target.curPositionX());
    target.SetPositionX(own);
    // Only a swap that takes place costs a count; a scan without a partner is free.
    --_exchangePositionCount;
    if (_specialAttackDelegate) _specialAttackDelegate(false);
}

}  // namespace krov

/*
 * Runs spells as summoned objects on the field: they wait for their time, strike the targets they
 * find and then leave. A spell moves from PreSummoning through Summoning to Attack, where a
 * countdown decides when PullTheAttackTrigger runs. That method gathers targets through
 * CollectTargets, which asks the virtual IsAttackableTargetCheck, so a derived spell changes whom
 * it reaches without changing the strike. The moving spell replaces the countdown with repeated
 * strikes along an eased path, and the map effect spells generate their own strike times and
 * ignore position. Build must run before the first step, since it sets the ranges and times the
 * states read.
 */
#include "battle/objects/InGameRangeSpellData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/objects/InGameObjDataBase.h"
#include "engine/NumberRead.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageUnit.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "state/records/battleobjects/UnitControllerData.h"
#include "tables/battle/UnitTables.h"

namespace krov {

void InGameRangeSpellData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                 int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameSummonDataBase::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    if (_tableUnitData) {
        if (const auto timing = StorageUnit::instance().GetSpellControllerData(_tableUnitData->no())) {
            _attackTriggerTimeTicks = SecondsToTicks(timing->attackTriggerTime());
            _multiAttackTriggerTimeList = timing->attackMultiTriggerTimeList();
        }
        // This is a reach to each side of the spell's position, hence the half: the table's width
        // plus the constant, in tiles, is turned into position units. IsAttackableTargetCheck uses
        // it both to the left and to the right.
        _strikeRange = static_cast<int>(_adjustingValue + (_tableUnitData->strikeRange() +
                                                           QVConst::SPELL_STRIKE_RANGE_ADD_VALUE) *
                                                              0.5f * static_cast<float>(tileSize));
    }
    _multiTriggerTickList.clear();
    _isInvoking = false;
    // A spell cast by an object deals that object's fixed damage.
    if (data.linkUnitSeqNo() != 0)
        if (const auto caster = GetUnit(data.linkUnitSeqNo())) _statusDamage = caster->statusDamage();
}

void InGameRangeSpellData::SetStateFunctionList() {
    _stateFunctionList.Set(UnitState::PreSummoning, &InGameRangeSpellData::FirePreSummoning);
    _stateFunctionList.Set(UnitState::Summoning, &InGameRangeSpellData::FireSummoning);
    _stateFunctionList.Set(UnitState::Attack, &InGameRangeSpellData::FireAttack);
    _stateFunctionList.Set(UnitState::Remove, &InGameRangeSpellData::FireRemove);
}

// Runs the update of one state per step. The switch reads the state once, so a spell that enters
// Attack during this step is not struck through UpdateAttack by this call, and the caller gets the
// new state back.
UnitState InGameRangeSpellData::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    switch (_curState) {
        case UnitState::PreSummoning:
            if (_spawnTimeTicks - playTimeTicks < 1) ChangeState(UnitState::Summoning);
            break;
        case UnitState::Summoning: UpdateSummoning(deltaTimeTicks, playTimeTicks); break;
        case UnitState::Attack: UpdateAttack(deltaTimeTicks, playTimeTicks); break;
        default: break;
    }
    return _curState;
}

// True once the creation time is reached. The offset is written in both cases; on true it is zero
// or negative, its size being how late the step came.
bool InGameRangeSpellData::SummoningWaitOver(int64_t playTimeTicks, int64_t& offset) {
    offset = _creationTimeTicks - playTimeTicks;
    if (offset > 0) return false;
    if (WritesPlayLog())
        Debug::LogSave("PlayTime : " + std::to_string(playTimeTicks) + "\tSpellSeq : " + std::to_string(_objSeqNo) +
                       "\t, Spawn PosX : " + std::to_string(LoggedPositionX()));
    // Makes the first attack step load the strike times afresh.
    _isInvoking = false;
    return true;
}

void InGameRangeSpellData::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    int64_t offset = 0;
    if (!SummoningWaitOver(playTimeTicks, offset)) return;
    // Late by -offset: the countdown waits that much longer.
    InGameRangeSpellData::UpdateAttackCoolTime(offset);
    ChangeState(UnitState::Attack);
}

void InGameRangeSpellData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (!_isInvoking) {
        _multiTriggerTickList.clear();
        if (_multiAttackTriggerTimeList)
            for (const float at : *_multiAttackTriggerTimeList) _multiTriggerTickList.push_back(SecondsToTicks(at));
        _isInvoking = true;
    }
    for (int64_t& countdown : _multiTriggerTickList) countdown -= deltaTimeTicks;
    int64_t offset = InGameRangeSpellData::UpdateAttackCoolTime(deltaTimeTicks);
    if (!_multiTriggerTickList.empty()) offset = _multiTriggerTickList.front();
    if (offset > 0) return;
    // Erased before the strike, so that an empty list marks the last one. A spell without a list
    // gets true here as well, and is removed after its only strike.
    if (!_multiTriggerTickList.empty()) _multiTriggerTickList.erase(_multiTriggerTickList.begin());
    PullTheAttackTrigger(playTimeTicks, offset, _multiTriggerTickList.empty());
    if (_multiTriggerTickList.empty()) ChangeState(UnitState::Remove);
}

bool InGameRangeSpellData::IsAttackableTargetCheck(const InGameSummonDataBase& attacker,
                                                   InGameObjDataBase& target) const {
    if (attacker.teamDirection() == target.teamDirection()) return false;
    // Compares states by their numeric order, so a state added to the enum after SpecialState is
    // untargetable here and in IsOnFieldTarget.
    if (ToInt(target.state()) > ToInt(UnitState::SpecialState) || target.state() == UnitState::PreSummoning ||
        target.GetAfterHP() <= 0)
        return false;
    if (!PassesLayerAndKind(attacker, target)) return false;
    // A target is reached when either edge of its hit range lies within the strike range, bounds
    // included. Example: a spell at 1000 with range 150 covers 850 to 1150; a target at 1200 with
    // hit range 60 has its left edge at 1140 and is struck. LineShift first brings the target's
    // position onto the spell's line.
    const int left = _curPositionX - _strikeRange, right = _curPositionX + _strikeRange;
    const auto inside = [&](int x) { return left <= x && x <= right; };
    const int x = target.curPositionX() + InGameObjDataBase::LineShift(_curLine, target.curLine());
    if (!inside(x - target.hitRange()) && !inside(x + target.hitRange())) return false;
    if (target.summonType() == UnitSummonType::Building)
        return target.curLine() == _curLine || ToInt(target.curLine()) == ToInt(_curLine) - 1;
    return target.curLine() == _curLine;
}

// Leaves the sequence numbers in _targetList and returns the matching objects in the same order.
// Spells and entries without object data are passed over.
std::vector<InGameObjDataBase*> InGameRangeSpellData::CollectTargets(const std::vector<uint64_t>* skip) {
    _targetList.clear();
    std::vector<InGameObjDataBase*> targets;
    for (const auto& [seq, unit] : *_fieldUnitList) {
        if (unit->summonType() == UnitSummonType::Spell) continue;
        if (skip && std::find(skip->begin(), skip->end(), seq) != skip->end()) continue;
        auto* target = ObjDataOf(unit.get());
        if (!target || !IsAttackableTargetCheck(*this, *target)) continue;
        _targetList.push_back(seq);
        targets.push_back(target);
    }
    return targets;
}

std::vector<StatusEffectPack> InGameRangeSpellData::MakeStatusPacks(const InGameSummonDataBase& target) const {
    if (!_statusEffectDataList) return {};
    // The position handed over is the spell's own, expressed along the target's line.
    return StatusEffectPacksFor(*_statusEffectDataList, target, InGameObjDataBase::PositionAlongLineOf(target, *this));
}

void InGameRangeSpellData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) {
    // The targets are all gathered before the first hit, so damage dealt by this strike cannot
    // change whom it reaches.
    for (InGameObjDataBase* target : CollectTargets(AlreadyHitTargets())) {
        MarkHit(*target);
        const auto packs = MakeStatusPacks(*target);
        const int damage = _attackDamageDelegate(target->summonType(), false, isLastTrigger, 1.0f);
        // The 0 is the damage trigger time: the hit counts as landed at once, which is what lets a
        // placement add it to its damage score and a camp wake from it.
        target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, _userNo, _objSeqNo, _unitNo, 0, packs);
    }
}

// Gives 0 when the table row or the entry is absent, so callers must cope with a zero duration,
// distance or interval.
float InGameRangeSpellData::PropertyValue(size_t i) const {
    if (!_tableUnitData || i >= _tableUnitData->propertyValueList().size()) return 0;
    const std::string& text = _tableUnitData->propertyValueList()[i];
    float value = 0;
    engine::ReadNumber(std::string_view(text), value);
    return value;
}

void InGameMovingSpellData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                  int summonUnitIdx, int tileSize, int offsetPosX) {
    // The base goes first: it loads the trigger time copied below and sets a strike range that is
    // then replaced by one without the added constant.
    InGameRangeSpellData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _attackedTargetList.clear();
    _attackCoolTimeTicks = _attackTriggerTimeTicks;
    _durationTimeTicks = SecondsToTicks(PropertyValue(0));
    _movingRange = static_cast<int>(_adjustingValue + PropertyValue(1) * static_cast<float>(_stageTileSize));
    // Must be settled before UpdateSummoning, which derives the end of the sweep from the facing.
    SetFacing(SweepFacing(data.spawnType()));
    if (_tableUnitData)
        _strikeRange =
            static_cast<int>(_adjustingValue + _tableUnitData->strikeRange() * 0.5f * static_cast<float>(tileSize));
}

// An object's spawn carries the way its maker faces. Any other spawn (a card
// from the hand) carries none and sweeps towards its caster's own end: left
// in its caster's frame, right in the other side's. A sweep to the left in
// every frame would run the other way on the other client and in a replay
// watched from the other seat, which would then play another battle.
UnitDirection InGameMovingSpellData::SweepFacing(UnitSpawnType spawnType) const {
    if (spawnType == UnitSpawnType::MoveToRight) return UnitDirection::Right;
    if (spawnType == UnitSpawnType::MoveToLeft) return UnitDirection::Left;
    return isAlly() ? UnitDirection::Left : UnitDirection::Right;
}

void InGameMovingSpellData::SetStateFunctionList() {
    InGameRangeSpellData::SetStateFunctionList();
    // A sweep ends in Dead, a state the base list has no entry for.
    _stateFunctionList.Set(UnitState::Dead, &InGameMovingSpellData::FireDeadThenRemove);
}

void InGameMovingSpellData::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    const int64_t diff = _creationTimeTicks - playTimeTicks;
    if (diff >= 1) return;
    _movingStartPosX = _curPositionX;
    _movingEndPosX = _curDirection == UnitDirection::Left ? _curPositionX - _movingRange : _curPositionX + _movingRange;
    _isInvoking = false;
    // The sweep is timed from this step, not from the creation time, so a late start keeps its
    // full duration. Only the first strike makes up the delay: 200,000 ticks late with a trigger
    // time of 1,000,000 leaves 800,000.
    _movingStartTimeTicks = playTimeTicks;
    _movingEndTimeTicks = playTimeTicks + _durationTimeTicks;
    _attackCoolTimeTicks = diff + _attackTriggerTimeTicks;
    ChangeState(UnitState::Attack);
}

// The spell is moved only when a strike is due, just before striking, and stands still in between.
void InGameMovingSpellData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    const int64_t offset = UpdateAttackCoolTime(deltaTimeTicks);
    if (offset <= 0) {
        const float span = static_cast<float>(_movingEndTimeTicks - _movingStartTimeTicks);
        // A sweep without duration counts as finished, which also avoids dividing by zero.
        const float t = span > 0 ? static_cast<float>(playTimeTicks - _movingStartTimeTicks) / span : 1.0f;
        float eased = 0;
        // Past the end time the curves are held at their ends.
        const float u = std::clamp(t, 0.0f, 1.0f);
        // Both curves are quarter circles. Halfway in time, Decrease has covered about 0.87 of the
        // distance and Increase about 0.13. Without the clamp on u, a late step could put a
        // negative number under the root.
        if (_movingType == MovingValueType::Decrease) eased = std::sqrt(1.0f - (u - 1.0f) * (u - 1.0f));
        if (_movingType == MovingValueType::Increase) eased = 1.0f - std::sqrt(1.0f - u * u);
        eased = std::clamp(eased, 0.0f, 1.0f);
        // The distance swept is rounded, not the place: the other client and a replay from the other seat
        // sweep the mirror image, and a place rounded past position 0 would round the other way there.
        const int swept = static_cast<int>(static_cast<float>(_movingRange) * eased + _adjustingValue);
        PlaceAt(_movingEndPosX < _movingStartPosX ? _movingStartPosX - swept : _movingStartPosX + swept);
        PullTheAttackTrigger(playTimeTicks, offset, false);
        // The overshoot is carried over, so late steps do not slow the rhythm of the strikes.
        _attackCoolTimeTicks = offset + _attackTriggerTimeTicks;
    }
    // Checked after the strike, so one due in the closing step still lands.
    if (_movingEndTimeTicks <= playTimeTicks) ChangeState(UnitState::Dead);
}

// Marks by sequence number, the key CollectTargets compares with its skip list. Build empties the
// marks.
void InGameMovingSpellData::MarkHit(const InGameObjDataBase& target) {
    _attackedTargetList.push_back(target.objSeqNo());
}

void InGameBattleMapEffectSpellData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                           const UnitSpawnData& data, int summonUnitIdx, int tileSize,
                                           int offsetPosX) {
    InGameRangeSpellData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    const float total = PropertyValue(0), interval = PropertyValue(1);
    if (!_multiAttackTriggerTimeList) return;
    // The record's own list: the view template sees the generated times too.
    auto& times = *_multiAttackTriggerTimeList;
    times.clear();
    // An interval of zero or less would keep the loop below from ever ending. The list stays
    // empty, so UpdateAttack falls back to one strike on the cooldown.
    if (interval <= 0) {
        Debug::LogError("[InGameBattleMapEffectSpellData] Build, the trigger interval is not positive. unit= " +
                        std::to_string(_tableUnitData ? _tableUnitData->no() : 0));
        return;
    }
    // Starts at the trigger time cut to whole seconds and includes the total. Example: trigger
    // time 1.5, interval 2 and total 5 give strikes at 1, 3 and 5 seconds.
    for (float c = static_cast<float>(_attackTriggerTimeTicks / 10'000'000); c <= total; c += interval)
        times.push_back(c);
}

// Tests side, state, hit points, layer and kind, but neither line nor distance, so the whole field
// is in reach. ownTeam chooses which side qualifies.
bool InGameBattleMapEffectSpellData::IsOnFieldTarget(const InGameSummonDataBase& attacker, InGameObjDataBase& target,
                                                     bool ownTeam) const {
    if ((attacker.teamDirection() == target.teamDirection()) != ownTeam) return false;
    if (ToInt(target.state()) > ToInt(UnitState::SpecialState) || target.state() == UnitState::PreSummoning ||
        target.GetAfterHP() <= 0)
        return false;
    return PassesLayerAndKind(attacker, target);
}

bool InGameBattleMapEffectSpellData::IsAttackableTargetCheck(const InGameSummonDataBase& attacker,
                                                             InGameObjDataBase& target) const {
    return IsOnFieldTarget(attacker, target, false);
}

bool InGameBattleMapEffectSpellBuffData::IsAttackableTargetCheck(const InGameSummonDataBase& attacker,
                                                                 InGameObjDataBase& target) const {
    return IsOnFieldTarget(attacker, target, true);
}

// Deals no damage and passes no skip list, so each trigger applies the effects again to everyone
// who qualifies at that moment.
void InGameBattleMapEffectSpellBuffData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool) {
    for (InGameObjDataBase* target : CollectTargets())
        target->SetStatusEffectSequence(MakeStatusPacks(*target), playTimeTicks, offsetTimeTicks);
}

}  // namespace krov

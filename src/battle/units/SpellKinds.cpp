/*
 * Runs two area spells on top of the range spell model. One strikes both sides with damage and
 * status effects; the other waits out a delay, then pulses status effects onto its own side until
 * its duration ends. Both use the same area test, IsInBlast, to which the second adds a check of
 * the side. The second passes from summoning through Move and Attack to Dead, and the time by
 * which its delay is overshot is carried into the countdowns that follow.
 */
#include "battle/units/SpellKinds.h"

#include "battle/objects/InGameObjDataBase.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/UnitTables.h"

namespace krov {

void InGameSpellDregmothData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                    int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameRangeSpellData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _otherRangeCheckList.clear();
    // Property 0 holds the effect type and property 1 a width in tiles. Both are cut to whole
    // numbers, so 2.9 tiles count as 2.
    const auto type = static_cast<UnitStatusEffectType>(static_cast<int>(PropertyValue(0)));
    const float tiles = static_cast<float>(static_cast<int>(PropertyValue(1)));
    // Halving turns the widened width into the reach to either side: with a tile size of 100, a
    // sum of 5 tiles gives 250 before the adjusting value, and the cast drops any fraction.
    _otherRangeCheckList[type] =
        static_cast<int>(_adjustingValue + (tiles + QVConst::SPELL_STRIKE_RANGE_ADD_VALUE) * 0.5f * static_cast<float>(tileSize));
}

bool InGameSpellDregmothData::Covers(const InGameSummonDataBase& spell, const InGameObjDataBase& target,
                                     int halfWidth) {
    const int left = spell.curPositionX() - halfWidth, right = spell.curPositionX() + halfWidth;
    const auto inside = [&](int x) { return left <= x && x <= right; };
    // The target is shifted into the measure of the spell's line before comparing. With the spell
    // at 500 and a half-width of 100, a body at 650 with a hit range of 60 has its left edge at
    // 590 and counts.
    const int x = target.curPositionX() + InGameObjDataBase::LineShift(spell.curLine(), target.curLine());
    return inside(x - target.hitRange()) || inside(x + target.hitRange());
}

bool InGameSpellDregmothData::IsInBlast(const InGameRangeSpellData& spell, const InGameSummonDataBase& attacker,
                                        InGameObjDataBase& target) {
    // This relies on the order of the UnitState values: a state placed after SpecialState takes
    // its object out of the blast.
    if (ToInt(target.state()) > ToInt(UnitState::SpecialState) || target.state() == UnitState::PreSummoning ||
        target.GetAfterHP() <= 0)
        return false;
    if (!PassesLayerAndKind(attacker, target) || !Covers(spell, target, spell.strikeRange())) return false;
    const LineType line = spell.curLine();
    if (target.summonType() == UnitSummonType::Building)
        return target.curLine() == line || ToInt(target.curLine()) == ToInt(line) - 1;
    return target.curLine() == line;
}

// The blast hits the caster's own objects too.
bool InGameSpellDregmothData::IsAttackableTargetCheck(const InGameSummonDataBase& attacker,
                                                      InGameObjDataBase& target) const {
    return IsInBlast(*this, attacker, target);
}

void InGameSpellDregmothData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                   bool isLastTrigger) {
    for (InGameObjDataBase* target : CollectTargets()) {
        std::vector<StatusEffectPack> packs;
        // The packs are filtered afresh for each target: an effect type without an entry in the
        // list always passes, while one with an entry needs the target inside that narrower
        // half-width too.
        for (const StatusEffectPack& pack : MakeStatusPacks(*target)) {
            const auto narrower = _otherRangeCheckList.find(pack.statusEffectType());
            if (narrower == _otherRangeCheckList.end() || Covers(*this, *target, narrower->second))
                packs.push_back(pack);
        }
        const int damage = _attackDamageDelegate(target->summonType(), false, isLastTrigger, 1.0f);
        // With the shield gone the damage lands at once, on the hit points.
        target->ShieldBreak();
        target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, _userNo, _objSeqNo, _unitNo, 0, packs);
    }
}

void InGameSpellBrunmantleData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                      const UnitSpawnData& data, int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameRangeSpellData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    // Without level stats the duration is 0, so the first Attack step already ends in Dead, with a
    // pulse only if one is due by then.
    _attackDurationTime = _unitStatData ? _unitStatData->duration() : 0.0f;
    _moveActionTime = PropertyValue(0);
}

void InGameSpellBrunmantleData::SetStateFunctionList() {
    // The base fills the list first, so that the two entries set below are the ones that stand.
    InGameRangeSpellData::SetStateFunctionList();
    _stateFunctionList.Set(UnitState::Move, &InGameSpellBrunmantleData::OnMove);
    _stateFunctionList.Set(UnitState::Dead, &InGameSpellBrunmantleData::OnDead);
}

void InGameSpellBrunmantleData::RebindAfterCopy() {
    InGameRangeSpellData::RebindAfterCopy();
    _stateFunctionList = StateActions{};
    // The qualified call matters: a virtual call would reach this class's override and bring the
    // Move and Dead entries back.
    InGameRangeSpellData::SetStateFunctionList();
}

UnitState InGameSpellBrunmantleData::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    switch (_curState) {
        case UnitState::PreSummoning:
        case UnitState::Summoning: return InGameRangeSpellData::UpdateState(deltaTimeTicks, playTimeTicks);
        case UnitState::Move: UpdateMove(deltaTimeTicks, playTimeTicks); break;
        case UnitState::Attack: UpdateAttack(deltaTimeTicks, playTimeTicks); break;
        default: break;
    }
    return _curState;
}

void InGameSpellBrunmantleData::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    int64_t offset = 0;
    if (!SummoningWaitOver(playTimeTicks, offset)) return;
    // A negative offset, from an arrival noticed late, shortens the delay by that much. The
    // countdown is set before the state change because UpdateMove counts down from it.
    _moveActionTimeTicks = offset + SecondsToTicks(_moveActionTime);
    ChangeState(UnitState::Move);
}

void InGameSpellBrunmantleData::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    _moveActionTimeTicks -= deltaTimeTicks;
    if (_moveActionTimeTicks >= 1) return;
    // The remainder is zero or negative and shortens both the wait for the first pulse and the
    // duration: 100,000 ticks left and a step of 300,000 bring both forward by 200,000.
    const int64_t remainder = _moveActionTimeTicks;
    _attackCoolTimeTicks = remainder + _attackTriggerTimeTicks;
    _isInvoking = false;
    _attackDurationTimeTicks = remainder + SecondsToTicks(_attackDurationTime);
    ChangeState(UnitState::Attack);
}

void InGameSpellBrunmantleData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // UpdateMove clears the flag on the way in, so the attack event is fired once, on the first
    // step of the area.
    if (!_isInvoking) {
        _isInvoking = true;
        Fire(_attackDelegate);
    }
    const int64_t remaining = UpdateAttackCoolTime(deltaTimeTicks);
    if (remaining < 1) {
        PullTheAttackTrigger(playTimeTicks, remaining, false);
        // Adding the interval to the overshoot keeps the rhythm: 200,000 ticks late with an
        // interval of 5,000,000 leaves 4,800,000. A step gives one pulse at most, however long it
        // was.
        _attackCoolTimeTicks = remaining + _attackTriggerTimeTicks;
    }
    // A pulse due in the last step still comes: it runs before the duration test.
    _attackDurationTimeTicks -= deltaTimeTicks;
    if (_attackDurationTimeTicks < 1) ChangeState(UnitState::Dead);
}

bool InGameSpellBrunmantleData::IsAlliesAttackableTargetCheck(const InGameSummonDataBase& attacker,
                                                              InGameObjDataBase& target) const {
    return attacker.teamDirection() == target.teamDirection() &&
           InGameSpellDregmothData::IsInBlast(*this, attacker, target);
}

void InGameSpellBrunmantleData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t, bool) {
    // The list is rebuilt at every pulse, so an object that walks in or out between two pulses
    // gains or misses the next one.
    _targetList.clear();
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* target = ObjDataOf(unit.get());
        if (!target || target->summonType() == UnitSummonType::Spell) continue;
        if (!IsAlliesAttackableTargetCheck(*this, *target)) continue;
        _targetList.push_back(seq);
        target->SetStatusEffectSequence(MakeStatusPacks(*target), playTimeTicks, 0);
    }
}

}  // namespace krov

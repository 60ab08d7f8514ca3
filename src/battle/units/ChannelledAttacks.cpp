/*
 * Runs attackers that work in a timed cycle instead of single swings. Arrival or the Move state
 * finds a target and starts the wind-up, whose end opens a channel that hits through
 * PullTheAttackTrigger; a target that gets away leads to a rest, or back to Move for a chase.
 * Subclasses set the timers and reaches in Build and supply the Move step and the damage rate. The
 * hit count ties successive hits to that rate and is zeroed when the channel breaks off. The last
 * class stays outside the cycle and only spreads a normal attack over targets around itself.
 */
#include "battle/units/ChannelledAttacks.h"

#include <algorithm>

#include "framework/Debug.h"
#include "framework/SaturatingTruncate.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/UnitTables.h"

namespace krov {

// The offset shifts the end of the wind-up, and a negative one means that part of it is already
// spent. The animation flag has to fall here, because UpdateSpecialAttack announces a channel only
// while it is false.
template <class Base>
void ChannelledAttack<Base>::ResetAttackData(int64_t offsetTimeTicks) {
    this->_isAttackAnimationInvoking = false;
    this->_isAttackTriggerInvoking = false;
    ResetSpecialIdleTime(offsetTimeTicks);
}

// With a target it winds up at once; without one it waits, seen from the opponent's side in the log.
template <class Base>
void ChannelledAttack<Base>::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    const int64_t offset = this->_creationTimeTicks - playTimeTicks;
    // Past this test the offset is zero or negative and tells how late the update runs: creation
    // at 1,000 and play time 1,300 give -300. A wind-up then ends 300 ticks sooner, and a walker
    // makes up the same time in distance.
    if (offset > 0) return;
    const bool logs = this->WritesPlayLog();
    const std::string head = logs ? this->LogHead(playTimeTicks) : "";
    if (logs) Debug::LogSave(head + "\tUpdateSummoning Off Set : " + std::to_string(offset));
    this->_isSpecialState = false;
    this->SetAttackTargetUnitSeq(this->SearchingAttackPossibleTargetSeq());
    if (this->attackFirstTargetUnit()) {
        ResetAttackData(offset);
        if (logs) Debug::LogSave(head + "\tAttack Target : " + std::to_string(this->_attackFirstTargetUnitSeq));
        return this->ChangeState(UnitState::SpecialIdle);
    }
    // Ticks run at 10,000,000 to the second, so an offset of -5,000,000 is half a second; a speed
    // of 200 then gives 100, plus _adjustingValue, before the cut to an integer.
    if (this->WalksOnArrival())
        this->UpdateObjPosition(SaturatingTruncate(this->_adjustingValue +
                                                   this->_speed * (static_cast<float>(-offset) / 10'000'000.0f)));
    if (logs) Debug::LogSave(head + "\tMove, Spawn PosX : " + std::to_string(this->LoggedPositionX()));
    this->ChangeState(UnitState::Move);
}

// The first hit comes one attack interval after the wind-up.
template <class Base>
void ChannelledAttack<Base>::UpdateSpecialIdle(int64_t deltaTimeTicks, int64_t) {
    InGameObjDataBase* target = this->attackFirstTargetUnit();
    // Losing the target here costs no rest. The next wind-up starts at full length again, because
    // StartWindUp reloads the timer.
    if (this->ChangeAttackTarget(target)) return this->ChangeState(UnitState::Move);
    this->FaceTowards(target);
    // Only scaled time is taken off, so attack speed changes the length of the wind-up. With 300
    // left and 500 scaled ticks the timer ends at -200, and that overshoot is handed to
    // ResetAttackCoolTime instead of being dropped.
    _specialIdleActionTimeTicks -= this->ScaledByAttackSpeed(deltaTimeTicks);
    if (_specialIdleActionTimeTicks >= 1) return;
    this->ResetAttackCoolTime(_specialIdleActionTimeTicks);
    this->ChangeState(UnitState::SpecialAttack);
}

// The view hears of the channel once; hits come every attack interval while
// the target stays in reach.
template <class Base>
void ChannelledAttack<Base>::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    InGameObjDataBase* target = this->attackFirstTargetUnit();
    // The reach tests below dereference target, so this check has to stay ahead of them.
    if (this->ChangeAttackTarget(target)) {
        this->_curTargetAttackCount = 0;
        return StartRest();
    }
    // Either reach is enough. _inAttackMaxReach can be wider than the normal attack reach, so a
    // target that steps back a little does not break the channel.
    if (InGameObjDataBase::IsTargetInside(this->_attackMinReach, *this, *target) ||
        InGameObjDataBase::IsTargetInside(_inAttackMaxReach, *this, *target)) {
        const int64_t remaining = this->UpdateAttackCoolTime(deltaTimeTicks);
        // The flag stays up between hits, which keeps later updates of the same channel from
        // calling the delegate again.
        if (!this->_isAttackAnimationInvoking) {
            this->SetAttackBulletTriggerTime(target);
            InGameSummonDataBase::Fire(this->_attackDelegate);
            this->_isAttackAnimationInvoking = true;
        }
        this->FaceTowards(target);
        if (remaining > 0) return;
        // Here remaining is zero or negative. It goes to the hit as its offset and then into the
        // next interval. No hit is marked as the last, since the channel ends by losing its target
        // and not after a set number of hits.
        PullTheAttackTrigger(playTimeTicks, remaining, false);
        this->ResetAttackCoolTime(remaining);
        return;
    }
    // Out of both reaches the count is gone, even if the same target is caught again later, so
    // damage that grows with it starts over.
    this->_curTargetAttackCount = 0;
    if (this->IsTrackingPossible(target)) {
        // The number must be copied before it is cleared, because Move looks for the chased unit
        // under the tracking number. This way out skips the rest.
        this->_attackTrackingTargetUnitSeq = this->_attackFirstTargetUnitSeq;
        this->_attackFirstTargetUnitSeq = 0;
        return this->ChangeState(UnitState::Move);
    }
    this->_attackFirstTargetUnitSeq = 0;
    StartRest();
}

// Counts the rest down at attack speed and searches only once it is over. The new wind-up gets
// -deltaTimeTicks, so the current update already counts towards it: a wind-up of 1,000 with a
// delta of 300 starts at 700.
template <class Base>
void ChannelledAttack<Base>::UpdateSpecialMove(int64_t deltaTimeTicks, int64_t) {
    _afterAttackCoolTimeTicks -= this->ScaledByAttackSpeed(deltaTimeTicks);
    if (_afterAttackCoolTimeTicks >= 1) return;
    this->SetAttackTargetUnitSeq(this->SearchingAttackPossibleTargetSeq());
    if (this->attackFirstTargetUnit()) return StartWindUp(-deltaTimeTicks);
    this->ChangeState(UnitState::Move);
}

// One hit on the channel's target; breaking its shield restarts the build-up.
template <class Base>
void ChannelledAttack<Base>::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                  bool isLastTrigger) {
    InGameObjDataBase* target = this->attackFirstTargetUnit();
    if (!target) return;
    std::vector<size_t> handedOut;
    const InGameObjDataBase::StatusEffectPackList packs = this->StatusEffectPacksFor(*target, handedOut);
    // The rate is taken before the count goes up, so the first hit on a target is rated with a
    // count of 0.
    const int damage =
        this->_attackDamageDelegate(target->summonType(), false, isLastTrigger, ChannelDamageRate());
    // Must be read before UpdateHp, as a break shows only in the change from above 0 to below 1. A
    // shield going from 50 to 0 leaves the count at 0, so the breaking hit itself is not counted;
    // a target without a shield never triggers this.
    const int shieldBefore = target->GetAfterShieldHP();
    target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, this->_userNo, this->_objSeqNo, this->_unitNo,
                     this->_attackDamageTriggerTimeTicks, packs);
    ++this->_curTargetAttackCount;
    if (ShieldBreakRestartsCount() && shieldBefore > 0 && target->GetAfterShieldHP() < 1)
        this->_curTargetAttackCount = 0;
    if (target->GetAfterHP() < 1) this->_attackFirstTargetUnitSeq = 0;
    this->StartStatusEffectCoolTimes(playTimeTicks, handedOut);
}

// The handled effects all wipe the hit count but differ in what else they drop. Stun and
// MindControl give up the attacked and the chased target, Knockback keeps both, and Fear and
// Charmed force Move from whatever state the unit is in. A rest already running is not started
// again, since SpecialMove does not count as channelling.
template <class Base>
void ChannelledAttack<Base>::SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) {
    const bool channelling = this->_curState == UnitState::SpecialIdle || this->_curState == UnitState::SpecialAttack;
    switch (statusEffectType) {
        case UnitStatusEffectType::Stun:
        case UnitStatusEffectType::MindControl:
            this->_curTargetAttackCount = 0;
            this->ResetTrackingTarget();
            this->_attackFirstTargetUnitSeq = 0;
            if (channelling) StartRest();
            break;
        case UnitStatusEffectType::Knockback:
            this->_curTargetAttackCount = 0;
            if (channelling) StartRest();
            break;
        case UnitStatusEffectType::Fear:
        case UnitStatusEffectType::Charmed:
            this->_curTargetAttackCount = 0;
            this->ChangeState(UnitState::Move);
            break;
        default: break;
    }
}

// The member bodies live in this source file, so other units link against these two
// instantiations. Another base class needs its line here and a matching extern declaration in the
// header.
template class ChannelledAttack<InGameUnitData>;
template class ChannelledAttack<InGameBuildingData>;

// ---- Gastrelle ----

void InGameUnitGastrelleData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                    int summonUnitIdx, int tileSize, int offsetPosX) {
    ChannelledAttack::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _damageIncreaseMaxLevel = PropertyInt(0, 1);
    _damageIncreaseLevelUpCount = PropertyInt(1);
    _level1IncreaseRate = PropertyFloat(2, 1);
    _level2IncreaseRate = PropertyFloat(3, 1);
    _level3IncreaseRate = PropertyFloat(4, 1);
    _afterAttackCoolTime = PropertyFloat(5);
    _specialIdleActionTime = PropertyFloat(6);
    // Half a tile of leeway beyond the attack reach: a tile size of 100 and a reach of 300 give
    // 350, plus _adjustingValue, cut to an integer. _attackMaxReach must be set by then, so the
    // base Build has to run first.
    _inAttackMaxReach =
        static_cast<int>(_adjustingValue + (static_cast<float>(tileSize) * 0.5f + static_cast<float>(_attackMaxReach)));
}

// One level more per full run of hits; a run of no hits at all reaches the top at once.
int InGameUnitGastrelleData::DamageLevelAfter(int hits) const {
    // Also covers a maximum of 0, so the level never falls below 1.
    if (_damageIncreaseMaxLevel < 2) return 1;
    if (_damageIncreaseLevelUpCount <= 0) return _damageIncreaseMaxLevel;
    // Integer division counts full runs only. With 4 hits per level and a maximum of 3, hits 0 to
    // 3 give level 1, hits 4 to 7 give level 2, and from 8 on it stays at 3.
    return std::min(_damageIncreaseMaxLevel, 1 + hits / _damageIncreaseLevelUpCount);
}

// Levels 1 to 3 have a rate of their own; a maximum above 3 lets the level climb past them, and
// such hits use 1.0.
float InGameUnitGastrelleData::ChannelDamageRate() const {
    switch (DamageLevelAfter(_curTargetAttackCount)) {
        case 1: return _level1IncreaseRate;
        case 2: return _level2IncreaseRate;
        case 3: return _level3IncreaseRate;
        default: return 1.0f;
    }
}

// The model's walk, with the wind-up in place of the attack.
void InGameUnitGastrelleData::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    const TableUnitData* table = _tableUnitData.get();
    if (!table) return;
    if (table->attackSpeed() > 0) {
        uint64_t targetSeq = 0;
        // A chased unit that can still be tracked blocks the search even while it is out of attack
        // reach: targetSeq stays 0 and the unit walks on. A new search runs only once there is no
        // such chase.
        if (InGameObjDataBase* chased = attackTrackingTargetUnit(); chased && IsTrackingPossible(chased)) {
            if (IsTrackingTargetAttackPossible(chased)) targetSeq = _attackTrackingTargetUnitSeq;
        } else {
            if (chased) ResetTrackingTarget();
            _trackingTargetUnitSeq = SearchingTrackingPossibleTargetSeq();
            if (IsTrackingTargetAttackPossible(trackingTargetUnit())) targetSeq = _trackingTargetUnitSeq;
        }
        if (targetSeq != 0) {
            SetAttackTargetUnitSeq(targetSeq);
            return StartWindUp(-deltaTimeTicks);
        }
    }
    if (table->moveSpeed() > 0) WalkAlongLine(deltaTimeTicks);
}

// ---- Kelvaret ----

void InGameBuildingKelvaretData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                       const UnitSpawnData& data, int summonUnitIdx, int tileSize, int offsetPosX) {
    ChannelledAttack::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialIdleActionTime = PropertyFloat(0);
    _afterAttackCoolTime = PropertyFloat(1);
    // No leeway is added, unlike Gastrelle's half tile.
    _inAttackMaxReach = _attackMaxReach;
}

// For the tower, Move is the waiting state: it searches on each update and never changes position.
void InGameBuildingKelvaretData::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    const TableUnitData* table = _tableUnitData.get();
    if (!table || table->attackSpeed() <= 0) return;
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    if (attackFirstTargetUnit()) StartWindUp(-deltaTimeTicks);
}

// ---- Mulvarro ----

void InGameUnitMulvarroData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                  bool isLastTrigger) {
    if (!attackFirstTargetUnit()) return;
    _targetList = {_attackFirstTargetUnitSeq};
    const float targetCount = _tableUnitData ? _tableUnitData->targetCount() : 1.0f;
    // A count of 0 means no limit and 1 means the main target alone. A count of 3 allows the main
    // target, already in the list, and two more, taken in the order of the field list and not by
    // distance.
    if (targetCount == 0 || targetCount > 1) {
        for (const auto& [seq, unit] : *_fieldUnitList) {
            auto* candidate = ObjDataOf(unit.get());
            if (!candidate || candidate->summonType() == UnitSummonType::Spell || seq == _attackFirstTargetUnitSeq)
                continue;
            if (IsAttackableTargetCheck(*this, candidate, _strikeRange)) _targetList.push_back(seq);
            if (targetCount > 0 && static_cast<float>(_targetList.size()) >= targetCount) break;
        }
    }
    HitTargetList(playTimeTicks, offsetTimeTicks, isLastTrigger, [](const InGameObjDataBase&) { return 1.0f; });
    // Only the main target's death matters here, since the extra targets are picked afresh for
    // each trigger.
    if (InGameObjDataBase* target = attackFirstTargetUnit(); target && target->GetAfterHP() < 1)
        _attackFirstTargetUnitSeq = 0;
}

}  // namespace krov

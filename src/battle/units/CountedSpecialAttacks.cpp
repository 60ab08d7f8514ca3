/*
 * Runs the specials that interrupt a unit's normal attacks, armed either by a number of attacks or
 * by a timer that finds a target. Both ways raise _isSpecialState; the attack and move steps see
 * it, switch to SpecialAttack, and the end of the special lowers it and sends the unit back to
 * Attack or Move. Targets are kept as sequence numbers, with 0 for none, and are looked up again
 * at each use, so a unit that has left reads as a missing target. The templates hold the shared
 * cycle, and the kinds below supply their row values, target choice and effect.
 */
#include "battle/units/CountedSpecialAttacks.h"

#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// Stun, MindControl and Knockback cancel a special only in these three states. The hold in
// UnitState::SpecialState is not one of them.
bool InSpecialPhase(UnitState state) {
    return state == UnitState::SpecialIdle || state == UnitState::SpecialAttack || state == UnitState::SpecialMove;
}

// A target counts as out of reach only if it fails both the minimum and the maximum reach test;
// passing either one is enough to strike it.
bool IsOutsideReach(const InGameObjDataBase& self, const InGameObjDataBase& target) {
    return !InGameObjDataBase::IsTargetInside(self.attackMinReach(), self, target) &&
           !InGameObjDataBase::IsTargetInside(self.attackMaxReach(), self, target);
}

}  // namespace

// ---- the shared cycle ----

template <class Base>
void SpecialCycle<Base>::UpdatePreSummoning(int64_t, int64_t playTimeTicks) {
    // Times are whole ticks, so the unit leaves this state in the first step whose play time has
    // reached the spawn time: with a spawn time of 1000 it still waits at 999 and goes on at 1000.
    if (this->_spawnTimeTicks - playTimeTicks >= 1) return;
    this->_isSpecialState = false;
    this->ChangeState(UnitState::Summoning);
}

// Picks the state after a special from the attack target alone, so callers must settle
// _attackFirstTargetUnitSeq before calling. With a target a new attack starts; without one the
// unit walks and its count of attacks on the current target starts over.
template <class Base>
void SpecialCycle<Base>::ResumeAfterSpecialAttack(int64_t deltaTimeTicks) {
    if (this->attackFirstTargetUnit()) {
        this->ResetAttackData(-deltaTimeTicks);
        this->ChangeState(UnitState::Attack);
    } else {
        this->_curTargetAttackCount = 0;
        this->ChangeState(UnitState::Move);
    }
}

template <class Base>
void SpecialCycle<Base>::ResumeWithAttackTargetInReach(int64_t deltaTimeTicks) {
    // An attack target that is still there is kept, and only a missing one is searched for.
    if (!this->attackFirstTargetUnit()) this->SetAttackTargetUnitSeq(this->SearchingAttackPossibleTargetSeq());
    if (InGameObjDataBase* target = this->attackFirstTargetUnit();
        target && this->_attackRangeType != InGameObjDataBase::AttackRangeType::Far && IsOutsideReach(*this, *target)) {
        // A target that was already struck is remembered as the one to chase, which
        // AttackableMoveTarget tries first. One that was not struck yet is simply dropped.
        // Clearing the attack target then makes the call below choose Move.
        if (this->_curTargetAttackCount > 0) this->_attackTrackingTargetUnitSeq = this->_attackFirstTargetUnitSeq;
        this->_attackFirstTargetUnitSeq = 0;
    }
    this->ResumeAfterSpecialAttack(deltaTimeTicks);
}

// Returns the target a walking unit can attack now, or 0 to walk on. A chased target that can
// still be tracked but not yet attacked also gives 0, and no other target is searched for, so the
// chase is not broken off for a nearer enemy.
template <class Base>
uint64_t SpecialCycle<Base>::AttackableMoveTarget() {
    if (InGameObjDataBase* chased = this->attackTrackingTargetUnit()) {
        if (this->IsTrackingPossible(chased))
            return this->IsTrackingTargetAttackPossible(chased) ? this->_attackTrackingTargetUnitSeq : 0;
        this->ResetTrackingTarget();
    }
    // The found target is stored even when it cannot be attacked yet and 0 is returned.
    this->_trackingTargetUnitSeq = this->SearchingTrackingPossibleTargetSeq();
    return this->IsTrackingTargetAttackPossible(this->trackingTargetUnit()) ? this->_trackingTargetUnitSeq : 0;
}

template <class Base>
void SpecialCycle<Base>::EnterSpecialAttack(int64_t deltaTimeTicks) {
    this->ResetSpecialAttackData(-deltaTimeTicks);
    this->ChangeState(UnitState::SpecialAttack);
}

// One step of the normal attack: aim, pull a due trigger, check the target, then decide whether to
// walk, start the special or begin the next attack. The target checks come after the trigger, so
// they already see what this step's hit did.
template <class Base>
void SpecialCycle<Base>::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // The unit turns towards its target only until the attack animation starts, so it does not
    // swing round in the middle of a blow.
    if (!this->_isAttackAnimationInvoking) this->AimAt(this->attackFirstTargetUnit(), false);
    bool fired = false;
    const int64_t remaining = this->PullDueAttackTrigger(deltaTimeTicks, playTimeTicks, &fired);
    if (fired) ++this->_curTargetAttackCount;
    // An attack that has begun to hit is not left before its animation is over. Remaining time
    // counts down: with a finish mark of 300, the unit is still bound at 500 remaining and free at
    // 280. Before the first trigger it may turn away at once.
    const bool mayTurn = !this->_isAttackTriggerInvoking || this->_attackAnimationFinishTimeTicks >= remaining;
    const bool gone = this->ChangeAttackTarget(this->attackFirstTargetUnit());
    const bool lost = this->AttackTargetLost(remaining, mayTurn);
    // The old target is gone but another has taken its place; the kind may react before the
    // special turn is decided below.
    if (gone && mayTurn && this->attackFirstTargetUnit()) this->OnAttackTargetReplaced();
    if (lost && mayTurn) {
        this->_curTargetAttackCount = 0;
        this->_attackFirstTargetUnitSeq = 0;
        this->OnAttackTargetLost();
        this->ChangeState(UnitState::Move);
    }
    // The special waits for the end of the animation. The lost flag is handed on because a kind
    // may refuse its turn without a target; CountedBlow does so and stays armed, and its
    // UpdateMove then uses the blow on the next target.
    if (this->_attackAnimationFinishTimeTicks >= remaining && this->TakeSpecialTurn(lost)) this->EnterSpecialAttack(deltaTimeTicks);
    // Remaining time is zero or below here, and the overshoot goes into the next attack: a cycle
    // that ran 20 ticks over passes -20.
    if (remaining <= 0) this->ResetAttackData(remaining);
}

// One step of a special aimed at a single target. The target may be replaced or dropped on the
// way, and the special ends when its time is up or when it loses its target before the first hit.
template <class Base>
void SpecialCycle<Base>::UpdateTargetedSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    bool fired = false;
    const int64_t remaining = this->RunSpecialTriggers(deltaTimeTicks, playTimeTicks, fired);
    if (fired) ++this->_curTargetAttackCount;
    bool lost = false;
    if (this->ChangeAttackTarget(this->specialFirstTargetUnit())) {
        this->_curTargetAttackCount = 0;
        lost = true;
        // After the first hit a gone target is replaced only for kinds that ask for it. Otherwise
        // the special keeps no new target and just runs out its time.
        if (!this->_isSpecialAttackTriggerInvoking || ReplacesSpecialTargetAfterHit()) {
            this->_specialFirstTargetUnitSeq = ReplacementSpecialTarget();
            lost = this->specialFirstTargetUnit() == nullptr;
        }
    }
    if (InGameObjDataBase* target = this->specialFirstTargetUnit(); target && this->_attackRangeType != InGameObjDataBase::AttackRangeType::Far && IsOutsideReach(*this, *target)) {
        // As the count was cleared above when the target changed, only a target this unit has
        // really struck is chased afterwards; a replacement that is out of reach is dropped
        // without a chase.
        if (this->_curTargetAttackCount > 0) this->_attackTrackingTargetUnitSeq = this->_specialFirstTargetUnitSeq;
        this->_specialFirstTargetUnitSeq = 0;
        lost = true;
    }
    // Cut short before its first hit, the special is forfeited: the count has already started anew.
    if ((lost && !this->_isSpecialAttackTriggerInvoking) || remaining < 1) EndTargetedSpecialAttack(deltaTimeTicks);
}

// For specials that need no target. Targets coming or going do not end this step early; it runs
// until less than one tick remains and then picks up the normal attack again.
template <class Base>
void SpecialCycle<Base>::UpdateUntargetedSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    bool fired = false;
    if (this->RunSpecialTriggers(deltaTimeTicks, playTimeTicks, fired, 0, false) >= 1) return;
    this->_isSpecialState = false;
    ResumeWithAttackTargetInReach(deltaTimeTicks);
}

template <class Base>
void SpecialCycle<Base>::EndTargetedSpecialAttack(int64_t deltaTimeTicks) {
    this->_isSpecialState = false;
    // The attack target is searched afresh, so the unit need not go on with the enemy its special
    // was aimed at. This must come before the resume below, which chooses between Attack and Move
    // by it.
    this->SetAttackTargetUnitSeq(this->SearchingAttackPossibleTargetSeq());
    this->_specialFirstTargetUnitSeq = 0;
    this->ResumeAfterSpecialAttack(deltaTimeTicks);
}

// Fills _targetList with the special target first and then others in range around it, in field
// order and not by distance. The special target uses up one place: a count of 3 leaves room for
// two more, a count of 1 returns before the loop, and 0 sets no limit.
template <class Base>
void SpecialCycle<Base>::CollectSplashAround(InGameObjDataBase& special, int range, int count) {
    this->_targetList = {special.objSeqNo()};
    if (count != 0 && static_cast<int>(this->_targetList.size()) >= count) return;
    for (const auto& [seq, unit] : *this->_fieldUnitList) {
        auto* candidate = ObjDataOf(unit.get());
        if (candidate && candidate->summonType() != UnitSummonType::Spell &&
            this->IsRangeAttackableTargetCheck(this, &special, candidate, range))
            this->_targetList.push_back(seq);
        if (count >= 1 && static_cast<int>(this->_targetList.size()) >= count) return;
    }
}

// Decides which status effects cost the unit its special. Fear and Charmed do so in any state, the
// other three only in a special phase, so a stunned unit that was merely attacking loses its
// target but keeps its count and an armed special.
template <class Base>
void SpecialCycle<Base>::SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType) {
    const bool special = InSpecialPhase(this->_curState);
    bool reset = false;
    switch (statusEffectType) {
        case UnitStatusEffectType::Stun:
        case UnitStatusEffectType::MindControl:
            this->_attackFirstTargetUnitSeq = 0;
            reset = special;
            break;
        case UnitStatusEffectType::Fear:
        case UnitStatusEffectType::Charmed: reset = true; break;
        case UnitStatusEffectType::Knockback: reset = special; break;
        default: break;
    }
    if (!reset) return;
    this->_isSpecialState = false;
    // Lowering the flag alone would leave the old progress in place, so the counter is reset with
    // it.
    this->ResetSpecialCounter();
    this->ChangeState(UnitState::Move);
}

// ---- counting kinds ----

template <class Base>
void CountingSpecial<Base>::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    int64_t offset = 0;
    if (!this->SummoningWaitOver(playTimeTicks, offset)) return;
    // The count is refilled on arrival, so the first special has to be earned in full.
    ResetSpecialAttackPossibleCount();
    this->FinishUnitArrival(playTimeTicks, offset);
}

// Counts one attack down and arms the special when the count is used up. From a count of 3, the
// first attack leaves 2, the second 1, and the third reaches 0, arms the special and refills the
// count at once for the next round.
template <class Base>
void CountingSpecial<Base>::CheckSpecialMotion() {
    if (--_specialAttackPossibleCount >= 1) return;
    this->_isSpecialState = true;
    ResetSpecialAttackPossibleCount();
}

template <class Base>
void CountingSpecial<Base>::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) {
    // The flag is down only at the first trigger of an attack, so an attack that hits three times
    // counts once.
    if (!this->_isAttackTriggerInvoking && CountsThisAttack()) CheckSpecialMotion();
    UnitKindFrame<Base>::PullTheAttackTrigger(playTimeTicks, offsetTimeTicks, isLastTrigger);
}

// Refuses while the target is lost but leaves the blow armed, so it is postponed and not
// forfeited.
template <class Base>
bool CountedBlow<Base>::TakeSpecialTurn(bool targetLost) {
    if (targetLost || !this->_isSpecialState) return false;
    if (NamesSpecialTarget()) this->_specialFirstTargetUnitSeq = this->_attackFirstTargetUnitSeq;
    return true;
}

// The base walk, except that an armed blow goes straight at the target it finds.
template <class Base>
void CountedBlow<Base>::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    const TableUnitData* table = this->_tableUnitData.get();
    if (!table) return;
    // A row without attack speed skips the target search altogether, so such a unit only walks.
    // With move speed 0 as well it does nothing here.
    if (const uint64_t targetSeq = table->attackSpeed() > 0 ? this->AttackableMoveTarget() : 0; targetSeq != 0) {
        this->SetAttackTargetUnitSeq(targetSeq);
        if (!this->_isSpecialState) {
            this->ResetAttackData(-deltaTimeTicks);
            return this->ChangeState(UnitState::Attack);
        }
        // The special target is copied from the attack target, so this has to follow the call that
        // sets the attack target above.
        if (NamesSpecialTarget()) this->_specialFirstTargetUnitSeq = this->_attackFirstTargetUnitSeq;
        return this->EnterSpecialAttack(deltaTimeTicks);
    }
    if (table->moveSpeed() > 0) this->WalkAlongLine(deltaTimeTicks);
}

template <class Base>
void CountedBlow<Base>::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    this->UpdateTargetedSpecialAttack(deltaTimeTicks, playTimeTicks);
}

template <class Base>
void CountedBlow<Base>::PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                        bool isLastTrigger) {
    InGameObjDataBase* special = this->specialFirstTargetUnit();
    // Without a special target there is no centre for the splash, so this trigger hits nobody; the
    // special itself goes on.
    if (!special) return;
    this->CollectSplashAround(*special, _specialAttackRange, _specialAttackTargetCount);
    HitWithBlow(playTimeTicks, offsetTimeTicks, isLastTrigger, this->_attackDamageTriggerTimeTicks);
}

template <class Base>
void CountedBlow<Base>::HitWithBlow(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger,
                                        int64_t delay) {
    const auto* effects = _specialAttackStatusEffectDataList.get();
    // The loop runs over a copy, so changes to _targetList while the hits are dealt cannot
    // invalidate it.
    for (const uint64_t seq : std::vector<uint64_t>(this->_targetList)) {
        auto* target = ObjDataOf(this->GetUnit(seq).get());
        if (!target || target->summonType() == UnitSummonType::Spell) continue;
        std::optional<InGameObjDataBase::StatusEffectPackList> packs;
        // Effects are built anew for each target because they depend on where it stands relative
        // to this unit. Without an effect list the hit is passed on with no packs.
        if (effects)
            packs = this->StatusEffectPacksFor(*effects, *target, InGameObjDataBase::PositionAlongLineOf(*target, *this));
        const int damage = this->_attackDamageDelegate(target->summonType(), true, isLastTrigger, _specialAttackDamage);
        target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, this->_userNo, this->_objSeqNo, this->_unitNo, delay, packs);
        // An attack target whose expected hit points are used up is forgotten at once, so the unit
        // does not resume its attack on it after the special.
        if (target->GetAfterHP() < 1 && seq == this->_attackFirstTargetUnitSeq) this->_attackFirstTargetUnitSeq = 0;
    }
}

void InGameUnitWembrotData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                  int summonUnitIdx, int tileSize, int offsetPosX) {
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackPossibleCountTableValue = PropertyInt(0, kNeverCount);
    // The row gives the full width in tiles and the range is half of it: a value of 3 with tiles
    // of 1000 gives 1500. The adjusting value is added before the fraction is cut off.
    _specialAttackRange =
        static_cast<int>(_adjustingValue + PropertyFloat(1) * 0.5f * static_cast<float>(_stageTileSize));
    _specialAttackDamage = PropertyFloat(2, 1);
}

void InGameUnitTorvanekData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                   int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameUnitWembrotData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    // Without a positive row number the effect list stays unset, and the blow deals damage only.
    if (const int row = PropertyInt(3); row > 0)
        _specialAttackStatusEffectDataList = TableUnitStatusEffectAdd::GetDataShared(row);
}

void InGameUnitHalvendorRugbyData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                         const UnitSpawnData& data, int summonUnitIdx, int tileSize,
                                         int offsetPosX) {
    InGameUnitTorvanekData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    // The default of 1 restricts the blow to the special target itself, while 0 in the row would
    // lift the limit.
    _specialAttackTargetCount = PropertyInt(4, 1);
}

void InGameUnitTullivexData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                   int summonUnitIdx, int tileSize, int offsetPosX) {
    // Builds on Wembrot and not on Torvanek, because property 3 is the target count here, while
    // Torvanek would read it as the number of an effect row.
    InGameUnitWembrotData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackTargetCount = PropertyInt(3, 1);
    if (const int row = PropertyInt(4); row > 0)
        _specialAttackStatusEffectDataList = TableUnitStatusEffectAdd::GetDataShared(row);
}

// The template bodies stand in this source file, so other sources can link only against the bases
// instantiated here. A kind on a further base needs its own lines.
template class SpecialCycle<InGameUnitData>;
template class SpecialCycle<InGameFusionUnitData>;
template class CountingSpecial<InGameUnitData>;
template class CountingSpecial<InGameFusionUnitData>;
template class CountedBlow<InGameUnitData>;
template class CountedBlow<InGameFusionUnitData>;

// ---- the sweep ----

void InGameUnitTobrechtData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                   int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameUnitWembrotData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    // The base has just turned property 1 into a splash radius. For the sweep the same property is
    // a strike range in whole tiles, so the radius is cleared and the value read again.
    _specialAttackRange = 0;
    _specialAttackStrikeRange = PropertyTiles(1);
    if (const int row = PropertyInt(3); row > 0)
        _specialAttackStatusEffectDataList = TableUnitStatusEffectAdd::GetDataShared(row);
}

void InGameUnitTobrechtData::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    UpdateUntargetedSpecialAttack(deltaTimeTicks, playTimeTicks);
}

void InGameUnitTobrechtData::PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                         bool isLastTrigger) {
    // Each trigger gathers its targets anew, so a sweep with several hits strikes whoever stands
    // in front at that moment.
    _targetList.clear();
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* candidate = ObjDataOf(unit.get());
        if (candidate && candidate->summonType() == UnitSummonType::Unit &&
            IsSpecialAttackableTargetCheck(*this, candidate, static_cast<float>(_specialAttackStrikeRange)))
            _targetList.push_back(seq);
    }
    HitWithBlow(playTimeTicks, offsetTimeTicks, isLastTrigger, _specialAttackDamageTriggerTimeTicks);
}

// Accepts a living enemy in front of the attacker that passes the layer and kind test and stands
// on a fitting line.
bool InGameUnitTobrechtData::IsSpecialAttackableTargetCheck(const InGameObjDataBase& attacker,
                                                            InGameObjDataBase* target, float strikeRange) const {
    if (!target || target->teamDirection() == attacker.teamDirection()) return false;
    // States are compared by number, so the order of UnitState matters: whatever is numbered above
    // SpecialState cannot be hit, nor can a unit that has not been summoned yet.
    if (ToInt(target->state()) > ToInt(UnitState::SpecialState) || target->state() == UnitState::PreSummoning ||
        target->GetAfterHP() <= 0)
        return false;
    if (!PassesLayerAndKind(attacker, *target)) return false;
    const float own = static_cast<float>(attacker.curPositionX()),
                x = static_cast<float>(PositionAlongLineOf(attacker, *target));
    // Both ends count as inside. Facing right at 5000 with a range of 2000, the sweep covers 5000
    // to 7000; an enemy at 4999 is behind the unit and is missed, and one at 5000 is hit whichever
    // way the unit faces.
    const bool inFront = attacker.curDirection() == UnitDirection::Right ? own <= x && x <= own + strikeRange
                                                                          : own - strikeRange <= x && x <= own;
    if (!inFront) return false;
    const int a = ToInt(attacker.curLine()), t = ToInt(target->curLine());
    return a == t || (target->summonType() == UnitSummonType::Building && a - t == 1);
}

// ---- the structure breaker ----

void InGameUnitVelquistData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                   int summonUnitIdx, int tileSize, int offsetPosX) {
    // Calls the frame's Build directly, because property 1 is the damage here and not the splash
    // width Wembrot would take it for.
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackPossibleCountTableValue = PropertyInt(0, kNeverCount);
    _specialAttackDamage = PropertyFloat(1, 1);
    // A single blow on the structure: no splash, no effects.
    _specialAttackTargetCount = 1;
}

bool InGameUnitVelquistData::IsStructure(const InGameObjDataBase* object) {
    if (!object) return false;
    const UnitSummonType type = object->summonType();
    return type == UnitSummonType::Camp || type == UnitSummonType::Guardian || type == UnitSummonType::Building;
}

// An armed blow is held back while the attack target is anything but a structure.
bool InGameUnitVelquistData::TakeSpecialTurn(bool targetLost) {
    return IsStructure(attackFirstTargetUnit()) && InGameUnitWembrotData::TakeSpecialTurn(targetLost);
}

void InGameUnitVelquistData::OnAttackTargetReplaced() {
    // UpdateAttack calls this before it asks for the special turn, so a blow armed on the previous
    // target is not carried over to the structure that replaces it.
    if (IsStructure(attackFirstTargetUnit())) Disarm();
}

// Tests only the one target the normal search offers. If that is no structure the result is 0, and
// a blow that has not hit yet ends, even if a structure stands further off.
uint64_t InGameUnitVelquistData::ReplacementSpecialTarget() {
    const uint64_t found = SearchingAttackPossibleTargetSeq();
    return IsStructure(ObjDataOf(GetUnit(found).get())) ? found : 0;
}

void InGameUnitVelquistData::EndTargetedSpecialAttack(int64_t deltaTimeTicks) {
    // Refilled at the end of every blow, landed or cut short, so the next one needs the full count
    // again.
    ResetSpecialAttackPossibleCount();
    InGameUnitWembrotData::EndTargetedSpecialAttack(deltaTimeTicks);
}

// ---- the self-heal ----

void InGameUnitTindrelData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                  int summonUnitIdx, int tileSize, int offsetPosX) {
    SpecialCycleUnit::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialMotionPossibleCountTableValue = PropertyInt(0, kNeverCount);
    ResetSpecialMotionPossibleCount();
    _specialMotionHealRate = PropertyFloat(1);
}

void InGameUnitTindrelData::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    int64_t offset = 0;
    if (!SummoningWaitOver(playTimeTicks, offset)) return;
    ResetSpecialMotionPossibleCount();
    FinishUnitArrival(playTimeTicks, offset);
}

void InGameUnitTindrelData::CheckSpecialMotion() {
    if (--_specialMotionPossibleCount >= 1) return;
    _isSpecialState = true;
    ResetSpecialMotionPossibleCount();
}

void InGameUnitTindrelData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) {
    // Like the counting kinds, an attack counts once at its first trigger, but here with no test
    // of whether it should count.
    if (!_isAttackTriggerInvoking) CheckSpecialMotion();
    SpecialCycleUnit::PullTheAttackTrigger(playTimeTicks, offsetTimeTicks, isLastTrigger);
}

void InGameUnitTindrelData::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    UpdateUntargetedSpecialAttack(deltaTimeTicks, playTimeTicks);
}

// A unit whose expected hit points are spent skips the heal of that trigger.
void InGameUnitTindrelData::PullTheSpecialAttackTrigger(int64_t, int64_t, bool) {
    if (GetAfterHP() <= 0) return;
    // A status damage of -1 means none is set, and the attack stat times 100 is used. An attack of
    // 50 gives a base of 5000, and a heal rate of 0.2 then restores 1000. Without stat data the
    // attack is taken as 0.
    const int base = _statusDamage != -1
                         ? _statusDamage
                         : static_cast<int>(_adjustingValue +
                                            static_cast<float>(_unitStatData ? _unitStatData->attack() : 0) * 100.0f);
    _adjustCHPDelegate(static_cast<int>(_adjustingValue + _specialMotionHealRate * static_cast<float>(base)));
}

// ---- timed specials ----

UnitState TimedSpecialUnit::UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    if (EnterDeadWhenSpent(true)) return _curState;
    UpdateStatusAndHits(deltaTimeTicks, playTimeTicks);
    // The special timer runs in every living state, not just while attacking, but stands still at
    // a speed rate of 0. It comes before the state update so that a special armed now can start in
    // the same step.
    if (_speedRate > 0) RunSpecialTimer(deltaTimeTicks);
    UpdateCurrentState(deltaTimeTicks, playTimeTicks);
    return _curState;
}

// Finds the nearest unit on the same line that the kind admits, leaving out this unit itself,
// units not yet summoned and states numbered above SpecialState. A scared unit finds nobody.
template <class Admits>
uint64_t TimedSpecialUnit::NearestInSpecialRange(int range, Admits admits) const {
    if (IsScared()) return 0;
    uint64_t nearest = 0;
    int nearestDistance = 0;
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* other = ObjDataOf(unit.get());
        if (!other || other == this || other->curLine() != _curLine || other->state() == UnitState::PreSummoning ||
            ToInt(other->state()) > ToInt(UnitState::SpecialState) || !admits(*other) ||
            !IsTargetInside(range, *this, *other))
            continue;
        const int distance = GetTargetNearPos(*this, *other);
        // The strict comparison lets the first in field order win a tie. A sequence number of 0
        // marks that nothing was found yet.
        if (nearest == 0 || distance < nearestDistance) {
            nearest = seq;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Once the timer is out, each call searches again until there is a target. With 30 left and a step
// of 50 it stands at -20 and searches; if that fails, the next call searches at -70. The timer is
// not refilled here; the kinds do that when their special ends.
template <class Search>
void TimedSpecialUnit::RunDownSpecialTimer(int64_t& timer, int64_t step, Search search) {
    timer -= step;
    if (timer > 0) return;
    // An unsuccessful search overwrites the special target with 0 but does not lower a flag that
    // is already raised.
    _specialFirstTargetUnitSeq = search();
    if (_specialFirstTargetUnitSeq != 0) _isSpecialState = true;
}

// Ready at once, unless the row gives no timer at all.
void TimedSpecialUnit::ReadyAtSpawn(int64_t& timer, int64_t tableValue) {
    if (tableValue < kNeverTicks) timer = 0;
}

void TimedSpecialUnit::UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // Repeats the base's test so that the timer is made ready only in the step in which the unit
    // really leaves this state.
    if (_spawnTimeTicks - playTimeTicks >= 1) return;
    ReadySpecialTimer();
    SpecialCycleUnit::UpdatePreSummoning(deltaTimeTicks, playTimeTicks);
}

void TimedSpecialUnit::UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    int64_t offset = 0;
    if (!SummoningWaitOver(playTimeTicks, offset)) return;
    // Looks for a special target at the very moment of arrival, so a unit whose timer is ready can
    // open with its special and skip the normal arrival.
    RunSpecialTimer(deltaTimeTicks);
    if (!(_isSpecialState && specialFirstTargetUnit())) return FinishUnitArrival(playTimeTicks, offset);
    // The special does not need this target; it is set so that the unit has a normal attack to
    // return to.
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    ResetSpecialAttackData(offset);
    if (WritesPlayLog())
        Debug::LogSave(LogHead(playTimeTicks) + "\tSpecialAttack Target : " +
                       std::to_string(_specialFirstTargetUnitSeq));
    ChangeState(UnitState::SpecialAttack);
}

void TimedSpecialUnit::UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    // Asked before the base walk, so an armed unit neither takes another step nor starts a normal
    // attack first.
    if (TakeSpecialTurn(false)) return EnterSpecialAttack(deltaTimeTicks);
    SpecialCycleUnit::UpdateMove(deltaTimeTicks, playTimeTicks);
}

void InGameUnitElwethraData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                   int summonUnitIdx, int tileSize, int offsetPosX) {
    TimedSpecialUnit::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialMotionPossibleTimeTicksTableValue = PropertyTicks(0, kNeverTicks);
    // The timer starts full; ReadySpecialTimer sets it to 0 at the spawn time if the row gives a
    // time.
    _specialMotionPossibleTimeTicks = _specialMotionPossibleTimeTicksTableValue;
    _specialMotionRange = PropertyTiles(1, kNoRange);
    const float attack = _unitStatData ? static_cast<float>(_unitStatData->attack()) : 0.0f;
    // The shield is a share of the attack stat times 100: a rate of 0.5 with an attack of 40 gives
    // 2000.
    _addShieldHP = static_cast<int>(PropertyFloat(2) * attack * 100.0f + _adjustingValue);
}

void InGameUnitElwethraData::CheckSpecialMotion(int64_t deltaTimeTicks) {
    RunDownSpecialTimer(_specialMotionPossibleTimeTicks, TimerStep(deltaTimeTicks),
                        [this] { return SearchingSpecialMotionTarget(); });
}

void InGameUnitElwethraData::ReadySpecialTimer() {
    ReadyAtSpawn(_specialMotionPossibleTimeTicks, _specialMotionPossibleTimeTicksTableValue);
}

uint64_t InGameUnitElwethraData::SearchingSpecialMotionTarget() const {
    // The shared search leaves out the searcher and other lines, so the shield goes to another
    // unit of the team on the same line and not to this one.
    return NearestInSpecialRange(_specialMotionRange, [this](const InGameObjDataBase& ally) {
        return ally.summonType() == UnitSummonType::Unit && ally.teamDirection() == _teamDirection;
    });
}

// No target checks while shielding: the cycle ends only with its cool time.
void InGameUnitElwethraData::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    bool fired = false;
    if (RunSpecialTriggers(deltaTimeTicks, playTimeTicks, fired) >= 1) return;
    _isSpecialState = false;
    // Refilled only when the shielding is over, so the next wait starts from there and not from
    // the moment the target was found.
    ResetSpecialMotionPossibleTime();
    _specialFirstTargetUnitSeq = 0;
    ResumeWithAttackTargetInReach(deltaTimeTicks);
}

void InGameUnitElwethraData::PullTheSpecialAttackTrigger(int64_t, int64_t, bool) {
    // The ally is looked up at the trigger. If it has left by then, no other is chosen and the
    // shield is not given.
    if (InGameObjDataBase* ally = specialFirstTargetUnit()) ally->AddShieldHP(_addShieldHP);
}

void InGameUnitArwendyData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                  int summonUnitIdx, int tileSize, int offsetPosX) {
    TimedSpecialUnit::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackPossibleTimeTicksTableValue = PropertyTicks(0, kNeverTicks);
    _specialAttackPossibleTimeTicks = _specialAttackPossibleTimeTicksTableValue;
    _specialAttackRange = PropertyTiles(1, kNoRange);
    _specialAttackDamage = PropertyFloat(2);
    const float shield = _unitStatData ? static_cast<float>(_unitStatData->shieldHP()) : 0.0f;
    _addShieldHP = static_cast<int>(_adjustingValue + PropertyFloat(3) * shield * 100.0f);
    _summonPosAddValue = PropertyDistance(4);
}

void InGameUnitArwendyData::CheckSpecialAttack(int64_t deltaTimeTicks) {
    RunDownSpecialTimer(_specialAttackPossibleTimeTicks, MovementScaled(deltaTimeTicks),
                        [this] { return SearchingSpecialAttackTarget(); });
}

void InGameUnitArwendyData::ReadySpecialTimer() {
    ReadyAtSpawn(_specialAttackPossibleTimeTicks, _specialAttackPossibleTimeTicksTableValue);
}

uint64_t InGameUnitArwendyData::SearchingSpecialAttackTarget() const {
    const TableUnitData* row = _tableUnitData.get();
    // Structures are admitted too; only spells, allies and enemies with no expected hit points
    // left are refused. If the row names a flying type, an enemy without row data is refused as
    // well, since its type cannot be matched.
    return NearestInSpecialRange(_specialAttackRange, [this, row](InGameObjDataBase& enemy) {
        if (enemy.summonType() == UnitSummonType::Spell || enemy.teamDirection() == _teamDirection ||
            enemy.GetAfterHP() <= 0)
            return false;
        return !row || row->attackPossibleFlyingType() == FlyingType::NONE ||
               (enemy.tableUnitData() && enemy.tableUnitData()->flyingType() == row->attackPossibleFlyingType());
    });
}

// Launches its missile as the animation starts; the shield only if the animation runs to its end.
void InGameUnitArwendyData::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    const int64_t remaining = UpdateSpecialAttackCoolTime(deltaTimeTicks);
    // The flag makes this block run once per special, in its first step.
    if (!_isSpecialAttackAnimationInvoking) {
        AimAt(specialFirstTargetUnit(), true);
        if (_specialAttackDelegate) _specialAttackDelegate(true);
        _isSpecialAttackAnimationInvoking = true;
        ++_curTargetAttackCount;
        const bool left = _curDirection == UnitDirection::Left;
        SpawnMinionLink(playTimeTicks, 0, _tableCardData ? static_cast<uint64_t>(_tableCardData->no()) : 0,
                        playTimeTicks + _specialAttackTriggerTimeTicks - deltaTimeTicks,
                        left ? _curPositionX - _summonPosAddValue : _curPositionX + _summonPosAddValue,
                        left ? UnitSpawnType::MoveToLeft : UnitSpawnType::MoveToRight);
    }
    if (remaining < 1) {
        AddShieldHP(_addShieldHP);
        _isSpecialAttackTriggerInvoking = true;
    }
    bool endsEarly = false;
    if (ChangeAttackTarget(specialFirstTargetUnit())) {
        _curTargetAttackCount = 0;
        _specialFirstTargetUnitSeq = SearchingSpecialAttackTarget();
        // Losing the target ends the special early only if no other is in range and the time is
        // not up yet.
        endsEarly = _specialFirstTargetUnitSeq == 0 && !_isSpecialAttackTriggerInvoking;
    }
    if (remaining >= 1 && !endsEarly) return;
    _isSpecialState = false;
    // The timer is refilled on an early end too, because the missile has been launched by then.
    ResetSpecialAttackPossibleTime();
    EndTargetedSpecialAttack(deltaTimeTicks);
}

void InGameUnitCallowmereWarriorMMData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                              const UnitSpawnData& data, int summonUnitIdx, int tileSize,
                                              int offsetPosX) {
    SpecialCycleUnit::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialMotionPossibleTimeTicksTableValue = PropertyTicks(0, kNeverTicks);
    _specialMotionPossibleTimeTicks = _specialMotionPossibleTimeTicksTableValue;
    _specialMotionRange = PropertyTiles(1, kNoRange);
    _grabPosGap = PropertyInt(2) * 1000;
    _grabDamageRate = PropertyFloat(3);
}

uint64_t InGameUnitCallowmereWarriorMMData::SearchingSpecialMotionTarget() const {
    const TableUnitData* row = _tableUnitData.get();
    // Only units can be grabbed, not structures. Flying types are matched as in the Arwendy
    // search.
    return NearestInSpecialRange(_specialMotionRange, [this, row](InGameObjDataBase& enemy) {
        if (enemy.summonType() != UnitSummonType::Unit || enemy.teamDirection() == _teamDirection ||
            enemy.GetAfterHP() < 1)
            return false;
        return !row || row->attackPossibleFlyingType() == FlyingType::NONE ||
               (enemy.tableUnitData() && enemy.tableUnitData()->flyingType() == row->attackPossibleFlyingType());
    });
}

// A grab target that goes is replaced by the nearest one in range while the timer is out.
void InGameUnitCallowmereWarriorMMData::UpdateSpecialAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    bool fired = false;
    const int64_t remaining = this->RunSpecialTriggers(deltaTimeTicks, playTimeTicks, fired);
    if (fired) ++_curTargetAttackCount;
    bool finish = false;
    if (ChangeAttackTarget(specialFirstTargetUnit())) {
        _curTargetAttackCount = 0;
        // The new target is searched in the grab range, and no attack reach is tested. If none is
        // found after the first hit, the special still runs to its end.
        _specialFirstTargetUnitSeq = SearchingSpecialMotionTarget();
        finish = _specialFirstTargetUnitSeq == 0 && !_isSpecialAttackTriggerInvoking;
    }
    if (remaining >= 1 && !finish) return;
    ResetSpecialMotionPossibleTime();
    EndTargetedSpecialAttack(deltaTimeTicks);
}

void InGameUnitCallowmereWarriorMMData::PullTheSpecialAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                                     bool isLastTrigger) {
    InGameObjDataBase* target = specialFirstTargetUnit();
    if (!target) return;
    const int damage = _attackDamageDelegate(target->summonType(), true, isLastTrigger, _grabDamageRate);
    // Pulls the target to a fixed gap on the side where it already stands. At 5000 with a gap of
    // 1000, a target at 8000 lands at 6000 and one at 3000 at 4000; a target at exactly 5000 goes
    // to the lower side.
    target->SetPositionX(_curPositionX < target->curPositionX() ? _curPositionX + _grabPosGap
                                                                : _curPositionX - _grabPosGap);
    target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, _userNo, _objSeqNo, _unitNo,
                     _specialAttackDamageTriggerTimeTicks, std::nullopt);
    if (target->GetAfterHP() < 1) {
        // Both numbers are cleared, so further triggers of this grab do nothing and no normal
        // attack goes on against a spent target.
        _specialFirstTargetUnitSeq = 0;
        _attackFirstTargetUnitSeq = 0;
    }
}

}  // namespace krov

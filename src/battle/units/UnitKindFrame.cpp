/*
 * Supplies the shared steps from which particular kinds of units and buildings are put together:
 * reading table properties, arriving, running attack triggers, aiming, walking and spawning
 * minions. Time is counted in ticks, and a countdown that has run out is passed on as a zero or
 * negative offset, so that lateness is taken off whatever comes next. The arrival helpers lead
 * into Attack or Move, and the trigger helpers call the kind's own trigger methods when a
 * countdown is due. They return the cool time left, and restarting the cycle is up to the caller.
 */
#include "battle/units/UnitKindFrame.h"

#include <memory>
#include <vector>

#include "engine/NumberRead.h"
#include "framework/Debug.h"
#include "framework/NumberText.h"
#include "framework/SaturatingTruncate.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/BattleUnits.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// The value at `index`, parsed by `parse`; reported when missing or malformed.
template <class T, class Parse>
bool ReadProperty(const TableUnitData* row, size_t index, const char* what, Parse parse, T& value) {
    // The tests run in this order so that neither a missing row nor an index past the end is ever
    // read.
    if (row && index < row->propertyValueList().size() && parse(row->propertyValueList()[index], value)) return true;
    // A missing row is reported as unit table number 0.
    Debug::LogError("[UnitKind] property value " + std::to_string(index) + " is not " + what +
                    ". unitTableNo : " + std::to_string(row ? row->no() : 0));
    return false;
}

// Blanks around the number are tolerated; any fault the reader reports makes the cell malformed.
bool ParseFloat(const std::string& cell, float& value) {
    return engine::ReadNumber(TrimBlanks(cell), value) == engine::NumberFault::None;
}

}  // namespace

template <class Base>
float UnitKindFrame<Base>::PropertyFloat(size_t index, float fallback) const {
    float value = 0;
    // On failure the fallback is returned and not the local value, whatever a failed parse left in
    // it.
    return ReadProperty(this->_tableUnitData.get(), index, "a number", ParseFloat, value) ? value : fallback;
}

template <class Base>
int UnitKindFrame<Base>::PropertyInt(size_t index, int fallback) const {
    int32_t value = 0;
    const auto parse = [](const std::string& cell, int32_t& out) { return TryParseInt32(cell, out); };
    return ReadProperty(this->_tableUnitData.get(), index, "a whole number", parse, value) ? value : fallback;
}

// The cell is read as seconds, but the fallback is already in ticks and is returned unconverted.
template <class Base>
int64_t UnitKindFrame<Base>::PropertyTicks(size_t index, int64_t fallback) const {
    float value = 0;
    return ReadProperty(this->_tableUnitData.get(), index, "a number", ParseFloat, value)
               ? this->SecondsToTicks(value)
               : fallback;
}

template <class Base>
int UnitKindFrame<Base>::PropertyDistance(size_t index) const {
    // No fallback of its own is passed, so PropertyFloat's default goes through the same
    // conversion as a value that was read.
    return BattleUnits::ThousandthsToPosition(PropertyFloat(index), this->_adjustingValue);
}

// The fallback is a position distance, not a number of tiles: it skips the scaling by the stage's
// tile size.
template <class Base>
int UnitKindFrame<Base>::PropertyTiles(size_t index, int fallback) const {
    float value = 0;
    return ReadProperty(this->_tableUnitData.get(), index, "a number", ParseFloat, value)
               ? BattleUnits::TilesToPosition(value, this->_stageTileSize, this->_adjustingValue)
               : fallback;
}

template <class Base>
std::string UnitKindFrame<Base>::LogHead(int64_t playTimeTicks) const {
    return "PlayTime : " + std::to_string(playTimeTicks) + "\tUnitSeq : " + std::to_string(this->_objSeqNo);
}

template <class Base>
bool UnitKindFrame<Base>::SummoningWaitOver(int64_t playTimeTicks, int64_t& offset) const {
    // The offset is written even when the answer is false. Positive means ticks still to wait,
    // otherwise how late the step is: created at 50,000,000 and checked at 50,300,000 gives
    // -300,000 and true.
    offset = this->_creationTimeTicks - playTimeTicks;
    if (offset > 0) return false;
    if (this->WritesPlayLog()) Debug::LogSave(LogHead(playTimeTicks) + "\tUpdateSummoning Off Set : " + std::to_string(offset));
    return true;
}

// The flag `fired` is raised here but never lowered, so the caller must set it to false
// beforehand. Ending the cycle is also the caller's part, since the animation flag stays up.
template <class Base>
int64_t UnitKindFrame<Base>::RunSpecialTriggers(int64_t deltaTimeTicks, int64_t playTimeTicks, bool& fired,
                                                int64_t lead, bool aim) {
    const int64_t remaining = this->UpdateSpecialAttackCoolTime(deltaTimeTicks);
    if (!this->_isSpecialAttackAnimationInvoking) {
        // Aiming comes before the countdowns are filled, because it sets the bullet's trigger time
        // for this target.
        if (aim) AimAt(this->specialFirstTargetUnit(), true);
        if (this->_specialAttackDelegate) this->_specialAttackDelegate(true);
        this->_isSpecialAttackAnimationInvoking = true;
        // Normal attacks keep their countdowns in this same list, so starting a special attack
        // discards any that were pending.
        auto& countdowns = this->_multiTriggerTickList;
        countdowns.clear();
        const auto& times = this->_multiSpecialAttackTriggerTimeList;
        // Without a list of times the attack has a single trigger, at the special trigger time.
        if (!times || times->empty())
            countdowns.push_back(this->_specialAttackTriggerTimeTicks);
        else
            for (const float at : *times) countdowns.push_back(this->SecondsToTicks(at));
    }
    auto& countdowns = this->_multiTriggerTickList;
    // Countdowns filled in this very step are reduced too, so the time of the first step counts.
    for (int64_t& countdown : countdowns) countdown -= deltaTimeTicks;
    // Just the front is tested, which needs the times in ascending order. A lead fires the trigger
    // early: 300,000 ticks left with a lead of 400,000 is due, and the overshoot passed on is then
    // positive.
    if (!countdowns.empty() && countdowns.front() - lead <= 0) {
        const int64_t overshoot = countdowns.front();
        // The entry is removed before the call, so that an empty list tells the trigger it is the
        // last.
        countdowns.erase(countdowns.begin());
        this->PullTheSpecialAttackTrigger(playTimeTicks, overshoot, countdowns.empty());
        this->_isSpecialAttackTriggerInvoking = true;
        fired = true;
    }
    return remaining;
}

template <class Base>
bool UnitKindFrame<Base>::IsStrikeAroundSelfTarget(const InGameObjDataBase& attacker, InGameObjDataBase* target,
                                                   int strikeRange) {
    // The same-side test comes right after the null test; all later tests read the target.
    if (!target || target->teamDirection() == attacker.teamDirection()) return false;
    if (ToInt(target->state()) > ToInt(UnitState::SpecialState) || target->state() == UnitState::PreSummoning ||
        target->GetAfterHP() <= 0)
        return false;
    if (!InGameSummonDataBase::PassesLayerAndKind(attacker, *target)) return false;
    // The target's position is measured along the attacker's line and is tested as a point,
    // without its hit range. At 500 with a strike range of 100, positions 400 to 600 count, both
    // ends included.
    const int x = InGameObjDataBase::PositionAlongLineOf(attacker, *target), own = attacker.curPositionX();
    if (x < own - strikeRange || x > own + strikeRange) return false;
    const int a = ToInt(attacker.curLine()), t = ToInt(target->curLine());
    return target->summonType() == UnitSummonType::Building ? a == t || a - 1 == t : a == t;
}

template <class Base>
bool UnitKindFrame<Base>::ArriveActing(int64_t playTimeTicks) {
    const int64_t offset = this->_creationTimeTicks - playTimeTicks;
    if (offset > 0) return false;
    if (this->WritesPlayLog()) Debug::LogSave(LogHead(playTimeTicks) + "\tUpdateSummoning Off Set : " + std::to_string(offset));
    // The lateness is taken into the attack data before Attack is entered, and no target is
    // searched for, so this suits kinds that act with or without one. The result is false while
    // the wait lasts.
    this->ResetAttackData(offset);
    this->ChangeState(UnitState::Attack);
    return true;
}

template <class Base>
void UnitKindFrame<Base>::FinishUnitArrival(int64_t playTimeTicks, int64_t offset) {
    // The search comes first because the shared second half decides by the attack target it finds
    // set. A kind with a search of its own can set the target and call that half directly.
    this->SetAttackTargetUnitSeq(this->SearchingAttackPossibleTargetSeq());
    FinishSearchedUnitArrival(playTimeTicks, offset);
}

template <class Base>
void UnitKindFrame<Base>::FinishSearchedUnitArrival(int64_t playTimeTicks, int64_t offset) {
    if (this->attackFirstTargetUnit()) {
        // With a target in reach the lateness shortens the attack cycle instead of being walked
        // off.
        this->ResetAttackData(offset);
        if (this->WritesPlayLog())
            Debug::LogSave(LogHead(playTimeTicks) + "\tAttack Target : " +
                           std::to_string(this->_attackFirstTargetUnitSeq));
        this->ChangeState(UnitState::Attack);
        return;
    }
    // The offset must be zero or negative here. An offset of -5,000,000 ticks is half a second
    // late, which at speed 200 moves the unit 100 positions, as if it had set off on time.
    const float lateSeconds = static_cast<float>(-offset) / 10'000'000.0f;
    this->UpdateObjPosition(SaturatingTruncate(this->_adjustingValue + this->_speed * lateSeconds));
    if (this->WritesPlayLog()) Debug::LogSave(LogHead(playTimeTicks) + "\tMove");
    this->ChangeState(UnitState::Move);
}

template <class Base>
void UnitKindFrame<Base>::RunAttackTriggers(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    const int64_t remaining = PullDueAttackTrigger(deltaTimeTicks, playTimeTicks);
    // The trigger runs before the restart, so one that falls due in the cycle's last step is not
    // lost. The overshoot goes into the new cycle and keeps the rhythm.
    if (remaining <= 0) this->ResetAttackData(remaining);
}

template <class Base>
int64_t UnitKindFrame<Base>::PullDueAttackTrigger(int64_t deltaTimeTicks, int64_t playTimeTicks, bool* fired,
                                                  bool aim) {
    // The cool time runs down on every call, but the restart is left to the caller, so the result
    // can be zero or negative.
    const int64_t remaining = this->UpdateAttackCoolTime(deltaTimeTicks);
    if (!this->_isAttackAnimationInvoking) {
        // Aiming has to come before the refill below, because it sets the trigger time of a bullet
        // according to the target.
        if (aim) AimAt(this->attackFirstTargetUnit(), false);
        InGameSummonDataBase::Fire(this->_attackDelegate);
        this->_isAttackAnimationInvoking = true;
        this->RefillAttackTriggers();
    }
    auto& countdowns = this->_multiTriggerTickList;
    for (int64_t& countdown : countdowns) countdown -= deltaTimeTicks;
    // At most one trigger a step: a second one already due fires in the next.
    if (!countdowns.empty() && countdowns.front() <= 0) {
        const int64_t overshoot = countdowns.front();
        countdowns.erase(countdowns.begin());
        // The countdown is already removed, so an empty list marks the last trigger. The call may
        // change the state; callers that go on afterwards have to allow for that.
        this->PullTheAttackTrigger(playTimeTicks, overshoot, countdowns.empty());
        // Raised after the call, so a trigger method that finds the flag down knows it is handling
        // the first trigger of the cycle.
        this->_isAttackTriggerInvoking = true;
        if (fired) *fired = true;
    }
    return remaining;
}

// Reports the loss and leaves the state change to the caller. A target that must be replaced
// counts as lost unless a search is allowed and finds another.
template <class Base>
bool UnitKindFrame<Base>::AttackTargetLost(int64_t remaining, bool searchAllowed) {
    bool lost = false;
    if (this->ChangeAttackTarget(this->attackFirstTargetUnit())) {
        this->_curTargetAttackCount = 0;
        lost = true;
        if (searchAllowed) {
            this->SetAttackTargetUnitSeq(this->SearchingAttackPossibleTargetSeq());
            lost = this->attackFirstTargetUnit() == nullptr;
        }
    }
    // A ranged attack is held to its reach once the cool time has fallen to the finish mark; until
    // then the target may walk out of range without ending it. Other attacks are tested in every
    // step.
    const bool finished = this->_attackAnimationFinishTimeTicks >= remaining;
    if (InGameObjDataBase* target = this->attackFirstTargetUnit();
        target && (this->_attackRangeType != InGameObjDataBase::AttackRangeType::Far || finished) &&
        !InGameObjDataBase::IsTargetInside(this->_attackMinReach, *this, *target) &&
        !InGameObjDataBase::IsTargetInside(this->_attackMaxReach, *this, *target)) {
        // A target that was hit at least once and then left both reaches is remembered as the one
        // to track.
        if (this->_curTargetAttackCount > 0) this->_attackTrackingTargetUnitSeq = this->_attackFirstTargetUnitSeq;
        lost = true;
    }
    return lost;
}

template <class Base>
void UnitKindFrame<Base>::FaceTowards(const InGameObjDataBase* target) {
    if (!target) return;
    // The target may stand on another line.
    const int tx = InGameObjDataBase::PositionAlongLineOf(*this, *target);
    // At equal positions the side decides: an ally faces right, the other side left.
    this->SetFacing(tx < this->_curPositionX || (tx == this->_curPositionX && !this->isAlly()) ? UnitDirection::Left
                                                                                               : UnitDirection::Right);
}

template <class Base>
void UnitKindFrame<Base>::AimAt(InGameObjDataBase* target, bool special) {
    // Without a target both the facing and the bullet's trigger time stay as they were.
    if (!target) return;
    FaceTowards(target);
    if (special)
        this->SetSpecialAttackBulletTriggerTime(target);
    else
        this->SetAttackBulletTriggerTime(target);
}

template <class Base>
InGameObjDataBase::StatusEffectPackList UnitKindFrame<Base>::StatusEffectPacksFor(
    const InGameObjDataBase& target, std::vector<size_t>& handedOut) const {
    const auto* effects = this->_statusEffectDataList.get();
    if (!effects) return {};
    // The distance is judged from this object's position as the target's line measures it. The
    // indices collected in `handedOut` are what StartStatusEffectCoolTimes needs afterwards; no
    // cool time is started here.
    return StatusEffectPacksFor(*effects, target, InGameObjDataBase::PositionAlongLineOf(target, *this), &handedOut);
}

template <class Base>
void UnitKindFrame<Base>::StartStatusEffectCoolTimes(int64_t playTimeTicks, const std::vector<size_t>& handedOut) {
    if (const auto* effects = this->_statusEffectDataList.get())
        StartStatusEffectCoolTimes(*effects, playTimeTicks, handedOut);
}

template <class Base>
void UnitKindFrame<Base>::WalkAlongLine(int64_t deltaTimeTicks) {
    // Ticks become seconds and then a distance: 500,000 ticks at speed 200 make 10 positions. The
    // adjusting value is added before the cast drops the fraction.
    this->UpdateObjPosition(static_cast<int>(static_cast<float>(deltaTimeTicks) / 10'000'000.0f * this->_speed +
                                             this->_adjustingValue));
    // Checked after the move, so the new position decides; the timer is reset before the state
    // that uses it is entered.
    if (this->CheckWarfState(this->_teamDirection, this->_curLine, this->_curPositionX)) {
        this->ResetWarfTimeTicks();
        this->ChangeState(UnitState::Warf);
    }
}

template <class Base>
bool UnitKindFrame<Base>::OnAlliesTeamDirection() const {
    return this->_teamDirection == StorageBattle::instance().alliesTeamDirection();
}

// Sends all unit links of the minion card as one spawn and tells whether it was sent. Without a
// card nothing is drawn or sent.
template <class Base>
bool UnitKindFrame<Base>::SpawnMinions(int64_t playTimeTicks, int64_t spawnTimeTicks, LineType line, int offset,
                                       UnitSpawnType spawnType, uint64_t linkUnitSeqNo, bool mirrorTile) {
    const TableUnitData* row = this->_tableUnitData.get();
    const TableCardData* card = row ? TableCard::GetData(row->minionNo()) : nullptr;
    if (!card) return false;
    // Without level stats (a stat row the tables lack) the minions come at the first level.
    const int level = this->_unitStatData ? this->_unitStatData->minionLV() : 1;
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    const auto& links = card->unitLinkList();
    for (size_t i = 0; i < links.size(); ++i) {
        // Drawn whether or not the spawn is sent, so that every copy of the field counts alike.
        const uint64_t seq =
            StorageBattle::instance().GetCloneSeqNo(this->_objSeqNo, this->_userNo, links[i], playTimeTicks);
        // The mana and stat lists may be shorter than the list of links; an entry they lack counts
        // as 0.
        const float mana = i < card->returnManaList().size() ? card->returnManaList()[i] : 0.0f;
        const int stat = i < card->unitLinkStatList().size() ? card->unitLinkStatList()[i] : 0;
        units->push_back(std::make_shared<SummonUnit>(seq, links[i], level, card->unitSummonType(),
                                                      card->cardDifferentiateType(), card->summonCoolTime(), mana,
                                                      stat));
    }
    // Units that walk out of the spawner make no summon sound.
    const bool walksOut = spawnType == UnitSpawnType::MoveToRight || spawnType == UnitSpawnType::MoveToLeft;
    const std::string sound = walksOut                                            ? std::string()
                              : card->unitSummonType() == UnitSummonType::Spell ? card->startEffectSound()
                                                                                  : card->startUnitSound();
    const bool ally = OnAlliesTeamDirection();
    // A wave sent into the next line starts level with this object as that
    // line measures it: the same position on the left-hand seat's field.
    const int alongLine = this->_curPositionX + InGameObjDataBase::LineShift(line, this->_curLine);
    // The offset points forward for either side: from 1000, an offset of 50 gives 1050 for the
    // allies and 950 for the others.
    const int positionX = ally ? alongLine + offset : alongLine - offset;
    const int tileNo =
        ally || !mirrorTile ? this->_curTileNo : StageManager::instance().ReverseTileNo(line, this->_curTileNo);
    // Tested this late on purpose of the count above: returning earlier would skip the drawing of
    // sequence numbers.
    if (!this->_isCloneSummonAble || !this->_unitSpawnDelegate) return false;
    this->_unitSpawnDelegate(UnitSpawnData(this->_userNo, this->_unitNo, card->no(), units, spawnTimeTicks, level,
                                           line, linkUnitSeqNo, sound, 0, tileNo, spawnType, positionX));
    return true;
}

// Spawns a single link of the minion card, at this object's card level and on its own line. Unlike
// in SpawnMinions, the position is taken as given, with no offset or mirroring by side, and the
// number is drawn from the source the caller names.
template <class Base>
bool UnitKindFrame<Base>::SpawnMinionLink(int64_t playTimeTicks, size_t link, uint64_t seqSource,
                                          int64_t spawnTimeTicks, int positionX, UnitSpawnType spawnType) {
    const TableUnitData* row = this->_tableUnitData.get();
    const TableCardData* card = row ? TableCard::GetData(row->minionNo()) : nullptr;
    // A link outside the card is reported and returns before a sequence number is drawn.
    if (!card || link >= card->unitLinkList().size()) {
        Debug::LogError("[UnitKind] the minion card has no unit link " + std::to_string(link) +
                        ". unitTableNo : " + std::to_string(row ? row->no() : 0));
        return false;
    }
    const int unitTableNo = card->unitLinkList()[link];
    const uint64_t seq = StorageBattle::instance().GetCloneSeqNo(seqSource, this->_userNo, unitTableNo, playTimeTicks);
    // As in SpawnMinions, the number above is drawn even when this test stops the spawn, which
    // keeps the counting alike.
    if (!this->_isCloneSummonAble || !this->_unitSpawnDelegate) return false;
    const float mana = link < card->returnManaList().size() ? card->returnManaList()[link] : 0.0f;
    const int stat = link < card->unitLinkStatList().size() ? card->unitLinkStatList()[link] : 0;
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::make_shared<SummonUnit>(seq, unitTableNo, this->_cardLevel, card->unitSummonType(),
                                                  card->cardDifferentiateType(), card->summonCoolTime(), mana, stat));
    // The tile is mirrored for the side that is not the allies', whatever the spawn type.
    const int tileNo = OnAlliesTeamDirection() ? this->_curTileNo
                                               : StageManager::instance().ReverseTileNo(this->_curLine, this->_curTileNo);
    this->_unitSpawnDelegate(UnitSpawnData(this->_userNo, this->_unitNo, card->no(), units, spawnTimeTicks,
                                           this->_cardLevel, this->_curLine, this->_objSeqNo, std::string(), 0,
                                           tileNo, spawnType, positionX));
    return true;
}

// The template bodies live in this source file, so a kind built on another base needs its own line
// here, or its calls to these methods will not link.
template class UnitKindFrame<InGameUnitData>;
template class UnitKindFrame<InGameBuildingData>;
template class UnitKindFrame<InGameFusionUnitData>;

}  // namespace krov

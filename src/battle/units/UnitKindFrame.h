#pragma once

// What every special kind shares on top of its model: reading its tuning
// values from the unit row, the arrival from the summoning wait, the attack
// trigger timing, and the spawn of a minion card's units next to it.
// Everything is integer ticks and positions so that both clients agree.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/objects/InGameFusionUnitData.h"
#include "battle/objects/InGameUnitData.h"

namespace krov {

enum class LineType : int;
enum class UnitSpawnType : int;

template <class Base>
class UnitKindFrame : public Base {
protected:
    // Tuning values by index of the unit row's property list. A missing or
    // malformed value is reported and reads as `fallback`: the value with
    // which the kind plays that property as its base kind would.
    float PropertyFloat(size_t index, float fallback = 0) const;
    int PropertyInt(size_t index, int fallback = 0) const;
    // Seconds to ticks, table distances and tiles to positions, all with the
    // battle's rounding addend, truncating; the fallbacks are converted already.
    int64_t PropertyTicks(size_t index, int64_t fallback = 0) const;
    int PropertyDistance(size_t index) const;
    int PropertyTiles(size_t index, int fallback = 0) const;
    // A count or timer that never arms a special, and a range nothing is inside.
    static constexpr int kNeverCount = 1 << 30;
    static constexpr int64_t kNeverTicks = int64_t{1} << 60;
    static constexpr int kNoRange = -1;

    // The head of every saved play-log line of this object at a battle time.
    std::string LogHead(int64_t playTimeTicks) const;
    // The end of the summoning wait, `offset` (0 or less) past the creation
    // time: the play-log line; true once it is over.
    bool SummoningWaitOver(int64_t playTimeTicks, int64_t& offset) const;
    // The summoning wait of an acting building: once the creation time has
    // come, its cycle starts at once, with or without a target. True then.
    bool ArriveActing(int64_t playTimeTicks);
    // The usual end of a unit's summoning wait, `offset` (0 or less) past its
    // creation time: it attacks a target in reach, or walks the way it missed.
    void FinishUnitArrival(int64_t playTimeTicks, int64_t offset);
    // The same for a kind that has searched its attack target already.
    void FinishSearchedUnitArrival(int64_t playTimeTicks, int64_t offset);
    // One attack update: the cool time falls by the scaled step, a new attack
    // loads its trigger countdowns, which fall by the plain step; at most one
    // due trigger fires; a spent cool time starts the next cycle.
    void RunAttackTriggers(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // The same without the restart: answers the remaining cool time, for
    // kinds that look at their target before the next cycle starts. With
    // `aim`, a new attack first turns to its target, once the cool time fell.
    int64_t PullDueAttackTrigger(int64_t deltaTimeTicks, int64_t playTimeTicks, bool* fired = nullptr,
                                 bool aim = false);
    // The special cool time and the special animation's triggers for one
    // step; answers the remaining cool time, `fired` tells whether a trigger
    // fired. A trigger is due once its countdown is within `lead` of 0; it
    // then hands its countdown on as the offset. The object turns to its
    // special target first unless `aim` is false.
    int64_t RunSpecialTriggers(int64_t deltaTimeTicks, int64_t playTimeTicks, bool& fired, int64_t lead = 0,
                               bool aim = true);
    // Whether `target` is in reach of a strike around the attacker itself,
    // whoever owns it; a building also from the line above its own.
    static bool IsStrikeAroundSelfTarget(const InGameObjDataBase& attacker, InGameObjDataBase* target,
                                         int strikeRange);
    // The target checks after an attack step, `remaining` the cool time
    // left: a target given up is replaced by a fresh search when
    // `searchAllowed`; a held target outside both reaches (for a far
    // attacker only once the animation has finished) is lost too, and
    // remembered to chase once it has been hit. True when it is lost.
    bool AttackTargetLost(int64_t remaining, bool searchAllowed);
    // Face the target: left when it stands at a smaller position, or at the
    // same one for an object of the opponent's side.
    void FaceTowards(const InGameObjDataBase* target);
    // Before an attack: face the target (on equal positions the own side's
    // way) and time the hit by its distance.
    void AimAt(InGameObjDataBase* target, bool special);
    // Hits every object of `_targetList` still on the field, in order, with
    // the attack's status effects and the damage rate `rateFor` gives it;
    // then the effects handed out start their re-apply cool times.
    template <class RateFor>
    void HitTargetList(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger, RateFor rateFor);
    // The attack's status effects that `target` may take now; the indexes
    // handed out join `handedOut`.
    using Base::StatusEffectPacksFor;
    InGameObjDataBase::StatusEffectPackList StatusEffectPacksFor(const InGameObjDataBase& target,
                                                                 std::vector<size_t>& handedOut) const;
    using Base::StartStatusEffectCoolTimes;
    void StartStatusEffectCoolTimes(int64_t playTimeTicks, const std::vector<size_t>& handedOut);
    // One step of walking, then the warp test.
    void WalkAlongLine(int64_t deltaTimeTicks);

    // Spawns are placed and tiled by the side of the local player's team
    // direction as the battle storage holds it.
    bool OnAlliesTeamDirection() const;
    // Puts the units of the minion card on the field at `spawnTimeTicks`,
    // `offset` positions ahead of this object on its side, in `line`. The
    // clone counter advances even when spawning is not allowed or nobody
    // listens; without a minion card nothing happens. False then. The tile
    // is the own one, on the opponent's side mirrored unless `mirrorTile` is false.
    bool SpawnMinions(int64_t playTimeTicks, int64_t spawnTimeTicks, LineType line, int offset,
                      UnitSpawnType spawnType, uint64_t linkUnitSeqNo, bool mirrorTile = true);
    // One travelling object: unit link `link` of the minion card at the
    // object's own card level, without sound, linked to this object, on its
    // tile mirrored by side; `seqSource` is the number the clone counter
    // draws with. The number is drawn even when nothing is sent.
    bool SpawnMinionLink(int64_t playTimeTicks, size_t link, uint64_t seqSource, int64_t spawnTimeTicks,
                         int positionX, UnitSpawnType spawnType);
};

template <class Base>
template <class RateFor>
void UnitKindFrame<Base>::HitTargetList(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger,
                                        RateFor rateFor) {
    std::vector<size_t> handedOut;
    for (const uint64_t seq : std::vector<uint64_t>(this->_targetList)) {
        auto* target = ObjDataOf(this->GetUnit(seq).get());
        if (!target) continue;
        const InGameObjDataBase::StatusEffectPackList packs = StatusEffectPacksFor(*target, handedOut);
        const int damage = this->_attackDamageDelegate(target->summonType(), false, isLastTrigger, rateFor(*target));
        target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, this->_userNo, this->_objSeqNo, this->_unitNo,
                         this->_attackDamageTriggerTimeTicks, packs);
    }
    StartStatusEffectCoolTimes(playTimeTicks, handedOut);
}

extern template class UnitKindFrame<InGameUnitData>;
extern template class UnitKindFrame<InGameBuildingData>;
extern template class UnitKindFrame<InGameFusionUnitData>;

}  // namespace krov

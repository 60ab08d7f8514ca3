#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "battle/objects/InGameSummonDataBase.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/StatusEffect.h"
#include "wire/protocol/BattlePacket.h"

namespace krov {

enum class LineType : int;

// Objects with hit points: units, buildings, camps, guardians, placements
// and fusion units. Hit points and shields are 100 x the table values;
// reaches are positions along the line.
class InGameObjDataBase : public InGameSummonDataBase {
public:
#define KROV_ENUM_InGameObjAttackRangeType(X) X(Near, 0) X(Far, 1)
    enum class AttackRangeType : int { KROV_ENUM_InGameObjAttackRangeType(KROV_ENUM_MEMBER_) };
    using AdjustHPAction = SelfBound<InGameObjDataBase, void(int deltaValue)>;
    using TargetAction = std::function<void(uint64_t targetSeq)>;
    using StatusEffectPackList = std::vector<StatusEffectPack>;

    InGameObjDataBase* AsObjData() override { return this; }
    const InGameObjDataBase* AsObjData() const override { return this; }

    // One delayed hit; it owns the status effects it carries.
    struct DamagePack {
        DamagePack() = default;
        DamagePack(int deltaHP, int64_t damageTimer, uint64_t lastAttackerUserNo, uint64_t lastAttackerSeq,
                   uint64_t lastAttackerUnitNo, std::optional<StatusEffectPackList> statusEffectList)
            : hasDamage(true), deltaHP(deltaHP), damageTimer(damageTimer), lastAttackerUserNo(lastAttackerUserNo),
              lastAttackerSeq(lastAttackerSeq), lastAttackerUnitNo(lastAttackerUnitNo),
              statusEffectList(std::move(statusEffectList)) {}
        int64_t DecreaseTimer(int64_t deltaTimer) { return damageTimer -= deltaTimer; }
        void Dispose() {
            if (dispose) return;
            dispose = true;
            statusEffectList.reset();
        }
        // The same hit for a copy of its object: its own copies of the
        // effects, and not disposed whatever became of this one.
        DamagePack Clone() const {
            DamagePack copy(*this);
            copy.dispose = false;
            return copy;
        }

        bool hasDamage = false;
        int deltaHP = 0;
        int64_t damageTimer = 0;
        uint64_t lastAttackerUserNo = 0;
        uint64_t lastAttackerSeq = 0;
        uint64_t lastAttackerUnitNo = 0;
        std::optional<StatusEffectPackList> statusEffectList;
        bool dispose = false;
    };

    // One step: death first, then waiting effects, landing hits, cool times,
    // effects, the kind's hook and, unless frozen, the state's update.
    UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) override;
    // A hit of deltaHp (positive hurts) after damageTriggerTime ticks (0 now;
    // negative for a landing pack); answers the current hit points.
    virtual int UpdateHp(int64_t playTimeTicks, int64_t offsetTimeTicks, int deltaHp, uint64_t lastAttackerUserNo,
                         uint64_t lastAttackerSeq, uint64_t lastAttackerUnitNo, int64_t damageTriggerTime,
                         const std::optional<StatusEffectPackList>& statusEffectList);
    // Asked only of an object with a hit on its way: out of line.
    [[gnu::noinline]] virtual void UpdateDamagePack(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // The accounts expected once every pending hit has landed, worked out
    // afresh from the current ones; reading them changes nothing.
    // Inline for the common case of no hit still on its way.
    int GetAfterHP() const { return _gainDamagePackList.empty() ? _curHP : AfterPendingHits().hp; }
    int GetAfterShieldHP() const;
    void AddShieldHP(int addValue) {
        _curShieldHP += addValue;
        _curMaxShieldHP += addValue;
        NoticeShownChange();
    }
    void ShieldBreak() {
        _curShieldHP = 0;
        _curMaxShieldHP = _originMaxShieldHP;
        NoticeShownChange();
    }

    void SetStatusEffectSequence(const std::optional<StatusEffectPackList>& statusList, int64_t playTimeTicks,
                                 int64_t offsetTimeTicks);
    // An effect that blocks `effectType` is active.
    bool CheckNotOverlabStatusEffect(UnitStatusEffectType effectType) const;
    // Asked of every object at every step, most of which have no effect at all.
    bool HasStatusEffectByEffectType(UnitStatusEffectType effectType) const {
        return !_statusEffectList.empty() && _statusEffectList.count(effectType) > 0;
    }
    // The waiting effects and the cool times: few objects of a step have
    // any, so the step that asks for them stays lean, out of line.
    [[gnu::noinline]] void UpdateWatingStatusEffectList(int64_t playTimeTicks);
    [[gnu::noinline]] void UpdateStatusEffectCoolTimeList(int64_t playTimeTicks);
    void UpdateStatusEffect(int64_t playTimeTicks);
    const std::vector<DamagePack>& gainDamagePackList() const { return _gainDamagePackList; }

    // Targets, held by sequence number and resolved through the field list:
    // none when the number is 0 or its object is gone.
    InGameObjDataBase* attackFirstTargetUnit() const { return Resolve(_attackFirstTargetUnitSeq); }
    InGameObjDataBase* trackingTargetUnit() const { return Resolve(_trackingTargetUnitSeq); }
    InGameObjDataBase* attackTrackingTargetUnit() const { return Resolve(_attackTrackingTargetUnitSeq); }
    InGameObjDataBase* specialFirstTargetUnit() const { return Resolve(_specialFirstTargetUnitSeq); }
    InGameObjDataBase* GetMovingTrackingTarget() const;
    void SetAttackTargetUnitSeq(uint64_t targetSeq);
    void ResetTrackingTarget() { _trackingTargetUnitSeq = _attackTrackingTargetUnitSeq = 0; }

    // Whether `target` may be chosen by `attacker`: alive after the hits in
    // flight, another team, on the field, the right layer, kind and line.
    bool IsAttackableMainTargetCheck(const InGameObjDataBase& attacker, InGameObjDataBase* target) const;
    // The same for a target already known to oppose the attacker in play: its hit points, layer and kind.
    static bool IsAttackableOpposingTarget(const InGameObjDataBase& attacker, const InGameObjDataBase& target);
    // One edge of the target's body lies within checkPos of the attacker.
    static bool IsTargetInside(int checkPos, const InGameObjDataBase& attacker, const InGameObjDataBase& target);
    bool IsExpectedTargetInside(int checkPos, const InGameObjDataBase& attacker, const InGameObjDataBase& target) const;
    // IsExpectedTargetInside with this object as the attacker, within its least or its greatest attack reach.
    bool IsExpectedTargetInAttackReach(const InGameObjDataBase& target) const;
    // Where a walking unit will be when the attacker's hit is released.
    int GetTargetExpectedPosX(const InGameObjDataBase& attacker, const InGameObjDataBase& target) const {
        return ExpectedPosXFrom(PositionAlongLineOf(attacker, target), attacker, target);
    }
    // The same from the target's position along the attacker's line, where it is known already.
    int ExpectedPosXFrom(int position, const InGameObjDataBase& attacker, const InGameObjDataBase& target) const;
    // The distance to the nearer edge of the target's body.
    static int GetTargetNearPos(const InGameObjDataBase& attacker, const InGameObjDataBase& target) {
        return NearPosFrom(PositionAlongLineOf(attacker, target), attacker, target);
    }
    // The same from the target's position along the attacker's line, where it is known already.
    static int NearPosFrom(int position, const InGameObjDataBase& attacker, const InGameObjDataBase& target);
    // The target's position measured along the attacker's line (see LineShift).
    static int PositionAlongLineOf(const InGameSummonDataBase& attacker, const InGameSummonDataBase& target);
    // What a position on `to` gains when measured along `from`. The battle
    // is one field, the one seen from the left-hand seat (where a single
    // battle seats its player): there every line starts at position 0 at
    // that seat's end, and a position means the same on every line, so
    // nothing shifts. A client on the right-hand seat counts each line from
    // the other end, and its lines of different lengths lie shifted by their
    // whole difference; it takes that back, so both clients of a networked
    // battle and a replay watched from either seat compute one battle.
    // Inline for the same line, what nearly every candidate of a search
    // stands on.
    static int LineShift(LineType from, LineType to) { return from == to ? 0 : ShiftAcrossLines(from, to); }
    // How far the nearer edge of a body `hitRange` wide around `position`
    // lies from `x`: IsEdgeWithin(checkPos, ...) is EdgeGap(...) <= checkPos.
    static int EdgeGap(int x, int position, int hitRange) {
        if (hitRange <= 0) return std::abs(position - x);
        return std::min(std::abs(position - hitRange - x), std::abs(position + hitRange - x));
    }
    // One edge of a body `hitRange` wide around `position` lies within `checkPos` of `x`.
    static bool IsEdgeWithin(int checkPos, int x, int position, int hitRange) {
        if (hitRange <= 0) return std::abs(position - x) <= checkPos;
        return std::abs(position - hitRange - x) <= checkPos || std::abs(position + hitRange - x) <= checkPos;
    }
    virtual uint64_t SearchingTrackingPossibleTargetSeq();
    virtual uint64_t SearchingAttackPossibleTargetSeq();
    bool IsTrackingPossible(InGameObjDataBase* target);
    bool IsTrackingTargetAttackPossible(InGameObjDataBase* target);
    // The attack target must be given up: asked at every attacking step, inline.
    bool ChangeAttackTarget(const InGameObjDataBase* attackTarget) const;
    // Whether the attacker reaches the target's line (a building stands
    // between its line and the next): asked of every field entry a search
    // meets, inline.
    static bool IsOnReachableLine(const InGameSummonDataBase& attacker, const InGameSummonDataBase& target);
    // `target` may take the splash of a hit on `mainTarget`.
    bool IsRangeAttackableTargetCheck(const InGameObjDataBase* attacker, const InGameObjDataBase* mainTarget,
                                      InGameObjDataBase* target, int strikeRange) const;

    // Movement: along the current facing, clamped to the line.
    virtual void UpdateObjPosition(int deltaPos);
    void UpdateObjDirection();
    void ResetSpeed();
    // An object of that team at that line and position enters the warp:
    // at the far end of the line, when the battle has that warp open.
    bool CheckWarfState(Protocol::TeamDirection teamDirection_, LineType curLine_, int curPositionX_) const;
    void ResetWarfTimeTicks() { _warfTimeTicks = SecondsToTicks(_warfTime); }

    // The attack cycle.
    virtual void PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger);
    virtual int64_t UpdateAttackCoolTime(int64_t deltaTimeTicks);
    virtual void ResetAttackData(int64_t offsetTimeTicks);
    void ResetAttackCoolTime(int64_t deltaTimeTicks);
    int64_t UpdateSpecialAttackCoolTime(int64_t deltaTimeTicks);
    void ResetSpecialCoolTime(int64_t deltaTimeTicks) {
        _specialCoolTimeTicks = deltaTimeTicks + _specialAttackAnimationTimeTicks;
    }
    void ResetSpecialAttackData(int64_t offsetTimeTicks);
    // The delay until a hit lands: the table's, or by the projectile's flight.
    int64_t GetAttackBulletTriggerTime(const InGameObjDataBase& target) const;
    int64_t GetSpecialBulletTriggerTime(const InGameObjDataBase& target) const;
    void SetAttackBulletTriggerTime(const InGameObjDataBase* target);
    void SetSpecialAttackBulletTriggerTime(const InGameObjDataBase* target);
    using InGameSummonDataBase::GetDamage;

    // Dead whatever the hit points: how the manager clears a side or the field.
    virtual void ForceDead() { ChangeState(UnitState::Dead); }
    void ChangeStateIdle() { ChangeState(UnitState::Idle); }
    void ResetLastAttacker() { _lastAttackerSeq = 0; }

    bool tileChanged() const { return _tileChanged; }
    float attackSpeedRate() const { return _attackSpeedRate; }
    int curMaxShieldHP() const { return _curMaxShieldHP; }
    int curShieldHP() const { return _curShieldHP; }
    int curHP() const { return _curHP; }
    float speed() const { return _speed; }
    float speedRate() const { return _speedRate; }
    int trackingReach() const { return _trackingReach; }
    int attackMinReach() const { return _attackMinReach; }
    int attackMaxReach() const { return _attackMaxReach; }
    int hitRange() const { return _hitRange; }
    float attackTriggerTime() const { return _attackTriggerTime; }
    uint64_t trackingTargetUnitSeq() const { return _trackingTargetUnitSeq; }
    uint64_t attackTrackingTargetUnitSeq() const { return _attackTrackingTargetUnitSeq; }
    uint64_t attackFirstTargetUnitSeq() const { return _attackFirstTargetUnitSeq; }
    uint64_t specialFirstTargetUnitSeq() const { return _specialFirstTargetUnitSeq; }
    uint64_t lastAttackerSeq() const { return _lastAttackerSeq; }
    uint64_t lastAttackerUnitNo() const { return _lastAttackerUnitNo; }
    uint64_t lastAttackerUserNo() const { return _lastAttackerUserNo; }
    Protocol::DestroyType destroyType() const { return _destroyType; }
    int64_t attackDamageTriggerTimeTicks() const { return _attackDamageTriggerTimeTicks; }
    int64_t specialDamageTriggerTimeTicks() const { return _specialAttackDamageTriggerTimeTicks; }
    const std::map<UnitStatusEffectType, StatusEffect>& statusEffectList() const { return _statusEffectList; }
    bool isSpecialState() const { return _isSpecialState; }
    AttackRangeType attackRangeType() const { return _attackRangeType; }
    int64_t attackAnimationFinishTimeTicks() const { return _attackAnimationFinishTimeTicks; }
    int64_t attackTriggerTimeTicks() const { return _attackTriggerTimeTicks; }
    float warfTime() const { return _warfTime; }
    const AdjustHPAction& adjustHPDelegate() const { return _adjustHPDelegate; }
    const AdjustHPAction& adjustCHPDelegate() const { return _adjustCHPDelegate; }
    void setStatusEffectDelegate(Action a) { _statusEffectDelegate = std::move(a); }
    void setSetAttackTargetDelegate(TargetAction a) { _setAttackTargetDelegate = std::move(a); }

protected:
    InGameObjDataBase() : InGameSummonDataBase(true) {}
    InGameObjDataBase(const InGameObjDataBase&) = default;
    // Only for the kept copies of a look-ahead (CopyAs).
    InGameObjDataBase& operator=(const InGameObjDataBase&) = default;

    void RebindAfterCopy() override;
    void ForgetKeptSearches() override {
        _keptTracking.Forget();
        _keptAttack.Forget();
    }
    void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data, int summonUnitIdx,
               int tileSize, int offsetPosX) override;
    void SetStateFunctionList() override;
    void SetDelegate() override;
    void ClearViewDelegates() override;

    // The state updates of the attack, movement and warp, given by the kinds.
    virtual void UpdatePreSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks);
    virtual void UpdateSummoning(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // Whether an object late out of its summoning first covers the way it missed.
    virtual bool WalksOnArrival() const { return true; }
    virtual void UpdateMove(int64_t deltaTimeTicks, int64_t playTimeTicks);
    virtual void UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks);
    virtual void UpdateSpecialIdle(int64_t, int64_t) {}
    virtual void UpdateSpecialAttack(int64_t, int64_t) {}
    virtual void UpdateSpecialMove(int64_t, int64_t) {}
    virtual void UpdateSpecialState(int64_t, int64_t) {}
    // Once per warp: out of line, so that the step of every object stays lean.
    [[gnu::noinline]] void UpdateWarf(int64_t deltaTimeTicks, int64_t playTimeTicks);
    virtual void FrameMove(int64_t, int64_t) {}
    // The parts of the step that every kind runs in the same order: the
    // waiting effects, landing hits, cool times, effects and the kind's hook;
    // then, unless frozen, the state's update.
    void UpdateStatusAndHits(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // Death is seen only at the start of a step: an object on the field (up
    // to Warf) with no hit points left dies; true when it did.
    bool EnterDeadWhenSpent(bool zeroHitPoints) {
        if (ToInt(_curState) > ToInt(UnitState::Warf) || _curHP > 0) return false;
        EnterDead(zeroHitPoints);
        return true;
    }
    // The death itself: once an object, out of line.
    [[gnu::noinline]] void EnterDead(bool zeroHitPoints);
    // A new attack cycle's trigger countdowns: the single trigger, or one per multi-trigger time.
    void RefillAttackTriggers();
    void UpdateCurrentState(int64_t deltaTimeTicks, int64_t playTimeTicks);
    // Hit points and shield: the change of the current hit points (healing
    // when positive), and of the value left after the pending hits.
    virtual void AdjustCurrentHP(int deltaValue);
    void AdjustAfterHP(int deltaValue);
    // One change of the expected accounts: a loss empties the shield first.
    static void ApplyToAfter(int deltaValue, int maxHP, int& afterHP, int& afterShieldHP);
    struct Accounts {
        int hp;
        int shieldHP;
    };
    Accounts AfterPendingHits() const;
    // AfterPendingHits' answer, kept with what it was counted from (the
    // accounts, the most hit points, and how many of the first pending hits
    // it counts): a crowd asks of its target at every strike, and the target
    // holds a pending hit of each of them. A new hit is counted in; a landed
    // one, which leaves the list, drops it.
    struct KeptAfterHits {
        bool counted = false;
        int hp = 0, shieldHP = 0, maxHP = 0;
        size_t hits = 0;
        Accounts after{};
    };
    bool KeptAfterHitsStand(int maxHP) const {
        const KeptAfterHits& kept = _keptAfterHits;
        return kept.counted && kept.hits == _gainDamagePackList.size() && kept.hp == _curHP &&
               kept.shieldHP == _curShieldHP && kept.maxHP == maxHP;
    }
    virtual void OnIdle() { Fire(_idleDelegate); }
    virtual void OnSpecialIdle() { Fire(_specialIdleDelegate); }
    virtual void OnPreSummoning() { Fire(_preSummoningDelegate); }
    virtual void OnSummoning() { Fire(_summoningDelegate); }
    virtual void OnSpecialState() { Fire(_specialStateDelegate); }
    virtual void OnMove() { Fire(_moveDelegate); }
    virtual void OnSpecialMove() { Fire(_specialMoveDelegate); }
    virtual void OnAttack() {}
    virtual void OnSpecialAttack() {}
    virtual void PullTheSpecialAttackTrigger(int64_t, int64_t, bool) {}
    // After each object an attack trigger hits, before a killed main target is let go.
    virtual void OnAttackTriggerHit(uint64_t, int) {}
    // Entering the warp: the view hears of it and the targets go.
    virtual void OnWarf();
    // Entering Dead: the view hears of it, the targets go, the object is to be removed.
    virtual void OnDead();
    virtual void OnRemove() { Fire(_removeDelegate); }
    // How the object's state reacts to an effect just applied or refreshed.
    virtual void SetStatusAfterUnitStateChangeAction(UnitStatusEffectType statusEffectType);

    // As in the base, by how often the step reads them: first what the view,
    // hits and a few kinds read, beside the base's like members; last, beside
    // the searches' answers below, what every step reads.
    ViewAction _statusEffectDelegate;
    ViewDelegate<void(uint64_t targetSeq)> _setAttackTargetDelegate;
    AdjustHPAction _adjustHPDelegate;
    AdjustHPAction _adjustCHPDelegate;
    std::vector<UnitStatusEffectType> _removeUnitStatusEffectTypeList;
    float ATTACK_RANGE_TYPE_STANDARD_VALUE = 2.0f;
    float _warfTime = 0;
    int64_t _warfTimeTicks = 0;
    int _originMaxShieldHP = 0;
    int _curMaxShieldHP = 0;
    uint64_t _lastAttackerSeq = 0;
    uint64_t _lastAttackerUnitNo = 0;
    uint64_t _lastAttackerUserNo = 0;
    Protocol::DestroyType _destroyType = Protocol::DestroyType::NONE_DT;
    float _specialAttackTriggerTime = 0;
    float _specialAttackDamageTriggerTime = 0;
    int64_t _specialAttackAnimationTimeTicks = 0;
    int64_t _specialAttackDamageTriggerTimeTicks = 0;
    int64_t _specialAttackTriggerTimeTicks = 0;
    const std::vector<BulletMoveType>* _specialBulletMoveTypeList = nullptr;
    uint64_t _specialFirstTargetUnitSeq = 0;
    int64_t _specialCoolTimeTicks = 10'000'000;
    float _attackTriggerTime = 0;
    float _attackDamageTriggerTime = 0;
    int64_t _attackAnimationFinishTimeTicks = 0;
    int64_t _attackDamageTriggerTimeTicks = 0;
    int64_t _attackTriggerTimeTicks = 0;
    const std::vector<BulletMoveType>* _attackBulletMoveTypeList = nullptr;
    int64_t _attackCoolTimeTicks = 1;
    uint64_t _attackFirstTargetUnitSeq = 0;
    uint64_t _attackTrackingTargetUnitSeq = 0;
    uint64_t _trackingTargetUnitSeq = 0;
    int _curTargetAttackCount = 0;
    bool _isAttackAnimationInvoking = false;
    bool _isAttackTriggerInvoking = false;
    bool _isSpecialAttackAnimationInvoking = false;
    bool _isSpecialAttackTriggerInvoking = false;
    AttackRangeType _attackRangeType = AttackRangeType::Near;
    bool _isSpecialState = false;
    bool _tileChanged = false;
    // An InGameUnitData (or a kind of it): its move ends in its own tile test.
    bool _isUnitData = false;
    // What a walking step asks of the battle for every object it moves,
    // read at the object's first need: a battle keeps its stage and its
    // seats for its whole length, and an object keeps its side.
    struct WalkLookups {
        // The line `lineEnd` is of, or -1 before the first read.
        int line = -1;
        int lineEnd = 0;
        // 1 yes, 0 no, -1 not read yet.
        int8_t onPlayersSide = -1;
        int8_t ofAllies = -1;
        int8_t linesShift = -1;
    };
    mutable WalkLookups _walkLookups;
    // Where a walk toward the right ends on `line`.
    int WalkEndOn(LineType line) const;
    // The object's side is the local player's.
    bool WalksOnPlayersSide() const;
    // The object's side is the battle's allies'.
    bool OfAlliesTeam() const;
    // LinesShift, for the searches of this object.
    bool SearchLinesShift() const;
    float _speed = 1.0f;
    int _trackingReach = 0;
    int _attackMinReach = 0;
    int _attackMaxReach = 1;
    int _hitRange = 0;
    std::vector<size_t> _removeDamagePack;
    std::map<UnitStatusEffectType, StatusEffect> _statusEffectList;
    std::map<UnitStatusEffectType, StatusEffectPack> _watingStatusEffectPackList;
    std::vector<DamagePack> _gainDamagePackList;
    mutable KeptAfterHits _keptAfterHits;
    int _curHP = 0;
    int _curShieldHP = 0;
    int _afterHP = 0;
    int _afterShieldHP = 0;
    float _speedRate = 1.0f;
    float _attackSpeedRate = 1.0f;

    // Recomputed from the current level stats at every change.
    int MaxHP() const;

    // A table rate applied to a step: the attack speed rate's share of it.
    int64_t ScaledByAttackSpeed(int64_t deltaTimeTicks) const {
        return static_cast<int64_t>(_attackSpeedRate * static_cast<float>(deltaTimeTicks) + _adjustingValue);
    }
    bool IsScared() const {
        return HasStatusEffectByEffectType(UnitStatusEffectType::Fear) ||
               HasStatusEffectByEffectType(UnitStatusEffectType::Charmed);
    }
    // Nothing waits, lands, cools or acts on it this step, and nothing slows
    // or hastens it: the status and hit sub-steps would change nothing.
    bool IsUntouched() const {
        return _watingStatusEffectPackList.empty() && _gainDamagePackList.empty() &&
               _statusEffectCoolTimeList.empty() && _statusEffectList.empty() && _speedRate == 1.0f &&
               _attackSpeedRate == 1.0f;
    }
    // The tracking search would answer none without a walk: its kept answer
    // stands at none (an untouched object is not scared).
    bool TracksNoneAsKept() const {
        return _keptTracking.answer() == 0 && _keptTracking.Holds([this] { return SearchTravel(); });
    }

private:
    static int ShiftAcrossLines(LineType from, LineType to);
    // Whether a position on another line gains anything when measured along
    // a line (only on the right-hand seat): a search asks it once, not of
    // every candidate on another line.
    static bool LinesShift();
    // PositionAlongLineOf for a search that asked LinesShift once.
    static int PositionAlongLineOf(const InGameSummonDataBase& attacker, const InGameSummonDataBase& target,
                                   bool linesShift) {
        if (!linesShift || attacker.curLine() == target.curLine()) return target.curPositionX();
        return target.curPositionX() + StageLineShift(attacker.curLine(), target.curLine());
    }
    [[gnu::noinline]] static int StageLineShift(LineType from, LineType to);
    // ExpectedPosXFrom for an attacker whose hit is released `lead` seconds
    // after its trigger and who faces `facing`.
    static int ExpectedPosXAfter(int position, float lead, UnitDirection facing, const InGameObjDataBase& target,
                                 float adjustingValue);
    // UpdateStatusEffect for an object with effects: out of line, as above.
    [[gnu::noinline]] void UpdateActiveStatusEffects(int64_t playTimeTicks);
    // Asked of every object several times a step, mostly of the number it
    // asked last: inline, and answered from the last find while the field
    // shows the stamp it showed then.
    InGameObjDataBase* Resolve(uint64_t seq) const {
        if (seq == 0 || !_fieldUnitList) return nullptr;
        if (seq == _lastFound.seq && _lastFound.stamp == _fieldUnitList->stamp()) return _lastFound.object;
        return ResolveInField(seq);
    }
    // The field's lookup, kept as the last find when it finds a fighter.
    [[gnu::noinline]] InGameObjDataBase* ResolveInField(uint64_t seq) const;
    // The last number Resolve found, with the field's stamp then; a copy
    // starts without one, as it may move to another field.
    struct LastFound {
        LastFound() = default;
        LastFound(const LastFound&) {}
        LastFound& operator=(const LastFound&) {
            seq = 0;
            return *this;
        }
        uint64_t seq = 0;
        uint64_t stamp = 0;
        InGameObjDataBase* object = nullptr;
    };
    mutable LastFound _lastFound;
    // Where the field held the object Resolve found last.
    mutable size_t _resolvedAt = 0;
    // The last tracking and attack searches' answers.
    KeptSearch _keptTracking;
    KeptSearch _keptAttack;
    // The travel a kept answer's bound is measured in: this object's own
    // and that of the objects it may choose.
    int64_t SearchTravel() const {
        return travelled() + FieldMotion::TravelOfOpponents(static_cast<int>(_teamDirection));
    }
    // The kept tracking answer's object, when it still qualifies as it did.
    bool IsStillTracked(const InGameObjDataBase* chosen) const;
    // The searches' walks, once no kept answer stands.
    [[gnu::noinline]] uint64_t TrackingTargetByWalk();
    [[gnu::noinline]] uint64_t AttackTargetByWalk();
    // Calls consider(seq, object) for the objects of the lines this object
    // reaches within `reach` (and the walk of `leadSeconds`) of it, nearest
    // first, while one may still come within `slack` of `bestDistance`
    // (or tie with it below `bestSeq`), through the field's position index;
    // false when the field has none.
    template <class Consider>
    bool VisitReachableStretches(int reach, float leadSeconds, int slack, const int& bestDistance,
                                 const uint64_t& bestSeq, Consider&& consider) const;
    int64_t BulletTriggerTime(const std::vector<BulletMoveType>* bullets, float damageTriggerTime,
                              const InGameObjDataBase& target) const;

    // The view's attack timings; an object without a record keeps zero timings.
    void ReadViewTiming();

    // Keeps the shared timing lists alive.
    std::shared_ptr<const UnitControllerData> _viewTiming;
};

// The geometry every target check asks of every candidate: inline.
inline int InGameObjDataBase::PositionAlongLineOf(const InGameSummonDataBase& attacker,
                                                  const InGameSummonDataBase& target) {
    return target.curPositionX() + LineShift(attacker.curLine(), target.curLine());
}

inline InGameObjDataBase* ObjDataOf(InGameSummonDataBase* object) {
    return object && object->fights() ? static_cast<InGameObjDataBase*>(object) : nullptr;
}
inline const InGameObjDataBase* ObjDataOf(const InGameSummonDataBase* object) {
    return object && object->fights() ? static_cast<const InGameObjDataBase*>(object) : nullptr;
}

inline bool InGameObjDataBase::IsOnReachableLine(const InGameSummonDataBase& attacker,
                                                 const InGameSummonDataBase& target) {
    const int a = ToInt(attacker.curLine()), t = ToInt(target.curLine());
    if (target.summonType() == UnitSummonType::Building) return a == t || a == t + 1;
    switch (attacker.summonType()) {
        case UnitSummonType::Building: return t == a || t == a + 1;
        case UnitSummonType::Guardian: return std::abs(t - a) <= 1;
        case UnitSummonType::Camp: return true;
        default: return t == a;
    }
}

inline bool InGameObjDataBase::ChangeAttackTarget(const InGameObjDataBase* attackTarget) const {
    return !attackTarget || attackTarget->GetAfterHP() < 1 || attackTarget->teamDirection() == _teamDirection ||
           !attackTarget->isOnField() || !IsOnReachableLine(*this, *attackTarget);
}

inline bool InGameObjDataBase::IsTargetInside(int checkPos, const InGameObjDataBase& attacker,
                                              const InGameObjDataBase& target) {
    return IsEdgeWithin(checkPos, attacker.curPositionX(), PositionAlongLineOf(attacker, target), target.hitRange());
}

inline int InGameObjDataBase::NearPosFrom(int position, const InGameObjDataBase& attacker,
                                           const InGameObjDataBase& target) {
    const int distance = std::abs(position - attacker.curPositionX()) - target.hitRange();
    return distance > 0 ? distance : 0;
}

}  // namespace krov

namespace krov {
KROV_ENUM_TRAITS_(InGameObjDataBase::AttackRangeType, KROV_ENUM_InGameObjAttackRangeType)
}  // namespace krov

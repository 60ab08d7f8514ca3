// Targeting and the attack cycle of hit-point objects. Targets are always
// chosen among the field's objects in ascending sequence number, ties
// keeping the first met, so both clients of a battle choose the same ones.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "battle/objects/InGameObjDataBase.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// The part of the main target check that any field entry answers, tried
// first: most of a field is of the searcher's side, on a line it does not
// reach, or not on the field (waiting to be summoned, dead).
inline bool OpposesInPlay(const InGameSummonDataBase& attacker, const InGameSummonDataBase& target) {
    return target.teamDirection() != attacker.teamDirection() &&
           InGameSummonDataBase::MayBeChosenIn(target.state()) &&
           InGameObjDataBase::IsOnReachableLine(attacker, target);
}

// What every search asks of a candidate first: a unit or building, not a spell, that opposes it in play.
inline bool OpposingNonSpellInPlay(const InGameSummonDataBase& attacker, const InGameObjDataBase* candidate) {
    return candidate && candidate->summonType() != UnitSummonType::Spell && OpposesInPlay(attacker, *candidate);
}

}  // namespace

InGameObjDataBase* InGameObjDataBase::GetMovingTrackingTarget() const {
    if (InGameObjDataBase* chased = attackTrackingTargetUnit()) return chased;
    return trackingTargetUnit();
}

void InGameObjDataBase::SetAttackTargetUnitSeq(uint64_t targetSeq) {
    _attackFirstTargetUnitSeq = targetSeq;
    if (targetSeq != 0 && _setAttackTargetDelegate) _setAttackTargetDelegate(targetSeq);
}

bool InGameObjDataBase::IsAttackableMainTargetCheck(const InGameObjDataBase& attacker,
                                                    InGameObjDataBase* target) const {
    if (!target || target == this || !OpposesInPlay(attacker, *target)) return false;
    return IsAttackableOpposingTarget(attacker, *target);
}

bool InGameObjDataBase::IsAttackableOpposingTarget(const InGameObjDataBase& attacker, const InGameObjDataBase& target) {
    return target.GetAfterHP() >= 1 && PassesLayerAndKind(attacker, target);
}

// Out of line: most checks stay on their own line, and they stay lean.
[[gnu::noinline]] int InGameObjDataBase::ShiftAcrossLines(LineType from, LineType to) {
    return LinesShift() ? StageLineShift(from, to) : 0;
}

bool InGameObjDataBase::LinesShift() {
    return StorageBattle::instance().alliesTeamDirection() == Protocol::TeamDirection::TEAM_RIGHT;
}

bool InGameObjDataBase::SearchLinesShift() const {
    if (_walkLookups.linesShift < 0) _walkLookups.linesShift = LinesShift() ? 1 : 0;
    return _walkLookups.linesShift == 1;
}

int InGameObjDataBase::StageLineShift(LineType from, LineType to) { return StageManager::instance().LineShift(from, to); }

int InGameObjDataBase::ExpectedPosXFrom(int position, const InGameObjDataBase& attacker,
                                        const InGameObjDataBase& target) const {
    if (target.summonType() != UnitSummonType::Unit) return position;
    const auto& multi = attacker.multiAttackTriggerTimeList();
    const float t = multi && !multi->empty() ? multi->back() : attacker.attackTriggerTime();
    return ExpectedPosXAfter(position, t, attacker.curDirection(), target, _adjustingValue);
}

int InGameObjDataBase::ExpectedPosXAfter(int position, float lead, UnitDirection facing,
                                         const InGameObjDataBase& target, float adjustingValue) {
    if (target.summonType() != UnitSummonType::Unit) return position;
    const int walk =
        facing == target.curDirection() ? static_cast<int>(lead * target.speed() * target.speedRate() + adjustingValue)
                                        : 0;
    return target.curDirection() == UnitDirection::Right ? position + walk : position - walk;
}

bool InGameObjDataBase::IsExpectedTargetInside(int checkPos, const InGameObjDataBase& attacker,
                                               const InGameObjDataBase& target) const {
    return IsEdgeWithin(checkPos, attacker.curPositionX(), GetTargetExpectedPosX(*this, target), target.hitRange());
}

bool InGameObjDataBase::IsExpectedTargetInAttackReach(const InGameObjDataBase& target) const {
    // The prediction once for both reaches.
    const int expected = GetTargetExpectedPosX(*this, target);
    return IsEdgeWithin(_attackMinReach, _curPositionX, expected, target.hitRange()) ||
           IsEdgeWithin(_attackMaxReach, _curPositionX, expected, target.hitRange());
}

template <class Consider>
bool InGameObjDataBase::VisitReachableStretches(int reach, float leadSeconds, int slack, const int& bestDistance,
                                                const uint64_t& bestSeq, Consider&& consider) const {
    // A field without an index is read whole.
    if (!_fieldUnitList || !_fieldUnitList->Indexed()) return false;
    // Only a camp reaches every line; the others reach their own and the next ones.
    const int own = ToInt(_curLine);
    const bool everyLine = _summonType == UnitSummonType::Camp;
    const int first = everyLine ? 0 : own - 1, last = everyLine ? ToInt(LineType::Count) : own + 1;
    for (int line = std::max(first, 0); line <= last; ++line) {
        // The kinds IsOnReachableLine lets through on that line.
        FieldUnitList::ReachedKinds kinds;
        kinds.buildings = line == own || line == own - 1;
        switch (_summonType) {
            case UnitSummonType::Building: kinds.others = line == own || line == own + 1; break;
            case UnitSummonType::Guardian: kinds.others = std::abs(line - own) <= 1; break;
            case UnitSummonType::Camp: kinds.others = true; break;
            default: kinds.others = line == own; break;
        }
        const LineType lineType = static_cast<LineType>(line);
        const uint64_t shelves =
            _fieldUnitList->ShelvesToVisit(lineType, kinds, static_cast<int>(_teamDirection));
        if (shelves == 0) continue;
        _fieldUnitList->VisitShelvesOutward(shelves, _curPositionX - LineShift(_curLine, lineType), reach,
                                            leadSeconds, slack, bestDistance, bestSeq, consider);
    }
    return true;
}

// The searches walk every candidate with the checks below: each flattened
// into one loop. A search of the whole list keeps its answer with how near
// the candidates it passed over may come before one could take its place,
// and until they have, the next search answers the same without a walk.
// Most searches answer what they kept: the walks are out of line, so that
// the steps that ask stay lean.
uint64_t InGameObjDataBase::SearchingTrackingPossibleTargetSeq() {
    if (IsScared()) return 0;
    _targetList.clear();
    const auto travel = [this] { return SearchTravel(); };
    if (_keptTracking.Holds(travel)) {
        const uint64_t kept = _keptTracking.answer();
        if (kept == 0 || IsStillTracked(Resolve(kept))) return kept;
    }
    return TrackingTargetByWalk();
}

[[gnu::flatten]] uint64_t InGameObjDataBase::TrackingTargetByWalk() {
    // The nearest, the lowest number among the nearest: what a walk in
    // ascending numbers keeping the first met chooses.
    uint64_t best = 0;
    int bestDistance = INT_MAX;
    // The least walk that brings one out of reach within it, and the least
    // distance of the others within it (as they are, or once they heal).
    int64_t slack = INT64_MAX;
    int rival = INT_MAX;
    const bool linesShift = SearchLinesShift();
    const auto consider = [&](uint64_t seq, InGameObjDataBase* candidate) {
        if (!OpposingNonSpellInPlay(*this, candidate)) return;
        // Where it stands along this line, once for the gap and the distance: across lines it takes a lookup.
        const int standingX = PositionAlongLineOf(*this, *candidate, linesShift);
        const int gap = EdgeGap(_curPositionX, standingX, candidate->hitRange());
        if (gap > _trackingReach) {
            slack = std::min<int64_t>(slack, gap - _trackingReach);
            return;
        }
        if (!PassesLayerAndKind(*this, *candidate)) return;
        const int distance = NearPosFrom(standingX, *this, *candidate);
        if (candidate->GetAfterHP() >= 1 &&
            (distance < bestDistance || (distance == bestDistance && seq < best))) {
            rival = std::min(rival, bestDistance);
            bestDistance = distance;
            best = seq;
        } else {
            rival = std::min(rival, distance);
        }
    };
    if (VisitReachableStretches(_trackingReach, 0.0f, 0, bestDistance, best, consider)) return best;
    best = 0;
    bestDistance = INT_MAX;
    slack = INT64_MAX;
    rival = INT_MAX;
    if (_fieldUnitList) _fieldUnitList->VisitOpponents(static_cast<int>(_teamDirection), consider);
    // A rival draws level with the one chosen only once the walks of both
    // and of this object add up to their difference.
    if (rival != INT_MAX)
        slack = std::min<int64_t>(slack, best == 0 ? 0 : (static_cast<int64_t>(rival) - bestDistance + 1) / 2);
    if (slack > 0) _keptTracking.Keep(best, slack, SearchTravel());
    return best;
}

bool InGameObjDataBase::IsStillTracked(const InGameObjDataBase* chosen) const {
    return chosen && OpposesInPlay(*this, *chosen) && chosen->GetAfterHP() >= 1 &&
           EdgeGap(_curPositionX, PositionAlongLineOf(*this, *chosen), chosen->hitRange()) <= _trackingReach;
}

uint64_t InGameObjDataBase::SearchingAttackPossibleTargetSeq() {
    if (IsScared() || _attackMaxReach < 1) return 0;
    _targetList.clear();
    const auto travel = [this] { return SearchTravel(); };
    if (_keptAttack.Holds(travel)) return 0;
    return AttackTargetByWalk();
}

[[gnu::flatten]] uint64_t InGameObjDataBase::AttackTargetByWalk() {
    const bool guardsItsLine = _summonType == UnitSummonType::Camp || _summonType == UnitSummonType::Guardian;
    // A camp or guardian keeps to its own line by half a tile.
    const int ownLineBonus =
        guardsItsLine ? static_cast<int>(_adjustingValue + static_cast<float>(_stageTileSize) * 0.5f) : 0;
    // A walking target is met where it will be when the hit is released.
    const auto& multi = _multiAttackTriggerTimeList;
    const float lead = multi && !multi->empty() ? multi->back() : _attackTriggerTime;
    const int inReach = std::max(_attackMinReach, _attackMaxReach);
    uint64_t best = 0;
    int bestDistance = INT_MAX;
    int64_t slack = INT64_MAX;
    const bool linesShift = SearchLinesShift();
    const UnitDirection facing = _curDirection;
    const auto consider = [&](uint64_t seq, InGameObjDataBase* candidate) {
        if (!OpposingNonSpellInPlay(*this, candidate)) return;
        // The reach first: it turns most candidates away, and far cheaper than the hit points still to come.
        // Where it stands along this line, once for the gaps and the distance: across lines it takes a lookup.
        const int standingX = PositionAlongLineOf(*this, *candidate, linesShift);
        const int gap = EdgeGap(_curPositionX, ExpectedPosXAfter(standingX, lead, facing, *candidate, _adjustingValue),
                                candidate->hitRange());
        if (gap > inReach) {
            // Where it stands, less the lead of its fastest walk so far.
            const int64_t walk = std::abs(static_cast<int64_t>(
                                     lead * candidate->speed() * candidate->speedRate() + _adjustingValue)) + 1;
            const int64_t standing = EdgeGap(_curPositionX, standingX, candidate->hitRange());
            slack = std::min(slack, std::max<int64_t>(standing - inReach - walk, 0));
            return;
        }
        if (!PassesLayerAndKind(*this, *candidate)) return;
        slack = 0;
        if (candidate->GetAfterHP() < 1) return;
        int distance = NearPosFrom(standingX, *this, *candidate);
        if (guardsItsLine && candidate->curLine() == _curLine) distance -= ownLineBonus;
        if (distance < bestDistance || (distance == bestDistance && seq < best)) {
            bestDistance = distance;
            best = seq;
        }
    };
    const int reach = std::max({_attackMinReach, _attackMaxReach, 0}) + static_cast<int>(std::abs(_adjustingValue)) + 1;
    if (VisitReachableStretches(reach, lead, ownLineBonus, bestDistance, best, consider)) return best;
    best = 0;
    bestDistance = INT_MAX;
    slack = INT64_MAX;
    if (_fieldUnitList) _fieldUnitList->VisitOpponents(static_cast<int>(_teamDirection), consider);
    if (best == 0 && slack > 0) _keptAttack.Keep(0, slack, SearchTravel());
    return best;
}

bool InGameObjDataBase::IsTrackingPossible(InGameObjDataBase* target) {
    if (IsScared()) {
        ResetTrackingTarget();
        return false;
    }
    if (!target) return false;
    if (target->GetAfterHP() <= 0 || target->teamDirection() == _teamDirection || !target->isOnField()) {
        ResetTrackingTarget();
        return false;
    }
    return IsTargetInside(_trackingReach, *this, *target);
}

bool InGameObjDataBase::IsTrackingTargetAttackPossible(InGameObjDataBase* target) {
    if (IsScared()) {
        ResetTrackingTarget();
        return false;
    }
    if (!target) return false;
    if (target->GetAfterHP() < 1 || target->teamDirection() == _teamDirection || !target->isOnField()) {
        ResetTrackingTarget();
        return true;
    }
    return IsExpectedTargetInAttackReach(*target);
}

bool InGameObjDataBase::IsRangeAttackableTargetCheck(const InGameObjDataBase* attacker,
                                                     const InGameObjDataBase* mainTarget, InGameObjDataBase* target,
                                                     int strikeRange) const {
    if (!attacker || !mainTarget || !target || target == mainTarget) return false;
    if (target->userNo() != mainTarget->userNo() || target->teamDirection() == attacker->teamDirection()) return false;
    if (!target->isOnField() || target->state() == UnitState::PreSummoning || target->GetAfterHP() < 1) return false;
    if (!PassesLayerAndKind(*attacker, *target)) return false;
    const int x = PositionAlongLineOf(*mainTarget, *target), center = mainTarget->curPositionX();
    if (x < center - strikeRange || x > center + strikeRange) return false;
    const int targetLine = ToInt(target->curLine()), mainLine = ToInt(mainTarget->curLine());
    if (mainTarget->summonType() == UnitSummonType::Building)
        return target->summonType() == UnitSummonType::Building ? targetLine == mainLine : target->curLine() == _curLine;
    if (target->summonType() == UnitSummonType::Building) return targetLine == mainLine || targetLine == mainLine - 1;
    return targetLine == mainLine;
}

int64_t InGameObjDataBase::UpdateAttackCoolTime(int64_t deltaTimeTicks) {
    return _attackCoolTimeTicks -= ScaledByAttackSpeed(deltaTimeTicks);
}

void InGameObjDataBase::ResetAttackCoolTime(int64_t deltaTimeTicks) {
    _attackCoolTimeTicks = deltaTimeTicks + SecondsToTicks(_tableUnitData ? _tableUnitData->attackSpeed() : 0.0f);
}

void InGameObjDataBase::ResetAttackData(int64_t offsetTimeTicks) {
    _isAttackAnimationInvoking = false;
    _isAttackTriggerInvoking = false;
    ResetAttackCoolTime(offsetTimeTicks);
}

int64_t InGameObjDataBase::UpdateSpecialAttackCoolTime(int64_t deltaTimeTicks) {
    return _specialCoolTimeTicks -= ScaledByAttackSpeed(deltaTimeTicks);
}

void InGameObjDataBase::ResetSpecialAttackData(int64_t offsetTimeTicks) {
    _isSpecialAttackAnimationInvoking = false;
    _isSpecialAttackTriggerInvoking = false;
    _specialCoolTimeTicks = offsetTimeTicks + _specialAttackAnimationTimeTicks;
}

[[gnu::flatten]] void InGameObjDataBase::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    const int64_t cool = UpdateAttackCoolTime(deltaTimeTicks);
    if (!_isAttackAnimationInvoking) {
        if (InGameObjDataBase* target = attackFirstTargetUnit()) {
            const int tx = PositionAlongLineOf(*this, *target);
            SetFacing(tx > _curPositionX   ? UnitDirection::Right
                      : tx < _curPositionX ? UnitDirection::Left
                      : isAlly()           ? UnitDirection::Right
                                           : UnitDirection::Left);
            _attackDamageTriggerTimeTicks = GetAttackBulletTriggerTime(*target);
        }
        Fire(_attackDelegate);
        _isAttackAnimationInvoking = true;
        RefillAttackTriggers();
    }
    const int64_t scaled = ScaledByAttackSpeed(deltaTimeTicks);
    for (int64_t& countdown : _multiTriggerTickList) countdown -= scaled;
    // At most one trigger a step.
    if (!_multiTriggerTickList.empty() && _multiTriggerTickList.front() <= 0) {
        const int64_t offset = _multiTriggerTickList.front();
        _multiTriggerTickList.erase(_multiTriggerTickList.begin());
        PullTheAttackTrigger(playTimeTicks, offset, _multiTriggerTickList.empty());
        _isAttackTriggerInvoking = true;
        ++_curTargetAttackCount;
    }
    const bool animationOver = _attackCoolTimeTicks <= _attackAnimationFinishTimeTicks;
    const bool mayTurn = !_isAttackTriggerInvoking || animationOver;
    bool leave = false;
    // Looked up again only where the number changes.
    InGameObjDataBase* target = attackFirstTargetUnit();
    if (ChangeAttackTarget(target)) {
        _curTargetAttackCount = 0;
        if (mayTurn) {
            SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
            target = attackFirstTargetUnit();
            leave = target == nullptr;
        } else {
            leave = true;
        }
    }
    if (target && (_attackRangeType == AttackRangeType::Near || animationOver) &&
        !IsTargetInside(_attackMinReach, *this, *target) && !IsTargetInside(_attackMaxReach, *this, *target)) {
        if (_curTargetAttackCount >= 1) _attackTrackingTargetUnitSeq = _attackFirstTargetUnitSeq;
        leave = true;
    }
    if (leave && mayTurn) {
        _curTargetAttackCount = 0;
        _attackFirstTargetUnitSeq = 0;
        ChangeState(UnitState::Move);
    }
    if (cool <= 0) ResetAttackData(cool);
}

void InGameObjDataBase::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks, bool isLastTrigger) {
    InGameObjDataBase* mainTarget = attackFirstTargetUnit();
    if (!mainTarget) return;
    _targetList = {_attackFirstTargetUnitSeq};
    const float targetCount = _tableUnitData ? _tableUnitData->targetCount() : 1.0f;
    if (targetCount == 0 || targetCount > static_cast<float>(_targetList.size())) {
        for (const auto& [seq, unit] : *_fieldUnitList) {
            auto* candidate = ObjDataOf(unit.get());
            if (candidate && candidate->summonType() != UnitSummonType::Spell &&
                IsRangeAttackableTargetCheck(this, mainTarget, candidate, _strikeRange))
                _targetList.push_back(seq);
            if (targetCount > 0 && targetCount <= static_cast<float>(_targetList.size())) break;
        }
    }
    std::vector<size_t> applied;
    const auto* effects = _statusEffectDataList.get();
    // Walked over a copy, as a hit may lead to a search that rewrites the
    // list; most attacks strike a few targets, copied without an allocation.
    std::array<uint64_t, 8> few;
    std::vector<uint64_t> many;
    const size_t struck = _targetList.size();
    const uint64_t* targets = few.data();
    if (struck <= few.size()) {
        std::copy(_targetList.begin(), _targetList.end(), few.begin());
    } else {
        many = _targetList;
        targets = many.data();
    }
    for (size_t k = 0; k < struck; ++k) {
        const uint64_t seq = targets[k];
        InGameObjDataBase* target = Resolve(seq);
        if (!target) continue;
        StatusEffectPackList packs;
        if (effects) packs = StatusEffectPacksFor(*effects, *target, PositionAlongLineOf(*target, *this), &applied);
        const int damage = _attackDamageDelegate(target->summonType(), false, isLastTrigger, 1.0f);
        target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, _userNo, _objSeqNo, _unitNo,
                         _attackDamageTriggerTimeTicks, packs);
        OnAttackTriggerHit(seq, damage);
        if (target->GetAfterHP() < 1 && seq == _attackFirstTargetUnitSeq) _attackFirstTargetUnitSeq = 0;
    }
    if (effects) StartStatusEffectCoolTimes(*effects, playTimeTicks, applied);
}

int64_t InGameObjDataBase::BulletTriggerTime(const std::vector<BulletMoveType>* bullets, float damageTriggerTime,
                                             const InGameObjDataBase& target) const {
    if (!bullets) return 0;
    float t = damageTriggerTime;
    const float standard = static_cast<float>(StageManager::instance().GetBulletSpeedStandardDistance());
    for (const BulletMoveType bullet : *bullets)
        if (bullet == BulletMoveType::Forward || bullet == BulletMoveType::ForwardWithDirection)
            t = damageTriggerTime *
                (static_cast<float>(std::abs(_curPositionX - PositionAlongLineOf(*this, target))) * 0.001f / standard);
    return SecondsToTicks(t);
}

int64_t InGameObjDataBase::GetAttackBulletTriggerTime(const InGameObjDataBase& target) const {
    return BulletTriggerTime(_attackBulletMoveTypeList, _attackDamageTriggerTime, target);
}

int64_t InGameObjDataBase::GetSpecialBulletTriggerTime(const InGameObjDataBase& target) const {
    return BulletTriggerTime(_specialBulletMoveTypeList, _specialAttackDamageTriggerTime, target);
}

void InGameObjDataBase::SetAttackBulletTriggerTime(const InGameObjDataBase* target) {
    if (target) _attackDamageTriggerTimeTicks = GetAttackBulletTriggerTime(*target);
}

void InGameObjDataBase::SetSpecialAttackBulletTriggerTime(const InGameObjDataBase* target) {
    if (target) _specialAttackDamageTriggerTimeTicks = GetSpecialBulletTriggerTime(*target);
}

}  // namespace krov

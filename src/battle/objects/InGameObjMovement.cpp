// How hit-point objects enter the fight and move along their line: the
// spawn wait, the summoning delay, walking and chasing, and the warp back
// onto the middle line.

#include <cmath>
#include <string>

#include "battle/objects/BattleFieldQueries.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGameUnitData.h"
#include "battle/objects/PlayersSide.h"
#include "framework/Debug.h"
#include "framework/LogText.h"
#include "framework/SaturatingTruncate.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/UnitTables.h"

namespace krov {

void InGameObjDataBase::UpdatePreSummoning(int64_t, int64_t playTimeTicks) {
    if (_spawnTimeTicks - playTimeTicks < 1) ChangeState(UnitState::Summoning);
}

void InGameObjDataBase::UpdateSummoning(int64_t, int64_t playTimeTicks) {
    const int64_t offset = _creationTimeTicks - playTimeTicks;
    if (offset > 0) return;
    const bool logs = WritesPlayLog();
    // Both lines start with the same head, written once.
    LogText line;
    if (logs) line << "PlayTime : " << playTimeTicks << "\tUnitSeq : " << _objSeqNo;
    const size_t head = line.size();
    if (logs) Debug::LogSave((line << "\tUpdateSummoning Off Set : " << offset).view());
    _isSpecialState = false;
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    if (attackFirstTargetUnit()) {
        ResetAttackData(offset);
        if (logs) {
            line.Truncate(head);
            Debug::LogSave((line << "\tAttack Target : " << _attackFirstTargetUnitSeq).view());
        }
        ChangeState(UnitState::Attack);
        return;
    }
    // Late by -offset: first the way it would have walked since its creation time
    // (however late, no farther than an int reaches: the line ends long before).
    if (WalksOnArrival())
        UpdateObjPosition(SaturatingTruncate(_adjustingValue + _speed * (static_cast<float>(-offset) / 10'000'000.0f)));
    if (logs) {
        line.Truncate(head);
        Debug::LogSave((line << "\tMove, Spawn PosX : " << LoggedPositionX()).view());
    }
    ChangeState(UnitState::Move);
}

[[gnu::flatten]] void InGameObjDataBase::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    const TableUnitData& table = *_tableUnitData;
    if (table.attackSpeed() > 0) {
        const auto attack = [&](uint64_t targetSeq) {
            SetAttackTargetUnitSeq(targetSeq);
            ResetAttackData(-deltaTimeTicks);
            ChangeState(UnitState::Attack);
        };
        bool search = true;
        if (InGameObjDataBase* chased = attackTrackingTargetUnit()) {
            if (IsTrackingPossible(chased)) {
                if (IsTrackingTargetAttackPossible(chased)) return attack(_attackTrackingTargetUnitSeq);
                search = false;
            } else {
                ResetTrackingTarget();
            }
        }
        if (search) {
            _trackingTargetUnitSeq = SearchingTrackingPossibleTargetSeq();
            if (IsTrackingTargetAttackPossible(trackingTargetUnit())) return attack(_trackingTargetUnitSeq);
        }
    }
    if (table.moveSpeed() <= 0) return;
    const int way = static_cast<int>(static_cast<float>(deltaTimeTicks) / 10'000'000.0f * _speed + _adjustingValue);
    // Nearly every walking step is a unit's: its move, which no kind of a
    // unit overrides, is taken inline rather than through the object's table.
    if (_isUnitData)
        static_cast<InGameUnitData*>(this)->InGameUnitData::UpdateObjPosition(way);
    else
        UpdateObjPosition(way);
    if (CheckWarfState(_teamDirection, _curLine, _curPositionX)) {
        ResetWarfTimeTicks();
        ChangeState(UnitState::Warf);
    }
}

// Every walking step: flattened, the facing and its target lookups inline.
[[gnu::flatten]] void InGameObjDataBase::UpdateObjPosition(int deltaPos) {
    _prevPositionX = _curPositionX;
    UpdateObjDirection();
    const int d = SaturatingTruncate(_speedRate * static_cast<float>(deltaPos) + _adjustingValue);
    // Summed wide: a walk as long as an int reaches still ends at the line's end.
    int64_t x = _curPositionX;
    if (_curDirection == UnitDirection::Left) {
        x -= d;
        if (x <= 0) x = 0;
    } else {
        const int upper = WalkEndOn(_curLine);
        x += d;
        if (x >= upper) x = upper;
    }
    PlaceAt(static_cast<int>(x));
}

// A unit's walking step: flattened as the move itself is.
[[gnu::flatten]] void InGameUnitData::UpdateObjPosition(int deltaPos) {
    InGameObjDataBase::UpdateObjPosition(deltaPos);
    const int tile = ConvertTileNoFromPositionX();
    _tileChanged = false;
    if (tile != _curTileNo) {
        _prevTileNo = _curTileNo;
        _curTileNo = tile;
        _tileChanged = true;
    }
}

void InGameObjDataBase::UpdateObjDirection() {
    // The side is looked up only where the facing depends on it: a chase sets it by the target.
    const auto forward = [this] { return WalksOnPlayersSide() ? UnitDirection::Right : UnitDirection::Left; };
    UnitDirection facing;
    if (HasStatusEffectByEffectType(UnitStatusEffectType::Fear)) {
        facing = WalksOnPlayersSide() ? UnitDirection::Left : UnitDirection::Right;
    } else if (HasStatusEffectByEffectType(UnitStatusEffectType::Charmed)) {
        facing = forward();
    } else if (InGameObjDataBase* target = GetMovingTrackingTarget()) {
        const int tx = PositionAlongLineOf(*this, *target);
        facing = tx > _curPositionX ? UnitDirection::Right : tx < _curPositionX ? UnitDirection::Left : forward();
    } else {
        facing = forward();
    }
    SetFacing(facing);
}

void InGameObjDataBase::ResetSpeed() {
    const float speed = _tableUnitData->moveSpeed() * static_cast<float>(_stageTileSize);
    // A faster walk leads an attack search further.
    if (std::abs(speed) > std::abs(_speed)) FieldMotion::Changed();
    _speed = speed;
    if (const FieldUnitList* index = indexedBy()) index->PaceRaised(*this);
}

bool InGameObjDataBase::CheckWarfState(Protocol::TeamDirection teamDirection_, LineType curLine_,
                                       int curPositionX_) const {
    // Asked of this object's own team at nearly every walking step: its side is read once.
    const bool ofAllies = teamDirection_ == _teamDirection
                              ? OfAlliesTeam()
                              : teamDirection_ == StorageBattle::instance().alliesTeamDirection();
    // The position first: nearly every walking step stands short of the end
    // of its line, and asks the battle nothing more.
    if (!ofAllies)
        return curPositionX_ <= 0 && BattleFieldQueries::Current()->IsWarfPossible(
                                         StorageBattle::instance().alliesTeamDirection(), curLine_);
    return curPositionX_ >= WalkEndOn(curLine_) &&
           BattleFieldQueries::Current()->IsWarfPossible(StorageBattle::instance().enemiesTeamDirection(), curLine_);
}

int InGameObjDataBase::WalkEndOn(LineType line) const {
    if (_walkLookups.line != ToInt(line)) {
        _walkLookups.line = ToInt(line);
        _walkLookups.lineEnd = StageManager::instance().GetLineLimitPosition(line, true);
    }
    return _walkLookups.lineEnd;
}

bool InGameObjDataBase::WalksOnPlayersSide() const {
    if (_walkLookups.onPlayersSide < 0) _walkLookups.onPlayersSide = OnPlayersSide(_teamDirection) ? 1 : 0;
    return _walkLookups.onPlayersSide == 1;
}

bool InGameObjDataBase::OfAlliesTeam() const {
    if (_walkLookups.ofAllies < 0)
        _walkLookups.ofAllies = _teamDirection == StorageBattle::instance().alliesTeamDirection() ? 1 : 0;
    return _walkLookups.ofAllies == 1;
}

void InGameObjDataBase::OnWarf() {
    Fire(_warfDelegate);
    _attackFirstTargetUnitSeq = 0;
    ResetTrackingTarget();
}

void InGameObjDataBase::UpdateWarf(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    _warfTimeTicks -= deltaTimeTicks;
    if (_warfTimeTicks >= 1) return;
    _creationTimeTicks = playTimeTicks + SecondsToTicks(_warfTime);
    const StageManager& stage = StageManager::instance();
    PlaceAt(LineType::Middle,
            stage.ConvertUnitPositionFromTileNo(!isAlly(), LineType::Middle, stage.warpTileLocation(), 0));
    Fire(_warfFinishDelegate);
    ChangeState(UnitState::Summoning);
}

}  // namespace krov

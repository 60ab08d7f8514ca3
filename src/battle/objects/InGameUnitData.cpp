/*
 * Gives walking units and buildings their own rules for speed, placement and decay on top of the
 * shared field object base. Both zero their speed before summoning and at death, and call
 * ResetSpeed on moving, each time ahead of the base handler. A building is also shifted onto its
 * tile when built and then loses hit points as the play clock advances.
 */
#include "battle/objects/InGameUnitData.h"

#include "framework/SaturatingTruncate.h"
#include "framework/enums/UnitState.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/UnitTables.h"

namespace krov {

void InGameUnitData::OnPreSummoning() {
    _speed = 0;
    InGameObjDataBase::OnPreSummoning();
}

void InGameUnitData::OnMove() {
    ResetSpeed();
    InGameObjDataBase::OnMove();
}

void InGameUnitData::OnDead() {
    _speed = 0;
    InGameObjDataBase::OnDead();
}

void InGameBuildingData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                               int summonUnitIdx, int tileSize, int offsetPosX) {
    // The base build has to run first: the placement below shifts the _curPositionX and reads the
    // _curLine it leaves behind.
    InGameObjDataBase::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    StorageBattle& battle = StorageBattle::instance();
    const auto owner = battle.GetUserData(data.userNo());
    const InGameUserData* side = owner ? owner->inGameUserData().get() : nullptr;
    // A building stands in the middle of its tile.
    const int halfTile = static_cast<int>(static_cast<float>(tileSize) * 0.5f + _adjustingValue);
    // An owner that is not found, or has no in-game data, takes the else branch and is placed like
    // an enemy.
    if (side && side->teamDirection() == battle.alliesTeamDirection()) {
        _curTileNo = data.tileNo();
        const auto* enemies = battle.GetEnemiesList();
        _lastAttackerUserNo = enemies && !enemies->empty() ? enemies->front()->userNo() : 0;
        PlaceAt(_curPositionX - halfTile);
    } else {
        // The other side counts tiles from the far end: on a line of 10 tiles, tile 2 becomes 10 -
        // 2 - 1 = 7.
        _curTileNo = StageManager::instance().GetTileCount(_curLine) - data.tileNo() - 1;
        _lastAttackerUserNo = battle.myUserNo();
        PlaceAt(_curPositionX + halfTile);
    }
    // Decay counts from creation, so the first ReduceLifeTime charges all the time since then.
    _prevDecreaseTimeTicks = _creationTimeTicks;
    const int lifeTime = _tableUnitData ? static_cast<int>(_tableUnitData->buildingLifeTime()) : 0;
    // An int like lifeTime, so the division drops the remainder: 1000 over 30 gives 33, and a
    // baseHp below lifeTime gives 0.
    const int baseHp = _unitStatData ? _unitStatData->baseHp() : 0;
    // Whole hit points a second; a life time of 0 never decays.
    _hpDecreaseRate = lifeTime != 0 ? static_cast<float>(baseHp / lifeTime) : 0.0f;
}

void InGameBuildingData::ReduceLifeTime(int64_t playTimeTicks) {
    const int64_t elapsed = playTimeTicks - _prevDecreaseTimeTicks;
    if (elapsed < 1) return;
    _prevDecreaseTimeTicks = playTimeTicks;
    // However long since the last decay (a spawn weeks behind the clock), the loss stays within an int.
    const int x = SaturatingTruncate(_adjustingValue + static_cast<float>(elapsed) / 10'000'000.0f * _hpDecreaseRate *
                                                           100.0f * 1'000.0f);
    // At a rate of 33, one second makes x about 3,300,000 and delta -3300, a hundred times the
    // rate.
    const int delta = -(x / ADDITIONAL_BUILDING_ADJUSTING_HP_VALUE);
    AdjustAfterHP(delta);
    AdjustCurrentHP(delta);
}

void InGameBuildingData::FrameMove(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    InGameObjDataBase::FrameMove(deltaTimeTicks, playTimeTicks);
    ReduceLifeTime(playTimeTicks);
}

void InGameBuildingData::UpdateMove(int64_t deltaTimeTicks, int64_t) {
    if (!_tableUnitData || _tableUnitData->attackSpeed() <= 0) return;
    // The target is stored before attackFirstTargetUnit is asked; without one the state stays and
    // the next call searches again.
    SetAttackTargetUnitSeq(SearchingAttackPossibleTargetSeq());
    if (!attackFirstTargetUnit()) return;
    ResetAttackData(-deltaTimeTicks);
    ChangeState(UnitState::Attack);
}

void InGameBuildingData::OnPreSummoning() {
    _speed = 0;
    InGameObjDataBase::OnPreSummoning();
}

void InGameBuildingData::OnMove() {
    ResetSpeed();
    InGameObjDataBase::OnMove();
}

void InGameBuildingData::OnDead() {
    _speed = 0;
    InGameObjDataBase::OnDead();
}

}  // namespace krov

/*
 * Keeps the state that battle modes share and leaves the mode's own rules to derived managers.
 * OnInitialize loads the configuration and the formation offsets, InitializeBattleManager empties
 * the field for a battle, and LoadingComplete stores the drawing callbacks before handing over to
 * the derived SetBattleData. From then on the queries count from the tile, placement and request
 * containers on each call. The helpers for the end of a battle walk the same _fieldUnitList,
 * treating spells, camps and guardians differently.
 */
#include "battle/field/BattleManagerBase.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/field/BattleAIPlayer.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/Debug.h"
#include "framework/SceneChanger.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/BattleUsers.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/indexes/BattleModeStageData.h"

namespace krov {

namespace {

// A formation offset: thousandths, rounded away from zero by the addend, truncated.
int FormationOffset(float value, float adjusting) {
    const float scaled = value * 1000.0f;
    // The addend follows the sign because the cast truncates towards zero. With an addend of 0.5,
    // -1.5 gives -1500.5 and so -1500; adding 0.5 instead would give -1499.
    return static_cast<int>(scaled >= 0 ? scaled + adjusting : scaled - adjusting);
}

}  // namespace

// The timer exists from construction on, since battleTimer() and IsBurning dereference it without
// a check.
BattleManagerBase::BattleManagerBase() : _battleTimer(std::make_unique<BattleTimer>()) {}

// Defined here because the header only forward-declares BattleAIPlayer, and destroying its
// unique_ptr needs the complete type.
BattleManagerBase::~BattleManagerBase() = default;

// Takes ownership; a player set earlier is destroyed, and a null pointer leaves the manager
// without one.
void BattleManagerBase::SetRunnerAutoPlay(std::unique_ptr<BattleAIPlayer> autoPlay) {
    _runnerAutoPlay = std::move(autoPlay);
}

void BattleManagerBase::SetFrameAsyncTime(int64_t syncTimeTicks) {
    _frameAsyncTicks = syncTimeTicks;
    Debug::LogWarning("[BattleManagerBase] SetFrameAsyncTime, frameAsyncTimcs = " + std::to_string(syncTimeTicks));
}

void BattleManagerBase::OnInitialize() {
    // Must come before BuildFormation, which reads its rounding addend from this configuration.
    InGameBattleConfig::instance().SetBattleConfigData();
    BuildFormation();
    _selectedCardData.reset();
    _requestCardNoList.clear();
}

void BattleManagerBase::BuildFormation() {
    const float adjusting = InGameBattleConfig::instance().battleDataMultiplyAdjustingValue();
    try {
        for (const auto& [unitCount, row] : TableCardInGameFormation::GetSheet()) {
            const auto& xs = row->unitFormationXList();
            const auto& zs = row->unitFormationZList();
            std::vector<engine::Vec3> offsets;
            for (size_t i = 0; i < xs.size(); ++i) {
                // X stays in thousandths while depth is divided back to whole units: 1.5 in both
                // lists gives x 1500 but z 1. The X list sets the number of offsets, so a missing
                // Z entry means depth 0 and surplus ones are ignored.
                const int x = FormationOffset(xs[i], adjusting);
                // Depth is whole world units, for the view only.
                const int z = i < zs.size() ? FormationOffset(zs[i], adjusting) / 1000 : 0;
                offsets.push_back({static_cast<float>(x), 0.0f, static_cast<float>(z)});
            }
            // Stored row by row, so an exception in a later row leaves the unit counts already
            // built in place.
            _formation[unitCount] = std::move(offsets);
        }
    } catch (const std::exception& e) {
        // The table reported the failure; spawns then stand without offsets.
        Debug::LogError(std::string("[BattleManagerBase] OnInitialize, formation table not loaded: ") + e.what());
    }
}

BattleManagerBase::SideLineFlags BattleManagerBase::NewSideLineFlags() {
    SideLineFlags flags;
    for (const auto side : {Protocol::TeamDirection::TEAM_LEFT, Protocol::TeamDirection::TEAM_RIGHT})
        for (const LineType line : kLanes) flags[side][line] = false;
    return flags;
}

void BattleManagerBase::InitializeBattleManager() {
    // Cleared through EditTiles so that the edit count moves and tile counts cached by readers
    // become stale.
    EditTiles().clear();
    _playState = PlayState::WAIT;
    _addedDeltaTimeTicks = 0;
    _fieldUnitList.clear();
    _removeUnitList.clear();
    _allUnitCreatePackDataDictioanry.clear();
    _instantiateUnitDataDictionary.clear();
    _tileChangeCallbackList.clear();
    _spawnList.clear();
    _selectedCardData.reset();
    _requestCardNoList.clear();
    _alliesCampSeqNo = _enemiesCampSeqNo = 0;
    _alliesGuardianCount = _enemiesGuardianCount = 0;
    _isAlliesCampAttackPossible = _isEnemiesCampAttackPossible = false;
    _isAlliesManaReturnEffectOn = _isEnemiesManaReturnEffectOn = false;
    // Replaces the whole table, so each side has every lane present and false again.
    _placementDestroyedDictionary = NewSideLineFlags();
    _warfCheckList.Reset();
}

void BattleManagerBase::LoadingComplete(OnDrawUnit createUnitObjCallback,
                                        OnDrawSummonEffect createSummonEffectObjCallback,
                                        OnDrawTile createTileObjCallback, OnStartChangeTile startChangeTileCallback,
                                        OnSetChangedTile setChangedTileCallback, const std::vector<int>& dummyUnits) {
    // A result that is already in survives late loading; any other state goes back to waiting.
    if (_playState != PlayState::GAME_RESULT) _playState = PlayState::WAIT;
    _createUnitObjCallback = std::move(createUnitObjCallback);
    _createSummonEffectObjCallback = std::move(createSummonEffectObjCallback);
    _createTileObjCallback = std::move(createTileObjCallback);
    _startChangeTileCallback = std::move(startChangeTileCallback);
    _setChangedTileCallback = std::move(setChangedTileCallback);
    // Runs last, so the derived implementation finds all the callbacks in place.
    SetBattleData(dummyUnits);
}

void BattleManagerBase::SetBattleMana(float manaRate, float underOneMinManaRate) {
    // There are 10,000,000 ticks in a second. A rate of 0.5 mana per second becomes 0.00000005 per
    // tick, which is 0.025 over a step of 500,000 ticks.
    _increaseManaRatePerTick = manaRate / 10'000'000.0f;
    _increaseManaUnderOneMinRatePerTick = underOneMinManaRate / 10'000'000.0f;
}

int BattleManagerBase::GetTileCount(Protocol::TeamDirection teamDirection, LineType line) const {
    auto it = _tileList.find(line);
    // A line without tiles counts as zero, as every line does right after InitializeBattleManager.
    if (it == _tileList.end()) return 0;
    return static_cast<int>(std::count(it->second.begin(), it->second.end(), teamDirection));
}

int BattleManagerBase::GetTileCount(Protocol::TeamDirection teamDirection) const {
    int count = 0;
    for (const LineType line : kLanes) count += GetTileCount(teamDirection, line);
    return count;
}

int BattleManagerBase::GetStarCount(Protocol::TeamDirection teamDirection) const {
    using Manager = TableCustomDataManager;
    const auto stages = Manager::GetTableCustomData<Manager::BattleModeStageData>(Manager::kBattleModeStageData);
    const StorageBattle& battle = StorageBattle::instance();
    const int fixed =
        stages ? stages->GetFixedTileCount(teamDirection, battle.battleMode(), battle.battleRuleTableNo()) : 0;
    // Fixed tiles earn no star: 12 owned tiles with 3 fixed ones give 9. Without the stage table
    // nothing is subtracted.
    return GetTileCount(teamDirection) - fixed;
}

// Marking the same lane twice changes nothing, so the destroyed count cannot exceed the number of
// lanes.
void BattleManagerBase::SetPlacementDestroyed(Protocol::TeamDirection direction, LineType line) {
    _placementDestroyedDictionary[direction][line] = true;
}

void BattleManagerBase::SetAllPlacementDestroyed(Protocol::TeamDirection direction) {
    for (const LineType line : kLanes) SetPlacementDestroyed(direction, line);
}

int BattleManagerBase::GetPlacementDestroyedCount(Protocol::TeamDirection direction) const {
    auto side = _placementDestroyedDictionary.find(direction);
    if (side == _placementDestroyedDictionary.end()) return 0;
    // Counts the true flags rather than the map's size, because intact lanes have entries too.
    return static_cast<int>(std::count_if(side->second.begin(), side->second.end(),
                                          [](const auto& entry) { return entry.second; }));
}

// Refuses a card that is already waiting. While any number is listed, IsSummonRequestAble answers
// false.
bool BattleManagerBase::AddRequestCardData(uint64_t cardNo) {
    if (std::find(_requestCardNoList.begin(), _requestCardNoList.end(), cardNo) != _requestCardNoList.end())
        return false;
    _requestCardNoList.push_back(cardNo);
    return true;
}

// Requests leave in the order they were added; the check matters because erasing from an empty
// vector is undefined.
void BattleManagerBase::RemoveRequestCardNoAtFirst() {
    if (!_requestCardNoList.empty()) _requestCardNoList.erase(_requestCardNoList.begin());
}

// A missing sequence number is logged as an error and yields null, so callers have to test the
// result.
std::shared_ptr<InGameSummonDataBase> BattleManagerBase::GetUnit(uint64_t unitSeq) const {
    auto it = _fieldUnitList.find(unitSeq);
    if (it != _fieldUnitList.end()) return it->second;
    Debug::LogErrorOnLocal("[BattleManagerBase] GetUnit, _fieldUnitList not contain unit. seq= " +
                           std::to_string(unitSeq));
    return nullptr;
}

namespace {

// The hit-point object behind a field entry; none for spells.
InGameObjDataBase* HitPointObject(const std::shared_ptr<InGameSummonDataBase>& unit) {
    if (!unit || unit->summonType() == UnitSummonType::Spell) return nullptr;
    return ObjDataOf(unit.get());
}

}  // namespace

// Kills the units that are not allied but spares guardians and camps. The side is decided by
// isAlly, not by a team direction. The loop walks the live list, so the visited entry must stay in
// it while ForceDead runs.
void BattleManagerBase::DestroyRightFieldUnit() {
    for (const auto& [seq, unit] : _fieldUnitList) {
        InGameObjDataBase* obj = HitPointObject(unit);
        if (!obj || obj->summonType() == UnitSummonType::Guardian || obj->summonType() == UnitSummonType::Camp ||
            obj->isAlly())
            continue;
        obj->ForceDead();
    }
}

// The argument names the losing side. Its objects all die, camps and guardians included, while the
// other side's go idle except for its camp.
void BattleManagerBase::DestroyLoseFieldUnits(bool isAlly) {
    for (const auto& [seq, unit] : _fieldUnitList) {
        InGameObjDataBase* obj = HitPointObject(unit);
        if (!obj) continue;
        if (obj->isAlly() == isAlly)
            obj->ForceDead();
        else if (obj->summonType() != UnitSummonType::Camp)
            obj->ChangeStateIdle();
    }
}

// Stops both sides without killing anything; camps and spells are left as they are.
void BattleManagerBase::ChangeStateIdleFieldUnits() {
    for (const auto& [seq, unit] : _fieldUnitList) {
        InGameObjDataBase* obj = HitPointObject(unit);
        if (obj && obj->summonType() != UnitSummonType::Camp) obj->ChangeStateIdle();
    }
}

std::shared_ptr<UserData> BattleManagerBase::AllocateSingleBattleUserData(
    uint64_t userNo, const std::string& nick, int level, int locationNo, LadderTier userTier, int ladderPoint,
    LadderTier maxTier, const std::vector<Protocol::PlacementUnit>& placementUnits,
    const std::optional<Protocol::Unit>& battleMapEffect, const std::vector<Protocol::Card>& cardList,
    const std::vector<Protocol::CardSlot>& cardSlotList, Protocol::TeamDirection direction, int usingEmoticonTableNo) {
    auto user = std::make_shared<UserData>(userNo, nick, "", level, locationNo, userTier, ladderPoint, maxTier, 0);
    // Account values live in UserData, while the cards, placements and direction go into a
    // separate battle record, which has to be linked before the user can take part.
    user->SetInGameUserDataLink(std::make_shared<InGameUserData>(direction, Protocol::UserType::PLAYER,
                                                                 placementUnits, battleMapEffect, cardList,
                                                                 cardSlotList, usingEmoticonTableNo, nullptr));
    return user;
}

void BattleManagerBase::ChangeLoginScene() {
    // The reset also releases the battle manager through the controller, so no member is touched
    // after this call.
    KROVUtil::ResetInGameData();
    SceneChanger::ChangeScene(SceneList::Login, true);
}

bool BattleManagerBase::IsBurning() const {
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    // Worked out from the time left on every call, so there is no flag to reset when the clock is
    // changed.
    return rule && IsBurningTime(*rule, _battleTimer->leftTimeSecond());
}

}  // namespace krov

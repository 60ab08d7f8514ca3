/*
 * Runs a copy of the field forward in fixed steps and gathers the objects that die, so that the AI
 * can look ahead. RunModule binds the copy, the dead list and the formation by pointer and starts
 * from step 0; ExtendModule takes the steps and may be called again to carry the same run further.
 * Objects spawned during a step wait in a side list and join the field when it ends, while dead
 * ones stay in the field and are skipped. The bound containers must therefore outlive the run.
 */
#include <algorithm>

#include "battle/ai/BattleAIRecords.h"
#include "battle/field/BattleManagerBase.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace krov {

void BattleAIProcess::SubModule::RunModule(const std::map<int, std::vector<engine::Vec3>>& formation,
                                           FieldUnitList& field,
                                           std::vector<std::shared_ptr<InGameSummonDataBase>>& deadUnitList,
                                           int64_t runTimeTicks, int syncTime, int64_t startPlayTimeTicks) {
    _formationDataDictionary = &formation;
    _currentRunningFieldUnitList = &field;
    _deadUnitList = &deadUnitList;
    _syncTime = syncTime;
    _startPlayTimeTicks = startPlayTimeTicks;
    _stepCount = 0;
    _addedFieldUnitList.clear();
    _removeUnitList.clear();
    deadUnitList.clear();
    // Each object must spawn into this copy, so the delegates are set before the first step. They
    // capture this module, which has to stay at its address while they can be called.
    for (const auto& [seq, object] : field) {
        object->ChangedFieldAndDelegate(field, [this](const UnitSpawnData& spawn) { SpawnOnCurrentField(spawn); });
    }
    ExtendModule(runTimeTicks);
}

// Gives the steps a fresh run takes without running it, and must agree with the loop in
// ExtendModule. A run of 1,000 with a sync time of 300 takes 999 / 300 = 3 steps; one of 900 takes
// 2, as the last full sync time is not stepped.
int64_t BattleAIProcess::SubModule::StepCountOf(int64_t runTimeTicks, int syncTime) {
    if (syncTime <= 0 || runTimeTicks <= syncTime) return 0;
    return (runTimeTicks - 1) / syncTime;
}

// Every step of every look-ahead copy: flattened.
[[gnu::flatten]] void BattleAIProcess::SubModule::ExtendModule(int64_t runTimeTicks) {
    // The run time counts from the start of the run, not from the last step: going from 900 to
    // 1,500 at 300 a step adds steps 3 and 4.
    if (!_currentRunningFieldUnitList || _syncTime <= 0) return;
    FieldUnitList& field = *_currentRunningFieldUnitList;
    // Step k of a run stands at k sync times past its start.
    while (runTimeTicks - _stepCount * _syncTime > _syncTime) {
        ++_stepCount;
        const int64_t playTimeTicks = _startPlayTimeTicks + _stepCount * _syncTime;
        // The step's dead follow the earlier ones, in field order, until the step is over.
        const size_t deadBefore = _removeUnitList.size();
        size_t dead = 0;
        // Field and removed numbers are walked side by side, which works only while both ascend.
        for (const auto& [seq, object] : field) {
            while (dead < deadBefore && _removeUnitList[dead] < seq) ++dead;
            if (dead < deadBefore && _removeUnitList[dead] == seq) continue;
            if (object->UpdateState(_syncTime, playTimeTicks) >= UnitState::Dead) {
                _removeUnitList.push_back(seq);
                _deadUnitList->push_back(object);
            }
        }
        // Merging restores the ascending order that the next step's walk relies on.
        if (_removeUnitList.size() > deadBefore)
            std::inplace_merge(_removeUnitList.begin(), _removeUnitList.begin() + static_cast<std::ptrdiff_t>(deadBefore),
                               _removeUnitList.end());
        // Most steps spawn nothing.
        if (_addedFieldUnitList.empty()) continue;
        // Adding after the loop keeps the field unchanged while it is walked; a new object takes
        // its first step in the next round.
        for (auto& [seq, object] : _addedFieldUnitList) field.emplace(seq, std::move(object));
        _addedFieldUnitList.clear();
    }
}

int BattleAIProcess::SubModule::SpawnOffsetX(const std::map<int, std::vector<engine::Vec3>>* formation,
                                             UnitSummonType type, int count, int index) {
    if (type == UnitSummonType::Camp) return -10'000;
    if (type != UnitSummonType::Unit || !formation) return 0;
    // A unit count without a formation row stands at the tile itself.
    const auto row = formation->find(count);
    // A row shorter than the count also leaves its surplus units at the tile itself.
    if (row == formation->end() || index >= static_cast<int>(row->second.size())) return 0;
    return static_cast<int>(row->second[static_cast<size_t>(index)].x);
}

void BattleAIProcess::SubModule::SpawnOnCurrentField(const UnitSpawnData& unitSpawnData) {
    if (!_currentRunningFieldUnitList) return;
    const auto& units = *unitSpawnData.summonUnitList();
    const int count = static_cast<int>(units.size());
    const int tileSize = StageManager::instance().convertTileSize();
    for (int i = 0; i < count; ++i) {
        const SummonUnit& unit = *units[static_cast<size_t>(i)];
        const int offset = SpawnOffsetX(_formationDataDictionary, unit.summonType(), count, i);
        // The new object gets the same delegate, so its own spawns land in this copy too.
        auto object = BattleManagerBase::CreateUnitData(
            *_currentRunningFieldUnitList, unit.seqNo(), unitSpawnData, i, tileSize, offset,
            [this](const UnitSpawnData& spawn) { SpawnOnCurrentField(spawn); });
        if (!object) continue;
        _addedFieldUnitList.emplace(unit.seqNo(), std::move(object));
    }
}

}  // namespace krov

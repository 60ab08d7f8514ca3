#include "battle/ai/BattleAIRecords.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/records/StageManager.h"
#include "battle/field/records/UnitSpawnData.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"

namespace krov {

void BattleAIProcess::SubModule::RunModule(const std::map<int, std::vector<engine::Vec3>>& formation,
                                           FieldUnitList& field,
                                           std::vector<std::shared_ptr<InGameSummonDataBase>>& deadUnitList,
                                           int64_t runTimeTicks, int syncTime, int64_t startPlayTimeTicks,
                                           int64_t endPlayTimeTicks) {
    _formationDataDictionary = &formation;
    _currentRunningFieldUnitList = &field;
    _addedFieldUnitList.clear();
    _removeUnitList.clear();
    deadUnitList.clear();
    for (const auto& [seq, object] : field)
        object->ChangedFieldAndDelegate(field, [this](const UnitSpawnData& spawn) { SpawnOnCurrentField(spawn); });
    if (syncTime <= 0) return;

    int64_t remaining = runTimeTicks;
    while (remaining > syncTime) {
        remaining -= syncTime;
        const int64_t playTimeTicks = startPlayTimeTicks + (runTimeTicks - remaining);
        // The battle ends there: nothing of the copy happens after it.
        if (endPlayTimeTicks > 0 && playTimeTicks > endPlayTimeTicks) break;
        for (const auto& [seq, object] : field) {
            if (_removeUnitList.count(seq)) continue;
            if (object->UpdateState(syncTime, playTimeTicks) >= UnitState::Dead) {
                _removeUnitList.insert(seq);
                deadUnitList.push_back(object);
            }
        }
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
    if (row == formation->end() || index >= static_cast<int>(row->second.size())) return 0;
    return static_cast<int>(row->second[static_cast<size_t>(index)].x);
}

void BattleAIProcess::SubModule::SpawnOnCurrentField(const UnitSpawnData& unitSpawnData) {
    if (!_currentRunningFieldUnitList || !unitSpawnData.summonUnitList()) return;
    const auto& units = *unitSpawnData.summonUnitList();
    const int count = static_cast<int>(units.size());
    const int tileSize = StageManager::instance().convertTileSize();
    for (int i = 0; i < count; ++i) {
        const SummonUnit& unit = *units[static_cast<size_t>(i)];
        const int offset = SpawnOffsetX(_formationDataDictionary, unit.summonType(), count, i);
        auto object = BattleManagerBase::CreateUnitData(
            *_currentRunningFieldUnitList, unit.seqNo(), unitSpawnData, i, tileSize, offset,
            [this](const UnitSpawnData& spawn) { SpawnOnCurrentField(spawn); });
        if (object) _addedFieldUnitList.emplace(unit.seqNo(), std::move(object));
    }
}

}  // namespace krov

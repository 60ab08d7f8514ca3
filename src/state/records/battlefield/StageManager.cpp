/*
 * Resolves the rule and stage rows of a battle and works out the line geometry that later position
 * queries read. InitStage follows the dependencies: the rule comes first, since the stage choice,
 * tile counts and tile size come from it, then the line lengths, then the shifts between lines.
 * The queries therefore describe the battle of the latest InitStage. Missing rows lead to fallback
 * values such as null, 0 or -1.
 */
#include "state/records/battlefield/StageManager.h"

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/indexes/BattleModeStageData.h"

namespace krov {

void StageManager::InitStage(LadderTier tier, BattleModeType battleMode, int battleRuleTableNo,
                             std::optional<int> setStageTableNo) {
    Debug::Log("[StageManager] InitState, BattleRuleTable= " + std::to_string(battleRuleTableNo));
    using Manager = TableCustomDataManager;
    const auto stages = Manager::GetTableCustomData<Manager::BattleModeStageData>(Manager::kBattleModeStageData);
    // Set before the steps below, which reach the mode and rule rows through it. When it is null
    // there are no lines and the tile size is -1.
    _curBattleRule = stages ? stages->GetBattleRuleData(battleMode, battleRuleTableNo) : nullptr;

    const int stageTableNo = ChooseStageTableNo(tier, setStageTableNo);
    Debug::Log("[StageManager] InitState, StageTableNo= " + std::to_string(stageTableNo));
    _curStageData = TableStage::GetDataShared(stageTableNo);

    const TableBattleRuleData* rule = curBattleRuleTableData();
    _lineTileCountList = rule ? rule->tileCountList() : std::vector<int>{};
    // Must come before both loops below, which read it through convertTileSize(). A tile size of 2
    // becomes 2,000.
    _convertTileSize = tileSize() * CONVERT_X_POSITION_VALUE;
    // The singleton serves one battle after another, so the earlier lengths have to go before new
    // ones are appended.
    _lineLengthList.clear();
    for (int k = 0; k < lineCount(); ++k) _lineLengthList.push_back(_lineTileCountList[k] * convertTileSize());
    for (size_t from = 0; from < kShiftedLines; ++from)
        for (size_t to = 0; to < kShiftedLines; ++to)
            _lineShifts[from][to] = ComputeLineShift(static_cast<LineType>(from), static_cast<LineType>(to));
}

// The position cancels out, so measuring at 0 is enough: the shift is the tile size times the
// difference in tile counts. With tiles of 2,000, a line of 20 against one of 18 gives 38,000 -
// 34,000 = 4,000.
int StageManager::ComputeLineShift(LineType from, LineType to) const {
    return ConvertToEnemyPosition(from, 0) - ConvertToEnemyPosition(to, 0);
}

int StageManager::ChooseStageTableNo(LadderTier tier, std::optional<int> setStageTableNo) const {
    if (setStageTableNo) return *setStageTableNo;
    const TableBattleRuleData* rule = curBattleRuleTableData();
    // A missing rule counts as NONE and falls through to the tier's base map, so the Select branch
    // below can use the rule without a null check.
    const MapSelectType selectType = rule ? rule->mapSelectType() : MapSelectType::NONE;
    if (selectType == MapSelectType::Select) return rule->mapData();
    if (selectType == MapSelectType::UserTierRandom) {
        std::vector<LadderTier> tiers;
        for (const auto& entry : EnumEntries<LadderTier>()) {
            if (entry.value == LadderTier::NONE) continue;
            // Stops at the first higher tier, so this counts on the entries coming in ascending
            // order. If no tier qualifies, the list stays empty and the given tier is used as it
            // is.
            if (ToInt(entry.value) > ToInt(tier)) break;
            tiers.push_back(entry.value);
        }
        // Only a single battle chooses at random, on the one client that plays it.
        if (!tiers.empty())
            tier = tiers[engine::Engine::Current().random().Range(0, static_cast<int>(tiers.size()))];
    }
    return GetTierStageTableNo(tier);
}

int StageManager::GetTierStageTableNo(LadderTier tier) {
    const TableLadderTierData* row = TableLadderTier::GetData(ToInt(tier));
    return row ? row->baseMapInfo() : 0;
}

const TableBattleModeData* StageManager::curBattleModeData() const {
    return _curBattleRule ? _curBattleRule->battleModeTableData() : nullptr;
}

const TableBattleRuleData* StageManager::curBattleRuleTableData() const {
    return _curBattleRule ? _curBattleRule->battleRuleTableData() : nullptr;
}

int StageManager::warpTileLocation() const {
    const TableBattleRuleData* rule = curBattleRuleTableData();
    return rule ? rule->warpTileLocation() : 0;
}

int StageManager::tileSize() const {
    const TableBattleModeData* mode = curBattleModeData();
    return mode ? mode->tileSize() : -1;
}

int StageManager::GetLineLength(LineType line) const {
    const int index = ToInt(line) - 1;
    return index >= 0 && index < static_cast<int>(_lineLengthList.size()) ? _lineLengthList[index] : 0;
}

float StageManager::GetLineStartPosition(LineType line) const {
    // Back to whole world units, dropping any fraction. Twenty tiles of size 2 are 40,000
    // positions or 40 units, and the start is (2 - 40) * 0.5 = -19, the middle of the first tile
    // on a line centred at 0.
    const int lengthInUnits = static_cast<int>(static_cast<float>(GetLineLength(line)) * 0.001f);
    return static_cast<float>(tileSize() - lengthInUnits) * 0.5f;
}

int StageManager::GetLineLimitPosition(LineType lineType, bool isAlly) const {
    return isAlly ? GetLineLength(lineType) - convertTileSize() : 0;
}

int StageManager::ConvertUnitPositionFromTileNo(bool isRightSideUnit, LineType lineType, int tileNo,
                                                int offsetPosX) const {
    // A tile number the server sent far off the lane must not overflow: the position wraps as 32-bit
    // arithmetic does, and every position on the lane stays as it is.
    const auto wrapped = [](int64_t position) { return static_cast<int>(static_cast<uint32_t>(position)); };
    // On 20 tiles of 2,000, tile 3 with offset 500 gives 6,500 here. The right side gets 2,000 *
    // 16 - 500 = 31,500, which is what ConvertToEnemyPosition makes of 6,500.
    if (!isRightSideUnit) return wrapped(int64_t{offsetPosX} + int64_t{tileNo} * convertTileSize());
    return wrapped(int64_t{convertTileSize()} * (int64_t{GetTileCount(lineType)} - 1 - tileNo) - offsetPosX);
}

}  // namespace krov

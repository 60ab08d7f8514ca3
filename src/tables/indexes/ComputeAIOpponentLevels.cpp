/*
 * Works out the levels of an AI opponent in two steps: base levels from the row of the user's
 * level, then an adjustment by the calibration row, if the AI has one.
 */
#include <string>

#include "framework/Debug.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/core/TableInitTable.h"
#include "tables/indexes/AIOpponentLevels.h"
#include "tables/indexes/AIOpponentTables.h"
#include "tables/indexes/CardIndexes.h"

namespace krov {

AIOpponentLevels ComputeAIOpponentLevels(const TableTutorialAIData& ai, int userLevel,
                                         const std::vector<AIHandCard>& userHand, SelectStart selectStart) {
    const TableAIBaseInfoData* base = TableAIBaseInfo::GetData(userLevel);
    if (!base) {
        Debug::LogErrorWithAdditionalData("[AIOpponentLevels] ComputeAIOpponentLevels, no base row for the user level. "
                                          "userLevel= ",
                                          std::to_string(userLevel));
        // Without a base row there is nothing to calibrate, so default levels go back.
        return {};
    }
    AIOpponentLevels levels = AIOpponentLevels::FromBase(*base, ai.lVCalibrationType(), userHand, selectStart);
    const TableAICalibrationData* calibration = TableAICalibration::GetData(ai.calibrationData());
    // A missing calibration row is not logged; the base levels stand as they are.
    if (!calibration) return levels;
    auto maxLevels = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CardMaxLevelData>(
        TableCustomDataManager::kCardMaxLevelData);
    // The callback gives 0 both when the cap index is not available and when it lacks the rarity.
    levels.ApplyCalibrationData(*calibration, TableInitTable::GetUserMaxLvLimit(1), [&](CardRarity rarity) {
        return maxLevels ? maxLevels->GetCardMaxLevel(rarity) : 0;
    });
    return levels;
}

}  // namespace krov

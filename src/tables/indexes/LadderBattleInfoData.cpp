/*
 * Indexes the ladder tier sheet by tier and answers point questions from it. A win-point query
 * turns tier and battle mode into a starting row number, then follows links through the ladder
 * point sheet until a row's gap is met. The index borrows raw pointers to the tier rows, so the
 * sheet must outlive its contents. Before InitializeData runs, the queries find no tier row and
 * return 0.
 */
#include <string>
#include <unordered_set>

#include "framework/Debug.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "tables/battle/LadderTables.h"
#include "tables/indexes/LadderIndexes.h"
#include "tables/indexes/LadderTierLimit.h"

namespace krov {

void TableCustomDataManager::LadderBattleInfoData::InitializeData() {
    for (const auto& [no, row] : TableLadderTier::GetSheet()) _ladderTierTableDataDic.Set(row->ladderTier(), row.get());
}

void TableCustomDataManager::LadderBattleInfoData::ClearData() { _ladderTierTableDataDic.clear(); }

const TableLadderTierData* TableCustomDataManager::LadderBattleInfoData::FindTier(LadderTier tier) const {
    auto* const* row = _ladderTierTableDataDic.Find(tier);
    return row ? *row : nullptr;
}

int TableCustomDataManager::LadderBattleInfoData::GetNextTierNeedLadderPoint(LadderTier tier) const {
    if (tier >= LimitLadderTier()) return 0;
    // The next tier is the enum value plus one, so tier values must run without holes for this
    // lookup to find a row.
    const TableLadderTierData* next = FindTier(static_cast<LadderTier>(ToInt(tier) + 1));
    return next ? next->needLadderPoint() : 0;
}

int TableCustomDataManager::LadderBattleInfoData::GetBattleMatchingConditionTableNo(LadderTier tier,
                                                                                    BattleModeType battleMode) const {
    const TableLadderTierData* row = FindTier(tier);
    switch (battleMode) {
        case BattleModeType::Plunder:
        case BattleModeType::PlunderNormal:
        case BattleModeType::PlunderHard:
        case BattleModeType::PlunderHell:
        case BattleModeType::PlunderHero:
        case BattleModeType::PlunderLegend: return row ? row->plunderBattleMatchingCondition() : 0;
        case BattleModeType::KingdomBattle: return row ? row->kingdomBattleMatchingCondition() : 0;
        case BattleModeType::Trophy:
            if (!row) return 0;
            // This compares enum values: UnrankedLeague and every tier with a higher value use the
            // league column, the lower ones the normal column.
            return tier >= LadderTier::UnrankedLeague ? row->leagueBattleMatchingCondition()
                                                      : row->normalBattleMatchingCondition();
        default: Debug::LogError(""); return 0;
    }
}

int TableCustomDataManager::LadderBattleInfoData::GetCurrentBattleWinPoint(LadderTier tier, BattleModeType battleMode,
                                                                           int gapPoint, bool /*isAIBattle*/) const {
    const int firstNo = GetBattleMatchingConditionTableNo(tier, battleMode);
    // A chain that comes back to a row it has passed is a data error: the
    // walk ends there with no points rather than circle for ever.
    std::unordered_set<int> visited;
    for (int no = firstNo; no >= 1;) {
        if (!visited.insert(no).second) {
            Debug::LogError("[LadderBattleInfoData] GetCurrentBattleWinPoint, the chain from row " +
                            std::to_string(firstNo) + " comes back to row " + std::to_string(no));
            return 0;
        }
        const TableLadderPointData* row = TableLadderPoint::GetData(no);
        if (!row) return 0;
        // The first row reached wins, so larger gaps must come earlier in the chain. With gaps
        // 100, 50 and 0 linked in that order, a gapPoint of 60 fails 100, meets 50 and takes that
        // row's winPoint.
        if (gapPoint >= row->gap()) return row->winPoint();
        no = row->nextLink();
    }
    return 0;
}

}  // namespace krov

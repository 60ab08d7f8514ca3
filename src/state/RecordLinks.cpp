/*
 * Answers questions about static tables for the records, using either an index held by
 * TableCustomDataManager or a table row found by number. An index or row that isn't there is not
 * an error: the caller gets 0, LadderTier::NONE, null or an empty optional.
 */
#include "state/RecordLinks.h"

#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableWave.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/LadderIndexes.h"

namespace krov {

namespace {

template <class Index>
std::shared_ptr<Index> IndexOf(TableCustomDataManager::TableCustomDataType type) {
    return TableCustomDataManager::GetTableCustomData<Index>(type);
}

}  // namespace

int RecordTables::CardMaxLevel(CardRarity rarity) {
    auto index = IndexOf<TableCustomDataManager::CardMaxLevelData>(TableCustomDataManager::kCardMaxLevelData);
    return index ? index->GetCardMaxLevel(rarity) : 0;
}

LadderTier RecordTables::UnitAppearLadderTier(int cardTableNo) {
    auto index = IndexOf<TableCustomDataManager::UnitLadderTierData>(TableCustomDataManager::kUnitLadderTier);
    return index ? index->GetUnitAppearLadderTier(cardTableNo) : LadderTier::NONE;
}

// Goes from the Wave battle mode's rule at stage 0 to the rule's table row, then uses that row's
// number as the key into TableWave. A missing link on the way gives null.
const TableWaveData* RecordTables::GetWaveDeckRow() {
    auto index = IndexOf<TableCustomDataManager::BattleModeStageData>(TableCustomDataManager::kBattleModeStageData);
    auto rule = index ? index->GetBattleRuleData(BattleModeType::Wave, 0) : nullptr;
    if (!rule || !rule->battleRuleTableData()) return nullptr;
    return TableWave::GetData(rule->battleRuleTableData()->no());
}

// The optional keeps an unknown row apart from a row whose base card index is 0.
std::optional<int> RecordTables::CostumeBaseCardIndex(int specialTableNo) {
    const TableCardSpecialData* special = TableCardSpecial::GetData(specialTableNo);
    if (!special) return std::nullopt;
    return special->baseCardIndex();
}

}  // namespace krov

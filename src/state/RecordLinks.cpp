#include "state/RecordLinks.h"

#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableWave.h"

namespace krov {

int RecordTables::CardMaxLevel(CardRarity rarity) {
    for (const auto& [no, row] : TableCardUpgradeCost::GetSheet())
        if (row->rarity() == rarity) return row->maxLevel();
    return 0;
}

LadderTier RecordTables::UnitAppearLadderTier(int cardTableNo) {
    for (const auto& [no, row] : TableLadderTier::GetSheet())
        for (int card : row->appearUnitList())
            if (card == cardTableNo) return static_cast<LadderTier>(no);
    return LadderTier::NONE;
}

const TableWaveData* RecordTables::GetWaveDeckRow() {
    for (const auto& [no, mode] : TableBattleMode::GetSheet()) {
        if (mode->modeType() != BattleModeType::Wave) continue;
        for (int ruleNo : mode->battleRuleList()) {
            if (!TableBattleRule::GetData(ruleNo)) continue;
            return TableWave::GetData(ruleNo);
        }
        return nullptr;
    }
    return nullptr;
}

std::optional<int> RecordTables::CostumeBaseCardIndex(int specialTableNo) {
    const TableCardSpecialData* special = TableCardSpecial::GetData(specialTableNo);
    if (!special) return std::nullopt;
    return special->baseCardIndex();
}

}  // namespace krov

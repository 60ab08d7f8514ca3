/*
 * Turns the ladder tier table round: its rows list the cards that appear in each tier, and this
 * index answers which tier a card appears in. Lookups find nothing until InitializeData has run,
 * and a card listed in no tier gives NONE.
 */
#include <string>

#include "framework/Debug.h"
#include "framework/enums/LadderTier.h"
#include "tables/battle/LadderTables.h"
#include "tables/indexes/LadderIndexes.h"

namespace krov {

void TableCustomDataManager::UnitLadderTierData::InitializeData() {
    for (const auto& [no, row] : TableLadderTier::GetSheet()) {
        auto tier = static_cast<LadderTier>(no);
        for (int cardTableNo : row->appearUnitList()) {
            // A refused entry is logged with its tier and card, and the loop goes on with the next
            // card.
            if (!_unitLadderTierDataDictionary.Add(cardTableNo, tier))
                Debug::LogErrorWithAdditionalData("[UnitLadderTierData] InitializeData, LadderTierData appearUnitList is "
                                                  "wrong. Ladder= " +
                                                      EnumName(tier) + ", cardTableNo= ",
                                                  std::to_string(cardTableNo));
        }
    }
}

void TableCustomDataManager::UnitLadderTierData::ClearData() { _unitLadderTierDataDictionary.clear(); }

LadderTier TableCustomDataManager::UnitLadderTierData::GetUnitAppearLadderTier(int tableNo) const {
    const LadderTier* tier = _unitLadderTierDataDictionary.Find(tableNo);
    return tier ? *tier : LadderTier::NONE;
}

}  // namespace krov

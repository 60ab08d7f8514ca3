/*
 * Binds the kingdom tables to their data paths and implements the lookups that need more than a
 * row number. The logo lookups turn the parallel lists of a row into one self-contained entry, the
 * list version being built on the single-row one. The filter lookup scans for the first matching
 * row, and the special-purchase lookup builds a new map on each call.
 */
#include "tables/content/KingdomTables.h"

#include "framework/Debug.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/SocialEnums.h"

namespace krov {

KROV_TABLE_DEFINE(Kingdom, "tabledata/510_Kingdom")
KROV_TABLE_DEFINE(KingdomInfo, "tabledata/511_KingdomInfo")
KROV_TABLE_DEFINE(KingdomUpgradeCost, "tabledata/512_KingdomUpgradeCost")
KROV_TABLE_DEFINE(Donation, "tabledata/513_Donation")
KROV_TABLE_DEFINE(KingdomRoundReward, "tabledata/515_KingdomRoundReward")
KROV_TABLE_DEFINE(KingdomSeasonReward, "tabledata/516_KingdomSeasonReward")
KROV_TABLE_DEFINE(KingdomDailyReward, "tabledata/517_KingdomDailyReward")
KROV_TABLE_DEFINE(KingdomLogo, "tabledata/518_KingdomLogo")
KROV_TABLE_DEFINE(KingdomSkin, "tabledata/519_KingdomSkin")
KROV_TABLE_DEFINE(KingdomFilter, "tabledata/520_KingdomFilter")
KROV_TABLE_DEFINE(KingdomBattleSchedule, "tabledata/521_KingdomBattleSchedule")
KROV_TABLE_DEFINE(KingdomSpecialPurchase, "tabledata/522_KingdomSpecialPurchase")
KROV_TABLE_DEFINE(KingdomPosition, "tabledata/523_KingdomPosition")

std::optional<TableKingdomLogo::KingdomLogoUnitData> TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(
    int tableNo, LogoType logoType) {
    // The level limit is only copied into the result, never tested, so comparing it with the
    // kingdom's level is left to the caller.
    const TableKingdomLogoData* row = GetData(tableNo);
    if (!row) return std::nullopt;
    const auto& layers = row->logoTypeList();
    const auto& resources = row->resourceNameList();
    const auto& icons = row->iconResourceNameList();
    const auto& wealths = row->kingdomLogoPurchaseTypeList();
    const auto& prices = row->purchaseCountList();
    // Index i ties the five lists together as one slot. For layers [A, B, A] with resources ["0",
    // "x", "y"] and icons ["a", "b", "c"], asking for A skips slot 0 and returns slot 2 with "y"
    // and "c".
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] != logoType) continue;
        if (i >= resources.size()) return std::nullopt;
        // The name "0" stands for no resource, so the search goes on to a later slot of the same
        // layer.
        if (resources[i] == "0") continue;
        // A slot that is not whole answers nothing rather than reading past its lists.
        if (i >= icons.size()) return std::nullopt;
        if (icons[i] == "0") continue;
        // Checked after both names, so a slot skipped for a "0" name cannot end the search through
        // a missing price.
        if (i >= wealths.size() || i >= prices.size()) return std::nullopt;
        return KingdomLogoUnitData(tableNo, row->kingdomLvLimit(), logoType, wealths[i], prices[i], icons[i],
                                   resources[i]);
    }
    return std::nullopt;
}

std::vector<TableKingdomLogo::KingdomLogoUnitData> TableKingdomLogo::GetKingdomLogoUnitDataListByLogoType(
    LogoType logoType) {
    std::vector<KingdomLogoUnitData> list;
    // Each row adds at most one entry, even if several of its slots offer the layer; rows without
    // a usable slot add nothing.
    for (const auto& [no, row] : GetSheet())
        if (auto entry = GetKingdomLogoUnitDataByTableNoAndLogoType(no, logoType)) list.push_back(std::move(*entry));
    return list;
}

const TableKingdomFilterData* TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType kingdomFilterType) {
    return FindFirstRow([&](const TableKingdomFilterData& row) { return row.kingdomFilterType() == kingdomFilterType; });
}

OrderedMap<SpecialType, TableKingdomSpecialPurchase::KingdomSpecialPurchaseUnitData>
TableKingdomSpecialPurchase::GetKingdomSpecialPurchaseUnitDataDictionary() {
    OrderedMap<SpecialType, KingdomSpecialPurchaseUnitData> prices;
    for (const auto& [no, row] : GetSheet()) {
        // Rows (A, 100), (B, 50), (A, 200) give A at 100 and B at 50, plus one logged error for
        // the second A.
        SpecialType key = row->kingdomSpecialBuyType();
        if (prices.Contains(key)) {
            Debug::LogError(
                "[TableKingdomSpecialPusrhcaseWrap] GetKingdomSpecialPurchaseUnitDataDictionary, "
                "kingdomSpecialPurchaseUnitDataDictionary already contain key. key= " +
                EnumName(key));
            // Skipping the row keeps the first price and lets the remaining rows load.
            continue;
        }
        prices.Add(key, KingdomSpecialPurchaseUnitData(key, row->kingdomSpecialPurchaseType(),
                                                       row->kingdomSpecialPurchaseValue()));
    }
    return prices;
}

}  // namespace krov

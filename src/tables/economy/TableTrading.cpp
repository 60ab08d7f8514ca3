/*
 * Defines the trading table and finds a trading type's offers by searching its rows; the enum
 * lookup converts its argument and shares the numeric search.
 */
#include "tables/economy/TableTrading.h"

namespace krov {
KROV_TABLE_DEFINE(Trading, "tabledata/826_Trading")

const std::vector<int>* TableTrading::GetTradingShopItemPackTableNoByTradingTypeNumber(int tradingTypeNumber) {
    const auto* row =
        FindFirstRow([&](const TableTradingData& r) { return ToInt(r.tradingType()) == tradingTypeNumber; });
    // The pointer leads into the row, so it must not outlive it.
    return row ? &row->tradingShopItemList() : nullptr;
}

const std::vector<int>* TableTrading::GetTradingShopItemPackTableNoByTradingType(TradingType tradingType) {
    return GetTradingShopItemPackTableNoByTradingTypeNumber(ToInt(tradingType));
}
}  // namespace krov

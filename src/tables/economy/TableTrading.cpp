#include "tables/economy/TableTrading.h"

namespace krov {
KROV_TABLE_DEFINE(Trading, "tabledata/826_Trading")

const std::vector<int>* TableTrading::GetTradingShopItemPackTableNoByTradingTypeNumber(int tradingTypeNumber) {
    for (const auto& [no, row] : GetSheet())
        if (ToInt(row->tradingType()) == tradingTypeNumber) return &row->tradingShopItemList();
    return nullptr;
}

const std::vector<int>* TableTrading::GetTradingShopItemPackTableNoByTradingType(TradingType tradingType) {
    return GetTradingShopItemPackTableNoByTradingTypeNumber(ToInt(tradingType));
}
}  // namespace krov

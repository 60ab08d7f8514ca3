#pragma once

#include <vector>

#include "tables/core/Table.h"

namespace krov {

enum class TradingType : int;

// "tabledata/826_Trading": the exchange lists, per trading type the
// ShopItemPack rows offered in display order.
#define KROV_TABLE_Trading(X)                          \
    X(SCALAR, TradingType, tradingType, TradingType)   \
    X(LIST, int, tradingShopItemList, TradingShopItem, 26)
KROV_TABLE_ROW(Trading)

class TableTrading : public TableBase<TableTrading, TableTradingData> {
public:
    KROV_TABLE_ACCESSORS(Trading)
    TableTrading();

    // The offer list of the first row of the trading type, in file order
    // (the row's own list), or none when no row has the type. Never logs.
    static const std::vector<int>* GetTradingShopItemPackTableNoByTradingTypeNumber(int tradingTypeNumber);
    static const std::vector<int>* GetTradingShopItemPackTableNoByTradingType(TradingType tradingType);
};

}  // namespace krov

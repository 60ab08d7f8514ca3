#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

enum class DrawLotsSubType : int;
enum class TradingType : int;

// "tabledata/829_DrawLots": the costume shop's lotteries: category, titles, end time (the date text
// is milliseconds since 1970), the packages that draw them and their cards.
#define KROV_TABLE_DrawLots(X)                                     \
    X(SCALAR, TradingType, tradingType, TradingType)               \
    X(SCALAR, DrawLotsSubType, drawLotsSubType, DrawLotsSubType)   \
    X(TEXT, mainTitle, MainTitle)                                  \
    X(TEXT, subTitle, SubTitle)                                    \
    X(TEXT, dateString, DateString)                                \
    X(SCALAR, std::string, imageUIRoute, ImageUIRoute)             \
    X(SCALAR, std::string, imageName, ImageName)                   \
    X(LIST, int, shopItemPackLinkList, ShopItemPackLink, 2)        \
    X(LIST, int, cardIllustratedBookList, CardIllustratedBook, 15)
KROV_TABLE_ROW(DrawLots)

class TableDrawLots : public TableBase<TableDrawLots, TableDrawLotsData> {
public:
    KROV_TABLE_ACCESSORS(DrawLots)
    TableDrawLots();
};

}  // namespace krov

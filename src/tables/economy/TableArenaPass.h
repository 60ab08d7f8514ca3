#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/828_ArenaPass": keyed by an arena pass's ShopItemPack row: the shop items of its preview.
#define KROV_TABLE_ArenaPass(X)                       \
    X(LIST, int, arenaPassItemList, ArenaPassItem, 5)
KROV_TABLE_ROW(ArenaPass)

class TableArenaPass : public TableBase<TableArenaPass, TableArenaPassData> {
public:
    KROV_TABLE_ACCESSORS(ArenaPass)
    TableArenaPass();
};

}  // namespace krov

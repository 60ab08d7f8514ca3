#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/1105_EventQuest": the quest an event runs.
#define KROV_TABLE_EventQuest(X) X(SCALAR, int, questTableLink, QuestTableLink)
KROV_TABLE_ROW(EventQuest)

class TableEventQuest : public TableBase<TableEventQuest, TableEventQuestData> {
public:
    KROV_TABLE_ACCESSORS(EventQuest)
    TableEventQuest();
};

// "tabledata/1106_EventShop": the shop item packs an event sells.
#define KROV_TABLE_EventShop(X) X(LIST, int, itemInfoList, ItemInfo, 10)
KROV_TABLE_ROW(EventShop)

class TableEventShop : public TableBase<TableEventShop, TableEventShopData> {
public:
    KROV_TABLE_ACCESSORS(EventShop)
    TableEventShop();
};

}  // namespace krov

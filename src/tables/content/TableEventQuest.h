#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/1105_EventQuest": the event quests, each running one quest.
#define KROV_TABLE_EventQuest(X) X(SCALAR, int, questTableLink, QuestTableLink)
KROV_TABLE_ROW(EventQuest)

class TableEventQuest : public TableBase<TableEventQuest, TableEventQuestData> {
public:
    KROV_TABLE_ACCESSORS(EventQuest)
    TableEventQuest();
};

}  // namespace krov

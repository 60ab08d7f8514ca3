#pragma once

#include <string>

#include "framework/enums/GameEnums.h"
#include "tables/core/Table.h"

namespace krov {

// "tabledata/1702_FixedChattingDetail": the phrases, chained tab by tab.
#define KROV_TABLE_FixedChattingDetail(X)                    \
    X(SCALAR, int, nextContentLink, NextContentLink)         \
    X(SCALAR, FixedChatType, type, Type)                     \
    X(TEXT, fixedChattingContent, FixedChattingContent)
KROV_TABLE_ROW(FixedChattingDetail)

class TableFixedChattingDetail : public TableBase<TableFixedChattingDetail, TableFixedChattingDetailData> {
public:
    KROV_TABLE_ACCESSORS(FixedChattingDetail)
    TableFixedChattingDetail();
};

}  // namespace krov

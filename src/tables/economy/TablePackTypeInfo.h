#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class IPType : int;
enum class UnitSummonType : int;

// "tabledata/411_PackTypeInfo": the series and card kinds a pack type draws from (All stands for every one).
#define KROV_TABLE_PackTypeInfo(X)                                 \
    X(LIST, IPType, iPTypeList, IPType, 10)                        \
    X(LIST, UnitSummonType, unitSummonTypeList, UnitSummonType, 3)
KROV_TABLE_ROW(PackTypeInfo)

class TablePackTypeInfo : public TableBase<TablePackTypeInfo, TablePackTypeInfoData> {
public:
    KROV_TABLE_ACCESSORS(PackTypeInfo)
    TablePackTypeInfo();
};

}  // namespace krov

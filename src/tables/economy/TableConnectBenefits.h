#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/831_ConnectBenefits": the connection reward steps in chain order; a link below 1 ends the chain.
#define KROV_TABLE_ConnectBenefits(X)            \
    X(SCALAR, int, linkNo, LinkNo)               \
    X(SCALAR, int, limitValue, LimitValue)       \
    X(SCALAR, int, connectReward, ConnectReward)
KROV_TABLE_ROW(ConnectBenefits)

class TableConnectBenefits : public TableBase<TableConnectBenefits, TableConnectBenefitsData> {
public:
    KROV_TABLE_ACCESSORS(ConnectBenefits)
    TableConnectBenefits();
};

}  // namespace krov

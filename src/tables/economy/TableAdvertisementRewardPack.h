#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/412_AdvertisementRewardPack": keyed by the wealth type of a temporary pack's shop item: above 0,
// such a pack may offer the reward for watching an advertisement.
#define KROV_TABLE_AdvertisementRewardPack(X)                        \
    X(SCALAR, int, advertisementRewardPack, AdvertisementRewardPack)
KROV_TABLE_ROW(AdvertisementRewardPack)

class TableAdvertisementRewardPack : public TableBase<TableAdvertisementRewardPack, TableAdvertisementRewardPackData> {
public:
    KROV_TABLE_ACCESSORS(AdvertisementRewardPack)
    TableAdvertisementRewardPack();
};

}  // namespace krov

/*
 * Ties the advertisement reward pack table to its numbered sheet.
 */
#include "tables/economy/TableAdvertisementRewardPack.h"

namespace krov {
KROV_TABLE_DEFINE(AdvertisementRewardPack, "tabledata/412_AdvertisementRewardPack")
}  // namespace krov

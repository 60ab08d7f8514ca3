#include "lobby/topbar/KingdomLevelInfoGauge.h"

#include "tables/content/KingdomTables.h"

namespace krov {

int KingdomLevelInfoGauge::ReadMaxLevel() const { return TableKingdomInfo::GetTableCount(); }

int KingdomLevelInfoGauge::GetMaxExp(int level) const {
    if (level >= userMaxLevel()) return -1;
    const TableKingdomInfoData* next = TableKingdomInfo::GetData(level + 1);
    return next ? next->kingdomExp() : -1;
}

}  // namespace krov

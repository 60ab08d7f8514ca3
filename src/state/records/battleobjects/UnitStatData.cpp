#include "state/records/battleobjects/UnitStatData.h"

#include <algorithm>
#include <limits>

#include "framework/enums/BattleEnums.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

int32_t Percent(int32_t stat, int32_t value) {
    // In 64 bits: a large bonus on a large stat overflows 32 bits before the division.
    const int64_t scaled = static_cast<int64_t>(stat) * value / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(scaled, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

UnitStatData::UnitStatData(const TableUnitStatData& row)
    : _unitLv(row.unitLv()),
      _baseHp(row.baseHp()),
      _attack(row.attack()),
      _buildingAttack(row.buildingAttack()),
      _shieldHP(row.shieldHP()),
      _minionLV(row.minionLV()),
      _duration(row.duration()) {}

void UnitStatData::ApplyStatAdd(UnitAddStatType type, int32_t value) {
    switch (type) {
        case UnitAddStatType::BaseHp: _baseHp = Percent(_baseHp, value); break;
        case UnitAddStatType::Attack: _attack = Percent(_attack, value); break;
        case UnitAddStatType::BuildingAttack: _buildingAttack = Percent(_buildingAttack, value); break;
        case UnitAddStatType::ShieldHP: _shieldHP = Percent(_shieldHP, value); break;
        default: break;
    }
}

}  // namespace krov

/*
 * Copies one table row's stats, then scales single stats by a percentage. Each call works on the
 * current value, so two calls compound instead of adding up.
 */
#include "state/records/battleobjects/UnitStatData.h"

#include "framework/enums/BattleEnums.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// Multiplies before dividing to keep precision: 155 at 110 gives 17050, then 170. A stat of
// 30000000 at 110 wraps to -994967296 and yields -9949672.
int32_t Percent(int32_t stat, int32_t value) {
    // 32-bit arithmetic; multiplied unsigned so that a product past the range
    // wraps around instead of being undefined.
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(stat) * static_cast<uint32_t>(value));
    return product / 100;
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
        // Other types leave the record unchanged.
        default: break;
    }
}

}  // namespace krov

#pragma once

#include <cstdint>

namespace krov {

enum class UnitAddStatType : int;

class TableUnitStatData;

// The stats of a unit at one level in table units, with a card's percentage
// bonus applied; shared by every reader and never changed afterwards.
class UnitStatData {
public:
    explicit UnitStatData(const TableUnitStatData& row);

    int32_t unitLv() const { return _unitLv; }
    int32_t baseHp() const { return _baseHp; }
    int32_t attack() const { return _attack; }
    int32_t buildingAttack() const { return _buildingAttack; }
    int32_t shieldHP() const { return _shieldHP; }
    int32_t minionLV() const { return _minionLV; }
    float duration() const { return _duration; }

    // The stat of `type` becomes value % of itself, truncated toward zero, in
    // 32-bit integers (a product past their range wraps around).
    void ApplyStatAdd(UnitAddStatType type, int32_t value);

private:
    int32_t _unitLv;
    int32_t _baseHp;
    int32_t _attack;
    int32_t _buildingAttack;
    int32_t _shieldHP;
    int32_t _minionLV;
    float _duration;
};

}  // namespace krov

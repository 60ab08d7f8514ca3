#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "framework/GSingleton.h"

namespace krov {

enum class UnitAddStatType : int;

class TableCardData;
class TableUnitStatData;
class UnitStatData;

// The level stats of units per unit-stat row and per add-stat adjustment of
// the summoning card, each built once and shared; emptied only by the start-up step.
class StorageUnitStat : public GSingleton<StorageUnitStat> {
public:
    static constexpr int MULTIPLY_VALUE_FOR_KEY = 10'000'000;

    // The stats of the row as adjusted by the card (none: unadjusted); none,
    // logged, when the row is missing. A card whose adjustment cannot be
    // encoded (a negative value, a value of MULTIPLY_VALUE_FOR_KEY or more, a
    // type whose key does not fit an int) is logged and gets the unadjusted
    // stats, so that key 0 only ever holds unadjusted records.
    std::shared_ptr<const UnitStatData> GetUnitStatData(int unitStatTableNo, const TableCardData* cardTableData);
    // type x MULTIPLY_VALUE_FOR_KEY + value; 0, logged, for a value of
    // MULTIPLY_VALUE_FOR_KEY or more or a type whose key would overflow.
    static int GetUnitAddStatKey(UnitAddStatType type, int value);
    static std::shared_ptr<const UnitStatData> CreateUnitStatData(const TableUnitStatData* row, UnitAddStatType type,
                                                                  int value);
    void ClearData();

private:
    std::map<int, std::map<int, std::shared_ptr<const UnitStatData>>> _unitStatDataDictionary;
};

}  // namespace krov

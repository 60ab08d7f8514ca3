#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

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
    // encoded (a negative value, or one of MULTIPLY_VALUE_FOR_KEY or more)
    // is logged and gets the unadjusted stats.
    std::shared_ptr<const UnitStatData> GetUnitStatData(int unitStatTableNo, const TableCardData* cardTableData);
    // type x MULTIPLY_VALUE_FOR_KEY + value; none, logged, for a value that does not fit.
    static std::optional<int> GetUnitAddStatKey(UnitAddStatType type, int value);
    static std::shared_ptr<const UnitStatData> CreateUnitStatData(const TableUnitStatData* row, UnitAddStatType type,
                                                                  int value);
    void ClearData();

private:
    std::map<int, std::map<int, std::shared_ptr<const UnitStatData>>> _unitStatDataDictionary;
};

}  // namespace krov

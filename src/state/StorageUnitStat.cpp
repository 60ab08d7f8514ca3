#include "state/StorageUnitStat.h"

#include <limits>
#include <string>

#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

struct Adjustment {
    UnitAddStatType type = UnitAddStatType::NONE;
    int value = 0;
};

Adjustment AdjustmentOf(const TableCardData* card) {
    if (!card || card->unitAddStatType() == UnitAddStatType::NONE) return {};
    return {card->unitAddStatType(), card->unitAddStatValue()};
}

}  // namespace

std::shared_ptr<const UnitStatData> StorageUnitStat::GetUnitStatData(int unitStatTableNo,
                                                                    const TableCardData* cardTableData) {
    const TableUnitStatData* row = TableUnitStat::GetData(unitStatTableNo);
    if (!row) {
        Debug::LogError("[StorageUnitStat] GetUnitStatData, unitStatTableData is null. tableNo=" +
                        std::to_string(unitStatTableNo));
        return nullptr;
    }
    Adjustment adjustment = AdjustmentOf(cardTableData);
    if (adjustment.value < 0) {
        Debug::LogError("[StorageUnitStat] GetUnitStatData, unitStatMultiplyValue is lower than 0");
        adjustment = {};
    }
    std::optional<int> key = GetUnitAddStatKey(adjustment.type, adjustment.value);
    if (!key) {
        // Filed under the unadjusted key only as what that key means: no adjustment.
        adjustment = {};
        key = 0;
    }
    auto& records = _unitStatDataDictionary[unitStatTableNo];
    if (auto it = records.find(*key); it != records.end()) return it->second;
    auto created = CreateUnitStatData(row, adjustment.type, adjustment.value);
    if (!created) {
        Debug::LogError("[StorageUnitStat] GetUnitStatData, createUnitStatData is null. key=" + std::to_string(*key));
        return nullptr;
    }
    records.emplace(*key, created);
    return created;
}

std::optional<int> StorageUnitStat::GetUnitAddStatKey(UnitAddStatType type, int value) {
    if (value >= MULTIPLY_VALUE_FOR_KEY) {
        Debug::LogError("[StorageUnitStat] GetUnitAddStatKey, unitStatMultiplyValue over MULTIPLY_VALUE_FOR_KEY");
        return std::nullopt;
    }
    // A negative value would share the key of the type below; a type off the sheet's range may not fit.
    const int64_t key = static_cast<int64_t>(ToInt(type)) * MULTIPLY_VALUE_FOR_KEY + value;
    if (value < 0 || key < 0 || key > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(key);
}

std::shared_ptr<const UnitStatData> StorageUnitStat::CreateUnitStatData(const TableUnitStatData* row,
                                                                        UnitAddStatType type, int value) {
    if (!row) {
        Debug::LogError("[StorageUnitStat] CreateUnitStatData, unitStatTableData is null");
        return nullptr;
    }
    auto data = std::make_shared<UnitStatData>(*row);
    data->ApplyStatAdd(type, value);
    return data;
}

void StorageUnitStat::ClearData() {
    for (auto& [no, records] : _unitStatDataDictionary) records.clear();
    _unitStatDataDictionary.clear();
}

}  // namespace krov

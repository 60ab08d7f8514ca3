/*
 * Builds unit stats from a table row plus the add-stat of the summoning card, and hands out one
 * shared read-only record per combination. A request looks up the row, reduces the card to a type
 * and value, packs both into an int key and then searches the row's own map. Only a miss creates a
 * record, which is stored for later requests.
 */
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

// No card and a card without an add-stat type give the same default, so both share one record per
// row.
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
    // A negative value would make keys collide: type 2 with -1 gives 19999999, the same as type 1
    // with 9999999.
    if (adjustment.value < 0) {
        Debug::LogError("[StorageUnitStat] GetUnitStatData, unitStatMultiplyValue is lower than 0");
        adjustment = {};
    }
    const int key = GetUnitAddStatKey(adjustment.type, adjustment.value);
    // Key 0 for a card with a type: the adjustment could not be encoded.
    if (key == 0) adjustment = {};
    // Reached only with a row that exists, so a wrong table number leaves no empty map behind.
    auto& records = _unitStatDataDictionary[unitStatTableNo];
    if (auto it = records.find(key); it != records.end()) return it->second;
    auto created = CreateUnitStatData(row, adjustment.type, adjustment.value);
    if (!created) {
        Debug::LogError("[StorageUnitStat] GetUnitStatData, createUnitStatData is null. key=" + std::to_string(key));
        return nullptr;
    }
    records.emplace(key, created);
    return created;
}

int StorageUnitStat::GetUnitAddStatKey(UnitAddStatType type, int value) {
    // The limit keeps the value inside the lower seven digits, so type and value cannot overlap:
    // type 3 with 250 gives 30000250.
    if (value >= MULTIPLY_VALUE_FOR_KEY) {
        Debug::LogError("[StorageUnitStat] GetUnitAddStatKey, unitStatMultiplyValue over MULTIPLY_VALUE_FOR_KEY");
        return 0;
    }
    // The type comes from the card sheet unchecked: a far-off one would overflow the key.
    const int64_t key = static_cast<int64_t>(ToInt(type)) * MULTIPLY_VALUE_FOR_KEY + value;
    // Compared while still in 64 bits: type 214 with value 0 gives 2140000000 and fits an int,
    // type 215 gives 2150000000 and does not.
    if (key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max()) {
        Debug::LogError("[StorageUnitStat] GetUnitAddStatKey, unitAddStatType out of range. type=" +
                        std::to_string(ToInt(type)));
        return 0;
    }
    return static_cast<int>(key);
}

std::shared_ptr<const UnitStatData> StorageUnitStat::CreateUnitStatData(const TableUnitStatData* row,
                                                                        UnitAddStatType type, int value) {
    if (!row) {
        Debug::LogError("[StorageUnitStat] CreateUnitStatData, unitStatTableData is null");
        return nullptr;
    }
    auto data = std::make_shared<UnitStatData>(*row);
    // The adjustment is applied before the record is shared as const, since one record serves all
    // later requests with its key.
    data->ApplyStatAdd(type, value);
    return data;
}

void StorageUnitStat::ClearData() {
    for (auto& [no, records] : _unitStatDataDictionary) records.clear();
    _unitStatDataDictionary.clear();
}

}  // namespace krov

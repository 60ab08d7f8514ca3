#include "tables/economy/TableBuff.h"

#include <limits>

#include "framework/Debug.h"
#include "framework/Util.h"
#include "framework/enums/MatchEnums.h"

namespace krov {
KROV_TABLE_DEFINE(Buff, "tabledata/810_Buff")

namespace {

// Toward zero, saturated: a sheet value beyond the int range must not reach
// an undefined conversion (the sheet reader refuses a cell that is not a number).
int TruncateToInt(float value) {
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

float TableBuff::GetBuffApplyInfoValue(int buffTableNo) {
    if (const auto* row = GetData(buffTableNo)) return GetBuffApplyInfoValue(row);
    Debug::LogErrorWithAdditionalData("[TableBuffWrap] GetBuffApplyInfoValue, buffTableData is null. TableNo= ",
                                      std::to_string(buffTableNo));
    return 0;
}

float TableBuff::GetBuffApplyInfoValue(const TableBuffData* buffTableData) {
    if (!buffTableData) {
        Debug::LogError("[TableBuffWrap] GetBuffApplyInfoValue, buffTableData is null.");
        return 0;
    }
    float value = buffTableData->buffContinueImmediatelyValue();
    switch (buffTableData->calculateType()) {
        case RankCalculateType::Percentage: return value * 100.0f;
        case RankCalculateType::NONE: return value;
        default: return 0;
    }
}

std::string TableBuff::GetBuffApplyInfoValueString(int buffTableNo) {
    if (const auto* row = GetData(buffTableNo)) return GetBuffApplyInfoValueString(row);
    Debug::LogErrorWithAdditionalData(
        "[TableBuffWrap] GetBuffApplyInfoValueString, buffTableData is null. TableNo= ", std::to_string(buffTableNo));
    return {};
}

std::string TableBuff::GetBuffApplyInfoValueString(const TableBuffData* buffTableData) {
    if (!buffTableData) {
        Debug::LogError("[TableBuffWrap] GetBuffApplyInfoValueString, buffTableData is null.");
        return {};
    }
    float value = buffTableData->buffContinueImmediatelyValue();
    switch (buffTableData->calculateType()) {
        case RankCalculateType::Percentage: return std::to_string(TruncateToInt(value * 100.0f)) + "%";
        case RankCalculateType::NONE: return Util::GetPriceStringFromValue(TruncateToInt(value));
        default: return {};
    }
}
}  // namespace krov

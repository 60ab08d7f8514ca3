/*
 * Turns a buff row's continuing value into a number or a display text. The overloads that take a
 * row number look the row up and pass it to the pointer overloads, which choose the result by
 * calculation type. The number and text versions keep separate switches, so a new calculation type
 * has to be added to both.
 */
#include "tables/economy/TableBuff.h"

#include "framework/Debug.h"
#include "framework/SaturatingTruncate.h"
#include "framework/Util.h"
#include "framework/enums/MatchEnums.h"

namespace krov {
KROV_TABLE_DEFINE(Buff, "tabledata/810_Buff")

float TableBuff::GetBuffApplyInfoValue(int buffTableNo) {
    // The missing row is caught here because only this overload can put the row number in the log.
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
        // Other types give 0 without a log, so a caller cannot tell them from a real 0.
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
        // A stored 0.25 becomes 25.0, then "25%".
        case RankCalculateType::Percentage: return std::to_string(SaturatingTruncate(value * 100.0f)) + "%";
        case RankCalculateType::NONE: return Util::GetPriceStringFromValue(SaturatingTruncate(value));
        default: return {};
    }
}
}  // namespace krov

#pragma once

#include <cstdint>
#include <string>

namespace krov {

enum class WealthType : int;

// Wealth and its limits. Stateless; a failure is logged and answered
// neutrally (rules/RuleSupport.h).
namespace KROVUtil {

bool IsPack(WealthType wealthType);
uint64_t GetWealthLimitValue(WealthType wealthType);
bool IsCurrentWealthOverLimit(WealthType wealthType, uint64_t currentWealthValue, uint64_t addedWealthValue);
bool IsWealthEnough(WealthType wealthType, uint64_t wealthValue);
std::string GetWealthName(WealthType wealthType);

}  // namespace KROVUtil
}  // namespace krov

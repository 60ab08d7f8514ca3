#pragma once

#include <string>

namespace krov {

struct DateTime;
struct TimeSpan;

// Times and date terms as the user reads them. Stateless; a failure is
// logged and answered neutrally (rules/RuleSupport.h).
namespace KROVUtil {

std::string GetDisplayTimeSimpleString(const TimeSpan& timeSpan);
std::string GetDisplayTimeString(const TimeSpan& timeSpan);
std::string GetDisplayElapsedTimeString(const TimeSpan& timeSpan);
std::string GetDisplayRemainingTimeString(const TimeSpan& timeSpan);
std::string GetDateTermString(const DateTime& startDate, const DateTime& endDate);

}  // namespace KROVUtil
}  // namespace krov

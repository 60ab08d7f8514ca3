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

// `text`, a blank and `after`, as a countdown's prefix and its time are joined where a blank
// parts them; a prefix that ends in a blank of its own keeps it (most screens join the prefixes to
// the time with nothing).
std::string JoinWithBlank(const std::string& text, const std::string& after);

}  // namespace krov

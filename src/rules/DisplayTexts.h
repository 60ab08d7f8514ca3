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
// parts them. The prefixes end in a blank of their own (most screens join them to the time with
// nothing), so such a prefix gets no second one.
std::string JoinWithBlank(const std::string& text, const std::string& after);

}  // namespace krov

#pragma once

#include <string>

#include "framework/DateTime.h"

namespace krov {

// A server time (Unix milliseconds as decimal text) as a date-time: no text
// is the epoch; a number past the calendar is its nearer end; a text that is
// no number is logged and read as the epoch.
DateTime ShopTimeOf(const std::string& unixMillisecondsText);
// The day of the month (1-31) of a time in UTC, as the once-a-day marks count days.
int DayOfMonth(const DateTime& time);

}  // namespace krov

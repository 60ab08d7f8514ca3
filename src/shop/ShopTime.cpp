#include "shop/ShopTime.h"

#include <chrono>
#include <cmath>

#include "framework/Debug.h"
#include "framework/NumberText.h"
#include "framework/Util.h"

namespace krov {

DateTime ShopTimeOf(const std::string& unixMillisecondsText) {
    if (unixMillisecondsText.empty()) return Util::ConvertUnixTimeToDateTime(0.0);
    try {
        return Util::ConvertUnixTimeToDateTime(unixMillisecondsText);
    } catch (const NumberFormatError&) {
        // A number past the calendar's ends (or past what 64 bits of milliseconds hold) stands at that end, as
        // the countdowns read such a time: read as the epoch, a pack the server dates ages ahead opened at once.
        if (double value = 0; TryParseDouble(unixMillisecondsText, value) && !std::isnan(value))
            return Util::ConvertUnixTimeToDateTime(value);
        Debug::LogErrorWithAdditionalData("[Shop] ShopTimeOf, time is not a number", unixMillisecondsText);
        return Util::ConvertUnixTimeToDateTime(0.0);
    }
}

int DayOfMonth(const DateTime& time) {
    namespace chrono = std::chrono;
    const chrono::sys_seconds instant{chrono::seconds((time.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond)};
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(chrono::floor<chrono::days>(instant)).day()));
}

}  // namespace krov

#include "shop/ShopTime.h"

#include <chrono>

#include "framework/Debug.h"
#include "framework/Util.h"

namespace krov {

DateTime ShopTimeOf(const std::string& unixMillisecondsText) {
    if (unixMillisecondsText.empty()) return Util::ConvertUnixTimeToDateTime(0.0);
    try {
        return Util::ConvertUnixTimeToDateTime(unixMillisecondsText);
    } catch (const NumberFormatError&) {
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

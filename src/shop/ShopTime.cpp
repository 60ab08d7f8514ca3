#include "shop/ShopTime.h"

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

}  // namespace krov

/*
 * Joins an address and an optional port into a base URL: "host" and "80" give "host:80/".
 */
#include "framework/NetUtil.h"

namespace krov {

std::string NetUtil::ResolveIPv4Address(std::string_view address, std::string_view port) {
    std::string url(address);
    if (!port.empty()) url += ":" + std::string(port);
    if (!address.ends_with('/')) url += "/";
    return url;
}

}  // namespace krov

#pragma once

#include <string>
#include <string_view>

namespace krov {

class NetUtil {
public:
    // "<address>:<port>/"; no ":" without a port, no second "/" after an
    // address that already ends with one.
    static std::string ResolveIPv4Address(std::string_view address, std::string_view port);
};

}  // namespace krov

#pragma once

#include <string>

namespace krov {

enum class MarketType : int;
enum class OSType : int;

// Which operating system and store market the build runs on, as the login
// server is told.
class PlatformInfoManager {
public:
    // The application's store page, from the version check's reply.
    inline static std::string storeURL;

    static OSType GetCurrentOSType();
    static MarketType GetCurrentMarketType();
};

}  // namespace krov

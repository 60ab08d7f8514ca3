#pragma once

#include <string>

#include "framework/enums/GameEnumsMToZ.h"

namespace krov {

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

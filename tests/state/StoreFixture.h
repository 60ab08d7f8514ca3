#pragma once

#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "net/http/core/ServerTimeManager.h"
#include "net/http/core/HTTPResponse.h"
#include "tables/core/TableFixture.h"

namespace testsupport {

// An engine with fresh stores and tables, its log captured, and the lobby
// clock at a chosen Unix millisecond.
class StoreFixture : public TableFixture {
protected:
    static constexpr int64_t kNoonMs = 1'798'286'400'000;  // 2026-12-26 12:00:00 UTC

    StoreFixture() {
        wallClock().SetUtcMs(kNoonMs);
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNoonMs));
    }

    // The lobby clock follows the device clock with a gap of 0.
    void SetLobbyTimeMs(int64_t ms) { wallClock().SetUtcMs(ms); }
    static krov::HTTPResponse Json(const std::string& text) { return krov::HTTPResponse::Parse(text); }
    static std::string Ms(int64_t ms) { return "\"" + std::to_string(ms) + "\""; }

    engine::LogCapture log;
};

}  // namespace testsupport

#pragma once

#include <cstdint>
#include "support/SourcePaths.h"
#include <initializer_list>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/enums/ServerType.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace testsupport {

// An engine with fresh stores and tables, its log captured, and the lobby
// clock at a chosen Unix millisecond.
class StoreFixture : public IndexedTableFixture {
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

    // The repository's sample sheet at `path`, as text and written into the data folder.
    static std::string SampleSheet(const std::string& path) {
        std::string text;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt", text)) << path;
        return text;
    }
    void CopySampleSheets(std::initializer_list<const char*> paths) {
        for (const char* path : paths) WriteSheet(path, SampleSheet(path));
    }

    engine::LogCapture log;
};

}  // namespace testsupport

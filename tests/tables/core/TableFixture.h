#pragma once

#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>

#include "engine/Resources.h"
#include "framework/ResourceLoader.h"
#include "support/EngineFixture.h"
#include "tables/core/TableSingleton.h"

namespace testsupport {

// An engine whose data folder receives the sheets a test writes; every
// table and the resource cache start empty and are dropped afterwards.
class TableFixture : public EngineFixture {
protected:
    TableFixture() { Reset(); }
    ~TableFixture() override { Reset(); }

    void WriteSheet(const std::string& path, const std::string& text) { dataDir().Write(path + ".txt", text); }
#ifdef KROV_SOURCE_DATA_DIR
    // Copies a sheet of the repository's own data folder into the fixture's.
    void CopyRepositorySheet(const std::string& path) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt", text)) << path;
        WriteSheet(path, text);
    }
    // A sheet of the repository's data folder without the rows numbered `rows`.
    static std::string RepositorySheetWithout(const std::string& path, std::initializer_list<int> rows) {
        std::string text;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt", text)) << path;
        std::istringstream lines(text);
        std::string kept;
        for (std::string line; std::getline(lines, line);) {
            const std::string no = line.substr(0, line.find('\t'));
            if (std::none_of(rows.begin(), rows.end(), [&](int row) { return no == std::to_string(row); }))
                kept += line + "\n";
        }
        return kept;
    }
    // Copies every sheet and language sheet of the repository's data folder.
    void CopyRepositorySheets() {
        for (const char* folder : {"tabledata", "tabledatalocalize"})
            for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KROV_SOURCE_DATA_DIR) / folder))
                CopyRepositorySheet(std::string(folder) + "/" + entry.path().stem().string());
    }
#endif
    static void Reset() {
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::ResourceLoader::ReleaseAllResource();
    }
};

}  // namespace testsupport

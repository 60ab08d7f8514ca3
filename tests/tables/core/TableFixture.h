#pragma once

#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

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
    // Sets one cell of a copied sheet: the row whose first cell is `rowNo`, the named column.
    void EditSheetCell(const std::string& sheet, int rowNo, const std::string& column, const std::string& value) {
        const std::string path = dataDir().path() + "/" + sheet + ".txt";
        std::string text;
        ASSERT_TRUE(engine::ReadFile(path, text));
        std::vector<std::vector<std::string>> rows;
        std::stringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string>& cells = rows.emplace_back();
            std::stringstream cellStream(line);
            for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(cell);
        }
        ASSERT_FALSE(rows.empty());
        const auto header = std::find(rows[0].begin(), rows[0].end(), column);
        ASSERT_NE(header, rows[0].end()) << column;
        const size_t index = static_cast<size_t>(header - rows[0].begin());
        bool found = false;
        for (auto& cells : rows)
            if (!cells.empty() && cells[0] == std::to_string(rowNo) && index < cells.size()) cells[index] = value, found = true;
        ASSERT_TRUE(found) << sheet << " row " << rowNo;
        std::string out;
        for (const auto& cells : rows) {
            for (size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
            out += "\n";
        }
        dataDir().Write(sheet + ".txt", out);
    }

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

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tables/core/TableFixture.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace testsupport {

// A sheet line: the cells joined by TAB, padded with "-1" to `count` cells.
inline std::string Cells(std::vector<std::string> cells, size_t count = 0) {
    if (cells.size() < count) cells.resize(count, "-1");
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line;
}

// A table fixture whose derived-index cache starts and ends empty, with
// UI strings 20001-20003 for the texts that sheets name.
class IndexFixture : public TableFixture {
protected:
    using Manager = krov::TableCustomDataManager;

    IndexFixture() {
        Manager::ClearTableCustomDataList();
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n20001\ttip one\n20002\ttip two\n20003\ttip three\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n20001\ttip one\n20002\ttip two\n20003\ttip three\n");
    }
    ~IndexFixture() override { Manager::ClearTableCustomDataList(); }

    // A sheet of tab-separated lines under a header line.
    void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
        std::string text = "no\theader\n";
        for (const auto& line : lines) text += line + "\n";
        WriteSheet(path, text);
    }
    // Drops the loaded tables so that rewritten sheets are read again.
    static void ReloadTables() { Reset(); }

    template <class T>
    static std::shared_ptr<T> Get(Manager::TableCustomDataType type) {
        return Manager::GetTableCustomData<T>(type);
    }
};

}  // namespace testsupport

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tables/core/SheetRow.h"
#include "tables/core/Table.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace testsupport {

// A sheet line: the cells joined by TAB, padded with "-1" to `count` cells.
inline std::string Cells(std::vector<std::string> cells, size_t count = 0) {
    if (cells.size() < count) cells.resize(count, "-1");
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line;
}

// The cells of a line of the table of `Row`.
template <class Row>
int CellCount() {
    int cells = 1;
    const auto& columns = Row::Columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].kind == krov::TableColumnKind::Group) {
            cells += columns[c].slots * columns[c].members;
            c += static_cast<size_t>(columns[c].members);
        } else {
            cells += columns[c].slots;
        }
    }
    return cells;
}

// The entries of an ordered map, in its order, for matchers.
template <class K, class V>
std::vector<std::pair<K, V>> Entries(const krov::OrderedMap<K, V>& map) {
    return {map.begin(), map.end()};
}

// A line of the table of `Row`, every cell "-1" until set.
template <class Row>
SheetRow RowOf(int no) {
    return SheetRow(no, CellCount<Row>());
}

// A table fixture with UI strings 20001-20003 for the texts that sheets
// name, and -1 so that a text cell left at "-1" resolves too.
class IndexFixture : public IndexedTableFixture {
protected:
    using Manager = krov::TableCustomDataManager;

    // The names of the special kinds.
    static constexpr const char* kSpecialNames = "1351\tslot special\n58008\tnormal special\n58015\tfusion special\n";

    IndexFixture() {
        WriteSheet("tabledata/1001_UIString", std::string("no\tuIString\n-1\t\n20001\ttip one\n20002\ttip two\n20003\ttip three\n") + kSpecialNames);
        WriteSheet("tabledatalocalize/1001_UIString_KOR", std::string("no\ttext\n-1\t\n20001\ttip one\n20002\ttip two\n20003\ttip three\n") + kSpecialNames);
    }

    // A sheet of tab-separated lines under a header line.
    void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
        std::string text = "no\theader\n";
        for (const auto& line : lines) text += line + "\n";
        WriteSheet(path, text);
    }
    void WriteRows(const std::string& path, const std::vector<SheetRow>& rows) {
        std::string text = "no\theader\n";
        for (const auto& row : rows) text += row.Line();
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

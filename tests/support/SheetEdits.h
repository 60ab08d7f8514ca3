#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace modestest {

using Cells = std::vector<std::string>;

// A tab-separated sheet with each data row passed through `edit` and, at
// its end, copies of the first data row changed by each of `extraRows`.
inline std::string EditSheet(const std::string& text, const std::function<void(Cells&)>& edit,
                             const std::vector<std::function<void(Cells&)>>& extraRows = {}) {
    auto split = [](const std::string& line) {
        Cells cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
        return cells;
    };
    auto join = [](const Cells& cells) {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
        return line + "\n";
    };
    std::istringstream lines(text);
    std::string line, out;
    Cells firstRow;
    for (int index = 0; std::getline(lines, line); ++index) {
        if (index == 0 || line.empty()) {
            out += line + "\n";
            continue;
        }
        Cells cells = split(line);
        if (edit) edit(cells);
        if (firstRow.empty()) firstRow = cells;
        out += join(cells);
    }
    for (const auto& extra : extraRows) {
        Cells cells = firstRow;
        extra(cells);
        out += join(cells);
    }
    return out;
}

}  // namespace modestest

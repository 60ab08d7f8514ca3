#include "tables/core/LanguageSheet.h"

#include <cstring>

#include "engine/Resources.h"
#include "framework/CellParse.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "tables/core/SheetText.h"

namespace krov {

namespace {
// The backslashes of a sheet's text for its cells in text order: the first
// one at or after a cell is searched for once and known until a cell lies
// past it, so that a sheet without any (most are) is searched once in all.
class BackslashScan {
public:
    explicit BackslashScan(std::string_view text) : end_(text.data() + text.size()), next_(text.data()) {}
    bool In(std::string_view cell) {
        if (next_ < cell.data()) {
            const void* found = std::memchr(cell.data(), '\\', static_cast<size_t>(end_ - cell.data()));
            next_ = found ? static_cast<const char*>(found) : end_;
        }
        return next_ < cell.data() + cell.size();
    }

private:
    const char* end_;
    // The first backslash at or after the cells seen, or end_; the text's
    // start before the first search, which every data cell lies past.
    const char* next_;
};

// Most texts have no line break and are kept as the cell reads.
const std::string* InternUnescaped(SheetStrings& strings, std::string_view cell, BackslashScan& backslashes) {
    if (!backslashes.In(cell)) return strings.Intern(cell);
    return strings.Intern(UnescapeLineBreaks(cell));
}

// The conversion's own message for a row number that does not convert.
const char* ConversionMessage(std::string_view cell) {
    return IsOutOfIntRange(cell) ? "Value was either too large or too small for an Int32."
                                 : "Input string was not in a correct format.";
}
}  // namespace

bool LanguageSheet::Reload(LocalizingNations nation, size_t baseRowCount, const RowChange& changeRow,
                           SheetStrings& strings) {
    if (nation == localize_) return true;
    localize_ = nation;
    stringSheet_.clear();
    texts_.clear();
    std::string sheet = sheetName_ + "_" + EnumName(nation);
    auto asset = ResourceLoader::LoadResource<engine::TextAsset>("tabledatalocalize/" + sheet, true);
    // A sheet that cannot be loaded holds none of the base rows: the row count reports it.
    static const std::string kNoSheet;
    const std::string& text = asset ? asset->text() : kNoSheet;
    stringSheet_.reserve(baseRowCount);
    texts_.reserve(baseRowCount);
    strings.Reserve(baseRowCount);
    std::string prefix = logTag_ + " ReloadStringSheet, " + sheet;
    BackslashScan backslashes(text);
    ForEachSheetLine(text, [&](const SheetLine& line) {
        int key = 0;
        if (!ParseCell(line.cells[0], key)) {
            Debug::LogError(logTag_ + " ReloadStringSheet Exception, Message = " + ConversionMessage(line.cells[0]) +
                            " Line = " + std::to_string(line.lineIndex));
            return;
        }
        // Only rows the base sheet has are recorded, so a repeated number is one the base sheet has.
        if (stringSheet_.Contains(key)) {
            Debug::LogError(prefix + " has same key. Key= " + std::to_string(key));
            return;
        }
        const Row row{static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(line.cells.size() - 1)};
        for (size_t i = 1; i < line.cells.size(); ++i) texts_.push_back(InternUnescaped(strings, line.cells[i], backslashes));
        if (!changeRow(key, TextsOf(row))) {
            texts_.resize(row.first);
            Debug::LogError(prefix + " _sheet has not key. Key= " + std::to_string(key));
            return;
        }
        stringSheet_.Add(key, row);
    });
    if (stringSheet_.size() != baseRowCount) Debug::LogError(prefix + " row count is not equal.");
    return asset != nullptr;
}

}  // namespace krov

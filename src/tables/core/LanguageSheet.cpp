#include "tables/core/LanguageSheet.h"

#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "tables/core/SheetText.h"

namespace krov {

bool LanguageSheet::Reload(LocalizingNations nation, size_t baseRowCount, const std::function<bool(int)>& hasRow,
                           const std::function<void(int, const std::string&)>& apply) {
    if (nation == localize_) return true;
    std::string sheet = sheetName_ + "_" + EnumName(nation);
    auto asset = ResourceLoader::LoadResource<engine::TextAsset>("tabledatalocalize/" + sheet, true);
    if (!asset) {
        Debug::LogError(logTag_ + " ReloadStringSheet, " + sheet + " could not be loaded.");
        return false;
    }
    localize_ = nation;
    stringSheet_.clear();
    stringSheet_.reserve(baseRowCount);
    std::string prefix = logTag_ + " ReloadStringSheet, " + sheet;
    ForEachSheetLine(asset->text(), [&](const SheetLine& line) {
        int key = 0;
        if (!ParseCell(line.cells[0], key)) {
            Debug::LogError(logTag_ + " ReloadStringSheet Exception, Message = Input string was not in a correct format. Line = " +
                            std::to_string(line.lineIndex));
            return;
        }
        bool skip = false;
        if (stringSheet_.Contains(key)) {
            Debug::LogError(prefix + " has same key. Key= " + std::to_string(key));
            skip = true;
        }
        if (!hasRow(key)) {
            Debug::LogError(prefix + " _sheet has not key. Key= " + std::to_string(key));
            skip = true;
        }
        if (skip) return;
        std::vector<std::string> texts;
        texts.reserve(line.cells.size() - 1);
        for (size_t i = 1; i < line.cells.size(); ++i) texts.push_back(UnescapeLineBreaks(line.cells[i]));
        apply(key, texts.front());
        stringSheet_.Add(key, std::move(texts));
    });
    if (stringSheet_.size() != baseRowCount) Debug::LogError(prefix + " row count is not equal.");
    return true;
}

}  // namespace krov

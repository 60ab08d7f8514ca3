#pragma once

#include <string>
#include <vector>

#include "tables/core/LanguageSheet.h"
#include "tables/core/Table.h"

namespace krov {

// A table that holds its texts itself and switches them with per-language
// sheets (UI strings, main-server errors). The facade names the held text
// of a row through a static HeldText(Row&) and befriends this class; the
// texts of every language read are kept among the table's shared texts.
template <class Facade, class Row>
class SelfLocalizedTable : public TableBase<Facade, Row> {
    using Base = TableBase<Facade, Row>;

public:
    static void ReloadStringSheet(LocalizingNations nation) { Base::Self().Reload(nation); }
    static const LanguageSheet& stringSheet() { return Base::Self().language_; }

protected:
    SelfLocalizedTable(const std::string& path, std::string sheetName, std::string logTag)
        : Base(path), language_(std::move(sheetName), std::move(logTag)) {
        baseTexts_.reserve(this->sheet_.size());
        for (auto& [no, row] : this->sheet_) baseTexts_.push_back(Facade::HeldText(*row));
        Reload(CurrentLocalizing());
    }

    // The held text of a row in the current language; a missing row fails.
    static std::string HeldTextOf(int tableNo) {
        Facade& self = Base::Self();
        return HeldTextIn(self, tableNo);
    }
    // The same text itself, kept alive by `keeper` with the rest of this table's texts.
    static const std::string* SharedHeldTextOf(int tableNo, SheetStrings& keeper) {
        Facade& self = Base::Self();
        const std::string& text = HeldTextIn(self, tableNo);
        keeper.Keep(self.strings_);
        return &text;
    }

private:
    static const std::string& HeldTextIn(Facade& self, int tableNo) {
        auto* row = self.sheet_.Find(tableNo);
        if (!row) FailMissingTableKey(tableNo);
        if (self.localize_ != CurrentLocalizing()) self.Reload(CurrentLocalizing());
        return Facade::HeldText(**row).get();
    }

    void Reload(LocalizingNations nation) {
        auto& sheet = this->sheet_;
        bool loaded = language_.Reload(
            nation, sheet.size(), [&sheet](int key) { return sheet.Contains(key); },
            [&sheet](int key, const std::string* text) { Facade::HeldText(**sheet.Find(key)).Set(text); },
            this->strings());
        if (!loaded) return;
        this->localize_ = nation;
        // A row the language sheet leaves out shows the base text, never another language's.
        auto base = baseTexts_.begin();
        for (auto& [no, row] : sheet) {
            if (!language_.stringSheet().Contains(no)) Facade::HeldText(*row) = *base;
            ++base;
        }
    }

    LanguageSheet language_;
    std::vector<SheetString> baseTexts_;  // by the rows' places in the sheet, which never change
};

}  // namespace krov

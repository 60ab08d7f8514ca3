#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tables/core/LanguageSheet.h"
#include "tables/core/Table.h"

namespace krov {

// A table that holds its texts itself and switches them with per-language
// sheets (UI strings, main-server errors). The facade names the held text
// of a row through a static HeldText(Row&) and befriends this class; the
// texts of every language read are kept among the table's shared texts.
// The base sheet's own texts show only for rows a language sheet leaves
// out, or while none could be loaded, so they are read only then.
template <class Facade, class Row>
class SelfLocalizedTable : public TableBase<Facade, Row, MissingRow::AnswerEmpty> {
    using Base = TableBase<Facade, Row, MissingRow::AnswerEmpty>;

public:
    static void ReloadStringSheet(LocalizingNations nation) { Base::Self().Reload(nation); }
    static const LanguageSheet& stringSheet() { return Base::Self().language_; }

protected:
    SelfLocalizedTable(const std::string& path, std::string sheetName, std::string logTag)
        : language_(std::move(sheetName), std::move(logTag)), path_(path), baseSheet_(LoadSheetText(path)) {
        this->sheet_ = ReadSheetRows<Row>(*baseSheet_, path, this->strings_, TextsReplaced::AllStrings).sheet;
        Reload(CurrentLocalizing());
        if (this->localize_ != CurrentLocalizing()) HoldBaseTexts([](int) { return true; });
    }

    // The held text of a row in the current language; a missing row is
    // logged and answers the empty text, after the language switch as a
    // present one.
    static std::string HeldTextOf(int tableNo) { return HeldTextIn(Base::Self(), tableNo, CurrentLocalizing()); }
    // The same text itself, for a reader of many rows that looks up `nation`, the current language, once.
    static const std::string& HeldTextIn(Facade& self, int tableNo, LocalizingNations nation) {
        auto* row = self.sheet_.Find(tableNo);
        if (!row) LogMissingTableKey(tableNo);
        if (self.localize_ != nation) self.Reload(nation);
        return row ? Facade::HeldText(**row).get() : Base::template EmptyValue<std::string>();
    }

private:
    void Reload(LocalizingNations nation) {
        auto& sheet = this->sheet_;
        bool loaded = language_.Reload(
            nation, sheet.size(),
            [&sheet](int key) -> SheetString* {
                auto* row = sheet.Find(key);
                return row ? &Facade::HeldText(**row) : nullptr;
            },
            this->strings());
        if (!loaded) return;
        this->localize_ = nation;
        // A row the language sheet leaves out shows the base text, never another language's.
        const auto& read = language_.stringSheet();
        if (read.size() != sheet.size()) HoldBaseTexts([&read](int no) { return !read.Contains(no); });
    }

    // Gives the rows that `takesBase` names their base texts, read on the first need.
    template <class TakesBase>
    void HoldBaseTexts(TakesBase takesBase) {
        if (baseSheet_) {
            const auto whole = ReadSheetRows<Row>(*baseSheet_, path_, this->strings_, TextsReplaced::None).sheet;
            baseTexts_.reserve(whole.size());
            for (const auto& [no, row] : whole) baseTexts_.push_back(Facade::HeldText(*row));
            baseSheet_.reset();
        }
        auto base = baseTexts_.begin();
        for (auto& [no, row] : this->sheet_) {
            if (takesBase(no)) Facade::HeldText(*row) = *base;
            ++base;
        }
    }

    LanguageSheet language_;
    std::string path_;
    std::shared_ptr<const std::string> baseSheet_;  // until its texts are read
    std::vector<SheetString> baseTexts_;            // by the rows' places in the sheet, which never change
};

}  // namespace krov

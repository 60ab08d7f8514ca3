#pragma once

#include <memory>
#include <span>
#include <string>

#include "tables/core/LanguageSheet.h"
#include "tables/core/Table.h"

namespace krov {

// A table that holds its texts itself and switches them with per-language
// sheets (UI strings, main-server errors). The facade names the held text
// of a row through a static HeldText(Row&) and befriends this class; the
// texts of every language read are kept among the table's shared texts.
// A row the first language sheet leaves out shows the base sheet's text;
// a row a later one leaves out keeps the text it had. The base sheet's own
// texts are read only when the first language sheet lacks rows.
template <class Facade, class Row>
class SelfLocalizedTable : public TableBase<Facade, Row, MissingRow::AnswerEmpty> {
    using Base = TableBase<Facade, Row, MissingRow::AnswerEmpty>;

public:
    static void ReloadStringSheet(LocalizingNations nation) { Base::Self().Reload(nation); }
    static const LanguageSheet& stringSheet() { return Base::Self().language_; }
    // The language of the held texts.
    static LocalizingNations localize() { return Base::Self().localize_; }

protected:
    // A row's held text becomes the first of its language row's texts; a
    // facade whose rows take them otherwise declares its own.
    static void TakeLanguageRow(Row& row, std::span<const std::string* const> texts) {
        Facade::HeldText(row).Set(texts.front());
    }

    SelfLocalizedTable(const std::string& path, std::string sheetName, std::string logTag)
        : language_(std::move(sheetName), std::move(logTag)), path_(path), baseSheet_(LoadSheetText(path)) {
        this->sheet_ = ReadSheetRows<Row>(*baseSheet_, path, this->strings_, TextsReplaced::AllStrings).sheet;
        Reload(CurrentLocalizing());
    }

    // The held text of a row in the current language; a missing row is
    // logged and answers the empty text, after the language switch as a
    // present one.
    static std::string HeldTextOf(int tableNo) {
        bool found = false;
        return HeldTextIn(Base::Self(), tableNo, CurrentLocalizing(), found);
    }
    // The same text itself, for a reader of many rows that looks up `nation`,
    // the current language, once; `found` tells whether the row is there, as
    // GetData would after the language switch, which keeps the rows.
    static const std::string& HeldTextIn(Facade& self, int tableNo, LocalizingNations nation, bool& found) {
        auto* row = self.sheet_.Find(tableNo);
        found = row != nullptr;
        if (!row) LogMissingTableKey(tableNo);
        if (self.localize_ != nation) self.Reload(nation);
        return row ? Facade::HeldText(**row).get() : Base::template EmptyValue<std::string>();
    }

private:
    void Reload(LocalizingNations nation) {
        auto& sheet = this->sheet_;
        language_.Reload(
            nation, sheet.size(),
            [&sheet](int key, std::span<const std::string* const> texts) {
                auto* row = sheet.Find(key);
                if (row) Facade::TakeLanguageRow(**row, texts);
                return row != nullptr;
            },
            this->strings());
        localize_ = language_.localize();
        if (!baseSheet_) return;
        const auto& read = language_.stringSheet();
        if (read.size() != sheet.size()) HoldBaseTexts([&read](int no) { return !read.Contains(no); });
        baseSheet_.reset();
    }

    // Gives the rows that `takesBase` names their base texts.
    template <class TakesBase>
    void HoldBaseTexts(TakesBase takesBase) {
        const auto whole = ReadSheetRows<Row>(*baseSheet_, path_, this->strings_, TextsReplaced::None).sheet;
        for (auto& [no, row] : this->sheet_)
            if (takesBase(no)) Facade::HeldText(*row) = Facade::HeldText(**whole.Find(no));
    }

    LanguageSheet language_;
    LocalizingNations localize_ = LocalizingNations::NONE;
    std::string path_;
    std::shared_ptr<const std::string> baseSheet_;  // until the first language sheet is read
};

}  // namespace krov

#pragma once

// Generated data tables. Each table is declared once, as a list of its
// columns in sheet order (cell 0, the row number `no`, is implied):
//
//   X(SCALAR, QuestType, questType, QuestType)     type, field, accessor stem: GetQuestType(no)
//   X(TEXT, questTitle, QuestTitle)                a UI-string number and its text: GetQuestTitleText(no)
//   X(LIST, int, filterValueList, FilterValue, 3)  a run of 3 cells, "-1" cells skipped:
//                                                  GetFilterValueList(no), GetFilterValueByOrder(no, i)
//   X(TEXT_LIST, desc, Desc, 2)                    descList numbers and descTextList texts:
//                                                  GetDescTextList(no), GetDescTextByOrder(no, i)
//   X(GROUP, 12, 3)                                the next 3 lists, of 12 slots each, their cells interleaved
//   X(LIST_MORE, filterValueList, 2)               2 more cells of a list declared earlier, for a
//                                                  list whose runs lie apart (may follow a GROUP)
//
// written as `#define KROV_TABLE_Quest(X) X(...) X(...)`, followed by
// KROV_TABLE_ROW(Quest) (the row class TableQuestData), the facade
//   class TableQuest : public TableBase<TableQuest, TableQuestData> {
//   public:
//       KROV_TABLE_ACCESSORS(Quest)
//       TableQuest();
//   };
// and, in the table's .cpp, KROV_TABLE_DEFINE(Quest, "tabledata/601_Quest").
// A table whose accessors answer the empty value for a missing row rather
// than fail names the rule as the base's third argument:
//   TableBase<TableWave, TableWaveData, MissingRow::AnswerEmpty>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/OrderedMap.h"  // the facades' own indexes beside their rows
#include "tables/core/LocalizingNations.h"
#include "tables/core/RowIndex.h"
#include "tables/core/RowTextResolution.h"
#include "tables/core/SheetStrings.h"
#include "tables/core/SheetText.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableSingleton.h"

namespace krov {

enum class TableColumnKind { Scalar, List, Group };

// What an accessor other than GetData does for a row the sheet lacks, after
// logging the missing key ("The key is not valid : N"); each table declares
// its own rule with its facade.
enum class MissingRow {
    Fail,         // throws TableKeyError: the caller's operation ends
    AnswerEmpty,  // answers the empty value of the column's type: 0, an empty text or list
};

// The texts a load leaves out of the rows because the table replaces them
// right after it.
enum class TextsReplaced {
    None,
    TextColumns,  // text columns keep their numbers alone: their texts are resolved next
    AllStrings,   // string cells left empty as well: the table sets its own texts next
};

// What a column is, for what is laid out over a row's cells (how many a
// line must have); the cells themselves are read by the row's own reader.
template <class Row>
struct TableColumn {
    TableColumnKind kind;
    int slots;    // cells of a list run; 1 for a scalar
    int members;  // lists interleaved by a group
    bool string = false;  // a string column: its cells always convert
};

// A row field of type T: string cells are shared texts of their table.
template <class T>
using CellField = std::conditional_t<std::is_same_v<T, std::string>, SheetString, T>;
template <class T>
const T& CellValue(const T& field) {
    return field;
}
inline const std::string& CellValue(const SheetString& field) { return field.get(); }

// Logs the missing key ("The key is not valid : N") and throws TableKeyError.
[[noreturn]] void FailMissingTableKey(int key);
// The log of FailMissingTableKey alone.
void LogMissingTableKey(int key);
// Throws the out-of-range failure of a ByOrder accessor (not logged: it reaches the caller).
[[noreturn]] void FailTableOrder(int key, int order, size_t size);
// Logs a malformed sheet and throws TableLoadError.
[[noreturn]] void FailTableLoad(const std::string& path, const std::string& detail);
// The same for a row number the sheet repeats.
[[noreturn]] void FailRepeatedRow(const std::string& path, int no);
// The text of a sheet through the resource loader, shared with its asset
// rather than copied; throws TableLoadError when absent.
std::shared_ptr<const std::string> LoadSheetText(const std::string& path);

#if defined(__GNUC__)
#define KROV_TBL_INLINE [[gnu::always_inline]] inline
#define KROV_TBL_INLINE_LAMBDA __attribute__((always_inline))
#else
#define KROV_TBL_INLINE inline
#define KROV_TBL_INLINE_LAMBDA
#endif

// The slots of a list's run, at most one a bit of a word.
template <size_t kSlots>
constexpr size_t RunSlots() {
    static_assert(kSlots >= 1 && kSlots <= 64, "a list runs over 1 to 64 slots");
    return kSlots;
}

// A list cell "-1" is no entry.
inline bool IsNoEntry(std::string_view cell) { return cell.size() == 2 && cell[0] == '-' && cell[1] == '1'; }

// The walk of a row's own reader over a line's cells: each column, in the
// order the table declares them, takes its cells from here straight into its
// field. Every step is inlined into the row's reader, so that the walk's
// place is known at each column and the cells are read at fixed offsets.
// Cells past `present` (a short line) are not read; each call answers false
// at a cell that does not convert, whose index `bad` then gives. The lists
// of a group take their cells by stride, one member after another; the
// group's first bad cell is known once its last member has read, so a group
// answers false only then.
class RowCellReader {
public:
    RowCellReader(const std::string_view* cells, size_t present, SheetStrings& strings, TextsReplaced replaced)
        : cells_(cells), present_(present), strings_(strings), replaced_(replaced) {}

    // The first cell that did not convert; 0 for none (cell 0, the number, is read before).
    size_t bad() const { return bad_; }

    template <class T>
    KROV_TBL_INLINE bool Scalar(T& field) {
        if (at_ >= present_) return true;
        if (!ParseCell(cells_[at_], field)) return Fail(at_);
        ++at_;
        return true;
    }
    KROV_TBL_INLINE bool Scalar(SheetString& field) {
        if (at_ >= present_) return true;
        if (replaced_ != TextsReplaced::AllStrings) field.Set(strings_.Intern(cells_[at_]));
        ++at_;
        return true;
    }
    // A UI-string number; its text too unless the load resolves the texts next.
    KROV_TBL_INLINE bool Text(int& number, SheetString& text) {
        if (at_ >= present_) return true;
        const std::string_view cell = cells_[at_];
        if (replaced_ == TextsReplaced::None) text.Set(strings_.Intern(cell));
        if (!ParseCell(cell, number)) return Fail(at_);
        ++at_;
        return true;
    }
    template <class T>
    KROV_TBL_INLINE bool List(std::vector<T>& list, size_t slots) {
        return Run(
            slots, [&](size_t cells) KROV_TBL_INLINE_LAMBDA { list.reserve(list.size() + cells); },
            [&](std::string_view cell) KROV_TBL_INLINE_LAMBDA {
                T value{};
                if (!ParseCell(cell, value)) return false;
                list.push_back(std::move(value));
                return true;
            });
    }
    KROV_TBL_INLINE bool TextList(std::vector<int>& numbers, std::vector<std::string>& texts, size_t slots) {
        return Run(
            slots,
            [&](size_t cells) KROV_TBL_INLINE_LAMBDA {
                numbers.reserve(numbers.size() + cells);
                texts.reserve(texts.size() + cells);
            },
            [&](std::string_view cell) KROV_TBL_INLINE_LAMBDA {
                int value = 0;
                if (!ParseCell(cell, value)) return false;
                numbers.push_back(value);
                texts.emplace_back(cell);
                return true;
            });
    }
    // The next `members` lists, of `slots` slots each, their cells interleaved.
    KROV_TBL_INLINE void Group(size_t slots, size_t members) {
        groupFirst_ = at_;
        groupSlots_ = slots;
        groupMembers_ = members;
        member_ = 0;
    }

private:
    bool Fail(size_t cell) {
        bad_ = cell;
        return false;
    }

    // One list's run: its cells counted for its exact room, then read, "-1" skipped.
    template <class Reserve, class Read>
    KROV_TBL_INLINE bool Run(size_t slots, Reserve reserve, Read read) {
        size_t first = at_;
        size_t stride = 1;
        if (groupMembers_) {
            first = groupFirst_ + member_;
            stride = groupMembers_;
            slots = groupSlots_;
        }
        size_t end = first + slots * stride;
        if (end > present_) end = present_;
        // The run's entries, a bit a slot, so that the read visits them
        // alone rather than testing every cell for "-1" again.
        uint64_t entries = 0;
        size_t taken = 0;
        for (size_t c = first, slot = 0; c < end; c += stride, ++slot) {
            const bool entry = !IsNoEntry(cells_[c]);
            entries |= uint64_t{entry} << slot;
            taken += entry;
        }
        size_t bad = 0;
        if (taken) {
            reserve(taken);
            for (; entries; entries &= entries - 1) {
                const size_t c = first + static_cast<size_t>(std::countr_zero(entries)) * stride;
                if (!read(cells_[c])) {
                    bad = c;
                    break;
                }
            }
        }
        if (!groupMembers_) {
            at_ += slots;
            return !bad || Fail(bad);
        }
        // The group's first bad cell is the least of its members'.
        if (bad && (!groupBad_ || bad < groupBad_)) groupBad_ = bad;
        if (++member_ < groupMembers_) return true;
        at_ = groupFirst_ + groupSlots_ * groupMembers_;
        groupMembers_ = 0;
        const size_t groupBad = groupBad_;
        groupBad_ = 0;
        return !groupBad || Fail(groupBad);
    }

    const std::string_view* cells_;
    size_t present_;
    SheetStrings& strings_;
    TextsReplaced replaced_;
    size_t at_ = 1;
    size_t bad_ = 0;
    size_t groupFirst_ = 0;
    size_t groupSlots_ = 0;
    size_t groupMembers_ = 0;  // 0 outside a group
    size_t member_ = 0;
    size_t groupBad_ = 0;
};

// Builds rows from sheet lines through the row's own reader, generated from
// the table's declaration: it reads a line's cells in one pass, column by
// column, straight into the row's typed fields.
template <class Row>
class TableReader {
public:
    // A line read into a row of its own, with the texts it holds.
    static std::shared_ptr<Row> Read(const SheetLine& line, const std::string& path) {
        struct Alone {
            SheetStrings strings;
            Row row;
        };
        auto alone = std::make_shared<Alone>();
        ReadInto(alone->row, line, path, alone->strings);
        return std::shared_ptr<Row>(alone, &alone->row);
    }

    // Fills a fresh row from a line; its string cells are interned in
    // `strings`, but for those `replaced` leaves out.
    KROV_TBL_INLINE static void ReadInto(Row& row, const SheetLine& line, const std::string& path, SheetStrings& strings,
                                         TextsReplaced replaced = TextsReplaced::None) {
        const auto& cells = line.cells;
        if (!ParseCell(cells[0], row.no_)) Bad(line, 0, path);
        const size_t cellsRead = Shape().cells;
        if (const size_t bad = row.ReadCells(cells.data(), std::min(cells.size(), cellsRead), strings, replaced))
            Bad(line, bad, path);
        if (cells.size() < cellsRead) FailFewerCells(line.lineIndex, cells.size(), path);
    }

    // Whether `replaced` leaves every cell but the row's number out: a line
    // then needs no cutting into its cells.
    static bool ReadsNumberAlone(TextsReplaced replaced) {
        return replaced == TextsReplaced::AllStrings ? Shape().stringsAlone : Shape().cells == 1;
    }
    // The cells a line must have.
    static size_t CellsRead(TextsReplaced) { return Shape().cells; }
    // Fills a fresh row from a line's first cell, for a layout that reads the number alone;
    // `cells`: the line's cells, counted up to `cellsRead`, those the table reads.
    KROV_TBL_INLINE static void ReadNumberInto(Row& row, size_t lineIndex, std::string_view number, size_t cells, size_t cellsRead,
                               const std::string& path) {
        if (!ParseCell(number, row.no_)) Bad(lineIndex, 0, number, path);
        if (cells < cellsRead) FailFewerCells(lineIndex, cells, path);
    }

private:
    struct RowShape {
        size_t cells = 1;          // the cells a line must have, the number's included
        bool stringsAlone = true;  // every column a string scalar (or none at all)
    };

    static const RowShape& Shape() {
        static const RowShape shape = [] {
            RowShape laid;
            const auto& columns = Row::Columns();
            for (size_t c = 0; c < columns.size(); ++c) {
                const auto& column = columns[c];
                if (column.kind != TableColumnKind::Scalar || !column.string) laid.stringsAlone = false;
                if (column.kind == TableColumnKind::Group) {
                    laid.cells += static_cast<size_t>(column.slots) * static_cast<size_t>(column.members);
                    c += static_cast<size_t>(column.members);
                } else {
                    laid.cells += static_cast<size_t>(column.slots);
                }
            }
            return laid;
        }();
        return shape;
    }

    [[noreturn]] static void Bad(const SheetLine& line, size_t cell, const std::string& path) {
        Bad(line.lineIndex, cell, line.cells[cell], path);
    }
    [[noreturn]] static void Bad(size_t lineIndex, size_t cell, std::string_view text, const std::string& path) {
        FailTableLoad(path, "line " + std::to_string(lineIndex) + " cell " + std::to_string(cell) + " '" +
                                std::string(text) + "' does not convert");
    }
    [[noreturn]] static void FailFewerCells(size_t lineIndex, size_t cells, const std::string& path) {
        FailTableLoad(path, "line " + std::to_string(lineIndex) + " has " + std::to_string(cells) +
                                " cells, fewer than the table reads");
    }
};

// The rows of a sheet by number, in file order, and the texts they share.
template <class Row>
struct RowsOfSheet {
    std::shared_ptr<SheetStrings> strings;
    RowIndex<std::shared_ptr<Row>> sheet;
};

// Reads the rows of a sheet's text, their string cells interned in
// `strings`; throws TableLoadError on a malformed line or a repeated row
// number. The rows live in one block, sized by the line count, that the
// entries share: one allocation per sheet rather than per row.
// `replaced`: see TableReader::ReadInto; a load that leaves every cell but
// the number out (the base sheet of a table with texts of its own) reads
// each line up to its first cell only.
template <class Row>
RowsOfSheet<Row> ReadSheetRows(std::string_view text, const std::string& path, std::shared_ptr<SheetStrings> strings,
                               TextsReplaced replaced) {
    struct Block {
        std::shared_ptr<SheetStrings> strings;  // outlives the table while a row is held
        std::vector<Row> rows;                  // never grows past its reserve: entries point into it
    };
    RowsOfSheet<Row> read{std::move(strings), {}};
    auto block = std::make_shared<Block>();
    block->strings = read.strings;
    const size_t lines = CountLines(text);
    block->rows.reserve(lines);
    read.sheet.reserve(lines);
    const auto add = [&](Row& row) {
        if (!read.sheet.Add(row.no(), std::shared_ptr<Row>(block, &row))) FailRepeatedRow(path, row.no());
    };
    if (TableReader<Row>::ReadsNumberAlone(replaced)) {
        const size_t cellsRead = TableReader<Row>::CellsRead(replaced);
        ForEachSheetLineStart(text, cellsRead, [&](size_t lineIndex, std::string_view number, size_t cells) {
            Row& row = block->rows.emplace_back();
            TableReader<Row>::ReadNumberInto(row, lineIndex, number, cells, cellsRead, path);
            add(row);
        });
        return read;
    }
    ForEachSheetLine(text, [&](const SheetLine& line) {
        Row& row = block->rows.emplace_back();
        TableReader<Row>::ReadInto(row, line, path, *read.strings, replaced);
        add(row);
    });
    return read;
}

// What every generated facade offers: rows by number in file order, the
// missing-row rule of the accessors, and the lazy language switch of text
// columns.
template <class Facade, class Row, MissingRow kMissingRow = MissingRow::Fail>
class TableBase : public TableSingleton<Facade> {
public:
    using RowType = Row;
    using Sheet = RowIndex<std::shared_ptr<Row>>;

    // The row, or none; the silent existence test.
    static const Row* GetData(int tableNo) {
        auto* row = Self().sheet_.Find(tableNo);
        return row ? row->get() : nullptr;
    }
    // The row shared, for holders that keep it.
    static std::shared_ptr<const Row> GetDataShared(int tableNo) {
        auto* row = Self().sheet_.Find(tableNo);
        return row ? *row : nullptr;
    }
    static const Sheet& GetSheet() { return Self().sheet_; }
    static int GetTableCount() { return static_cast<int>(Self().sheet_.size()); }
    static int GetNo(int tableNo) {
        const Row* row = RowOrMissing(tableNo);
        return row ? row->no() : 0;
    }
    // The first row in file order that `match` accepts, or none.
    template <class Match>
    static const Row* FindFirstRow(Match match) {
        for (const auto& [no, row] : Self().sheet_)
            if (match(*row)) return row.get();
        return nullptr;
    }
    // The table's own language, which nothing sets: it stays NONE, and the
    // texts follow the player's language instead.
    static LocalizingNations localize() { return LocalizingNations::NONE; }
    // The language the texts were last resolved for; a table without text
    // columns never resolves any and answers NONE.
    static LocalizingNations localizedTableKeyNations() { return Self().localizedTableKeyNations_; }
    // Only a table with text columns follows the language.
    static void ReloadLocalizedTableKeyText(LocalizingNations nation)
        requires(Row::kHasText)
    {
        Self().ResolveTexts(nation);
    }

protected:
    TableBase() = default;
    explicit TableBase(const std::string& path) { Load(path); }

    void Load(const std::string& path) {
        const std::shared_ptr<const std::string> text = LoadSheetText(path);
        const LocalizingNations nation = CurrentLocalizing();
        const bool textsResolved = Row::kHasText && WillResolveTexts(nation);
        sheet_ = ReadSheetRows<Row>(*text, path, strings_, textsResolved ? TextsReplaced::TextColumns : TextsReplaced::None)
                     .sheet;
        if constexpr (Row::kHasText) ResolveTexts(nation);
    }

    bool WillResolveTexts(LocalizingNations nation) const { return nation != localizedTableKeyNations_; }
    void ResolveTexts(LocalizingNations nation) {
        if (!WillResolveTexts(nation)) return;
        localizedTableKeyNations_ = nation;
        if constexpr (Row::kHasText) {
            UIStringResolver resolve(*strings_, kMissingRow == MissingRow::Fail);
            for (auto& [no, row] : sheet_) row->ResolveLocalizedTexts(resolve);
        }
    }
    // One row's texts on their own, for the row's ChangeLocalizedTableKeyData.
    static void ResolveRowTexts(Row& row)
        requires(Row::kHasText)
    {
        UIStringResolver resolve(*Self().strings_, kMissingRow == MissingRow::Fail);
        row.ResolveLocalizedTexts(resolve);
    }

    SheetStrings& strings() { return *strings_; }

    static const Row& RowOrFail(int tableNo) {
        auto* row = Self().sheet_.Find(tableNo);
        if (!row) FailMissingTableKey(tableNo);
        return **row;
    }
    // The row for a column accessor: a missing one is logged, then fails or
    // answers none as the table's rule says.
    static const Row* RowOrMissing(int tableNo) {
        auto* row = Self().sheet_.Find(tableNo);
        if (row) return row->get();
        if constexpr (kMissingRow == MissingRow::Fail)
            FailMissingTableKey(tableNo);
        else
            LogMissingTableKey(tableNo);
        return nullptr;
    }
    // The same for a text accessor: the language check runs also for a
    // missing row, between its log and its answer, as for a present one.
    static const Row* TextRowOrMissing(int tableNo) {
        Facade& self = Self();
        auto* row = self.sheet_.Find(tableNo);
        if (!row) LogMissingTableKey(tableNo);
        if (self.localizedTableKeyNations_ != CurrentLocalizing()) self.ResolveTexts(CurrentLocalizing());
        if (row) return row->get();
        if constexpr (kMissingRow == MissingRow::Fail) throw TableKeyError(tableNo);
        return nullptr;
    }
    // The empty value a missing row answers.
    template <class V>
    static const V& EmptyValue() {
        static const V value{};
        return value;
    }
    template <class V>
    static const V& ByOrder(int tableNo, const std::vector<V>& list, int order) {
        if (order < 0 || static_cast<size_t>(order) >= list.size()) FailTableOrder(tableNo, order, list.size());
        return list[static_cast<size_t>(order)];
    }
    static Facade& Self() { return TableSingleton<Facade>::instance(); }

    std::shared_ptr<SheetStrings> strings_ = std::make_shared<SheetStrings>();
    Sheet sheet_;
    LocalizingNations localizedTableKeyNations_ = LocalizingNations::NONE;

    friend Row;  // its ChangeLocalizedTableKeyData resolves through ResolveRowTexts
};

// The facade `Facade` named so that a row's member template reaches it only
// when instantiated, after the facade is complete.
template <class Facade, bool>
struct DeferredFacade {
    using type = Facade;
};

}  // namespace krov

// --- generation macros --------------------------------------------------

#define KROV_TBL_DISPATCH_(prefix, kind, ...) prefix##kind(__VA_ARGS__)

// Row properties and fields.
#define KROV_TBL_PROP_(kind, ...) KROV_TBL_DISPATCH_(KROV_TBL_PROP_, kind, __VA_ARGS__)
#define KROV_TBL_PROP_SCALAR(T, name, Stem) \
    const T& name() const { return ::krov::CellValue(name##_); }
// A text column's UI-string numbers stay the table's own: a row offers its texts alone.
#define KROV_TBL_PROP_TEXT(name, Stem)                                 \
    const std::string& name##Text() const { return name##Text_.get(); }
#define KROV_TBL_PROP_LIST(T, name, Stem, slots) \
    const std::vector<T>& name() const { return name##_; }
#define KROV_TBL_PROP_TEXT_LIST(name, Stem, slots)                                      \
    const std::vector<std::string>& name##TextList() const { return name##TextList_; }
#define KROV_TBL_PROP_GROUP(slots, members)
#define KROV_TBL_PROP_LIST_MORE(name, slots)

#define KROV_TBL_FIELD_(kind, ...) KROV_TBL_DISPATCH_(KROV_TBL_FIELD_, kind, __VA_ARGS__)
#define KROV_TBL_FIELD_SCALAR(T, name, Stem) ::krov::CellField<T> name##_{};
#define KROV_TBL_FIELD_TEXT(name, Stem) \
    int name##_ = 0;                    \
    ::krov::SheetString name##Text_;
#define KROV_TBL_FIELD_LIST(T, name, Stem, slots) std::vector<T> name##_;
#define KROV_TBL_FIELD_TEXT_LIST(name, Stem, slots) \
    std::vector<int> name##List_;                   \
    std::vector<std::string> name##TextList_;
#define KROV_TBL_FIELD_GROUP(slots, members)
#define KROV_TBL_FIELD_LIST_MORE(name, slots)

#define KROV_TBL_HASTEXT_(kind, ...) KROV_TBL_DISPATCH_(KROV_TBL_HASTEXT_, kind, __VA_ARGS__)
#define KROV_TBL_HASTEXT_SCALAR(...)
#define KROV_TBL_HASTEXT_TEXT(...) || true
#define KROV_TBL_HASTEXT_LIST(...)
#define KROV_TBL_HASTEXT_TEXT_LIST(...) || true
#define KROV_TBL_HASTEXT_GROUP(...)
#define KROV_TBL_HASTEXT_LIST_MORE(...)

#define KROV_TBL_RESOLVE_(kind, ...) KROV_TBL_DISPATCH_(KROV_TBL_RESOLVE_, kind, __VA_ARGS__)
#define KROV_TBL_RESOLVE_SCALAR(...)
#define KROV_TBL_RESOLVE_TEXT(name, Stem) name##Text_.Set(resolve(name##_));
#define KROV_TBL_RESOLVE_LIST(...) lists.Member();
#define KROV_TBL_RESOLVE_TEXT_LIST(name, Stem, slots) lists.TextList(name##List_, name##TextList_);
#define KROV_TBL_RESOLVE_GROUP(slots, members) lists.BeginGroup(members);
#define KROV_TBL_RESOLVE_LIST_MORE(...) lists.Member();

// Members after the name are the row's own, beyond its columns.
#define KROV_TABLE_ROW(Name, ...)                                                                    \
    class Table##Name;                                                                                \
    class Table##Name##Data {                                                                         \
    public:                                                                                           \
        int no() const { return no_; }                                                                \
        KROV_TABLE_##Name(KROV_TBL_PROP_)                                                             \
        __VA_ARGS__                                                                                   \
        static constexpr bool kHasText = false KROV_TABLE_##Name(KROV_TBL_HASTEXT_);                  \
        static const std::vector<::krov::TableColumn<Table##Name##Data>>& Columns();                  \
        /* Re-resolves this row's texts in the current language; rows without texts have none. */     \
        template <bool kTexts = kHasText>                                                             \
            requires kTexts                                                                           \
        void ChangeLocalizedTableKeyData() {                                                          \
            ::krov::DeferredFacade<Table##Name, kTexts>::type::ResolveRowTexts(*this);                \
        }                                                                                             \
                                                                                                      \
    private:                                                                                          \
        friend class ::krov::TableReader<Table##Name##Data>;                                          \
        /* Reads the first `present` cells of a line into the fields; the cell that */               \
        /* does not convert, or 0. */                                                                 \
        size_t ReadCells(const std::string_view* texts, size_t present, ::krov::SheetStrings& strings, \
                         ::krov::TextsReplaced replaced);                                             \
        template <class, class, ::krov::MissingRow>                                                   \
        friend class ::krov::TableBase;                                                               \
        friend class Table##Name;                                                                     \
        /* The same through the resolver of a whole table's pass. */                                  \
        template <bool kTexts = kHasText>                                                             \
            requires kTexts                                                                           \
        void ResolveLocalizedTexts([[maybe_unused]] ::krov::UIStringResolver& resolve) {              \
            [[maybe_unused]] ::krov::RowTextResolution lists(resolve);                                \
            KROV_TABLE_##Name(KROV_TBL_RESOLVE_)                                                      \
        }                                                                                             \
        int no_ = 0;                                                                                  \
        KROV_TABLE_##Name(KROV_TBL_FIELD_)                                                            \
    };

// Facade accessors, inside the facade's class body.
#define KROV_TBL_ACCESS_(kind, ...) KROV_TBL_DISPATCH_(KROV_TBL_ACCESS_, kind, __VA_ARGS__)
#define KROV_TBL_ACCESS_SCALAR(T, name, Stem)             \
    static const T& Get##Stem(int tableNo) {              \
        const RowType* row = RowOrMissing(tableNo);       \
        return row ? row->name() : EmptyValue<T>();       \
    }
#define KROV_TBL_ACCESS_TEXT(name, Stem)                          \
    static const std::string& Get##Stem##Text(int tableNo) {      \
        const RowType* row = TextRowOrMissing(tableNo);           \
        return row ? row->name##Text() : EmptyValue<std::string>(); \
    }
#define KROV_TBL_ACCESS_LIST(T, name, Stem, slots)                                  \
    static const std::vector<T>& Get##Stem##List(int tableNo) {                     \
        const RowType* row = RowOrMissing(tableNo);                                 \
        return row ? row->name() : EmptyValue<std::vector<T>>();                    \
    }                                                                               \
    static const T& Get##Stem##ByOrder(int tableNo, int order) {                    \
        const RowType* row = RowOrMissing(tableNo);                                 \
        return row ? ByOrder(tableNo, row->name(), order) : EmptyValue<T>();        \
    }
#define KROV_TBL_ACCESS_TEXT_LIST(name, Stem, slots)                                           \
    static const std::vector<std::string>& Get##Stem##TextList(int tableNo) {                  \
        const RowType* row = TextRowOrMissing(tableNo);                                        \
        return row ? row->name##TextList() : EmptyValue<std::vector<std::string>>();           \
    }                                                                                          \
    static const std::string& Get##Stem##TextByOrder(int tableNo, int order) {                 \
        const RowType* row = TextRowOrMissing(tableNo);                                        \
        return row ? ByOrder(tableNo, row->name##TextList(), order) : EmptyValue<std::string>(); \
    }
#define KROV_TBL_ACCESS_GROUP(slots, members)
#define KROV_TBL_ACCESS_LIST_MORE(name, slots)

// An accessor for each column.
#define KROV_TABLE_ACCESSORS(Name) KROV_TABLE_##Name(KROV_TBL_ACCESS_)

// The column list, in the table's .cpp.
#define KROV_TBL_COLUMN_(kind, ...) KROV_TBL_DISPATCH_(KROV_TBL_COLUMN_, kind, __VA_ARGS__)
#define KROV_TBL_COLUMN_SCALAR(T, name, Stem) {::krov::TableColumnKind::Scalar, 1, 0, std::is_same_v<T, std::string>},
#define KROV_TBL_COLUMN_TEXT(name, Stem) {::krov::TableColumnKind::Scalar, 1, 0},
#define KROV_TBL_COLUMN_LIST(T, name, Stem, slots) {::krov::TableColumnKind::List, slots, 0},
#define KROV_TBL_COLUMN_TEXT_LIST(name, Stem, slots) {::krov::TableColumnKind::List, slots, 0},
#define KROV_TBL_COLUMN_GROUP(slots, members) {::krov::TableColumnKind::Group, slots, members},
#define KROV_TBL_COLUMN_LIST_MORE(name, slots) KROV_TBL_COLUMN_LIST(, name, , slots)

// The row's reader: each column's cells into its field, in cell order.
#define KROV_TBL_READ_(kind, ...) KROV_TBL_DISPATCH_(KROV_TBL_READ_, kind, __VA_ARGS__)
#define KROV_TBL_READ_SCALAR(T, name, Stem) &&cells.Scalar(name##_)
#define KROV_TBL_READ_TEXT(name, Stem) &&cells.Text(name##_, name##Text_)
#define KROV_TBL_READ_LIST(T, name, Stem, slots) &&cells.List(name##_, ::krov::RunSlots<slots>())
#define KROV_TBL_READ_TEXT_LIST(name, Stem, slots) \
    &&cells.TextList(name##List_, name##TextList_, ::krov::RunSlots<slots>())
#define KROV_TBL_READ_GROUP(slots, members) &&(cells.Group(::krov::RunSlots<slots>(), members), true)
#define KROV_TBL_READ_LIST_MORE(name, slots) &&cells.List(name##_, ::krov::RunSlots<slots>())

// The column list of a row class; for facades with a constructor of their own.
#define KROV_TABLE_DEFINE_ROW(Name)                                                           \
    const std::vector<::krov::TableColumn<Table##Name##Data>>& Table##Name##Data::Columns() { \
        using Row = Table##Name##Data;                                                        \
        static const std::vector<::krov::TableColumn<Row>> columns = {                        \
            KROV_TABLE_##Name(KROV_TBL_COLUMN_)};                                             \
        return columns;                                                                       \
    }                                                                                         \
    size_t Table##Name##Data::ReadCells(const std::string_view* texts, size_t present,        \
                                        ::krov::SheetStrings& strings, ::krov::TextsReplaced replaced) { \
        ::krov::RowCellReader cells(texts, present, strings, replaced);                       \
        (void)(true KROV_TABLE_##Name(KROV_TBL_READ_));                                       \
        return cells.bad();                                                                   \
    }

// The column list and the facade's constructor, which loads the sheet.
#define KROV_TABLE_DEFINE(Name, path) \
    KROV_TABLE_DEFINE_ROW(Name)       \
    Table##Name::Table##Name() : TableBase(std::string(path)) {}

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
//   X(GROUP, 12, 3)                                the next 3 lists share 12 slots read cell by cell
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

template <class Row>
struct TableColumn {
    TableColumnKind kind;
    int slots;    // cells of a list run; 1 for a scalar
    int members;  // lists interleaved by a group
    bool (*read)(Row&, std::string_view cell, SheetStrings& strings);  // sets a scalar or appends to a list
    void (*reserve)(Row&, size_t cells);  // makes room in a list for the cells it is about to take
    // A text column's number alone, for a load that resolves the texts right after.
    bool (*readNumber)(Row&, std::string_view cell, SheetStrings& strings) = nullptr;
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
template <class T>
bool ReadCell(std::string_view cell, T& field, SheetStrings&) {
    return ParseCell(cell, field);
}
inline bool ReadCell(std::string_view cell, SheetString& field, SheetStrings& strings) {
    field.Set(strings.Intern(cell));
    return true;
}

// Logs the missing key ("The key is not valid : N") and throws TableKeyError.
[[noreturn]] void FailMissingTableKey(int key);
// The log of FailMissingTableKey alone.
void LogMissingTableKey(int key);
// Throws the out-of-range failure of a ByOrder accessor (not logged: it reaches the caller).
[[noreturn]] void FailTableOrder(int key, int order, size_t size);
// Logs a malformed sheet and throws TableLoadError.
[[noreturn]] void FailTableLoad(const std::string& path, const std::string& detail);
// The text of a sheet through the resource loader, shared with its asset
// rather than copied; throws TableLoadError when absent.
std::shared_ptr<const std::string> LoadSheetText(const std::string& path);

// Converts a list cell and appends it; false when the cell does not convert.
template <class T>
bool AppendListCell(std::vector<T>& list, std::string_view cell) {
    T value{};
    if (!ParseCell(cell, value)) return false;
    list.push_back(std::move(value));
    return true;
}

// Builds rows from sheet lines by the row's column list. The columns are
// laid out once per row class into one reader per cell, in cell order, so a
// line is read in one pass over its cells.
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
    static void ReadInto(Row& row, const SheetLine& line, const std::string& path, SheetStrings& strings,
                         TextsReplaced replaced = TextsReplaced::None) {
        const Layout& layout = LayoutFor(replaced);
        const auto& cells = line.cells;
        if (!ParseCell(cells[0], row.no_)) Bad(line, 0, path);
        const size_t present = std::min(cells.size(), layout.cells.size());
        // The walk's places in locals rather than in the vectors, which a
        // reader called through its pointer might change as far as the
        // compiler knows: they stay in registers for the line.
        const std::string_view* const texts = cells.data();
        const CellReader* const readers = layout.cells.data();
        const ListRun* run = layout.runs.data();
        const ListRun* const runsEnd = run + layout.runs.size();
        size_t nextRun = run != runsEnd ? run->before : present;
        for (size_t c = 1; c < present; ++c) {
            // Lists get their exact size before their cells, so that no list grows twice.
            if (c == nextRun) {
                for (; run != runsEnd && run->before == c; ++run) {
                    size_t taken = 0;
                    for (size_t at = run->first, s = 0; s < run->slots && at < present; ++s, at += run->stride)
                        taken += texts[at] != "-1";
                    run->reserve(row, taken);
                }
                nextRun = run != runsEnd ? run->before : present;
            }
            const CellReader& reader = readers[c];
            const std::string_view text = texts[c];
            if (!(reader.inList && text == "-1") && !reader.read(row, text, strings)) Bad(line, c, path);
        }
        if (present < layout.cells.size()) FailFewerCells(line.lineIndex, cells.size(), path);
    }

    // Whether `replaced` leaves every cell but the row's number out: a line
    // then needs no cutting into its cells.
    static bool ReadsNumberAlone(TextsReplaced replaced) { return LayoutFor(replaced).numberAlone; }
    // The cells a line must have.
    static size_t CellsRead(TextsReplaced replaced) { return LayoutFor(replaced).cells.size(); }
    // Fills a fresh row from a line's first cell, for a layout that reads the number alone;
    // `cells`: the line's cells, counted up to `cellsRead`, those the table reads.
    static void ReadNumberInto(Row& row, size_t lineIndex, std::string_view number, size_t cells, size_t cellsRead,
                               const std::string& path) {
        if (!ParseCell(number, row.no_)) Bad(lineIndex, 0, number, path);
        if (cells < cellsRead) FailFewerCells(lineIndex, cells, path);
    }

private:
    struct CellReader {
        bool (*read)(Row&, std::string_view cell, SheetStrings& strings);
        bool inList;  // a list cell "-1" is no entry
    };
    // The cells of one list run from `first` on, reserved before the cell `before`.
    struct ListRun {
        size_t before;
        size_t first;
        size_t slots;
        size_t stride;
        void (*reserve)(Row&, size_t cells);
    };
    struct Layout {
        std::vector<CellReader> cells;  // by cell index; cell 0, the number, has none
        std::vector<ListRun> runs;      // in cell order
        bool numberAlone = false;       // every cell but the number is left out
    };

    static bool LeaveEmpty(Row&, std::string_view, SheetStrings&) { return true; }

    // Each layout is laid out on its first use: a table is mostly read by one of them alone.
    static const Layout& LayoutFor(TextsReplaced replaced) {
        switch (replaced) {
            case TextsReplaced::None: {
                static const Layout layout = LayOut(TextsReplaced::None);
                return layout;
            }
            case TextsReplaced::TextColumns: {
                static const Layout layout = LayOut(TextsReplaced::TextColumns);
                return layout;
            }
            case TextsReplaced::AllStrings:
                break;
        }
        static const Layout layout = LayOut(TextsReplaced::AllStrings);
        return layout;
    }

    static Layout LayOut(TextsReplaced replaced) {
        Layout layout;
        layout.cells.push_back({nullptr, false});
        const auto& columns = Row::Columns();
        for (size_t c = 0; c < columns.size(); ++c) {
            const auto& column = columns[c];
            const size_t first = layout.cells.size();
            switch (column.kind) {
                case TableColumnKind::Scalar: {
                    auto read = column.read;
                    if (replaced != TextsReplaced::None && column.readNumber) read = column.readNumber;
                    if (replaced == TextsReplaced::AllStrings && column.string) read = &LeaveEmpty;
                    layout.cells.push_back({read, false});
                    break;
                }
                case TableColumnKind::List:
                    layout.runs.push_back({first, first, static_cast<size_t>(column.slots), 1, column.reserve});
                    for (int s = 0; s < column.slots; ++s) layout.cells.push_back({column.read, true});
                    break;
                case TableColumnKind::Group: {
                    // The members' cells interleave, and all are reserved before the first.
                    const size_t members = static_cast<size_t>(column.members);
                    for (size_t m = 1; m <= members; ++m)
                        layout.runs.push_back(
                            {first, first + m - 1, static_cast<size_t>(column.slots), members, columns[c + m].reserve});
                    for (int s = 0; s < column.slots; ++s)
                        for (size_t m = 1; m <= members; ++m) layout.cells.push_back({columns[c + m].read, true});
                    c += members;
                    break;
                }
            }
        }
        layout.numberAlone = layout.runs.empty() && std::all_of(layout.cells.begin() + 1, layout.cells.end(),
                                                                [](const CellReader& cell) { return cell.read == &LeaveEmpty; });
        return layout;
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
        if (!read.sheet.Add(row.no(), std::shared_ptr<Row>(block, &row)))
            FailTableLoad(path, "row number " + std::to_string(row.no()) + " repeats");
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
    // The language the texts were last resolved for; only a table with text columns has one.
    static LocalizingNations localizedTableKeyNations()
        requires(Row::kHasText)
    {
        return Self().localizedTableKeyNations_;
    }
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
#define KROV_TBL_PROP_TEXT(name, Stem)                                 \
    int name() const { return name##_; }                               \
    const std::string& name##Text() const { return name##Text_.get(); }
#define KROV_TBL_PROP_LIST(T, name, Stem, slots) \
    const std::vector<T>& name() const { return name##_; }
#define KROV_TBL_PROP_TEXT_LIST(name, Stem, slots) \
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

#define KROV_TABLE_ROW(Name)                                                                         \
    class Table##Name;                                                                                \
    class Table##Name##Data {                                                                         \
    public:                                                                                           \
        int no() const { return no_; }                                                                \
        KROV_TABLE_##Name(KROV_TBL_PROP_)                                                             \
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

// Column readers, in the table's .cpp.
#define KROV_TBL_COLUMN_(kind, ...) KROV_TBL_DISPATCH_(KROV_TBL_COLUMN_, kind, __VA_ARGS__)
#define KROV_TBL_COLUMN_SCALAR(T, name, Stem)                                                             \
    {::krov::TableColumnKind::Scalar, 1, 0,                                                                \
     [](Row& r, std::string_view c, ::krov::SheetStrings& s) { return ::krov::ReadCell(c, r.name##_, s); }, \
     nullptr, nullptr, std::is_same_v<T, std::string>},
#define KROV_TBL_COLUMN_TEXT(name, Stem)                                                          \
    {::krov::TableColumnKind::Scalar, 1, 0,                                                        \
     [](Row& r, std::string_view c, ::krov::SheetStrings& s) {                                     \
         r.name##Text_.Set(s.Intern(c));                                                           \
         return ::krov::ParseCell(c, r.name##_);                                                   \
     },                                                                                            \
     nullptr,                                                                                      \
     [](Row& r, std::string_view c, ::krov::SheetStrings&) { return ::krov::ParseCell(c, r.name##_); }},
#define KROV_TBL_COLUMN_LIST(T, name, Stem, slots)                                                 \
    {::krov::TableColumnKind::List, slots, 0,                                                      \
     [](Row& r, std::string_view c, ::krov::SheetStrings&) { return ::krov::AppendListCell(r.name##_, c); }, \
     [](Row& r, size_t cells) { r.name##_.reserve(r.name##_.size() + cells); }},
#define KROV_TBL_COLUMN_TEXT_LIST(name, Stem, slots)                                               \
    {::krov::TableColumnKind::List, slots, 0,                                                      \
     [](Row& r, std::string_view c, ::krov::SheetStrings&) {                                       \
         int v = 0;                                                                                \
         if (!::krov::ParseCell(c, v)) return false;                                               \
         r.name##List_.push_back(v);                                                               \
         r.name##TextList_.emplace_back(c);                                                        \
         return true;                                                                              \
     },                                                                                            \
     [](Row& r, size_t cells) {                                                                    \
         r.name##List_.reserve(r.name##List_.size() + cells);                                      \
         r.name##TextList_.reserve(r.name##TextList_.size() + cells);                              \
     }},
#define KROV_TBL_COLUMN_GROUP(slots, members) {::krov::TableColumnKind::Group, slots, members, nullptr, nullptr},
#define KROV_TBL_COLUMN_LIST_MORE(name, slots) KROV_TBL_COLUMN_LIST(, name, , slots)

// The column list of a row class; for facades with a constructor of their own.
#define KROV_TABLE_DEFINE_ROW(Name)                                                           \
    const std::vector<::krov::TableColumn<Table##Name##Data>>& Table##Name##Data::Columns() { \
        using Row = Table##Name##Data;                                                        \
        static const std::vector<::krov::TableColumn<Row>> columns = {                        \
            KROV_TABLE_##Name(KROV_TBL_COLUMN_)};                                             \
        return columns;                                                                       \
    }

// The column list and the facade's constructor, which loads the sheet.
#define KROV_TABLE_DEFINE(Name, path) \
    KROV_TABLE_DEFINE_ROW(Name)       \
    Table##Name::Table##Name() : TableBase(std::string(path)) {}

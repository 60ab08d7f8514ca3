#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/NumberRead.h"
#include "engine/Resources.h"
#include "support/SourcePaths.h"
#include "tables/core/SheetText.h"

namespace {

const std::vector<std::string> kNumberCells = {
    "0", "7", "-12", "-0", "007", "1234567", "-9999999", "16777217", "123456789", "-123456789", "2147483647",
    "2147483648", "-2147483648", "99999999999", "0.1", "-1.5", "1e3", " 5 ", "+3", "", "-", "+", "--1", "1x", "x1",
    "0x1", "1 2", "\t1", std::string("1\0", 2), "\xb1",
    // Cells of one or two bytes, read without the digit loop.
    "-1", "25", "90", "+5", " 5", "5 ", "x5", "5x", "-x", "/1", ":", "1:", "-/",
    // Cells of three to nine digits, each length read in a run of its own: a byte that is
    // no digit at its first, a middle or its last place.
    "100", "-100", "4096", "-31337", "12345678", "99999999", "-99999999", "00000001", "/00", "1/0", "12:",
    "x234", "12x4", "123x", "1234567:", "/2345678", "123\xff", "1234x6789", "12345678x", "987654 1", "-12a",
    // Plain decimals, read without the full rules up to the digits a float or a double holds
    // exactly, each rounded as the full rules round it.
    "0.5", "-0.5", "0.1", "0.65", "1.25", "-0.0", "0.0", "3.14159", "0.000001", "0.0000001", "123456.7",
    "1234567.8", "9999999.9", "16777.217", "0.33333333", "12345678.9", "1.000000001", "0.2", "-2.675", "00.10",
    ".5", "5.", "-.5", "-5.", ".", "-.", "1..2", "1.2.3", "1.x", "x.1", "1.-2", "--1.5", "+1.5", " 1.5", "1.5 ",
    "1.5e1", "1,5", "-1.5x", "1.5\r"};

template <class T>
void ExpectSameNumber(const std::string& cell, bool parsed, T fast, bool fullParsed, T full) {
    ASSERT_EQ(parsed, fullParsed) << cell;
    if (parsed) {
        EXPECT_EQ(std::memcmp(&fast, &full, sizeof(T)), 0) << cell << " as " << fast << " against " << full;
    }
}

template <class T>
void ExpectAsFullRules(const std::string& cell) {
    T fast{}, full{};
    const bool parsed = krov::ParseCell(cell, fast);
    const bool fullParsed = krov::ParseNumberCell(cell, full);
    ExpectSameNumber(cell, parsed, fast, fullParsed, full);
    // The full rules take a cell without blanks or '+' to the engine's reader
    // as it stands, but for the plain decimals they read themselves.
    if (cell.find_first_of(" \t\n\v\f\r+") == std::string::npos) {
        T read{};
        const bool engineParsed = engine::ReadNumber(cell, read) == engine::NumberFault::None;
        ExpectSameNumber(cell, parsed, fast, engineParsed, read);
    }
}

// Plain digits are read inline; every cell must read as the full rules read it, bit for bit.
TEST(SheetTextTest, NumberCellsReadAsByTheFullRules) {
    for (const std::string& cell : kNumberCells) {
        ExpectAsFullRules<int>(cell);
        ExpectAsFullRules<int64_t>(cell);
        ExpectAsFullRules<float>(cell);
        ExpectAsFullRules<double>(cell);
    }
}

// Decimals of every length and place of the point, around the most digits
// a float and a double hold exactly, read as the engine's reader reads them.
TEST(SheetTextTest, DecimalsReadAsTheEngineReadsThem) {
    uint32_t state = 4242;
    auto draw = [&state](uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    for (int round = 0; round < 20000; ++round) {
        const size_t digits = 2 + draw(10);
        std::string cell = draw(4) == 0 ? "-" : "";
        const size_t point = 1 + draw(static_cast<uint32_t>(digits - 1));
        for (size_t i = 0; i < digits; ++i) {
            if (i == point) cell += '.';
            cell += static_cast<char>('0' + draw(10));
        }
        ExpectAsFullRules<float>(cell);
        ExpectAsFullRules<double>(cell);
    }
}

using Cells = std::vector<std::string_view>;

Cells CellsOf(const krov::SheetLine& line) { return Cells(line.cells.begin(), line.cells.end()); }

struct PlainLine {
    size_t lineIndex;
    Cells cells;
};

// Every line of a text, header and short lines included, cut plainly: at
// LF, at the first CR, then at every TAB.
std::vector<PlainLine> CutOneByOne(std::string_view text) {
    std::vector<PlainLine> lines;
    for (size_t start = 0, index = 0;; ++index) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view content = text.substr(start, end - start);
        content = content.substr(0, content.find('\r'));
        PlainLine line{index, {}};
        for (size_t cell = 0;;) {
            const size_t tab = content.find('\t', cell);
            line.cells.push_back(content.substr(cell, tab == content.npos ? content.npos : tab - cell));
            if (tab == content.npos) break;
            cell = tab + 1;
        }
        lines.push_back(line);
        if (end == text.size()) return lines;
        start = end + 1;
    }
}

void ExpectCutAsOneByOne(const std::string& text) {
    std::vector<PlainLine> cut;
    krov::ForEachCutLine(text, [&](const krov::SheetLine& line) { cut.push_back({line.lineIndex, CellsOf(line)}); });
    const std::vector<PlainLine> expected = CutOneByOne(text);
    ASSERT_EQ(cut.size(), expected.size()) << text;
    for (size_t i = 0; i < cut.size(); ++i) {
        ASSERT_EQ(cut[i].lineIndex, expected[i].lineIndex) << text;
        ASSERT_EQ(cut[i].cells, expected[i].cells) << text << " line " << expected[i].lineIndex;
    }
}

// Within a word, across the blocks of the scan and in the bytes after the
// last whole block.
TEST(SheetTextTest, LinesAndCellsAreCutAtEveryMark) {
    const std::vector<std::string> texts = {
        "", "\t", "\n", "\r", "\t\t\t\t\t\t\t\t\t", "1234567\t89", "12345678\t9", "1234567\t\t8\t",
        "a\tb\tc\td\te\tf\tg\th\ti", "\t1234567890abcdef\t", "\x89\x09\xff\x08\x0a\t\x7f", std::string("x\0\ty", 4),
        "no tab at all, longer than eight", "no\tv\n1\t2\r\tafter CR\t\r\n\n\r\n3\t4", "h\n\n1\t2\n", "h\r\n5\t6\r",
        "a\rb\tc\rd\ne\tf"};
    for (const std::string& text : texts) ExpectCutAsOneByOne(text);
}

// Lines long enough for the wide search, across two of its blocks and into
// a third, with marks at each pair of places.
TEST(SheetTextTest, MarksAreFoundAtEveryPlaceOfALongLine) {
    for (const char mark : {'\t', '\n', '\r'})
        for (size_t size = 1; size <= 140; ++size)
            for (size_t first = 0; first < size; ++first) {
                std::string text(size, 'x');
                text[first] = '\t';
                text[size - 1 - first] = mark;
                ExpectCutAsOneByOne(text);
            }
}

// A line of more cells than any before it grows the room the cells are
// written to, with the cells already cut kept; a CR far from its LF skips
// whole blocks of TABs.
TEST(SheetTextTest, LongLinesAndFarLineEndsAreCutAsOneByOne) {
    for (const size_t cells : {15, 16, 17, 63, 64, 65, 129, 130, 131, 200, 1000}) {
        std::string text = "h\t1\n2\t3\n";
        for (size_t i = 0; i < cells; ++i) text += std::to_string(i % 10 * (i % 3)) + (i + 1 < cells ? "\t" : "\n");
        text += "4\t5\r" + std::string(cells, '\t') + "\t\r\t\n6\t7\r" + std::string(cells, 'x') + "\t";
        ExpectCutAsOneByOne(text);
        ExpectCutAsOneByOne(text + "\n8\t9");
    }
}

// The shipped sheets, every line and cell of each.
TEST(SheetTextTest, TheShippedSheetsAreCutAsOneByOne) {
    size_t sheets = 0;
    for (const char* folder : {"tabledata", "tabledatalocalize"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KROV_SOURCE_DATA_DIR) / folder)) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(entry.path().string(), text)) << entry.path();
            SCOPED_TRACE(entry.path().string());
            ExpectCutAsOneByOne(text);
            ++sheets;
        }
    EXPECT_GT(sheets, 0u);
}

// Texts of every mix of marks, short and long: lines ending inside a block
// with cells of the next line after them, several CRs in a line, TABs after
// a CR in the same block and in the blocks after it.
TEST(SheetTextTest, TextsOfEveryMixOfMarksAreCutAsOneByOne) {
    const char alphabet[] = {'a', 'b', '\t', '\t', '\t', '\n', '\r', 'c'};
    uint32_t state = 12345;
    auto draw = [&state](uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text(draw(80), 'x');
        for (char& byte : text) byte = alphabet[draw(sizeof alphabet)];
        ExpectCutAsOneByOne(text);
    }
}

// The tables' reader: the header and lines of fewer than two cells are left out.
TEST(SheetTextTest, DataLinesSkipTheHeaderAndShortLines) {
    std::vector<std::pair<size_t, std::vector<std::string_view>>> seen;
    krov::ForEachSheetLine("no\tv\n1\t2\n3\n\n4\t\r\n5\r\t6\n7\t8", [&](const krov::SheetLine& line) {
        seen.emplace_back(line.lineIndex, CellsOf(line));
    });
    const std::vector<std::pair<size_t, std::vector<std::string_view>>> expected = {
        {1, {"1", "2"}}, {4, {"4", ""}}, {6, {"7", "8"}}};
    EXPECT_EQ(seen, expected);
}

// A reader of first cells alone sees the lines the tables' reader sees,
// each with its first cell and its cells counted up to the cap, for texts
// of every mix of marks.
TEST(SheetTextTest, FirstCellsAreThoseOfTheDataLines) {
    using Seen = std::vector<std::tuple<size_t, std::string_view, size_t>>;
    const char alphabet[] = {'a', 'b', '\t', '\t', '\n', '\r', '1'};
    uint32_t state = 777;
    auto draw = [&state](uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    std::vector<std::string> texts = {"", "no\tv", "no\tv\n", "no\tv\n1\t2", "h\n1\t2\r\t3\n4\r\n5\t\t\t\n\n6"};
    for (int round = 0; round < 2000; ++round) {
        std::string text(draw(60), 'x');
        for (char& byte : text) byte = alphabet[draw(sizeof alphabet)];
        texts.push_back(text);
    }
    for (const std::string& text : texts)
        for (const size_t cap : {2, 3, 5}) {
            Seen expected, seen;
            krov::ForEachSheetLine(text, [&](const krov::SheetLine& line) {
                expected.emplace_back(line.lineIndex, line.cells[0], std::min(line.cells.size(), cap));
            });
            krov::ForEachSheetLineStart(text, cap, [&](size_t index, std::string_view first, size_t cells) {
                seen.emplace_back(index, first, cells);
            });
            ASSERT_EQ(seen, expected) << text << " cap " << cap;
        }
}

TEST(SheetTextTest, LinesAreCountedByTheirBreaks) {
    EXPECT_EQ(krov::CountLines(""), 1u);
    EXPECT_EQ(krov::CountLines("no"), 1u);
    EXPECT_EQ(krov::CountLines("no\n1\t2\n"), 3u);
    EXPECT_EQ(krov::CountLines("\n\r\n\n"), 4u);
}

// Long texts are counted a block at a time: every LF counts wherever it
// falls, in a block, across many blocks or in the bytes after the last one.
TEST(SheetTextTest, LongTextsCountEveryBreak) {
    const std::vector<std::pair<size_t, size_t>> lengthsAndSpacings = {
        {64, 1}, {64, 64}, {127, 3}, {128, 1}, {200, 7}, {4096, 1}, {16448, 1}, {20000, 23}, {70000, 5}};
    for (const auto& [length, spacing] : lengthsAndSpacings) {
        std::string text(length, 'x');
        for (size_t at = spacing - 1; at < length; at += spacing) text[at] = '\n';
        const size_t breaks = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(krov::CountLines(text), breaks + 1) << length << " spaced " << spacing;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tables/core/SheetText.h"

namespace {

const std::vector<std::string> kNumberCells = {
    "0", "7", "-12", "-0", "007", "1234567", "-9999999", "16777217", "123456789", "-123456789", "2147483647",
    "2147483648", "-2147483648", "99999999999", "0.1", "-1.5", "1e3", " 5 ", "+3", "", "-", "+", "--1", "1x", "x1",
    "0x1", "1 2", "\t1", std::string("1\0", 2), "\xb1"};

template <class T>
void ExpectAsFullRules(const std::string& cell) {
    T fast{}, full{};
    const bool parsed = krov::ParseCell(cell, fast);
    ASSERT_EQ(parsed, krov::ParseNumberCell(cell, full)) << cell;
    if (parsed) {
        EXPECT_EQ(std::memcmp(&fast, &full, sizeof(T)), 0) << cell << " as " << fast << " against " << full;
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

// Lines long enough for the wide search, with TABs at each pair of places.
TEST(SheetTextTest, TabsAreFoundAtEveryPlaceOfALongLine) {
    for (size_t size = 1; size <= 40; ++size)
        for (size_t first = 0; first < size; ++first) {
            std::string line(size, 'x');
            line[first] = '\t';
            line[size - 1 - first] = '\t';
            std::vector<std::string_view> cells, expected;
            krov::SplitAtTabs(line, cells);
            for (size_t start = 0, tab; (tab = line.find('\t', start)) != std::string::npos || start <= size; start = tab + 1) {
                expected.push_back(std::string_view(line).substr(start, tab == std::string::npos ? tab : tab - start));
                if (tab == std::string::npos) break;
            }
            ASSERT_EQ(cells, expected) << size << " " << first;
        }
}

TEST(SheetTextTest, LinesAreCountedByTheirBreaks) {
    EXPECT_EQ(krov::CountLines(""), 1u);
    EXPECT_EQ(krov::CountLines("no"), 1u);
    EXPECT_EQ(krov::CountLines("no\n1\t2\n"), 3u);
    EXPECT_EQ(krov::CountLines("\n\r\n\n"), 4u);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tables/core/SheetStrings.h"
#include "tables/core/SheetText.h"

namespace {

TEST(SheetStringsTest, EqualTextsShareOneStringThatOutlastsGrowth) {
    krov::SheetStrings strings;
    EXPECT_EQ(strings.Intern(""), krov::SheetStrings::Empty());
    const std::string* first = strings.Intern("card/");
    std::vector<const std::string*> kept;
    for (int i = 0; i < 5000; ++i) kept.push_back(strings.Intern("text " + std::to_string(i)));
    EXPECT_EQ(strings.Intern(std::string("card/")), first);
    EXPECT_EQ(*first, "card/");
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(*kept[static_cast<size_t>(i)], "text " + std::to_string(i));
        ASSERT_EQ(strings.Intern("text " + std::to_string(i)), kept[static_cast<size_t>(i)]);
    }
}

std::vector<std::string_view> SplitOneByOne(std::string_view line) {
    std::vector<std::string_view> cells;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == line.npos ? line.npos : tab - start));
        if (tab == line.npos) return cells;
        start = tab + 1;
    }
}

TEST(SheetStringsTest, TabsAreFoundAtEveryPositionOfAWord) {
    const std::vector<std::string> lines = {
        "", "\t", "\t\t\t\t\t\t\t\t\t", "1234567\t89", "12345678\t9", "1234567\t\t8\t", "a\tb\tc\td\te\tf\tg\th\ti",
        "\t1234567890abcdef\t", "\x89\x09\xff\x08\x0a\t\x7f", std::string("x\0\ty", 4), "no tab at all, longer than eight"};
    for (const std::string& line : lines) {
        std::vector<std::string_view> cells;
        krov::SplitAtTabs(line, cells);
        EXPECT_EQ(cells, SplitOneByOne(line)) << line;
    }
}

}  // namespace

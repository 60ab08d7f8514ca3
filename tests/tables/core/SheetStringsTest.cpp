#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tables/core/SheetStrings.h"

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

}  // namespace

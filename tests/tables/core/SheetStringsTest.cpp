/*
 * Checks a store that keeps one string for each distinct text and hands out its address. Equal
 * texts must give the same pointer, and that pointer must stay valid while the store grows, so
 * callers can keep it and compare texts by address.
 */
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
    // Passes a separate string object, so the match must come from the content and not from the
    // address.
    EXPECT_EQ(strings.Intern(std::string("card/")), first);
    EXPECT_EQ(*first, "card/");
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(*kept[static_cast<size_t>(i)], "text " + std::to_string(i));
        ASSERT_EQ(strings.Intern("text " + std::to_string(i)), kept[static_cast<size_t>(i)]);
    }
}

// Room made ahead for a sheet's texts, before and after some are kept:
// every text stays findable as the one string it was, and none moves.
TEST(SheetStringsTest, RoomMadeAheadKeepsEveryTextFindable) {
    krov::SheetStrings strings;
    strings.Reserve(0);
    std::vector<const std::string*> kept;
    auto intern = [&](int from, int to) {
        for (int i = from; i < to; ++i) kept.push_back(strings.Intern("row " + std::to_string(i)));
    };
    intern(0, 300);
    strings.Reserve(3000);
    intern(300, 3300);
    // Asks for far less than the 3300 texts already kept, which must neither drop nor move them.
    strings.Reserve(10);
    intern(3300, 3400);
    for (int i = 0; i < 3400; ++i) {
        ASSERT_EQ(*kept[static_cast<size_t>(i)], "row " + std::to_string(i));
        ASSERT_EQ(strings.Intern("row " + std::to_string(i)), kept[static_cast<size_t>(i)]) << i;
    }
}

}  // namespace

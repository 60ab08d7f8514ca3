/*
 * Checks that EscapeMarkup turns every [ into [[] and leaves ] alone, so a tag in the text appears
 * as plain characters.
 */
#include <gtest/gtest.h>

#include "framework/TextMarkup.h"

namespace {

TEST(TextMarkupTest, OnlyOpeningBracketsAreEscaped) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Knights", "Knights"},
        {"[FF0000FF]Evil[-]", "[[]FF0000FF]Evil[[]-]"},
        {"a[[b]", "a[[][[]b]"},
        {"]", "]"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(krov::EscapeMarkup(text), expected) << text;
}

}  // namespace

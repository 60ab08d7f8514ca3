/*
 * Checks the numbered placeholders of TextFormat: digit grouping, zero padding, doubled braces,
 * and the error thrown for a malformed format or a missing argument. Number formats affect
 * integers only, and text arguments pass through unchanged.
 */
#include <gtest/gtest.h>

#include "framework/TextFormat.h"

namespace {

using krov::FormatArgument;
using krov::TextFormat;
using krov::TextFormatError;

TEST(TextFormatTest, PlacesArgumentsByNumberAndGroupsDigitsWithAnInvariantComma) {
    EXPECT_EQ(TextFormat::Format("{1} of {0}", {"A", "B"}), "B of A");
    EXPECT_EQ(TextFormat::Format("{0:#,###0} gold", {int64_t{1234567}}), "1,234,567 gold");
    EXPECT_EQ(TextFormat::Format("{0:#,###0}", {int64_t{-1200}}), "-1,200");
    EXPECT_EQ(TextFormat::Format("{0:#,###0}", {"1234"}), "1234") << "a text argument is placed as it is";
    EXPECT_EQ(TextFormat::Format("{0}{0}", {7}), "77");
    // The outer pairs {{ and }} each give one literal brace, and the {0} between them is replaced.
    EXPECT_EQ(TextFormat::Format("{{{0}}}", {"x"}), "{x}");
    EXPECT_EQ(TextFormat::Format("no places", {}), "no places");
}

TEST(TextFormatTest, ZeroFormatsPadIntegersToTheirWidth) {
    EXPECT_EQ(TextFormat::Format("{0:00}:{1:00}", {2, 59}), "02:59");
    EXPECT_EQ(TextFormat::Format("{0:00}", {123}), "123") << "a longer number is never cut";
    // The minus sign does not count towards the three digits.
    EXPECT_EQ(TextFormat::Format("{0:000}", {-7}), "-007");
    EXPECT_EQ(TextFormat::Format("{0:00}", {"x"}), "x");
}

TEST(TextFormatTest, MalformedFormatsFailAndMissingArgumentsFailUnlessLeftEmpty) {
    for (const char* format : {"{", "}", "{x}", "{0", "{-1}", "{}"})
        EXPECT_THROW(TextFormat::Format(format, {"a"}), TextFormatError) << format;
    EXPECT_THROW(TextFormat::Format("{0} {1}", {"a"}), TextFormatError);
    // With MissingArgument::Empty the place {1} yields nothing, which leaves the space before the
    // exclamation mark.
    EXPECT_EQ(TextFormat::Format("{0} {1}!", {"a"}, TextFormat::MissingArgument::Empty), "a !");
}

}  // namespace

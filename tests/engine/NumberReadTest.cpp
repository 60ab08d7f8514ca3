/*
 * Checks the two ways to a number of a given kind, ReadNumber from text and FitNumber from a
 * double already decoded, and the check on JSON nesting. Both number functions return a fault and
 * write through their second argument only on success, so the tests look at the target as well as
 * at the fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/JsonDepth.h"
#include "engine/NumberRead.h"

namespace {

using engine::NumberFault;

struct TextCase {
    const char* text;
    NumberFault fault;
    double value;  // when read
};

TEST(NumberReadTest, TextIsAFiniteNumberInRangeOrTheFaultIsNamed) {
    const TextCase cases[] = {
        {"2.5", NumberFault::None, 2.5},
        {"-3", NumberFault::None, -3},
        {"1e3", NumberFault::None, 1000},
        {"nan", NumberFault::NotFinite, 0},
        {"-nan", NumberFault::NotFinite, 0},
        {"inf", NumberFault::NotFinite, 0},
        {"-infinity", NumberFault::NotFinite, 0},
        {"1e400", NumberFault::OutOfRange, 0},
        {"", NumberFault::NotANumber, 0},
        {"2.5s", NumberFault::NotANumber, 0},
        {" 1", NumberFault::NotANumber, 0},
        {"soon", NumberFault::NotANumber, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects 7, so a refused read that still wrote to its target would show.
        double value = 7;
        EXPECT_EQ(engine::ReadNumber(std::string(c.text), value), c.fault);
        EXPECT_EQ(value, c.fault == NumberFault::None ? c.value : 7);
    }
}

TEST(NumberReadTest, BoundsHoldForEveryKind) {
    float f = 0;
    // The largest float is about 3.4e38, so 1e39 is a good number but too large for this kind.
    EXPECT_EQ(engine::ReadNumber("1e39", f), NumberFault::OutOfRange);
    EXPECT_EQ(engine::ReadNumber("10", f, 0.0f, 9.5f), NumberFault::OutOfRange);
    // The bounds belong to the range: 9.5 passes where 10 failed.
    EXPECT_EQ(engine::ReadNumber("9.5", f, 0.0f, 9.5f), NumberFault::None);
    int i = 0;
    EXPECT_EQ(engine::ReadNumber("2147483648", i), NumberFault::OutOfRange);
    // An integer has no form for nan, so the word is simply not a number here, whereas a double
    // names it NotFinite.
    EXPECT_EQ(engine::ReadNumber("nan", i), NumberFault::NotANumber);
    EXPECT_EQ(engine::ReadNumber("-1", i, 0, 5), NumberFault::OutOfRange);
    EXPECT_EQ(engine::ReadNumber("5", i, 0, 5), NumberFault::None);
    EXPECT_EQ(i, 5);
}

TEST(NumberReadTest, ADecodedNumberFitsItsKindOrIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    float f = 1;
    EXPECT_EQ(engine::FitNumber(nan, f), NumberFault::NotFinite);
    EXPECT_EQ(engine::FitNumber(-inf, f), NumberFault::NotFinite);
    EXPECT_EQ(engine::FitNumber(1e300, f), NumberFault::OutOfRange);
    // Still the starting value after three refusals.
    EXPECT_EQ(f, 1);
    int i = 1;
    EXPECT_EQ(engine::FitNumber(2147483648.0, i), NumberFault::OutOfRange);
    EXPECT_EQ(engine::FitNumber(-2147483649.0, i), NumberFault::OutOfRange);
    // The fraction is cut off before the range counts: -2147483648.9 becomes -2147483648, the
    // smallest int, while -2147483649.0 above is a whole step too low.
    EXPECT_EQ(engine::FitNumber(-2147483648.9, i), NumberFault::None);
    EXPECT_EQ(i, std::numeric_limits<int>::min());
    long long big = 0;
    // A double cannot hold this value; the literal rounds up to 2^63, one past the largest long
    // long. Comparing against that maximum converted to double would let it through.
    EXPECT_EQ(engine::FitNumber(9223372036854775807.0, big), NumberFault::OutOfRange);
    unsigned long u = 0;
    EXPECT_EQ(engine::FitNumber(-1.0, u), NumberFault::OutOfRange);
}

TEST(NumberReadTest, TheFaultReadsAsAReason) {
    // The bounds are passed every time but appear only in the out of range text.
    EXPECT_EQ(engine::DescribeNumberFault(NumberFault::NotFinite, 0, 1), "is not finite");
    EXPECT_EQ(engine::DescribeNumberFault(NumberFault::NotANumber, 0, 1), "is not a number");
    EXPECT_EQ(engine::DescribeNumberFault(NumberFault::OutOfRange, 0, 86400), "is out of range (0 to 86400)");
}

TEST(JsonDepthTest, NestingCountsUpToTheLimitAndBracketsInTextsDoNot) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(engine::JsonDepthWithinLimit(nested(engine::kMaxJsonDepth)));
    EXPECT_FALSE(engine::JsonDepthWithinLimit(nested(engine::kMaxJsonDepth + 1)));
    // Brackets that are never closed count too, and braces count like square brackets.
    EXPECT_FALSE(engine::JsonDepthWithinLimit(std::string(1'000'000, '{')));
    // The real depth is 1. The 200 brackets stand inside a string, and the escaped quote after
    // them does not end it.
    EXPECT_TRUE(engine::JsonDepthWithinLimit("[\"" + std::string(200, '[') + "\\\"\"]"));
    // Only depth is judged, not whether the text is JSON.
    EXPECT_TRUE(engine::JsonDepthWithinLimit("not json"));
}

}  // namespace

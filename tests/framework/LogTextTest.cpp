#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "framework/LogText.h"

namespace {

using krov::LogText;

// Saved play logs are compared line by line: a line built in place must
// read exactly as one joined from std::to_string.
TEST(LogTextTest, WritesNumbersAsToStringDoesAtTheirExtremes) {
    const auto written = [](auto number) { return (LogText() << number).Take(); };
    for (const int64_t number : {int64_t{0}, int64_t{-1}, int64_t{1'234'567}, std::numeric_limits<int64_t>::min(),
                                 std::numeric_limits<int64_t>::max()})
        EXPECT_EQ(written(number), std::to_string(number));
    for (const int number : {0, -42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(written(number), std::to_string(number));
    EXPECT_EQ(written(std::numeric_limits<uint64_t>::max()), std::to_string(std::numeric_limits<uint64_t>::max()));
}

TEST(LogTextTest, JoinsTextsAndNumbersAndWritesANewEndingAfterItsHead) {
    LogText line;
    line << "Line=" << std::string("Top") << '\t' << "tile= ";
    const size_t head = line.size();
    line << 3;
    EXPECT_EQ(line.str(), "Line=Top\ttile= 3");
    line.Truncate(head);
    line << 12;
    EXPECT_EQ(line.Take(), "Line=Top\ttile= 12");
}

// A line longer than the buffer it starts in keeps every part, in order,
// across the move and after a cut back to its head.
TEST(LogTextTest, KeepsLinesLongerThanItsFirstBuffer) {
    for (const size_t length : {size_t{200}, size_t{207}, size_t{208}, size_t{209}, size_t{1'000}, size_t{20'000}}) {
        LogText line;
        std::string expected;
        line << "Head:";
        expected += "Head:";
        for (size_t i = 0; expected.size() < length; ++i) {
            line << '\t' << i << std::string(i % 7, 'x');
            expected += '\t' + std::to_string(i) + std::string(i % 7, 'x');
        }
        EXPECT_EQ(line.size(), expected.size());
        EXPECT_EQ(line.str(), expected);
        line.Truncate(5);
        line << int64_t{-12};
        EXPECT_EQ(line.Take(), "Head:-12") << length;
        EXPECT_EQ(line.size(), 0u);
    }
}

}  // namespace

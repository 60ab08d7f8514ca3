/*
 * Runs the same checks over each enumeration listed by ExpectedEnums(), comparing the hand-written
 * expectations with what the enum helpers report. Only the sampled members are compared by value
 * and place, while the count and the uniqueness of names cover the whole declaration.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "ExpectedEnums.h"

namespace krov::test {
// Failure messages name the enumeration rather than dumping its bytes.
void PrintTo(const EnumExpectation& expected, std::ostream* out) { *out << expected.enumName; }

namespace {

class GameEnumsTest : public ::testing::TestWithParam<EnumExpectation> {};

TEST_P(GameEnumsTest, DeclaresEveryMember) {
    EXPECT_EQ(GetParam().declared().size(), GetParam().memberCount);
}

TEST_P(GameEnumsTest, SampledMembersKeepTheirValueNameAndPlace) {
    const EnumExpectation& expected = GetParam();
    const auto declared = expected.declared();
    for (const ExpectedMember& member : expected.samples) {
        SCOPED_TRACE(std::string(member.name));
        // Must be an ASSERT: it leaves the test before the lines below could index past the end.
        ASSERT_LT(member.index, declared.size());
        EXPECT_EQ(declared[member.index].value, member.value);
        EXPECT_EQ(declared[member.index].name, member.name);
        EXPECT_EQ(expected.nameOf(member.value), member.name);
        EXPECT_EQ(expected.valueOf(member.name), member.value);
    }
}

// Names are read back from stored records, so each one must lead to one member.
TEST_P(GameEnumsTest, MemberNamesAreUnique) {
    std::set<std::string_view> names;
    for (const ExpectedMember& member : GetParam().declared())
        EXPECT_TRUE(names.insert(member.name).second) << member.name;
}

// If unlisted were 99, nameOf would have to return "99" rather than an empty text.
TEST_P(GameEnumsTest, UnlistedNumberIsCarriedAsItsNumber) {
    const EnumExpectation& expected = GetParam();
    EXPECT_FALSE(expected.isDefined(expected.unlisted));
    EXPECT_EQ(expected.nameOf(expected.unlisted), std::to_string(expected.unlisted));
}

// GoogleTest requires these suffixes to be unique and made of letters, digits and underscores, so
// an enumeration can be listed only once.
INSTANTIATE_TEST_SUITE_P(All, GameEnumsTest, ::testing::ValuesIn(ExpectedEnums()),
                         [](const auto& info) { return std::string(info.param.enumName); });

}  // namespace
}  // namespace krov::test

/*
 * Checks the names, numbers and lookups that KROV_DECLARE_ENUM builds from a member list.
 */
#include <gtest/gtest.h>

#include "framework/Enum.h"

namespace krov {
// Alias repeats the value of First and Far leaves a gap, so four entries hold three distinct
// values and a member's position cannot stand for its number.
#define KROV_ENUM_SampleKind(X) X(NONE, 0) X(First, 1) X(Alias, 1) X(Far, 300)
KROV_DECLARE_ENUM(SampleKind)
}  // namespace krov

namespace {

using krov::SampleKind;

TEST(EnumTest, NamesValuesAndUnlistedNumbers) {
    EXPECT_EQ(static_cast<int>(SampleKind::Far), 300);
    EXPECT_EQ(krov::EnumName(SampleKind::Far), "Far");
    EXPECT_EQ(krov::EnumName(SampleKind::Alias), "First") << "the first member of a value names it";
    EXPECT_EQ(krov::EnumName(static_cast<SampleKind>(42)), "42");
    EXPECT_FALSE(krov::IsDefined(static_cast<SampleKind>(42)));
    EXPECT_EQ(krov::EnumFromName<SampleKind>("Far"), SampleKind::Far);
    EXPECT_FALSE(krov::EnumFromName<SampleKind>("far").has_value());
    EXPECT_EQ(krov::EnumEntries<SampleKind>().size(), 4u);
}

}  // namespace

/*
 * Pins down how BattleUnits turns seconds, tiles, thousandths and points into whole battle
 * numbers. A conversion scales the value, adds the caller's addend and then cuts off the fraction,
 * so the same function can round or truncate. The cases sit close to where a half, a sign or
 * single precision tips the result, and the last test covers NaN and values too large for the
 * result type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tables/battle/BattleUnits.h"

namespace {

using krov::BattleUnits;

// The addend goes in before the fraction is cut: 0.5 rounds a positive value to the nearest whole
// number, 0.0 leaves plain truncation.
constexpr float kRound = 0.5f;
constexpr float kTruncate = 0.0f;

// Seconds become whole ten-thousandths before the multiplication by 1000, so the ticks here end in
// three zeros: 1.23456 s is 12345.6, plus 0.5 is 12346.1, cut to 12346, giving 12'346'000. For
// -0.25 s, -2500 + 0.5 is cut to -2499.
TEST(BattleUnitsTest, SecondsBecomeTicksInTenthsOfAMillisecond) {
    struct Case {
        float seconds;
        float adjust;
        int64_t ticks;
    } cases[] = {
        {1.23456f, kRound, 12'346'000},  {1.23456f, kTruncate, 12'345'000}, {0.35f, kRound, 3'500'000},
        {0.35f, kTruncate, 3'500'000},   {0.0f, kRound, 0},                 {1.0f, kTruncate, 10'000'000},
        {-0.25f, kRound, -2'499'000},    {120.0f, kRound, 1'200'000'000},
        // At the bottom of the scale, in single precision.
        {0.00005f, kTruncate, 0},        {0.0001f, kTruncate, 1'000},       {0.00005f, kRound, 1'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, addend " << c.adjust);
        EXPECT_EQ(BattleUnits::SecondsToTicks(c.seconds, c.adjust), c.ticks);
    }
    EXPECT_EQ(BattleUnits::SecondsToTicks(1.0f, kRound), BattleUnits::kTicksPerSecond);
}

TEST(BattleUnitsTest, TilesRadiiAndThousandths) {
    const int T = BattleUnits::TileUnits(2);
    EXPECT_EQ(T, 2000);
    EXPECT_EQ(BattleUnits::TilesToPosition(1.5f, T, kRound), 3000);
    EXPECT_EQ(BattleUnits::TilesToPosition(0.0007f, T, kRound), 1) << "1.4 rounds";
    EXPECT_EQ(BattleUnits::TilesToPosition(0.0007f, T, kTruncate), 1);
    EXPECT_EQ(BattleUnits::TilesToPosition(0.0008f, T, kRound), 2) << "1.6 rounds up";
    EXPECT_EQ(BattleUnits::TilesToPosition(0.0008f, T, kTruncate), 1);
    EXPECT_EQ(BattleUnits::DiameterToRadius(2.5f, T, kRound), 2500);
    EXPECT_EQ(BattleUnits::DiameterToRadius(0.0015f, T, kRound), 2) << "1.5 + 0.5";
    EXPECT_EQ(BattleUnits::DiameterToRadius(0.0015f, T, kTruncate), 1);
    EXPECT_EQ(BattleUnits::DiameterToRadius(0.9f + 2, 1000, kTruncate), 1450) << "a range of n tiles plus 0.9";
    EXPECT_EQ(BattleUnits::ThousandthsToPosition(0.75f, kRound), 750);
    EXPECT_EQ(BattleUnits::ThousandthsToPosition(0.0019f, kTruncate), 1);
    EXPECT_EQ(BattleUnits::ThousandthsToPosition(0.0019f, kRound), 2);
}

TEST(BattleUnitsTest, PointsAreHeldAsHundredths) {
    EXPECT_EQ(BattleUnits::PointsToBattleHp(300, kRound), 30'000);
    EXPECT_EQ(BattleUnits::PointsToBattleHp(300, kTruncate), 30'000);
    // 16'777'217 is 2^24 + 1, the first whole number a float cannot hold, so an integer argument
    // must not pass through float.
    EXPECT_EQ(BattleUnits::PointsToBattleHp(16'777'217, kRound), 1'677'721'700) << "whole points scale exactly";
    EXPECT_EQ(BattleUnits::PointsToBattleHp(-3, kRound), -299) << "the addend moves a negative value towards zero";
    EXPECT_EQ(BattleUnits::PointsToBattleHp(1.255f, kRound), 126);
    EXPECT_EQ(BattleUnits::PointsToBattleHp(1.255f, kTruncate), 125);
    EXPECT_EQ(BattleUnits::StatMultipleToBattleHp(0.5f, 33, kRound), 1650);
    EXPECT_EQ(BattleUnits::StatMultipleToBattleHp(0.333f, 10, kTruncate), 333);
}

TEST(BattleUnitsTest, ValuesBeyondTheRangeSaturate) {
    const float huge = 1e30f;
    // The limit applies before the multiplication by 1000, so the result is the largest multiple
    // of 1000 that int64_t holds.
    EXPECT_EQ(BattleUnits::SecondsToTicks(huge, kRound), std::numeric_limits<int64_t>::max() / 1000 * 1000);
    EXPECT_EQ(BattleUnits::SecondsToTicks(-huge, kRound), -(std::numeric_limits<int64_t>::max() / 1000) * 1000);
    EXPECT_EQ(BattleUnits::TilesToPosition(huge, 1000, kRound), std::numeric_limits<int>::max());
    EXPECT_EQ(BattleUnits::PointsToBattleHp(std::numeric_limits<int>::max(), kRound), std::numeric_limits<int>::max());
    EXPECT_EQ(BattleUnits::ThousandthsToPosition(std::nanf(""), kRound), 0);
}

}  // namespace

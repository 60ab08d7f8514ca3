/*
 * Checks how the row numbered 1 of the config sheet becomes the battle's rounding value, spawn
 * delay and cold request switch. Each test writes a small sheet, has the config object read it and
 * compares the three results, with a Reset between one sheet and the next. A later read must
 * replace what an earlier one left, including when that row is absent.
 */
#include <gtest/gtest.h>

#include "state/records/battlefield/InGameBattleConfig.h"
#include "tables/battle/BattleUnits.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using krov::InGameBattleConfig;

class InGameBattleConfigTest : public testsupport::IndexedTableFixture {
protected:
    // The caller's row must end in a newline and follow the column order of this header; the tests
    // vary the round, latency and cold columns.
    void WriteConfig(const char* row) {
        WriteSheet("tabledata/904_InGameConfig", std::string("no\tround\tlatency\tcold\tprologue\n") + row);
    }
};

TEST_F(InGameBattleConfigTest, RowOneSetsTheBattleSettings) {
    InGameBattleConfig config;
    // Before any sheet is read, the object already holds its defaults: a rounding value of 0.5 and
    // 1,200 ms of spawn delay.
    EXPECT_FLOAT_EQ(config.battleDataMultiplyAdjustingValue(), 0.5f);
    EXPECT_EQ(config.adjustSpawnTimeTicks(), 12'000'000);

    WriteConfig("1\t0\t2147483647\t1\t0\n");
    config.SetBattleConfigData();
    EXPECT_FLOAT_EQ(config.battleDataMultiplyAdjustingValue(), 0.0f);
    EXPECT_EQ(config.adjustSpawnTimeTicks(), 21'474'836'470'000) << "milliseconds to ticks in 64 bits";
    EXPECT_TRUE(config.useColdGameRequestAfterReseponseDestroyUnit());

    Reset();
    // The same object reads a second sheet. A round value of 2 gives 0.5 just as 1 does, since it
    // acts as a switch and not as an amount.
    WriteConfig("1\t2\t900\t0\t0\n");
    config.SetBattleConfigData();
    EXPECT_FLOAT_EQ(config.battleDataMultiplyAdjustingValue(), 0.5f);
    EXPECT_EQ(config.adjustSpawnTimeTicks(), 9'000'000);
    EXPECT_FALSE(config.useColdGameRequestAfterReseponseDestroyUnit());
}

// The rounding switch rounds above 0 and truncates at 0 and below, as the
// battle's conversions see it; a latency of 0 spawns a summon when decided.
TEST_F(InGameBattleConfigTest, TheSwitchesEdges) {
    struct Case {
        const char* row;
        int64_t ticksOf123456Seconds;
        int64_t spawnTicks;
        bool cold;
    };
    const Case cases[] = {
        {"1\t1\t1200\t1\t0\n", 12'346'000, 12'000'000, true},
        {"1\t0\t1200\t1\t0\n", 12'345'000, 12'000'000, true},
        {"1\t-1\t0\t0\t0\n", 12'345'000, 0, false},
        {"1\t1\t1\t-1\t0\n", 12'346'000, 10'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Reset();
        WriteConfig(c.row);
        InGameBattleConfig config;
        config.SetBattleConfigData();
        // 1.23456 s is 12,345.6 steps of 1,000 ticks. Adding 0.5 before truncation gives 12,346
        // steps, and adding 0 gives 12,345.
        EXPECT_EQ(krov::BattleUnits::SecondsToTicks(1.23456f, config.battleDataMultiplyAdjustingValue()), c.ticksOf123456Seconds);
        EXPECT_EQ(config.adjustSpawnTimeTicks(), c.spawnTicks);
        EXPECT_EQ(config.useColdGameRequestAfterReseponseDestroyUnit(), c.cold);
    }
}

TEST_F(InGameBattleConfigTest, WithoutRowOneTheDefaultsReturn) {
    // This row moves all three settings off their defaults, so the checks below show that they
    // were restored and not just left untouched.
    WriteConfig("1\t0\t300\t1\t0\n");
    InGameBattleConfig config;
    config.SetBattleConfigData();
    Reset();
    WriteConfig("2\t0\t300\t1\t0\n");
    config.SetBattleConfigData();
    EXPECT_FLOAT_EQ(config.battleDataMultiplyAdjustingValue(), 0.5f);
    EXPECT_EQ(config.adjustSpawnTimeTicks(), 12'000'000);
    EXPECT_FALSE(config.useColdGameRequestAfterReseponseDestroyUnit());
}

}  // namespace

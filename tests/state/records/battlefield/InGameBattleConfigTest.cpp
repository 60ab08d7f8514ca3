#include <gtest/gtest.h>

#include "state/records/battlefield/InGameBattleConfig.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using krov::InGameBattleConfig;

class InGameBattleConfigTest : public testsupport::IndexedTableFixture {
protected:
    void WriteConfig(const char* row) {
        WriteSheet("tabledata/904_InGameConfig", std::string("no\tround\tlatency\tcold\tprologue\n") + row);
    }
};

TEST_F(InGameBattleConfigTest, RowOneSetsTheBattleSettings) {
    InGameBattleConfig config;
    EXPECT_FLOAT_EQ(config.battleDataMultiplyAdjustingValue(), 0.5f);
    EXPECT_EQ(config.adjustSpawnTimeTicks(), 12'000'000);

    WriteConfig("1\t0\t2147483647\t1\t0\n");
    config.SetBattleConfigData();
    EXPECT_FLOAT_EQ(config.battleDataMultiplyAdjustingValue(), 0.0f);
    EXPECT_EQ(config.adjustSpawnTimeTicks(), 21'474'836'470'000) << "milliseconds to ticks in 64 bits";
    EXPECT_TRUE(config.useColdGameRequestAfterReseponseDestroyUnit());

    Reset();
    WriteConfig("1\t2\t900\t0\t0\n");
    config.SetBattleConfigData();
    EXPECT_FLOAT_EQ(config.battleDataMultiplyAdjustingValue(), 0.5f);
    EXPECT_EQ(config.adjustSpawnTimeTicks(), 9'000'000);
    EXPECT_FALSE(config.useColdGameRequestAfterReseponseDestroyUnit());
}

TEST_F(InGameBattleConfigTest, WithoutRowOneTheDefaultsReturn) {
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

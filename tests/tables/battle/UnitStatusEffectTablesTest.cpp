/*
 * Checks the two status-effect tables: one lists the effects in a set, the other holds the
 * numbers, prefab and tint of an effect. Sheets are written as literal lines with a stated column
 * count and read back through the static accessors. The tests also fix how failure is told apart:
 * a sheet that is absent or malformed fails the load, a missing row fails the accessor but not
 * GetData, and a position past a list has an error of its own. A failed load leaves the table
 * unloaded, so a later access can try again.
 */
#include <gmock/gmock.h>

#include "BattleTableFixture.h"
#include "engine/Log.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "tables/battle/UnitStatusEffectTables.h"

namespace {

using krov::TableUnitStatusEffect;
using krov::TableUnitStatusEffectAdd;
using krov::UnitStatusEffectType;
using ::testing::ElementsAre;

class UnitStatusEffectTablesTest : public testsupport::BattleTableFixture {};

// Each "-1" cell is skipped on its own, so set 5 keeps a base row without
// its type; the battle's walk fails on it (see the attack tests).
TEST_F(UnitStatusEffectTablesTest, SetListsTakeTheirInterleavedCellsInColumnOrder) {
    // After the row number the cells alternate between type and stat row. Set 2 reads 1, 3101, 4,
    // 3201, which gives the types Slow, Knockback and the stats 3101, 3201.
    WriteTable("tabledata/116_UnitStatusEffectAdd", 5,
               "1\t2\t3001\t-1\t-1\n"
               "2\t1\t3101\t4\t3201\n"
               "3\t-1\t-1\t-1\t-1\n"
               "5\t-1\t3401\t5\t3402\n");
    EXPECT_THAT(TableUnitStatusEffectAdd::GetStatusEffectTypeList(1), ElementsAre(UnitStatusEffectType::Dot));
    EXPECT_THAT(TableUnitStatusEffectAdd::GetStatusEffectStatList(1), ElementsAre(3001));
    EXPECT_THAT(TableUnitStatusEffectAdd::GetStatusEffectTypeList(2),
                ElementsAre(UnitStatusEffectType::Slow, UnitStatusEffectType::Knockback));
    // Positions count from zero, so 1 is the second effect, and the same position in both lists
    // belongs to one effect while no cell was skipped.
    EXPECT_EQ(TableUnitStatusEffectAdd::GetStatusEffectTypeByOrder(2, 1), UnitStatusEffectType::Knockback);
    EXPECT_EQ(TableUnitStatusEffectAdd::GetStatusEffectStatByOrder(2, 1), 3201);
    // A set whose cells are all -1 is still a row: it answers empty lists and does not fail as a
    // missing key would.
    EXPECT_TRUE(TableUnitStatusEffectAdd::GetStatusEffectTypeList(3).empty());
    EXPECT_TRUE(TableUnitStatusEffectAdd::GetStatusEffectStatList(3).empty());
    EXPECT_THAT(TableUnitStatusEffectAdd::GetStatusEffectTypeList(5), ElementsAre(UnitStatusEffectType::Magnet));
    // With set 5's first type skipped, Magnet sits at position 0 of the types while its stat 3402
    // sits at position 1 here. The two lists can no longer be paired by position.
    EXPECT_THAT(TableUnitStatusEffectAdd::GetStatusEffectStatList(5), ElementsAre(3401, 3402));
    // Position 1 exists among the stats of set 5 but not among its types, so the limit comes from
    // the list being asked.
    EXPECT_THROW(TableUnitStatusEffectAdd::GetStatusEffectTypeByOrder(5, 1), krov::TableOrderError);
}


TEST_F(UnitStatusEffectTablesTest, EffectColumns) {
    WriteTable("tabledata/117_UnitStatusEffect", 16,
               "3001\t1.5\t2.5\t3\t4.5\t0.5\t6\t7.9\t0.8\t0.7\t1.25\t0.75\tfx_poison\t255\t128\t0\n"
               "3002\t0\t0\t0\t1\t0\t0\t0\t1\t1\t0\t0\t-1\t255\t0\t-1\n"
               "3003\t0\t0\t0\t1\t0\t0\t0\t1\t1\t0\t0\t-1\t-1\t-1\t-1\n");
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetSpecialDamage(3001), 1.5f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetSpecialBuildingDamage(3001), 2.5f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetCardInfoDurationValue(3001), 3.0f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetStatusEffectDuration(3001), 4.5f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetStatusEffectApplyTime(3001), 0.5f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetReStartTime(3001), 6.0f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetDamageValue(3001), 7.9f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetMoveSpeedRate(3001), 0.8f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetAttackSpeedRate(3001), 0.7f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetMagnetMovePos(3001), 1.25f);
    EXPECT_FLOAT_EQ(TableUnitStatusEffect::GetKnockbackPow(3001), 0.75f);
    EXPECT_EQ(TableUnitStatusEffect::GetPrefabName(3001), "fx_poison");
    EXPECT_EQ(TableUnitStatusEffect::GetStatusShaderR(3001), 255);
    EXPECT_EQ(TableUnitStatusEffect::GetStatusShaderG(3001), 128);
    EXPECT_EQ(TableUnitStatusEffect::GetStatusShaderB(3001), 0);
    // A tint of -1 comes back as -1. In a single-value column it is not skipped as it is in the
    // lists of the set table.
    EXPECT_EQ(TableUnitStatusEffect::GetStatusShaderB(3002), -1);
    engine::LogCapture log;
    // The capture has to be open before this lookup, because the two log checks compare the
    // silence here with the error logged by the throwing accessor below.
    EXPECT_EQ(TableUnitStatusEffect::GetData(9), nullptr);
    EXPECT_FALSE(log.Contains("The key is not valid : 9")) << "the existence test is silent";
    EXPECT_THROW(TableUnitStatusEffect::GetPrefabName(9), krov::TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 9"));
}

TEST_F(UnitStatusEffectTablesTest, SheetFaultsFailTheLoad) {
    // Counting the rows is enough to start a load. With no sheet it throws, and the table must
    // then still report itself as not loaded.
    EXPECT_THROW(TableUnitStatusEffectAdd::GetTableCount(), krov::TableLoadError) << "no sheet";
    EXPECT_FALSE(TableUnitStatusEffectAdd::IsLoaded());
    WriteTable("tabledata/116_UnitStatusEffectAdd", 5, "1\t2\t3001\t-1\t-1\n");
    // Writing the sheet is not enough on its own, since the failed lookup is remembered. The
    // release has to come between the failed access and the next one.
    krov::ResourceLoader::ReleaseAllResource();  // the resources forget the miss
    EXPECT_EQ(TableUnitStatusEffectAdd::GetTableCount(), 1) << "the next access loads it";
    ExpectLoadFailures<TableUnitStatusEffectAdd>("tabledata/116_UnitStatusEffectAdd", 5,
                                                 {{"4 cells", "1\t2\t3001\t-1\n"}});
    // A valid row of 16 cells. Written twice it gives a sheet whose one fault is the repeated
    // number, so the failure cannot come from anything else.
    const std::string good = "3001\t0\t0\t0\t1\t0\t0\t0\t1\t1\t0\t0\tfx\t-1\t-1\t-1\n";
    ExpectLoadFailures<TableUnitStatusEffect>(
        "tabledata/117_UnitStatusEffect", 16,
        {
            {"15 cells", "3001\t0\t0\t0\t1\t0\t0\t0\t1\t1\t0\t0\tfx\t-1\t-1\n"},
            {"tint that does not parse", "3001\t0\t0\t0\t1\t0\t0\t0\t1\t1\t0\t0\tfx\t-1\t-1\tred\n"},
            {"repeated row", good + good},
        });
}

}  // namespace

/*
 * Checks how a stat bonus rewrites a unit's stats. A one-row sheet supplies the starting values,
 * each case applies one bonus to a fresh record, and then the other stats are compared along with
 * the one addressed, so a bonus that leaks into a second stat fails. The value is a percentage
 * that replaces the stat, not an amount added on top: 150 turns attack 33 into 49.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/UnitTables.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using krov::UnitAddStatType;
using krov::UnitStatData;

class UnitRecordsTest : public testsupport::IndexedTableFixture {
protected:
    // Unit-stat row 1: level 3, HP 300000, attack 33, building attack 7, shield 1000000, minion 2, duration 1.5.
    const krov::TableUnitStatData& StatRow() {
        WriteSheet("tabledata/111_UnitStat",
                   "no\tlv\thp\tatk\tbatk\tshield\tminion\tduration\n1\t3\t300000\t33\t7\t1000000\t2\t1.5\n");
        return *krov::TableUnitStat::GetData(1);
    }
};

TEST_F(UnitRecordsTest, StatBonusIsAPercentageOfOneStat) {
    struct Case {
        UnitAddStatType type;
        int value;
        int hp, attack, buildingAttack, shield;
    };
    const Case cases[] = {
        {UnitAddStatType::NONE, 500, 300000, 33, 7, 1000000},
        {UnitAddStatType::Attack, 150, 300000, 49, 7, 1000000},  // 4950 / 100 truncated
        {UnitAddStatType::BaseHp, 0, 0, 33, 7, 1000000},
        {UnitAddStatType::BuildingAttack, -50, 300000, 33, -3, 1000000},  // truncated toward zero
        // In 32 bits: 300000 x 10000 wraps to -1294967296 before the division,
        // 1000000 x 9999999 to 1315134912.
        {UnitAddStatType::BaseHp, 10000, -12949672, 33, 7, 1000000},
        {UnitAddStatType::ShieldHP, 9999999, 300000, 33, 7, 13151349},
        {static_cast<UnitAddStatType>(9), 200, 300000, 33, 7, 1000000},
    };
    // The row is read once, but each case builds its own record from it, because ApplyStatAdd
    // overwrites the stat. With one shared record, BaseHp 0 would leave 0 HP for the later BaseHp
    // 10000 case.
    const auto& row = StatRow();
    for (const Case& c : cases) {
        UnitStatData stats(row);
        stats.ApplyStatAdd(c.type, c.value);
        SCOPED_TRACE(krov::EnumName(c.type) + " " + std::to_string(c.value));
        EXPECT_EQ(stats.baseHp(), c.hp);
        EXPECT_EQ(stats.attack(), c.attack);
        EXPECT_EQ(stats.buildingAttack(), c.buildingAttack);
        EXPECT_EQ(stats.shieldHP(), c.shield);
        // No bonus type in the cases addresses these three, so they must still show the row's
        // values.
        EXPECT_EQ(stats.unitLv(), 3);
        EXPECT_EQ(stats.minionLV(), 2);
        EXPECT_FLOAT_EQ(stats.duration(), 1.5f);
    }
}

}  // namespace

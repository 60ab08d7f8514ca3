#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/Debug.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battleobjects/StatusEffect.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using namespace krov;

constexpr int64_t kSecond = 10'000'000;
constexpr int64_t T = 40'000'000;

// Rows: 1 damage 3 every 0.5 s for 5 s; 2 a magnet of 0.25 every 1 s; 3 and 4 shader colours; 5 values
// beyond every battle unit's range; 6 damage and a magnet every 1 s; 7 the same without an interval.
class StatusEffectTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        WriteSheet("tabledata/904_InGameConfig", "no\tround\tlatency\tcold\tprologue\n1\t1\t1200\t0\t0\n");
        WriteSheet("tabledata/117_UnitStatusEffect",
                   "no\tsd\tsbd\tinfo\tdur\tapply\trestart\tdmg\tmove\tatk\tmagnet\tknock\tprefab\tr\tg\tb\n"
                   "1\t3\t5\t0\t5\t0.5\t0\t0\t1\t1\t0\t0\tFX\t-1\t-1\t-1\n"
                   "2\t0\t0\t0\t5\t1\t0\t0\t1\t1\t0.25\t0\tFX\t-1\t-1\t-1\n"
                   "3\t0\t0\t0\t2\t0\t0\t0\t0.5\t0.7\t0\t1.5\tFX\t255\t0\t-1\n"
                   "4\t0\t0\t0\t2\t0\t0\t0\t1.2\t1.2\t0\t0\tFX\t255\t128\t0\n"
                   "5\t0\t0\t0\t1e30\t0\t0\t0\t1\t1\t-1e30\t1e30\tFX\t-1\t-1\t-1\n"
                   "6\t3\t0\t0\t5\t1\t0\t0\t1\t1\t0.25\t0\tFX\t-1\t-1\t-1\n"
                   "7\t3\t0\t0\t5\t0\t0\t0\t1\t1\t0.25\t0\tFX\t-1\t-1\t-1\n");
        InGameBattleConfig::instance().SetBattleConfigData();
    }
    static const TableUnitStatusEffectData& Row(int no) { return *TableUnitStatusEffect::GetData(no); }
};

TEST_F(StatusEffectTest, EveryIntervalComeDueGivesOnePortion) {
    StatusEffect dot(1, 2, Row(1), 300, T, 0);
    EXPECT_EQ(dot.UpdateDotHp(T), 300) << "the first portion at the moment of application";
    EXPECT_EQ(dot.UpdateDotHp(T + 1), 0);
    EXPECT_EQ(dot.UpdateDotHp(T + 11'000'000), 600) << "the portions due at +0.5 s and +1 s";
    EXPECT_EQ(dot.durationTicks(), 5 * kSecond);
    EXPECT_EQ(dot.UpdateAliveStatusEffectCoolTime(T + 5 * kSecond + 1), -1);
}

TEST_F(StatusEffectTest, TheMagnetPullsPastTheSourceAndBack) {
    StatusEffect magnet(1, 2, Row(2), 0, T, 1'000);
    EXPECT_EQ(magnet.UpdatePosition(T, 1'100, 7, true), -250) << "100 from the source, pulled 250";
    EXPECT_EQ(magnet.UpdatePosition(T + 5'000'000, 850, 7, true), 0);
    EXPECT_EQ(magnet.UpdatePosition(T + kSecond, 850, 7, true), 250);
    EXPECT_EQ(magnet.UpdateDotHp(T + 9 * kSecond), 0) << "no damage, so no trigger taken";
}

// Each pull writes a play-log line with the distance to the source as the
// local player's end counts it, so that the logs of both clients compare;
// an object standing at the source is not pulled and writes none.
TEST_F(StatusEffectTest, EachPullIsLoggedInTheLocalPlayersFrame) {
    Debug::ClearLogSave();
    StatusEffect(1, 2, Row(2), 0, T, 1'000).UpdatePosition(T, 1'100, 7, true);
    StatusEffect(1, 2, Row(2), 0, T, 1'000).UpdatePosition(T, 900, 8, false);
    StatusEffect(1, 2, Row(2), 0, T, 1'000).UpdatePosition(T, 1'000, 9, true);
    const std::vector<std::string> expected = {
        "[StatusEffect] currTime : 40000000\tTSeq : 7\tmovePos : -100",
        "[StatusEffect] currTime : 40000000\tTSeq : 8\tmovePos : -100",
    };
    EXPECT_EQ(Debug::saveLogList(), expected);
    Debug::ClearLogSave();
}

TEST_F(StatusEffectTest, ReapplyingOnlyMovesTheEndLater) {
    StatusEffect slow(1, 2, Row(3), 0, T, 100);
    const int64_t now = T + 0;  // two seconds left
    slow.ReSettingStatusEffect(400, 1.0f, now);
    EXPECT_EQ(slow.objPositionX(), 400);
    EXPECT_EQ(slow.durationTicks(), 2 * kSecond);
    slow.ReSettingStatusEffect(500, 3.0f, now);
    EXPECT_EQ(slow.UpdateAliveStatusEffectCoolTime(now), 3 * kSecond);
    EXPECT_EQ(slow.knockbackPow(), 1'500);
    EXPECT_FLOAT_EQ(slow.attackSpeedRate(), 0.7f);
}

TEST_F(StatusEffectTest, AColourNeedsAllThreeShaderValues) {
    EXPECT_FALSE(StatusEffect(1, 2, Row(3), 0, T, 0).isChangeColor());
    EXPECT_EQ(StatusEffect(1, 2, Row(3), 0, T, 0).changeColorValue(), (engine::Color{0, 0, 0, 1}));
    const StatusEffect increase(1, 2, Row(4), 0, T, 0);
    EXPECT_TRUE(increase.isChangeColor());
    EXPECT_FLOAT_EQ(increase.changeColorValue().r, 1.0f);
    EXPECT_NEAR(increase.changeColorValue().g, 0.502f, 0.0005f);
    EXPECT_FLOAT_EQ(increase.changeColorValue().b, 0.0f);
    EXPECT_FLOAT_EQ(increase.changeColorValue().a, 1.0f);
}

TEST_F(StatusEffectTest, ACoolTimeIsOverOnlyPastItsLength) {
    StatusEffectCoolTime coolTime(T, kSecond);
    EXPECT_FALSE(coolTime.UpdateCoolTimeAfterFinish(T + kSecond));
    EXPECT_TRUE(coolTime.UpdateCoolTimeAfterFinish(T + kSecond + 1));
}

TEST_F(StatusEffectTest, TableValuesBeyondTheBattleUnitsHoldAtTheirLimits) {
    const StatusEffect absurd(1, 2, Row(5), 0, T, 0);
    EXPECT_EQ(absurd.durationTicks(), std::numeric_limits<int64_t>::max() / 1000 * 1000);
    EXPECT_EQ(absurd.knockbackPow(), std::numeric_limits<int>::max());
}

// Damage and pull share one trigger time and damage is evaluated first: a
// row with both deals its damage and never pulls. Without an apply interval
// neither periodic part ever comes due (the loops would not end).
TEST_F(StatusEffectTest, DamageTakesTheSharedTriggerAndNoIntervalMeansNoPeriodicPart) {
    StatusEffect both(1, 2, Row(6), 300, T, 1'000);
    for (const int64_t at : {T, T + kSecond, T + 3 * kSecond}) {
        EXPECT_GT(both.UpdateDotHp(at), 0);
        EXPECT_EQ(both.UpdatePosition(at, 5'000, 7, true), 0);
    }
    StatusEffect stuck(1, 2, Row(7), 300, T, 1'000);
    EXPECT_EQ(stuck.UpdatePosition(T, 5'000, 7, true), 0);
    EXPECT_EQ(stuck.UpdateDotHp(T), 0);
}

}  // namespace

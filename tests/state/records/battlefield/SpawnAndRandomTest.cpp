/*
 * Checks the records that describe a summon and the seeded generator whose draws battle
 * participants must share. A spawn record and its clone hold one common unit list, and a summoned
 * unit combines server fields with card fields. The generator is compared with fixed draws and
 * with twin instances, because one extra or missing draw would shift everything after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battlefield/SubtractiveRandom.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "wire/protocol/BattleRecords.h"

namespace {

using namespace krov;

TEST(UnitSpawnDataTest, ACloneSharesItsUnitList) {
    UnitSpawnData spawn(7, 11, 101, nullptr, 5'000'000, 3, LineType::Middle, 0, "summon", 0.2f, 4,
                        UnitSpawnType::None, 0);
    const UnitSpawnData copy = spawn.Clone();
    // The unit is added after the clone was made, so the copy can see it only through a shared
    // list. Adding units to one record therefore changes the other as well.
    spawn.summonUnitList()->push_back(std::make_shared<SummonUnit>(
        1, 1, 3, UnitSummonType::Unit, CardDifferentiateType::NONE, 1.5f, 2.0f, 9));
    ASSERT_EQ(copy.summonUnitList()->size(), 1u);
    EXPECT_EQ(copy.summonUnitList()->front()->seqNo(), 1u);
    EXPECT_EQ(copy.tileNo(), 4);
    EXPECT_EQ(copy.summonSoundName(), "summon");
}

TEST(UnitSpawnDataTest, AServerUnitGivesIdentityTheCardGivesTheRest) {
    Protocol::Unit unit;
    // This number does not fit in 32 bits, so a narrowed field would change it.
    unit.UnitSeq = 9'000'000'001;
    unit.TableNo = 5;
    unit.Level = 7;
    unit.UnitLinkStat = 42;
    unit.SummonType = 3;  // ignored: the card says what the object is
    const SummonUnit summon(unit, UnitSummonType::Building, CardDifferentiateType::Villain, 1.25f, 3.5f);
    EXPECT_EQ(summon.seqNo(), 9'000'000'001u);
    EXPECT_EQ(summon.tableNo(), 5);
    EXPECT_EQ(summon.level(), 7);
    EXPECT_EQ(summon.statControlLinkNo(), 42);
    EXPECT_EQ(summon.summonType(), UnitSummonType::Building);
    EXPECT_EQ(summon.cardDifferentiateType(), CardDifferentiateType::Villain);
    EXPECT_FLOAT_EQ(summon.summonCoolTime(), 1.25f);
    EXPECT_FLOAT_EQ(summon.returnMana(), 3.5f);
}

// The first draws every other participant of a battle makes from these seeds.
TEST(SubtractiveRandomTest, DrawsTheSharedSequence) {
    SubtractiveRandom zero(0);
    // Neighbouring results differ by about 4.7e-10, so the tolerance of 1e-12 pins the exact
    // integer behind each draw.
    EXPECT_NEAR(zero.Sample(), 1559595546.0 / 2147483647.0, 1e-12);
    EXPECT_NEAR(zero.Sample(), 1755192844.0 / 2147483647.0, 1e-12);
    // All three generators draw once per round and must stay in step.
    SubtractiveRandom a(12345), b(12345), negative(-12345);
    for (int i = 0; i < 100; ++i) {
        const int draw = a.Next(10);
        EXPECT_GE(draw, 0);
        EXPECT_LT(draw, 10);
        EXPECT_EQ(draw, b.Next(10));
        EXPECT_EQ(draw, negative.Next(10)) << "the seed's sign is dropped";
    }
    // The lowest int has no positive counterpart in 32 bits, so dropping its sign needs special
    // care; here the seed only has to give a usable draw.
    SubtractiveRandom lowest(INT32_MIN);
    EXPECT_GE(lowest.Next(5), 0);
}

}  // namespace

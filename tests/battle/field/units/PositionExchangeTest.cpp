#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/PickedTargetsAndDash.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"

namespace {

using namespace krov;

// The player's footman (unit 1) made the swapper, standing still and never
// attacking, with a swap range of one tile; the opponent's brawlers (unit 6)
// and tower (unit 7) stand still where a test puts them before the swapper
// arrives.
class PositionExchangeTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kSwapper = 10, kFirst = 20, kSecond = 21;
    static constexpr int kSwapperX = 12'000;  // where tile 4 of the player's side puts it
    static constexpr int64_t kSwapperSpawn = 20 * kStep;

    void Prepare(const std::string& swaps, std::map<std::string, std::string> enemyCells = {}) {
        Fresh();
        for (int unit : {1, 6}) SetTiming(unit, UnitSummonType::Unit);
        SetTiming(7, UnitSummonType::Building);
        SetUnitCells(1, {{"createType", "8"}, {"propertyValue1", swaps}, {"propertyValue2", "1"},
                         {"moveSpeed", "0"}, {"attackSpeed", "0"}, {"attackReach", "0"}, {"eyesightRange", "0"}});
        enemyCells.emplace("moveSpeed", "0");
        enemyCells.emplace("attackSpeed", "0");
        SetUnitCells(6, enemyCells);
        SetUnitCells(7, {{"attackSpeed", "0"}, {"buildingLifeTime", "0"}});
    }

    // Objects standing `distance` ahead of where the swapper will arrive.
    struct Spot {
        uint64_t seq;
        int unit;
        UnitSummonType type;
        uint64_t owner;
        LineType line;
        int distance;
    };
    void PlaceAt(const std::vector<Spot>& spots) {
        for (const Spot& spot : spots)
            Place(spot.seq, spot.unit, 100 + spot.unit, spot.type, spot.owner, spot.line, 5, 10 * kStep);
        for (const Spot& spot : spots) {
            while (!Object(spot.seq) || Object(spot.seq)->state() == UnitState::PreSummoning) StepFor(1);
            Object(spot.seq)->SetPositionX(kSwapperX + spot.distance);
        }
    }

    InGameUnitTobbrelData* Swapper() const { return Object<InGameUnitTobbrelData>(kSwapper); }

    void Arrive() {
        Place(kSwapper, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 4, kSwapperSpawn);
        while (!Swapper() || Swapper()->state() == UnitState::PreSummoning ||
               Swapper()->state() == UnitState::Summoning)
            StepFor(1);
    }
};

// Who may be a swap partner: only an enemy unit of the same line, strictly
// within the range, that is neither immune to the swap nor fixed in place.
// (Each case on a fresh field: a sheet is read once per test.)
struct PartnerCase {
    const char* name;
    int unit;
    UnitSummonType type;
    bool enemy;
    LineType line;
    int distance;
    std::map<std::string, std::string> cells;
    bool swaps;
};

class SwapPartnerTest : public PositionExchangeTest, public ::testing::WithParamInterface<PartnerCase> {};

TEST_P(SwapPartnerTest, OnlyAnEnemyUnitOfTheLineWithinTheRangeAndNotImmuneIsAPartner) {
    const PartnerCase& c = GetParam();
    Prepare("1", c.cells);
    PlaceAt({{kFirst, c.unit, c.type, c.enemy ? kThem : kMe, c.line, c.distance}});
    Arrive();
    ASSERT_EQ(StageManager::instance().convertTileSize(), 3000);
    const int partnerX = kSwapperX + c.distance;
    EXPECT_EQ(Swapper()->curPositionX(), c.swaps ? partnerX : kSwapperX);
    EXPECT_EQ(Object(kFirst)->curPositionX(), c.swaps ? kSwapperX : partnerX);
    EXPECT_EQ(Swapper()->exchangePositionCount(), c.swaps ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Partners, SwapPartnerTest,
    ::testing::Values(
        PartnerCase{"EnemyUnitWithinTheRange", 6, UnitSummonType::Unit, true, LineType::Middle, 2000, {}, true},
        PartnerCase{"EnemyUnitBehind", 6, UnitSummonType::Unit, true, LineType::Middle, -2000, {}, true},
        PartnerCase{"EnemyBuilding", 7, UnitSummonType::Building, true, LineType::Middle, 2000, {}, false},
        PartnerCase{"EnemyUnitOfAnotherLine", 6, UnitSummonType::Unit, true, LineType::Top, 2000, {}, false},
        PartnerCase{"OwnUnit", 6, UnitSummonType::Unit, false, LineType::Middle, 2000, {}, false},
        PartnerCase{"EnemyExactlyAtTheRange", 6, UnitSummonType::Unit, true, LineType::Middle, 3000, {}, false},
        PartnerCase{"EnemyImmuneToTheSwap", 6, UnitSummonType::Unit, true, LineType::Middle, 2000,
                    {{"statusEffectImmunity1", "5"}}, false},
        PartnerCase{"EnemyFixedInPlace", 6, UnitSummonType::Unit, true, LineType::Middle, 2000,
                    {{"statusEffectImmunity2", "3"}}, false}),
    [](const ::testing::TestParamInfo<PartnerCase>& info) { return std::string(info.param.name); });

// An enemy unit not yet on the field (still waiting for its spawn time) is no partner.
TEST_F(PositionExchangeTest, AnEnemyStillWaitingForItsSpawnTimeIsNoPartner) {
    Prepare("1");
    Place(kFirst, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 5, kSwapperSpawn + 100 * kStep);
    while (!Object(kFirst)) StepFor(1);
    Object(kFirst)->SetPositionX(kSwapperX + 2000);
    Arrive();
    ASSERT_EQ(Object(kFirst)->state(), UnitState::PreSummoning);
    EXPECT_EQ(Swapper()->curPositionX(), kSwapperX);
    EXPECT_EQ(Object(kFirst)->curPositionX(), kSwapperX + 2000);
    EXPECT_EQ(Swapper()->exchangePositionCount(), 1);
}

// Each swap narrows the range to the partner's distance: the next partner
// must stand strictly nearer.
TEST_F(PositionExchangeTest, ASecondSwapNeedsAPartnerNearerThanTheFirst) {
    Prepare("2");
    PlaceAt({{kFirst, 6, UnitSummonType::Unit, kThem, LineType::Middle, 2000}});
    Arrive();
    ASSERT_EQ(Swapper()->curPositionX(), kSwapperX + 2000);
    EXPECT_EQ(Swapper()->exchangeRange(), 2000);
    // The first partner, now 2000 behind, is no nearer: no swap back.
    StepFor(5);
    EXPECT_EQ(Swapper()->curPositionX(), kSwapperX + 2000);
    Object(kFirst)->SetPositionX(kSwapperX + 2000 - 1999);
    StepFor(1);
    ASSERT_EQ(Swapper()->state(), UnitState::Move) << EnumName(Swapper()->state());
    EXPECT_EQ(Swapper()->curPositionX(), kSwapperX + 1);
    EXPECT_EQ(Swapper()->exchangePositionCount(), 0);
    EXPECT_EQ(Swapper()->exchangeRange(), 1999);
}

// Of two enemies at the same distance the one with the lower sequence number is the partner.
TEST_F(PositionExchangeTest, OfTwoAtTheSameDistanceTheLowerSequenceNumberIsThePartner) {
    Prepare("1");
    PlaceAt({{kFirst, 6, UnitSummonType::Unit, kThem, LineType::Middle, 1000},
             {kSecond, 6, UnitSummonType::Unit, kThem, LineType::Middle, -1000}});
    Arrive();
    EXPECT_EQ(Swapper()->curPositionX(), kSwapperX + 1000);
    EXPECT_EQ(Object(kFirst)->curPositionX(), kSwapperX);
    EXPECT_EQ(Object(kSecond)->curPositionX(), kSwapperX - 1000);
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/PickedTargetsAndDash.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageUnit.h"

namespace {

using namespace krov;

// The player's footman (unit 1) made a charmer that picks its own special
// target, standing still and never attacking, looking one tile (3000) along
// its line; the opponent's still, harmless units stand where a case puts them
// before the charmer arrives: unit 6 with an attack reach of 1, unit 5 with 5.
struct PickSpot {
    uint64_t seq;
    int unit;
    UnitSummonType type;
    bool enemy;
    LineType line;
    int distance;
};

class PickedSpecialTargetTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kPicker = 10, kFirst = 20, kSecond = 21;
    static constexpr int kPickerX = 12'000;  // where tile 4 of the player's side puts it
    static constexpr int kMelee = 6, kRanged = 5;

    void Prepare(const char* createType, const char* count, std::map<std::string, std::string> enemyCells) {
        Fresh();
        for (int unit : {1, kMelee, kRanged}) SetTiming(unit, UnitSummonType::Unit);
        SetTiming(7, UnitSummonType::Building);
        SetUnitCells(1, {{"createType", createType}, {"propertyValue1", count}, {"propertyValue2", "1"},
                         {"propertyValue3", "0"}, {"propertyValue4", "1"}, {"moveSpeed", "0"},
                         {"attackSpeed", "0"}, {"attackReach", "0"}, {"eyesightRange", "0"}});
        for (const auto& [unit, reach] : std::map<int, const char*>{{kMelee, "1"}, {kRanged, "5"}}) {
            std::map<std::string, std::string> cells = enemyCells;
            cells.emplace("moveSpeed", "0");
            cells.emplace("attackSpeed", "0");
            cells.emplace("attackReach", reach);
            SetUnitCells(unit, cells);
        }
        SetUnitCells(7, {{"attackSpeed", "0"}, {"buildingLifeTime", "0"}});
    }

    void PlaceAt(const std::vector<PickSpot>& spots) {
        for (const PickSpot& spot : spots)
            Place(spot.seq, spot.unit, 100 + spot.unit, spot.type, spot.enemy ? kThem : kMe, spot.line, 5, 10 * kStep);
        for (const PickSpot& spot : spots) {
            while (!Object(spot.seq) || Object(spot.seq)->state() == UnitState::PreSummoning) StepFor(1);
            Object(spot.seq)->SetPositionX(kPickerX + spot.distance);
        }
    }

    // The first timing given a unit is the one it keeps: the picker's own
    // replaces the shipped one of Prepare.
    void RetimePicker(const std::function<void()>& setPickerTiming) {
        StorageUnit::instance().ClearData();
        setPickerTiming();
        for (int unit : {kMelee, kRanged}) SetTiming(unit, UnitSummonType::Unit);
        SetTiming(7, UnitSummonType::Building);
    }

    PickedSpecialTargetUnit* Picker() const { return Object<PickedSpecialTargetUnit>(kPicker); }

    void Arrive() {
        Place(kPicker, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 4, 20 * kStep);
        while (!Picker() || Picker()->state() == UnitState::PreSummoning || Picker()->state() == UnitState::Summoning)
            StepFor(1);
    }
};

struct PickCase {
    const char* name;
    const char* createType;  // 64 takes the nearest, 44 the farthest of the longest reach
    const char* count;
    std::vector<PickSpot> spots;
    std::map<std::string, std::string> enemyCells;
    uint64_t picked;  // 0: no special attack
};

class PickTest : public PickedSpecialTargetTest, public ::testing::WithParamInterface<PickCase> {};

// Which enemy the arriving charmer spends its special attack on, and that
// one is spent; without a candidate it keeps its count and stays a plain unit.
TEST_P(PickTest, TheArrivingCharmerSpendsItsSpecialOnThePickedEnemy) {
    const PickCase& c = GetParam();
    Prepare(c.createType, c.count, c.enemyCells);
    PlaceAt(c.spots);
    Arrive();
    ASSERT_EQ(StageManager::instance().convertTileSize(), 3000);
    const int count = std::stoi(c.count);
    if (c.picked == 0) {
        EXPECT_NE(Picker()->state(), UnitState::SpecialAttack);
        EXPECT_EQ(Picker()->specialFirstTargetUnitSeq(), 0u);
        EXPECT_EQ(Picker()->specialAttackCount(), count);
    } else {
        EXPECT_EQ(Picker()->state(), UnitState::SpecialAttack) << EnumName(Picker()->state());
        EXPECT_EQ(Picker()->specialFirstTargetUnitSeq(), c.picked);
        EXPECT_EQ(Picker()->specialAttackCount(), count - 1);
    }
}

constexpr auto kPickUnit = UnitSummonType::Unit;
constexpr auto kPickMid = LineType::Middle;
constexpr uint64_t kPickA = 20, kPickB = 21;

INSTANTIATE_TEST_SUITE_P(
    Cases, PickTest,
    ::testing::Values(
        PickCase{"NearestOfTwo", "64", "1", {{kPickA, 6, kPickUnit, true, kPickMid, 2000}, {kPickB, 6, kPickUnit, true, kPickMid, 1000}}, {}, kPickB},
        PickCase{"NearestOfTwoFirstInOrder", "64", "1",
                 {{kPickA, 6, kPickUnit, true, kPickMid, -1000}, {kPickB, 6, kPickUnit, true, kPickMid, 2000}}, {}, kPickA},
        PickCase{"EqualDistanceTheLaterOne", "64", "1",
                 {{kPickA, 6, kPickUnit, true, kPickMid, 1000}, {kPickB, 6, kPickUnit, true, kPickMid, -1000}}, {}, kPickB},
        PickCase{"ExactlyAtTheRange", "64", "1", {{kPickA, 6, kPickUnit, true, kPickMid, 3000}}, {}, kPickA},
        PickCase{"JustBeyondTheRange", "64", "1", {{kPickA, 6, kPickUnit, true, kPickMid, 3001}}, {}, 0},
        PickCase{"ImmuneToTheCharm", "64", "1", {{kPickA, 6, kPickUnit, true, kPickMid, 1000}},
                 {{"statusEffectImmunity1", "8"}}, 0},
        PickCase{"AnotherLine", "64", "1", {{kPickA, 6, kPickUnit, true, LineType::Top, 1000}}, {}, 0},
        PickCase{"OwnUnit", "64", "1", {{kPickA, 6, kPickUnit, false, kPickMid, 1000}}, {}, 0},
        PickCase{"EnemyBuilding", "64", "1", {{kPickA, 7, UnitSummonType::Building, true, kPickMid, 1000}}, {}, 0},
        PickCase{"NoSpecialAttacksInTheTable", "64", "0", {{kPickA, 6, kPickUnit, true, kPickMid, 1000}}, {}, 0},
        PickCase{"LongerReachBeatsNearer", "44", "1",
                 {{kPickA, 6, kPickUnit, true, kPickMid, 1000}, {kPickB, 5, kPickUnit, true, kPickMid, 2500}}, {}, kPickB},
        PickCase{"LongerReachEvenWhenNearer", "44", "1",
                 {{kPickA, 5, kPickUnit, true, kPickMid, 1000}, {kPickB, 6, kPickUnit, true, kPickMid, 2500}}, {}, kPickA},
        PickCase{"EqualReachTheFarther", "44", "1",
                 {{kPickA, 5, kPickUnit, true, kPickMid, 2500}, {kPickB, 5, kPickUnit, true, kPickMid, -1000}}, {}, kPickA},
        PickCase{"EqualReachEqualDistanceTheLaterOne", "44", "1",
                 {{kPickA, 5, kPickUnit, true, kPickMid, 2000}, {kPickB, 5, kPickUnit, true, kPickMid, -2000}}, {}, kPickB},
        PickCase{"LongerReachOutOfRangeIsNoCandidate", "44", "1",
                 {{kPickA, 6, kPickUnit, true, kPickMid, 1000}, {kPickB, 5, kPickUnit, true, kPickMid, 3001}}, {}, kPickA},
        PickCase{"FarthestImmuneToTheCharm", "44", "1", {{kPickA, 5, kPickUnit, true, kPickMid, 1000}},
                 {{"statusEffectImmunity1", "8"}}, 0}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// With its one trigger the special hit lands on the arrival step itself, and
// once the count is spent the charmer never special-attacks again.
TEST_F(PickedSpecialTargetTest, TheHitLandsAtOnceAndASpentCountNeverChargesAgain) {
    Prepare("64", "1", {});
    RetimePicker([this] { SetFootmanTiming(); });
    PlaceAt({{kFirst, kMelee, UnitSummonType::Unit, true, LineType::Middle, 1000}});
    const int hp = Object(kFirst)->GetAfterHP();
    Arrive();
    ASSERT_EQ(Picker()->state(), UnitState::SpecialAttack);
    EXPECT_EQ(Object(kFirst)->GetAfterHP(), hp) << "the special attack's steps begin on the next step";
    StepFor(1);
    EXPECT_LT(Object(kFirst)->GetAfterHP(), hp) << "its first step fires the one trigger";
    for (int i = 0; i < 200 && Picker()->state() == UnitState::SpecialAttack; ++i) StepFor(1);
    EXPECT_NE(Picker()->state(), UnitState::SpecialAttack);
    EXPECT_EQ(Picker()->specialFirstTargetUnitSeq(), kFirst) << "the special target stays remembered";
    for (int i = 0; i < 50; ++i) {
        StepFor(1);
        ASSERT_NE(Picker()->state(), UnitState::SpecialAttack);
    }
    EXPECT_EQ(Picker()->specialAttackCount(), 0);
    EXPECT_EQ(Picker()->specialFirstTargetUnitSeq(), 0u) << "each walking step looks again and, spent, finds none";
}

// A special target that leaves the field before the hit is replaced by the
// next pick, which costs no further special attack; the hit then lands on
// it. The special animation's one trigger comes 0.4 s after its trigger time.
TEST_F(PickedSpecialTargetTest, ATargetGoneBeforeTheHitIsReplacedWithoutCostingAnotherSpecial) {
    for (const char* createType : {"64", "44"}) {
        SCOPED_TRACE(createType);
        Prepare(createType, "2", {});
        RetimePicker([this] { SetFootmanTiming("[]", "[0.8]"); });
        // The melee unit is the nearer and, with the farther of equal reach out of range, the only pick.
        PlaceAt({{kFirst, kMelee, UnitSummonType::Unit, true, LineType::Middle, 1000},
                 {kSecond, kMelee, UnitSummonType::Unit, true, LineType::Middle, 2000}});
        const int hp = Object(kSecond)->GetAfterHP();
        Arrive();
        ASSERT_EQ(Picker()->state(), UnitState::SpecialAttack);
        const uint64_t first = Picker()->specialFirstTargetUnitSeq();
        const uint64_t other = first == kFirst ? kSecond : kFirst;
        ASSERT_EQ(Picker()->specialAttackCount(), 1);
        Object(first)->ForceDead();
        StepFor(1);
        ASSERT_EQ(Picker()->state(), UnitState::SpecialAttack);
        EXPECT_EQ(Picker()->specialFirstTargetUnitSeq(), other);
        EXPECT_EQ(Picker()->specialAttackCount(), 1) << "the replacement is free";
        for (int i = 0; i < 20 && Object(other)->GetAfterHP() == hp; ++i) StepFor(1);
        EXPECT_LT(Object(other)->GetAfterHP(), hp);
    }
}

// An enemy unit still waiting for its spawn time is no special target,
// however near; once it has entered, the walking charmer takes it.
TEST_F(PickedSpecialTargetTest, AnEnemyStillEnteringIsNoSpecialTargetUntilItHasEntered) {
    for (const char* createType : {"64", "44"}) {
        SCOPED_TRACE(createType);
        Prepare(createType, "1", {});
        Place(kFirst, kMelee, 100 + kMelee, UnitSummonType::Unit, kThem, LineType::Middle, 5, 100 * kStep);
        while (!Object(kFirst)) StepFor(1);
        Object(kFirst)->SetPositionX(kPickerX + 1000);
        Arrive();
        ASSERT_EQ(Object(kFirst)->state(), UnitState::PreSummoning);
        EXPECT_NE(Picker()->state(), UnitState::SpecialAttack);
        StepFor(1);
        EXPECT_NE(Picker()->state(), UnitState::SpecialAttack) << "nor while walking";
        EXPECT_EQ(Picker()->specialAttackCount(), 1);
        while (Object(kFirst)->state() == UnitState::PreSummoning) StepFor(1);
        Object(kFirst)->SetPositionX(kPickerX + 1000);
        StepFor(1);
        EXPECT_EQ(Picker()->state(), UnitState::SpecialAttack);
        EXPECT_EQ(Picker()->specialFirstTargetUnitSeq(), kFirst);
    }
}

}  // namespace

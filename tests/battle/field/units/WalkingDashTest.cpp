#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "battle/field/units/KindField.h"
#include "battle/units/PickedTargetsAndDash.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/StatusEffect.h"

namespace {

using namespace krov;

// The player's footman made the walking dasher (and its twin kind under
// the other card's name): a dash after 0.5 s of walking at twice its speed,
// walking up to the opponent's tower.
class WalkingDashTest : public testsupport::KindField, public ::testing::WithParamInterface<const char*> {
protected:
    static constexpr int64_t kWait = 5'000'000;

    void SetUp() override {
        KindField::SetUp();
        PlaceFootmanAgainstTower({{"createType", GetParam()},
                                  {"propertyValue1", "0.5"},
                                  {"propertyValue2", "2"},
                                  {"propertyValue3", "2"},
                                  {"propertyValue4", "1"},
                                  {"propertyValue5", "1"}});
    }

    InGameUnitUlvendryData* Dasher() const { return Object<InGameUnitUlvendryData>(kFootman); }
};

// Only walking steps count the wait down; at its end the unit dashes,
// covering twice the ground a walking step does.
TEST_P(WalkingDashTest, WalkingStepsCountTheWaitDownAndTheDashGoesFaster) {
    while (!Object(kTower)) StepFor(1);
    Object(kTower)->SetPositionX(Object(kTower)->curPositionX() + 9000);  // out of its reach on arrival
    while (!Dasher() || Dasher()->state() != UnitState::Move) StepFor(1);
    EXPECT_EQ(Dasher()->specialActionTriggerTimeTicks(), kWait) << "set on arrival without a target";
    const int64_t before = Dasher()->specialActionTriggerTimeTicks();
    int x = Dasher()->curPositionX();
    StepFor(1);
    ASSERT_EQ(Dasher()->state(), UnitState::Move);
    EXPECT_EQ(before - Dasher()->specialActionTriggerTimeTicks(), kStep);
    const int walked = Dasher()->curPositionX() - x;
    ASSERT_GT(walked, 0);
    for (int i = 0; i < 20 && Dasher()->state() == UnitState::Move; ++i) StepFor(1);
    ASSERT_EQ(Dasher()->state(), UnitState::SpecialMove);
    EXPECT_TRUE(Dasher()->isSpecialState());
    x = Dasher()->curPositionX();
    StepFor(1);
    ASSERT_EQ(Dasher()->state(), UnitState::SpecialMove);
    EXPECT_NEAR(Dasher()->curPositionX() - x, 2 * walked, 1);
}

// A knockback during the dash ends it: the unit walks again and waits the
// whole time anew; the same knockback while walking changes nothing.
TEST_P(WalkingDashTest, AKnockbackEndsTheDashAndTheWaitStartsAgain) {
    while (!Object(kTower)) StepFor(1);
    Object(kTower)->SetPositionX(Object(kTower)->curPositionX() + 9000);
    while (!Dasher() || Dasher()->state() != UnitState::Move) StepFor(1);
    const auto knockBack = [this] {
        Dasher()->SetStatusEffectSequence(InGameObjDataBase::StatusEffectPackList{StatusEffectPack(
                                              kThem, 0, UnitStatusEffectType::Knockback, 101, Dasher()->curPositionX())},
                                          now, 0);
    };
    StepFor(1);
    const int64_t walking = Dasher()->specialActionTriggerTimeTicks();
    knockBack();
    EXPECT_EQ(Dasher()->state(), UnitState::Move);
    EXPECT_EQ(Dasher()->specialActionTriggerTimeTicks(), walking);
    for (int i = 0; i < 20 && Dasher()->state() == UnitState::Move; ++i) StepFor(1);
    ASSERT_EQ(Dasher()->state(), UnitState::SpecialMove);
    knockBack();
    EXPECT_EQ(Dasher()->state(), UnitState::Move);
    EXPECT_FALSE(Dasher()->isSpecialState());
    EXPECT_EQ(Dasher()->specialActionTriggerTimeTicks(), kWait);
}

// The wait counts down by the movement speed rate: a slow lengthens it.
TEST_P(WalkingDashTest, ASlowOnItsMovementLengthensTheWait) {
    while (!Object(kTower)) StepFor(1);
    Object(kTower)->SetPositionX(Object(kTower)->curPositionX() + 9000);
    while (!Dasher() || Dasher()->state() != UnitState::Move) StepFor(1);
    Dasher()->SetStatusEffectSequence(
        InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 0, UnitStatusEffectType::Slow, 101, 0)}, now, 0);
    StepFor(1);
    const float rate = Dasher()->speedRate();
    ASSERT_GT(rate, 0.0f);
    ASSERT_LT(rate, 1.0f);
    ASSERT_EQ(Dasher()->state(), UnitState::Move);
    const int64_t before = Dasher()->specialActionTriggerTimeTicks();
    StepFor(1);
    ASSERT_EQ(Dasher()->state(), UnitState::Move);
    EXPECT_NEAR(static_cast<double>(before - Dasher()->specialActionTriggerTimeTicks()),
                static_cast<double>(rate) * static_cast<double>(kStep), 1.0);
}

// A unit that starts by attacking keeps its wait at 0 and dashes on its first walking step.
TEST_P(WalkingDashTest, AUnitThatStartsByAttackingDashesOnItsFirstWalkingStep) {
    while (!Dasher() || Dasher()->state() != UnitState::Attack) StepFor(1);
    EXPECT_EQ(Dasher()->specialActionTriggerTimeTicks(), 0);
    StepFor(10);
    EXPECT_EQ(Dasher()->specialActionTriggerTimeTicks(), 0) << "attacking does not count";
    Object(kTower)->SetPositionX(Object(kTower)->curPositionX() + 9000);
    for (int i = 0; i < 40 && Dasher()->state() == UnitState::Attack; ++i) StepFor(1);
    if (Dasher()->state() == UnitState::Move) StepFor(1);
    EXPECT_EQ(Dasher()->state(), UnitState::SpecialMove);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WalkingDashTest, ::testing::Values("28", "48"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("CreateType") + info.param;
                         });

}  // namespace

namespace {

using namespace krov;

// The dash's blow: the first target reached and, up to the target count,
// every object of its owner within a tile of it. The dasher reaches the
// opponent's tower with a still brawler (unit 6) standing beside it.
class DashBlowTest : public testsupport::KindField, public ::testing::WithParamInterface<std::pair<const char*, int>> {
protected:
    static constexpr uint64_t kBeside = 40;

    void SetUp() override {
        KindField::SetUp();
        SetTiming(6, UnitSummonType::Unit);
        SetUnitCells(6, {{"moveSpeed", "0"}, {"attackSpeed", "0"}});
        SetUnitCells(7, {{"buildingLifeTime", "0"}});  // no hit points lost with time
        Place(kBeside, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 5, 10 * kStep);
        PlaceFootmanAgainstTower({{"createType", "28"},
                                  {"propertyValue1", "0.5"},
                                  {"propertyValue2", "2"},
                                  {"propertyValue3", "2"},
                                  {"propertyValue4", GetParam().first},
                                  {"propertyValue5", "1"}});
        while (!Object(kTower) || !Object(kBeside)) StepFor(1);
        Object(kTower)->SetPositionX(Object(kTower)->curPositionX() + 9000);
        Object(kBeside)->SetPositionX(Object(kTower)->curPositionX() + 500);
    }

    // Expected hit points; 0 once the object has left the field.
    int HpOf(uint64_t seq) const { return Object(seq) ? Object(seq)->GetAfterHP() : 0; }
};

TEST_P(DashBlowTest, TheBlowHitsTheTargetAndItsOwnersObjectsAroundItUpToTheCount) {
    const int towerHp = HpOf(kTower), besideHp = HpOf(kBeside);
    bool dashed = false;
    for (int i = 0; i < 400 && HpOf(kTower) == towerHp && HpOf(kBeside) == besideHp;
         ++i) {
        StepFor(1);
        dashed = dashed || Object(kFootman)->state() == UnitState::SpecialMove;
    }
    ASSERT_TRUE(dashed);
    ASSERT_EQ(Object(kFootman)->state(), UnitState::SpecialAttack);
    const int hit = (HpOf(kTower) < towerHp ? 1 : 0) + (HpOf(kBeside) < besideHp ? 1 : 0);
    EXPECT_EQ(hit, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Counts, DashBlowTest,
                         ::testing::Values(std::pair<const char*, int>{"1", 1}, std::pair<const char*, int>{"0", 2}),
                         [](const ::testing::TestParamInfo<std::pair<const char*, int>>& info) {
                             return std::string("TargetCount") + info.param.first;
                         });

}  // namespace

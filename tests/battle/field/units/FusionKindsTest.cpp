#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/FusionKinds.h"
#include "framework/Debug.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/StatusEffect.h"

namespace {

using namespace krov;

// The footman made the shielding fusion kind: armed every second attack, a
// shield of 1.5 times its attack (60) on its next hit on its main target.
class FusionKindsTest : public testsupport::KindField {
protected:
    InGameFusionUnitOrrindelData* Splasher() const { return Object<InGameFusionUnitOrrindelData>(kFootman); }

    // The footman made the splashing fusion kind: a special attack every
    // `count` attacks at three times its damage on up to `targets` objects,
    // its splash reaching 3 tiles around the special target.
    void PlaceSplasher(const std::string& count, const std::string& targets, const std::string& triggers = "[]") {
        PlaceFootmanAgainstTower({{"createType", "55"},
                                  {"propertyValue1", count},
                                  {"propertyValue2", "3"},
                                  {"propertyValue3", targets},
                                  {"strikeRange", "6"}},
                                 triggers);
        ASSERT_NE(Splasher(), nullptr);
    }
};

TEST_F(FusionKindsTest, TheHitAfterTheArmingAttackRaisesItsOwnShield) {
    PlaceFootmanAgainstTower({{"createType", "35"}, {"propertyValue1", "2"}, {"propertyValue2", "1.5"}});
    const auto* unit = Object<InGameFusionUnitAldermossData>(kFootman);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->addShieldHP(), 9'000);
    int attacks = 0;
    Object(kFootman)->setAttackDelegate([&] { ++attacks; });
    testsupport::CopiedField copy(*manager);
    while (unit->curShieldHP() == 0 && now < 200 * kStep) {
        StepFor(1);
        copy.Step(kStep, now);
        ASSERT_EQ(testsupport::Trace(*copy.field.at(kFootman)), testsupport::Trace(*unit)) << now;
    }
    EXPECT_EQ(unit->curShieldHP(), 9'000);
    EXPECT_EQ(unit->curMaxShieldHP(), 9'000);
    EXPECT_EQ(attacks, 3) << "armed by the second attack, the shield comes with the third";
    EXPECT_EQ(unit->specialAttackPossibleCount(), 1);
}

// An attack of three triggers counts once; the shield armed by its first
// trigger comes with that attack's next trigger on the main target.
TEST_F(FusionKindsTest, AThreeTriggerAttackCountsOnceAndItsNextTriggerBringsTheShield) {
    PlaceFootmanAgainstTower({{"createType", "35"}, {"propertyValue1", "2"}, {"propertyValue2", "1.5"}},
                             "[0.1, 0.3, 0.5]");
    const auto* unit = Object<InGameFusionUnitAldermossData>(kFootman);
    ASSERT_NE(unit, nullptr);
    int attacks = 0;
    Object(kFootman)->setAttackDelegate([&] { ++attacks; });
    while (attacks < 2 && now < 200 * kStep) StepFor(1);
    ASSERT_EQ(attacks, 2);
    EXPECT_EQ(unit->specialAttackPossibleCount(), 1) << "three triggers, one attack counted";
    EXPECT_EQ(unit->curShieldHP(), 0);
    while (unit->curShieldHP() == 0 && now < 200 * kStep) StepFor(1);
    EXPECT_EQ(unit->curShieldHP(), 9'000);
    EXPECT_EQ(attacks, 2) << "the arming attack's second trigger raises the shield";
    EXPECT_FALSE(unit->isSpecialState());
}

// Armed, it loses its attack target before the hit that would bring the
// shield: it stays armed and the shield comes with its first hit on the
// target it turns to next.
TEST_F(FusionKindsTest, AnArmedShieldWaitsForAHitOnTheNextAttackTarget) {
    constexpr uint64_t kStander = 40;
    SetTiming(2, UnitSummonType::Unit);
    SetUnitCells(2, {{"moveSpeed", "0"}, {"attackSpeed", "0"}, {"eyesightRange", "0"}});
    PlaceFootmanAgainstTower({{"createType", "35"}, {"propertyValue1", "2"}, {"propertyValue2", "1.5"}});
    Place(kStander, 2, 102, UnitSummonType::Unit, kThem, LineType::Middle, 5, 10 * kStep);
    const auto* unit = Object<InGameFusionUnitAldermossData>(kFootman);
    ASSERT_NE(unit, nullptr);
    for (int i = 0; i < 300 && !unit->isSpecialState(); ++i) StepFor(1);
    ASSERT_TRUE(unit->isSpecialState());
    ASSERT_EQ(unit->attackFirstTargetUnitSeq(), kTower);
    Object(kTower)->UpdateHp(now, 0, Object(kTower)->curHP() + 1, kMe, 99, 80, 0, std::nullopt);
    const int standerHP = Object(kStander)->curHP();
    while (unit->curShieldHP() == 0 && now < 300 * kStep) {
        StepFor(1);
        if (unit->curShieldHP() == 0) {
            ASSERT_TRUE(unit->isSpecialState()) << now;
        }
    }
    EXPECT_EQ(unit->curShieldHP(), 9'000);
    EXPECT_EQ(unit->attackFirstTargetUnitSeq(), kStander);
    EXPECT_LT(Object(kStander)->GetAfterHP(), standerHP) << "the shield comes with the hit on the new target";
    EXPECT_FALSE(unit->isSpecialState());
}

// With a count of 3 the third attack arms the special attack, which starts
// once that attack's animation (0.8 s of its 1.2 s cycle) is over; the count
// starts again at 3, and a look-ahead copy keeps in step throughout.
TEST_F(FusionKindsTest, TheThirdAttackArmsTheSplashWhichFollowsItsAnimation) {
    PlaceSplasher("3", "1");
    std::string events;
    std::vector<int64_t> at;
    Object(kFootman)->setAttackDelegate([&] { events += "A", at.push_back(now); });
    Object(kFootman)->setSpecialAttackDelegate([&](bool) { events += "S", at.push_back(now); });
    testsupport::CopiedField copy(*manager);
    for (int i = 0; i < 260 && events.size() < 8; ++i) {
        StepFor(1);
        copy.Step(kStep, now);
        ASSERT_EQ(testsupport::Trace(*copy.field.at(kFootman)), testsupport::Trace(*Splasher())) << now;
        ASSERT_EQ(testsupport::Trace(*copy.field.at(kTower)), testsupport::Trace(*Object(kTower))) << now;
    }
    ASSERT_EQ(events, "AAASAAAS");
    const int64_t animation = 8'000'000;
    EXPECT_GE(at[3] - at[2], animation);
    EXPECT_LE(at[3] - at[2], animation + kStep) << "the special waits for the animation, not the whole cycle";
    EXPECT_EQ(Splasher()->specialAttackPossibleCount(), 3);
}

// Who one special trigger strikes, with five enemy units around the tower
// that is the special target: the tower first, then the others in ascending
// sequence number up to the count; 0 takes every one of them.
struct SplashCase {
    const char* targetCount;
    std::vector<uint64_t> struck;
};

class FusionSplashTest : public FusionKindsTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(FusionSplashTest, StrikesTheSpecialTargetAndTheFirstOthersUpToItsCount) {
    constexpr uint64_t kStander = 40;
    SetTiming(2, UnitSummonType::Unit);
    SetUnitCells(2, {{"moveSpeed", "0"}, {"attackSpeed", "0"}, {"eyesightRange", "0"}});
    PlaceSplasher("2", GetParam().targetCount);
    // Placed in descending order, so that the order of placing is not the one that counts.
    for (uint64_t seq = kStander + 4; seq + 1 > kStander; --seq)
        Place(seq, 2, 102, UnitSummonType::Unit, kThem, LineType::Middle, 5, 10 * kStep);
    for (int i = 0; i < 300 && Splasher()->state() != UnitState::SpecialAttack; ++i) StepFor(1);
    ASSERT_EQ(Splasher()->state(), UnitState::SpecialAttack);
    ASSERT_EQ(Splasher()->specialFirstTargetUnitSeq(), kTower);
    Debug::ClearLogSave();
    for (int i = 0; i < 30 && Splasher()->state() == UnitState::SpecialAttack; ++i) StepFor(1);
    EXPECT_EQ(testsupport::LoggedTargetsOf(kFootman), GetParam().struck);
}

INSTANTIATE_TEST_SUITE_P(Counts, FusionSplashTest,
                         ::testing::Values(SplashCase{"1", {30}}, SplashCase{"2", {30, 40}},
                                           SplashCase{"0", {30, 40, 41, 42, 43, 44}}));

// Effects on an armed unit still in its attack: Fear and Charmed take the
// armed special away and start the count afresh; Stun drops the target and
// Knockback does nothing while the unit is outside its special states.
TEST_F(FusionKindsTest, FearOrCharmWhileArmedLosesTheSplashAndRestartsTheCount) {
    struct Case {
        UnitStatusEffectType effect;
        UnitState after;
        bool armed, keepsTarget;
    };
    for (const Case& c : {Case{UnitStatusEffectType::Fear, UnitState::Move, false, true},
                          Case{UnitStatusEffectType::Charmed, UnitState::Move, false, true},
                          Case{UnitStatusEffectType::Stun, UnitState::Attack, true, false},
                          Case{UnitStatusEffectType::Knockback, UnitState::Attack, true, true}}) {
        SCOPED_TRACE(EnumName(c.effect));
        Fresh();
        PlaceSplasher("2", "1");
        for (int i = 0; i < 300 && !Splasher()->isSpecialState(); ++i) StepFor(1);
        ASSERT_TRUE(Splasher()->isSpecialState());
        ASSERT_EQ(Splasher()->state(), UnitState::Attack) << "armed by the trigger, the animation still runs";
        Splasher()->SetStatusEffectSequence(
            InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, c.effect, 101, Splasher()->curPositionX())},
            now, 0);
        EXPECT_EQ(Splasher()->state(), c.after);
        EXPECT_EQ(Splasher()->isSpecialState(), c.armed);
        EXPECT_EQ(Splasher()->specialAttackPossibleCount(), 2);
        EXPECT_EQ(Splasher()->attackFirstTargetUnitSeq() == kTower, c.keepsTarget);
    }
}

// An attack of three triggers lowers the splasher's count by one.
TEST_F(FusionKindsTest, AThreeTriggerAttackCountsOnceTowardsTheSplash) {
    PlaceSplasher("3", "1", "[0.1, 0.3, 0.5]");
    int attacks = 0;
    Object(kFootman)->setAttackDelegate([&] { ++attacks; });
    while (attacks < 2 && now < 200 * kStep) StepFor(1);
    ASSERT_EQ(attacks, 2);
    EXPECT_EQ(Splasher()->specialAttackPossibleCount(), 2);
}

}  // namespace

#include <gtest/gtest.h>

#include "battle/field/units/KindField.h"
#include "battle/units/CountedSpecialAttacks.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/StatusEffect.h"

namespace {

using namespace krov;
using testsupport::CopiedField;
using testsupport::Trace;

// A standing archer (unit 2) of the player made the shield kind: a shield
// every 2 s to an ally within 3 tiles, worth its attack stat once. Beside it
// stand footmen (unit 1), which never walk here.
class AllyShieldTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kShielder = 10, kAlly = 20, kOther = 21;

    void SetUp() override {
        KindField::SetUp();
        for (int unit : {1, 2}) SetTiming(unit, UnitSummonType::Unit);
        SetUnitCells(2, {{"createType", "33"}, {"moveSpeed", "0"}, {"propertyValue1", "2"},
                         {"propertyValue2", "3"}, {"propertyValue3", "1"}});
        SetUnitCells(1, {{"moveSpeed", "0"}});
        Place(kShielder, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
    }
    int Shield(uint64_t seq) const { return Object(seq)->curShieldHP(); }
    // A new field holding only the shielder, for one case of a table.
    void FreshFieldWithShielder() {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        Place(kShielder, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
    }
};

TEST_F(AllyShieldTest, TheAllyInReachTakesAShieldAtOnceAndAnotherAfterEachInterval) {
    Place(kAlly, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 3, 10 * kStep);
    StepFor(12);
    ASSERT_NE(Object<InGameUnitElwethraData>(kShielder), nullptr);
    std::vector<int> shields;
    for (int i = 0; i < 140; ++i) {
        StepFor(1);
        if (shields.empty() ? Shield(kAlly) > 0 : Shield(kAlly) != shields.back()) shields.push_back(Shield(kAlly));
    }
    ASSERT_GE(shields.size(), 2u);
    EXPECT_EQ(shields[1], 2 * shields[0]) << "each shield adds the same amount";
    EXPECT_LE(shields.size(), 4u) << "no more than one shield per 2 s in 7 s";
    EXPECT_EQ(Shield(kShielder), 0) << "never itself";
}

TEST_F(AllyShieldTest, OnlyAnAllyOfItsOwnSideAndLineWithinReachIsShielded) {
    struct Case {
        const char* what;
        uint64_t owner;
        LineType line;
        int tile;
    };
    for (const Case& c : {Case{"enemy", kThem, LineType::Middle, 3}, Case{"other line", kMe, LineType::Top, 3},
                          Case{"out of reach", kMe, LineType::Middle, 7}}) {
        SCOPED_TRACE(c.what);
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        Place(kShielder, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
        Place(kOther, 1, 101, UnitSummonType::Unit, c.owner, c.line, c.tile, 10 * kStep);
        StepFor(60);
        EXPECT_EQ(Shield(kOther), 0);
        EXPECT_LE(Object<InGameUnitElwethraData>(kShielder)->specialMotionPossibleTimeTicks(), 0)
            << "the shield stays ready";
    }
}

TEST_F(AllyShieldTest, AReadyShieldGoesToTheFirstAllyThatArrives) {
    StepFor(40);
    Place(kAlly, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 3, now + 10 * kStep);
    StepFor(20);
    EXPECT_GT(Shield(kAlly), 0);
}

// An ally still waiting to be summoned is passed over; the ready shield
// goes to it once it has come onto the field.
TEST_F(AllyShieldTest, AnAllyStillWaitingToBeSummonedIsPassedOver) {
    StepFor(12);
    Place(kAlly, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 3, now + 60 * kStep);
    StepFor(20);
    ASSERT_NE(Object(kAlly), nullptr);
    ASSERT_EQ(Object(kAlly)->state(), UnitState::PreSummoning);
    EXPECT_EQ(Shield(kAlly), 0);
    EXPECT_LE(Object<InGameUnitElwethraData>(kShielder)->specialMotionPossibleTimeTicks(), 0) << "the shield stays ready";
    StepFor(60);
    EXPECT_GT(Shield(kAlly), 0);
}

// The shield goes to an ally up to the special state; one being consumed by
// a fusion, or in any later state, is passed over.
TEST_F(AllyShieldTest, AnAllyPastTheSpecialStateIsPassedOver) {
    for (const auto& [state, shielded] : {std::pair{UnitState::SpecialState, true},
                                          std::pair{UnitState::FusionDestroy, false}}) {
        SCOPED_TRACE(EnumName(state));
        FreshFieldWithShielder();
        Place(kAlly, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 3, 10 * kStep);
        StepFor(1);
        ASSERT_NE(Object(kAlly), nullptr);
        Object(kAlly)->ChangeState(state);
        StepFor(60);
        ASSERT_EQ(Object(kAlly)->state(), state);
        EXPECT_EQ(Shield(kAlly) > 0, shielded);
    }
}

// Fear or a charm restarts a ready shield's timer at its interval and sends
// the unit walking; outside its special state a stun or a push leaves the timer.
TEST_F(AllyShieldTest, FearOrACharmRestartsTheTimerAStunOutsideTheSpecialDoesNot) {
    for (const auto& [effect, restarts] : {std::pair{UnitStatusEffectType::Fear, true},
                                           std::pair{UnitStatusEffectType::Charmed, true},
                                           std::pair{UnitStatusEffectType::Stun, false},
                                           std::pair{UnitStatusEffectType::Knockback, false}}) {
        SCOPED_TRACE(EnumName(effect));
        FreshFieldWithShielder();
        StepFor(40);
        auto* shielder = Object<InGameUnitElwethraData>(kShielder);
        ASSERT_NE(shielder, nullptr);
        const int64_t before = shielder->specialMotionPossibleTimeTicks();
        ASSERT_LE(before, 0);
        const UnitState state = shielder->state();
        ASSERT_NE(state, UnitState::SpecialAttack);
        shielder->SetStatusEffectSequence(
            InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, effect, 101, shielder->curPositionX())},
            now, 0);
        EXPECT_EQ(shielder->specialMotionPossibleTimeTicks(), restarts ? 2 * 10'000'000 : before);
        EXPECT_EQ(shielder->state(), restarts ? UnitState::Move : state);
    }
}

TEST_F(AllyShieldTest, ACopyKeepsItsTimerAndStaysInStep) {
    Place(kAlly, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 3, 10 * kStep);
    StepFor(30);
    CopiedField copy(*manager);
    for (int i = 0; i < 100; ++i) {
        StepFor(1);
        copy.Step(kStep, now);
        ASSERT_EQ(Trace(*copy.field.at(kShielder)), Trace(*Object(kShielder))) << i;
        ASSERT_EQ(Trace(*copy.field.at(kAlly)), Trace(*Object(kAlly))) << i;
        ASSERT_EQ(dynamic_cast<const InGameUnitElwethraData&>(*copy.field.at(kShielder)).specialMotionPossibleTimeTicks(),
                  Object<InGameUnitElwethraData>(kShielder)->specialMotionPossibleTimeTicks());
    }
}

}  // namespace

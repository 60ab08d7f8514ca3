#include <gtest/gtest.h>

#include "battle/field/units/KindField.h"
#include "battle/units/TavrishPup.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "state/records/battleobjects/StatusEffect.h"

namespace {

using namespace krov;

class TavrishPupTest : public testsupport::KindField {
protected:
    // The footman made a pup whose attack's damage lands `damageDelay` seconds
    // after its trigger, walking up to the tower as in the fixture's placement.
    void PlacePupWithDamageDelay(const std::string& damageDelay) {
        SetTiming(1, UnitSummonType::Unit, R"({
          "attackAnimationData": {"animationPlayTime": 0.8, "attackTriggerTime": 0.3, "damageTriggerTime": )" +
                                      damageDelay + R"(, "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "specialAnimationData": {"animationPlayTime": 1.0, "attackTriggerTime": 0.4, "damageTriggerTime": 0,
                                   "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "fusionDestroyAnimationTime": 0.0})");
        SetTiming(7, UnitSummonType::Building);
        SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}});
        SetUnitCells(1, {{"createType", "21"}});
        Place(kFootman, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 4, 10 * kStep);
        Place(kTower, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 5, 10 * kStep);
        StepFor(1);
    }
};

TEST_F(TavrishPupTest, ItsFirstHitIsItsLastAndItDiesATenthOfASecondAfterTheDamageIsDue) {
    PlaceFootmanAgainstTower({{"createType", "21"}});
    const auto* pup = Object<InGameUnitTavrishPupData>(kFootman);
    ASSERT_NE(pup, nullptr);
    int attacks = 0;
    Object(kFootman)->setAttackDelegate([&] { ++attacks; });
    const int towerHp = Object(kTower)->curHP();
    while (pup->state() != UnitState::SpecialAttack && now < 100 * kStep) StepFor(1);
    ASSERT_EQ(pup->state(), UnitState::SpecialAttack);
    const int64_t hitAt = now;
    EXPECT_EQ(pup->deadTimeTicks(), hitAt + 1'000'000) << "no damage delay in this timing";
    EXPECT_LT(Object(kTower)->curHP(), towerHp - 1000);
    StepFor(1);
    EXPECT_EQ(pup->state(), UnitState::SpecialAttack);
    StepFor(1);  // 0.1 s after the hit: gone
    EXPECT_EQ(Object(kFootman), nullptr);
    EXPECT_EQ(attacks, 1);
}

TEST_F(TavrishPupTest, ACopyWaitingToDieDiesInStep) {
    PlaceFootmanAgainstTower({{"createType", "21"}});
    while (Object(kFootman)->state() != UnitState::SpecialAttack && now < 100 * kStep) StepFor(1);
    testsupport::CopiedField copy(*manager);
    const auto& copied = dynamic_cast<const InGameUnitTavrishPupData&>(*copy.field.at(kFootman));
    EXPECT_EQ(copied.deadTimeTicks(), Object<InGameUnitTavrishPupData>(kFootman)->deadTimeTicks());
    copy.Step(kStep, now + kStep);
    EXPECT_EQ(copied.state(), UnitState::SpecialAttack);
    copy.Step(kStep, now + 2 * kStep);
    EXPECT_EQ(copied.state(), UnitState::Remove);
}

TEST_F(TavrishPupTest, ItsDeathWaitsForTheDamageDelayAndATenthOfASecondMore) {
    PlacePupWithDamageDelay("0.25");
    const auto* pup = Object<InGameUnitTavrishPupData>(kFootman);
    ASSERT_NE(pup, nullptr);
    while (pup->state() != UnitState::SpecialAttack && now < 100 * kStep) StepFor(1);
    ASSERT_EQ(pup->state(), UnitState::SpecialAttack);
    const int64_t dueAt = now + 2'500'000 + 1'000'000;
    EXPECT_EQ(pup->deadTimeTicks(), dueAt);
    while (now + kStep < dueAt) {
        StepFor(1);
        ASSERT_NE(Object(kFootman), nullptr) << "gone before its time, at " << now;
        EXPECT_EQ(pup->state(), UnitState::SpecialAttack);
    }
    StepFor(1);
    EXPECT_EQ(now, dueAt);
    EXPECT_EQ(Object(kFootman), nullptr);
}

TEST_F(TavrishPupTest, WithTwoTriggersOnlyTheFirstHitsAndThePupIsGoneBeforeTheSecondIsDue) {
    PlaceFootmanAgainstTower({{"createType", "21"}}, "[0.3, 0.6]");
    const auto* pup = Object<InGameUnitTavrishPupData>(kFootman);
    ASSERT_NE(pup, nullptr);
    int attacks = 0;
    Object(kFootman)->setAttackDelegate([&] { ++attacks; });
    // The tower wears down by its life time each step; only what goes beyond that is a hit.
    int beforeLastStep = Object(kTower)->curHP(), beforeHit = beforeLastStep;
    while (pup->state() != UnitState::SpecialAttack && now < 100 * kStep) {
        beforeLastStep = beforeHit;
        beforeHit = Object(kTower)->curHP();
        StepFor(1);
    }
    ASSERT_EQ(pup->state(), UnitState::SpecialAttack);
    const int wear = beforeLastStep - beforeHit;
    ASSERT_GT(wear, 0);
    const int afterHit = Object(kTower)->curHP();
    EXPECT_GT(beforeHit - wear - afterHit, 1000);
    StepFor(2);
    EXPECT_EQ(Object(kFootman), nullptr);
    StepFor(10);  // well past the second trigger
    EXPECT_EQ(Object(kTower)->curHP(), afterHit - 12 * wear) << "no second hit";
    EXPECT_EQ(attacks, 1);
}

// A speed rate of 0 freezes the pup's state update: its death waits for the hold to end.
TEST_F(TavrishPupTest, AHeldPupDiesAtTheFirstStepAfterTheHoldEnds) {
    PlaceFootmanAgainstTower({{"createType", "21"}});
    auto* pup = Object<InGameUnitTavrishPupData>(kFootman);
    ASSERT_NE(pup, nullptr);
    while (pup->state() != UnitState::SpecialAttack && now < 100 * kStep) StepFor(1);
    ASSERT_EQ(pup->state(), UnitState::SpecialAttack);
    const int64_t dueAt = pup->deadTimeTicks();
    // A slow that stops it outright for half a second, without the stun's change of state.
    const StatusEffectPack hold(kThem, 7, UnitStatusEffectType::Slow, 201, 0);
    pup->SetStatusEffectSequence(InGameObjDataBase::StatusEffectPackList{hold}, now, 0);
    int64_t lastHeldAt = 0;
    while (Object(kFootman) != nullptr && now < 100 * kStep) {
        if (pup->speedRate() <= 0) lastHeldAt = now;
        StepFor(1);
        if (Object(kFootman) != nullptr) {
            EXPECT_EQ(pup->state(), UnitState::SpecialAttack) << now;
        }
    }
    ASSERT_EQ(Object(kFootman), nullptr);
    EXPECT_GT(lastHeldAt, dueAt) << "the hold outlasts the death time";
    EXPECT_EQ(now, lastHeldAt + kStep) << "gone at the first step the hold no longer applies";
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "battle/field/units/KindField.h"
#include "battle/units/TavrishPup.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "state/records/battleobjects/StatusEffect.h"

namespace {

using namespace krov;

class TavrishPupTest : public testsupport::KindField {
protected:
    // The footman made a pup against the tower; `attacks` counts the attacks it starts.
    InGameUnitTavrishPupData* PlacePup(const std::string& attackTriggers = "[]") {
        PlaceFootmanAgainstTower({{"createType", "21"}}, attackTriggers);
        auto* pup = Object<InGameUnitTavrishPupData>(kFootman);
        if (pup) pup->setAttackDelegate([this] { ++attacks; });
        return pup;
    }
    // Steps until the pup is in `state`, at most until `until`.
    void StepUntil(const InGameObjDataBase& pup, UnitState state, int64_t until = 100 * kStep) {
        while (pup.state() != state && now < until) StepFor(1);
    }

    int attacks = 0;

    // The footman made a pup whose attack's damage lands `damageDelay` seconds
    // after its trigger, walking up to the tower as in the fixture's placement.
    void PlacePupWithDamageDelay(const std::string& damageDelay) {
        PlacePupAndTower(R"({
          "attackAnimationData": {"animationPlayTime": 0.8, "attackTriggerTime": 0.3, "damageTriggerTime": )" +
                         damageDelay + R"(, "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "specialAnimationData": {"animationPlayTime": 1.0, "attackTriggerTime": 0.4, "damageTriggerTime": 0,
                                   "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "fusionDestroyAnimationTime": 0.0})");
    }
    // The footman made a pup with the given view timings (or those of its
    // shipped view), walking up to the tower, which stands in `towerLine`.
    void PlacePupAndTower(const std::string& viewFields, LineType towerLine = LineType::Middle) {
        SetTiming(1, UnitSummonType::Unit, viewFields);
        SetTiming(7, UnitSummonType::Building);
        SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}});
        SetUnitCells(1, {{"createType", "21"}});
        Place(kFootman, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 4, 10 * kStep);
        Place(kTower, 7, 107, UnitSummonType::Building, kThem, towerLine, 5, 10 * kStep);
        StepFor(1);
    }
};

TEST_F(TavrishPupTest, ItsFirstHitIsItsLastAndItDiesATenthOfASecondAfterTheDamageIsDue) {
    const auto* pup = PlacePup();
    ASSERT_NE(pup, nullptr);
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
    const auto* pup = PlacePup("[0.3, 0.6]");
    ASSERT_NE(pup, nullptr);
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

// Its target stepping out of reach before the trigger sends it walking after
// it; there it starts a new attack, restarted by the walk, whose trigger is
// its one hit.
TEST_F(TavrishPupTest, ATargetLeavingReachBeforeTheTriggerIsFollowedAndAttackedAnew) {
    auto* pup = PlacePup();
    ASSERT_NE(pup, nullptr);
    StepUntil(*pup, UnitState::Attack);
    StepFor(1);
    ASSERT_EQ(attacks, 1);
    ASSERT_EQ(pup->state(), UnitState::Attack);
    InGameObjDataBase& tower = *Object(kTower);
    tower.SetPositionX(tower.curPositionX() + 2000);
    ASSERT_FALSE(InGameObjDataBase::IsTargetInside(pup->attackMaxReach(), *pup, tower));
    StepFor(1);
    EXPECT_EQ(pup->state(), UnitState::Move);
    EXPECT_EQ(pup->attackFirstTargetUnitSeq(), 0u);
    EXPECT_EQ(pup->attackTrackingTargetUnitSeq(), kTower);
    StepUntil(*pup, UnitState::Attack, 200 * kStep);
    ASSERT_EQ(pup->state(), UnitState::Attack);
    const int64_t attackFrom = now;
    const int towerHp = tower.curHP();
    while (pup->state() == UnitState::Attack && now < 200 * kStep) StepFor(1);
    EXPECT_EQ(pup->state(), UnitState::SpecialAttack);
    EXPECT_EQ(attacks, 2);
    EXPECT_EQ(now - attackFrom, 6 * kStep) << "the trigger 0.3 s into the new attack";
    EXPECT_LT(tower.curHP(), towerHp - 1000);
}

// A stun put on it while it waits to die sends it walking again: it lives on
// to its next hit, which sets a new death time.
TEST_F(TavrishPupTest, AStunWhileItWaitsToDieSendsItOnToANewHitAndANewDeathTime) {
    auto* pup = PlacePup();
    ASSERT_NE(pup, nullptr);
    StepUntil(*pup, UnitState::SpecialAttack);
    ASSERT_EQ(pup->state(), UnitState::SpecialAttack);
    const int64_t firstDeath = pup->deadTimeTicks();
    const StatusEffectPack stun(kThem, 7, UnitStatusEffectType::Stun, 201, 0);
    pup->SetStatusEffectSequence(InGameObjDataBase::StatusEffectPackList{stun}, now, 0);
    StepFor(1);
    EXPECT_EQ(pup->state(), UnitState::Move);
    EXPECT_EQ(pup->attackFirstTargetUnitSeq(), 0u);
    while (Object(kFootman) != nullptr && pup->state() != UnitState::SpecialAttack && now < 200 * kStep) StepFor(1);
    ASSERT_NE(Object(kFootman), nullptr) << "it lives past its first death time";
    ASSERT_EQ(pup->state(), UnitState::SpecialAttack);
    EXPECT_GT(now, firstDeath);
    EXPECT_EQ(attacks, 2);
    EXPECT_EQ(pup->deadTimeTicks(), now + 1'000'000);
    StepFor(2);
    EXPECT_EQ(Object(kFootman), nullptr);
}

// From the right-hand seat the middle line starts two tiles further off than
// the top line: a tower on the top line stands ahead of the pup along the
// pup's own line though its own position is behind the pup's. The pup turns
// to the tower it strikes, as it would seen from the other seat.
TEST_F(TavrishPupTest, FromTheRightHandSeatItFacesATowerOnTheLineAboveWhereItStandsAlongItsOwnLine) {
    SeatUsers({{kMe, Protocol::TeamDirection::TEAM_RIGHT}, {kThem, Protocol::TeamDirection::TEAM_LEFT}});
    manager = BattleManagerBase::Create<testsupport::KindManager>();
    manager->InitializeBattleManager();
    PlacePupAndTower("", LineType::Top);
    auto* pup = Object<InGameUnitTavrishPupData>(kFootman);
    ASSERT_NE(pup, nullptr);
    bool started = false;
    pup->setAttackDelegate([&] { started = true; });
    while (!started && now < 200 * kStep) StepFor(1);
    ASSERT_TRUE(started);
    EXPECT_EQ(pup->attackFirstTargetUnitSeq(), kTower);
    EXPECT_LT(Object(kTower)->curPositionX(), pup->curPositionX()) << "behind it as the top line counts";
    EXPECT_EQ(pup->curDirection(), UnitDirection::Right);
}

}  // namespace

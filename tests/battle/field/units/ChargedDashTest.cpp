#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/ChargedDash.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "state/records/battleobjects/StatusEffect.h"

namespace {

using namespace krov;

// The sample striker (unit 35 of card 219) as shipped, walking from the
// player's first tile at the opponent's footmen (unit 1) on the middle line:
// it winds up 0.4 s, dashes at three times its walking speed and strikes
// once at 2.5 times its attack; then its special cools down for 6 s.
class ChargedDashTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kStriker = 10, kNear = 20, kFar = 21;
    static constexpr int64_t kCoolTime = 60'000'000;

    void PlaceStriker(int strikerRow = 35, int card = 219) {
        SetTiming(strikerRow, UnitSummonType::Unit);
        // Unit 6 is the slamming kind's minion.
        for (const int unit : {1, 6}) SetTiming(unit, UnitSummonType::Unit);
        Place(kStriker, strikerRow, card, UnitSummonType::Unit, kMe, LineType::Middle, 1, 10 * kStep);
        Place(kNear, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 2, 10 * kStep);
        Place(kFar, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 1, 10 * kStep);
        StepFor(1);
        ASSERT_NE(striker(), nullptr);
        striker()->setSpecialAttackDelegate([this](bool isPlayAni) { specials += isPlayAni; });
    }
    ChargedDashUnit* striker() const { return Object<ChargedDashUnit>(kStriker); }

    // Steps until the striker is in `state`, at most 200 steps.
    void StepUntil(UnitState state) {
        for (int i = 0; i < 200 && striker()->state() != state; ++i) StepFor(1);
        ASSERT_EQ(striker()->state(), state);
    }
    // Takes `target` off the field.
    void Kill(uint64_t target) {
        Object(target)->UpdateHp(now, 0, Object(target)->curHP() + 1, kMe, 99, 80, 0, std::nullopt);
        for (int i = 0; i < 5 && Object(target); ++i) StepFor(1);
        ASSERT_EQ(Object(target), nullptr);
    }

    int specials = 0;
};

TEST_F(ChargedDashTest, DashesFasterThanItWalksAndStrikesOnceWhenItsTargetComesWithinAttackReach) {
    PlaceStriker();
    StepUntil(UnitState::Move);
    int x = striker()->curPositionX();
    StepFor(1);
    const int walked = striker()->curPositionX() - x;
    StepUntil(UnitState::SpecialIdle);
    EXPECT_EQ(striker()->specialFirstTargetUnitSeq(), kNear) << "the nearer footman";
    StepUntil(UnitState::SpecialMove);
    std::vector<int> dashSteps;
    bool inReachBefore = false;
    while (striker()->state() == UnitState::SpecialMove && dashSteps.size() < 100) {
        const InGameObjDataBase& target = *Object(kNear);
        inReachBefore = InGameObjDataBase::IsTargetInside(striker()->attackMaxReach(), *striker(), target);
        x = striker()->curPositionX();
        StepFor(1);
        if (striker()->state() != UnitState::SpecialMove) break;
        EXPECT_FALSE(inReachBefore) << "dashed on with its target in reach, at " << now;
        dashSteps.push_back(striker()->curPositionX() - x);
    }
    ASSERT_EQ(striker()->state(), UnitState::SpecialAttack);
    EXPECT_TRUE(inReachBefore) << "the dash ended as its target came within attack reach";
    ASSERT_FALSE(dashSteps.empty());
    for (const int step : dashSteps) EXPECT_EQ(step, 3 * walked);

    const int hp = Object(kNear)->curHP();
    std::vector<int> losses;
    for (int i = 0; i < 80 && Object(kNear); ++i) {
        const int before = Object(kNear)->curHP();
        StepFor(1);
        if (Object(kNear) && Object(kNear)->curHP() < before) losses.push_back(before - Object(kNear)->curHP());
        if (i == 20) {
            EXPECT_EQ(striker()->state(), UnitState::Attack) << "the special animation lasts 0.7 s";
            EXPECT_GT(striker()->specialPossibleCoolTimeTicks(), kCoolTime - 20 * kStep);
        }
    }
    EXPECT_EQ(specials, 1);
    ASSERT_GE(losses.size(), 2u) << hp;
    EXPECT_EQ(losses[0], striker()->unitStatData()->attack() * 250) << "one hit at 2.5 times the attack";
    EXPECT_EQ(losses[1], striker()->unitStatData()->attack() * 100) << "then its attacks";
}

TEST_F(ChargedDashTest, AnEnemyInAttackReachDuringTheWindUpIsAttackedAndTheSpecialCoolsDown) {
    PlaceStriker();
    StepUntil(UnitState::SpecialIdle);
    Object(kNear)->SetPositionX(striker()->curPositionX() + 3000);
    StepFor(1);
    EXPECT_EQ(striker()->state(), UnitState::Attack);
    EXPECT_EQ(striker()->attackFirstTargetUnitSeq(), kNear);
    EXPECT_EQ(striker()->specialPossibleCoolTimeTicks(), kCoolTime);
}

// Its attack as its view times it: the hit is dealt 0.15 s before the
// animation's end, 0.1 s after its first attack step, and lands with the
// view's 0.3 s delay as the animation ends, 0.55 s after that step.
TEST_F(ChargedDashTest, ItsAttackIsDealtBeforeItsAnimationEndsAndLandsByItsDamageDelay) {
    PlaceStriker();
    StepUntil(UnitState::SpecialIdle);
    Object(kNear)->SetPositionX(striker()->curPositionX() + 3000);
    int attacks = 0;
    striker()->setAttackDelegate([&] { ++attacks; });
    const InGameObjDataBase& target = *Object(kNear);
    const int hp = target.curHP();
    int64_t startedAt = 0, dealtAt = 0, landedAt = 0;
    for (int i = 0; i < 20 && !landedAt; ++i) {
        StepFor(1);
        if (attacks == 1 && !startedAt) startedAt = now;
        if (target.GetAfterHP() < hp && !dealtAt) dealtAt = now;
        if (target.curHP() < hp) landedAt = now;
    }
    ASSERT_NE(startedAt, 0);
    EXPECT_EQ(dealtAt - startedAt, 2 * kStep);
    EXPECT_EQ(landedAt - startedAt, 11 * kStep);
    EXPECT_EQ(hp - target.curHP(), striker()->unitStatData()->attack() * 100);
}

// A dash target gone from the field is replaced by the nearest enemy in the
// action range; with none the striker walks on and its special cools down.
TEST_F(ChargedDashTest, ADashTargetGoneIsReplacedOrTheSpecialCoolsDown) {
    for (const bool another : {true, false}) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        specials = 0;
        PlaceStriker();
        if (!another) Kill(kFar);
        StepUntil(UnitState::SpecialMove);
        ASSERT_EQ(striker()->specialFirstTargetUnitSeq(), kNear);
        // The other footman close behind, in the action range.
        if (another) Object(kFar)->SetPositionX(Object(kNear)->curPositionX() + 600);
        Kill(kNear);
        StepFor(1);  // the striker's first step without it
        if (another) {
            EXPECT_EQ(striker()->specialFirstTargetUnitSeq(), kFar);
            EXPECT_TRUE(striker()->state() == UnitState::SpecialMove || striker()->state() == UnitState::SpecialAttack)
                << EnumName(striker()->state());
            StepUntil(UnitState::SpecialAttack);
        } else {
            EXPECT_EQ(striker()->state(), UnitState::Move);
            EXPECT_GT(striker()->specialPossibleCoolTimeTicks(), kCoolTime - 5 * kStep) << "reset as it gave up";
            StepFor(100);
            EXPECT_EQ(specials, 0);
        }
    }
}

// MindControl leaves the striker's special as it is; the slamming kind of
// the same cycle (unit 52, card 236) gives its special up.
TEST_F(ChargedDashTest, MindControlKeepsTheStrikersSpecial) {
    for (const int row : {35, 52}) {
        for (const UnitState state : {UnitState::SpecialIdle, UnitState::SpecialMove}) {
            manager = BattleManagerBase::Create<testsupport::KindManager>();
            manager->InitializeBattleManager();
            now = 0;
            PlaceStriker(row, row == 35 ? 219 : 236);
            StepUntil(state);
            const uint64_t target = striker()->specialFirstTargetUnitSeq();
            const int64_t coolTime = striker()->specialPossibleCoolTimeTicks();
            const StatusEffectPack mindControl(kThem, 80, UnitStatusEffectType::MindControl, 101, 0);
            striker()->SetStatusEffectSequence(InGameObjDataBase::StatusEffectPackList{mindControl}, now, 0);
            const std::string at = std::to_string(row) + " in " + EnumName(state);
            if (row == 35) {
                EXPECT_EQ(striker()->state(), state) << at;
                EXPECT_EQ(striker()->specialFirstTargetUnitSeq(), target) << at;
                EXPECT_EQ(striker()->specialPossibleCoolTimeTicks(), coolTime) << at;
            } else {
                EXPECT_EQ(striker()->state(), UnitState::Move) << at;
                EXPECT_GT(striker()->specialPossibleCoolTimeTicks(), 0) << at;
            }
        }
    }
}

}  // namespace

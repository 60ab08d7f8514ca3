#include <gtest/gtest.h>

#include "battle/field/units/KindField.h"
#include "battle/units/TavrishPup.h"
#include "framework/enums/UnitState.h"

namespace {

using namespace krov;

class TavrishPupTest : public testsupport::KindField {};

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
    testsupport::CopiedField copy(manager->fieldUnitList());
    const auto& copied = dynamic_cast<const InGameUnitTavrishPupData&>(*copy.field.at(kFootman));
    EXPECT_EQ(copied.deadTimeTicks(), Object<InGameUnitTavrishPupData>(kFootman)->deadTimeTicks());
    copy.Step(kStep, now + kStep);
    EXPECT_EQ(copied.state(), UnitState::SpecialAttack);
    copy.Step(kStep, now + 2 * kStep);
    EXPECT_EQ(copied.state(), UnitState::Remove);
}

}  // namespace

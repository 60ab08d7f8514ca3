#include <gtest/gtest.h>

#include "battle/field/units/KindField.h"
#include "battle/units/FusionKinds.h"

namespace {

using namespace krov;

// The footman made the shielding fusion kind: armed every second attack, a
// shield of 1.5 times its attack (60) on its next hit on its main target.
class FusionKindsTest : public testsupport::KindField {};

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

}  // namespace

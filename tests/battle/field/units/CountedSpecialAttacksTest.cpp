#include <gtest/gtest.h>

#include <string>

#include "battle/field/units/KindField.h"
#include "battle/units/CountedSpecialAttacks.h"

namespace {

using namespace krov;
using testsupport::CopiedField;
using testsupport::Trace;

// The footman made a counting kind, striking every second cycle with three
// times its damage.
class CountedSpecialAttacksTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kUnit = kFootman;

    void PlaceFight(const char* createType) {
        PlaceFootmanAgainstTower({{"createType", createType}, {"propertyValue1", "2"}, {"propertyValue2", "2"},
                                  {"propertyValue3", "3"}});
        ASSERT_NE(Object(kUnit), nullptr);
        ASSERT_NE(Object(kTower), nullptr);
        Object(kUnit)->setAttackDelegate([this] { events += "A"; });
        Object(kUnit)->setSpecialAttackDelegate([this](bool) { events += "S"; });
    }
    std::string events;
};

TEST_F(CountedSpecialAttacksTest, EverySecondCycleEndsInTheStrongerBlow) {
    for (const char* type : {"26", "50"}) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        events.clear();
        PlaceFight(type);
        ASSERT_NE(Object<InGameUnitWembrotData>(kUnit), nullptr) << type;
        const int towerHp = Object(kTower)->curHP();
        StepFor(130);
        ASSERT_NE(Object(kTower), nullptr) << type;
        ASSERT_GE(events.size(), 6u) << type << " " << events;
        EXPECT_EQ(events.substr(0, 6), "AASAAS") << type;
        EXPECT_LT(Object(kTower)->curHP(), towerHp) << type;
    }
}

TEST_F(CountedSpecialAttacksTest, TheBlowHitsHarderThanAnAttack) {
    PlaceFight("26");
    std::vector<int> losses;
    int last = Object(kTower)->curHP();
    for (int i = 0; i < 130; ++i) {
        StepFor(1);
        const int hp = Object(kTower)->curHP();
        // The tower also loses its life time steadily; only hits drop it by more than a few points.
        if (last - hp > 1000) losses.push_back(last - hp);
        last = hp;
    }
    ASSERT_GE(losses.size(), 3u);
    EXPECT_EQ(losses[0], losses[1]);
    EXPECT_GT(losses[2], 2 * losses[0]) << "the third hit is the blow at three times the rate";
}

TEST_F(CountedSpecialAttacksTest, ACopyKeepsItsCountAndStaysInStep) {
    PlaceFight("50");
    StepFor(40);
    CopiedField copy(*manager);
    for (int i = 0; i < 100; ++i) {
        StepFor(1);
        copy.Step(kStep, now);
        ASSERT_EQ(Trace(*copy.field.at(kUnit)), Trace(*Object(kUnit))) << i;
        ASSERT_EQ(Trace(*copy.field.at(kTower)), Trace(*Object(kTower))) << i;
        ASSERT_EQ(dynamic_cast<const InGameUnitWembrotData&>(*copy.field.at(kUnit)).specialAttackPossibleCount(),
                  Object<InGameUnitWembrotData>(kUnit)->specialAttackPossibleCount());
    }
}

}  // namespace

/*
 * Runs a unit that counts its attacks against a passive tower and checks the rhythm and the
 * strength of its special blow. The fixture sets timings and table cells, and PlaceFight puts both
 * objects on the field and hooks the unit's attack reports, which build up a string of letters.
 * The tests read that string, the tower's hit points, or a copy of the field stepped beside the
 * original.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/units/CountedSpecialAttacks.h"
#include "battle/units/KindField.h"

namespace {

using namespace krov;
using testsupport::CopiedField;
using testsupport::Trace;

// A footman (unit 1) made a counting kind, striking every second cycle with
// three times its damage, against the opponent's tower (unit 7), which here
// does not fight back.
class CountedSpecialAttacksTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kUnit = 10, kTower = 30;

    void SetUp() override {
        KindField::SetUp();
        SetTiming(1, UnitSummonType::Unit, R"({
          "attackAnimationData": {"animationPlayTime": 0.8, "attackTriggerTime": 0.3, "damageTriggerTime": 0,
                                  "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "specialAnimationData": {"animationPlayTime": 1.0, "attackTriggerTime": 0.4, "damageTriggerTime": 0,
                                   "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "fusionDestroyAnimationTime": 0.0})");
        SetTiming(7, UnitSummonType::Building);
        // With reach and sight at 0 the tower finds no target, so the unit is never hurt and its
        // rhythm stays undisturbed.
        SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}});
    }
    // The cells are written before the objects are placed, so the unit is made as the wanted kind.
    // One step then has to pass before both can be looked up on the field.
    void PlaceFight(const char* createType) {
        SetUnitCells(1, {{"createType", createType}, {"propertyValue1", "2"}, {"propertyValue2", "2"},
                         {"propertyValue3", "3"}});
        Place(kUnit, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 4, 10 * kStep);
        Place(kTower, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 5, 10 * kStep);
        StepFor(1);
        ASSERT_NE(Object(kUnit), nullptr);
        ASSERT_NE(Object(kTower), nullptr);
        // A plain attack adds an A and a special one an S, so the string keeps their order.
        Object(kUnit)->setAttackDelegate([this] { events += "A"; });
        Object(kUnit)->setSpecialAttackDelegate([this](bool) { events += "S"; });
    }
    std::string events;
};

TEST_F(CountedSpecialAttacksTest, EverySecondCycleEndsInTheStrongerBlow) {
    for (const char* type : {"26", "50"}) {
        // Each kind gets a new manager, a clock at 0 and an empty string, so no count or letter of
        // the first kind carries over to the second.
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
        // Two plain attacks, then the special, twice over, which shows that the count starts again
        // after each special.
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
    // Each entry is the whole drop of one step, life time included, so the check asks for more
    // than twice the first loss and not for exactly three times.
    EXPECT_GT(losses[2], 2 * losses[0]) << "the third hit is the blow at three times the rate";
}

TEST_F(CountedSpecialAttacksTest, ACopyKeepsItsCountAndStaysInStep) {
    PlaceFight("50");
    // The copy is taken in the middle of the fight, so it has to carry over running state and not
    // just a fresh start.
    StepFor(40);
    CopiedField copy(manager->fieldUnitList());
    for (int i = 0; i < 100; ++i) {
        StepFor(1);
        // The copy steps after the original, with the same step length and clock, so any
        // difference comes from state the copy failed to keep.
        copy.Step(kStep, now);
        ASSERT_EQ(Trace(*copy.field.at(kUnit)), Trace(*Object(kUnit))) << i;
        ASSERT_EQ(Trace(*copy.field.at(kTower)), Trace(*Object(kTower))) << i;
        // The cast is to a reference and throws if the copy has lost its kind. The count is
        // compared by itself, so a mismatch shows here directly.
        ASSERT_EQ(dynamic_cast<const InGameUnitWembrotData&>(*copy.field.at(kUnit)).specialAttackPossibleCount(),
                  Object<InGameUnitWembrotData>(kUnit)->specialAttackPossibleCount());
    }
}

}  // namespace

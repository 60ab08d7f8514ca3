#include <gtest/gtest.h>

#include <map>
#include <set>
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
    static constexpr uint64_t kUnit = kFootman, kStander = 40;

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

// Who one special hit strikes, with two enemy units standing in front of the
// tower that is the special target: the limited blow stops at its count (its
// target included, 0 for none), the splash takes every enemy around its
// target, and the sweep, which has no target, takes the enemy units in front
// of it but never the tower.
struct SpecialHitCase {
    const char* createType;
    const char* targetCount;  // the limited blow's count; empty for the others
    size_t struck;
    bool towerStruck;
};

class SpecialHitTest : public CountedSpecialAttacksTest, public ::testing::WithParamInterface<SpecialHitCase> {};

TEST_P(SpecialHitTest, StrikesItsOwnShareOfTheEnemiesAround) {
    const SpecialHitCase& c = GetParam();
    SetTiming(2, UnitSummonType::Unit);
    SetUnitCells(2, {{"moveSpeed", "0"}, {"attackSpeed", "0"}, {"eyesightRange", "0"}});
    std::map<std::string, std::string> cells{{"createType", c.createType}, {"propertyValue1", "2"},
                                             {"propertyValue2", "6"}, {"propertyValue3", "3"},
                                             {"propertyValue4", "0"}};
    if (*c.targetCount) cells["propertyValue5"] = c.targetCount;
    PlaceFootmanAgainstTower(cells);
    for (const uint64_t seq : {kStander, kStander + 1})
        Place(seq, 2, 102, UnitSummonType::Unit, kThem, LineType::Middle, 5, 10 * kStep);
    for (int i = 0; i < 300 && Object(kUnit)->state() != UnitState::SpecialAttack; ++i) StepFor(1);
    ASSERT_EQ(Object(kUnit)->state(), UnitState::SpecialAttack);
    std::map<uint64_t, int> hp;
    ASSERT_EQ(Object(kUnit)->specialFirstTargetUnitSeq(), c.createType == std::string("43") ? 0u : kTower);
    for (const uint64_t seq : {kTower, kStander, kStander + 1}) hp[seq] = Object(seq) ? Object(seq)->GetAfterHP() : 0;
    for (int i = 0; i < 30 && Object(kUnit)->state() == UnitState::SpecialAttack; ++i) StepFor(1);
    // The tower also loses its life time steadily, a few thousand over the special; a blow takes far more.
    std::set<uint64_t> struck;
    for (const auto& [seq, before] : hp)
        if (before > 0 && (!Object(seq) || before - Object(seq)->GetAfterHP() > 5000)) struck.insert(seq);
    EXPECT_EQ(struck.size(), c.struck);
    EXPECT_EQ(struck.count(kTower) == 1, c.towerStruck);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialHitTest,
                         ::testing::Values(SpecialHitCase{"37", "1", 1, true}, SpecialHitCase{"37", "2", 2, true},
                                           SpecialHitCase{"37", "0", 3, true}, SpecialHitCase{"61", "2", 2, true},
                                           SpecialHitCase{"24", "", 3, true}, SpecialHitCase{"43", "", 2, false}));

}  // namespace

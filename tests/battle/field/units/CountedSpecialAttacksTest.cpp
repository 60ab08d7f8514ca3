#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/CountedSpecialAttacks.h"
#include "framework/Debug.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/StatusEffect.h"

namespace {

using namespace krov;
using testsupport::CopiedField;
using testsupport::LoggedTargetsOf;
using testsupport::Trace;

// The footman made a counting kind, striking every second cycle with three
// times its damage.
class CountedSpecialAttacksTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kUnit = kFootman, kStander = 40;

    void PlaceFight(const char* createType, const char* attackReach = nullptr) {
        std::map<std::string, std::string> cells = {{"createType", createType}, {"propertyValue1", "2"},
                                                    {"propertyValue2", "2"}, {"propertyValue3", "3"}};
        if (attackReach) cells["attackReach"] = attackReach;
        PlaceFootmanAgainstTower(cells);
        ASSERT_NE(Object(kUnit), nullptr);
        ASSERT_NE(Object(kTower), nullptr);
        RecordEvents();
    }
    std::string events;
    // The attacks and specials of the unit, as letters in `events`.
    void RecordEvents() {
        Object(kUnit)->setAttackDelegate([this] { events += "A"; });
        Object(kUnit)->setSpecialAttackDelegate([this](bool) { events += "S"; });
    }

    InGameUnitWembrotData* Unit() const { return Object<InGameUnitWembrotData>(kUnit); }
    bool StepUntil(UnitState state, int steps = 400) {
        for (int i = 0; i < steps && Object(kUnit) && Object(kUnit)->state() != state; ++i) StepFor(1);
        return Object(kUnit) && Object(kUnit)->state() == state;
    }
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

// The blow around the tower: the tower once, then only what the tower's
// owner has within the blow's reach of it.
TEST_F(CountedSpecialAttacksTest, TheBlowStrikesItsTargetOnceAndOnlyItsOwnersObjectsAroundIt) {
    constexpr uint64_t kThird = 3;
    enum : uint64_t { kSameOwner = 40, kOtherOwner, kAlly, kFarOff };
    SeatUsers({{kMe, Protocol::TeamDirection::TEAM_LEFT},
               {kThem, Protocol::TeamDirection::TEAM_RIGHT},
               {kThird, Protocol::TeamDirection::TEAM_RIGHT}});
    SetTiming(6, UnitSummonType::Unit);
    SetUnitCells(6, {{"moveSpeed", "0"}, {"eyesightRange", "0"}, {"attackReach", "0"}});
    PlaceFight("26");
    const auto far = int64_t{10} * kStep;
    Place(kSameOwner, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 1, far);
    Place(kOtherOwner, 6, 106, UnitSummonType::Unit, kThird, LineType::Middle, 1, far);
    Place(kAlly, 6, 106, UnitSummonType::Unit, kMe, LineType::Middle, 1, far);
    Place(kFarOff, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 1, far);
    ASSERT_TRUE(StepUntil(UnitState::Attack));
    ASSERT_EQ(Unit()->attackFirstTargetUnitSeq(), kTower);
    const int x = Object(kTower)->curPositionX(), range = Unit()->specialAttackRange();
    ASSERT_GT(range, 2);
    const std::map<uint64_t, int> offsets = {{kSameOwner, range / 2}, {kOtherOwner, range / 2}, {kAlly, range / 2},
                                             {kFarOff, 3 * range}};
    for (const auto& [seq, offset] : offsets) Object(seq)->SetPositionX(x + offset);
    ASSERT_TRUE(StepUntil(UnitState::SpecialAttack));
    Debug::ClearLogSave();
    for (int i = 0; i < 100 && Unit()->state() == UnitState::SpecialAttack; ++i) StepFor(1);
    EXPECT_EQ(LoggedTargetsOf(kUnit), (std::vector<uint64_t>{kTower, kSameOwner}));
}

// An armed unit whose target falls before its special walks on armed and
// opens its next fight with the special, on the target it finds there.
TEST_F(CountedSpecialAttacksTest, AnArmedUnitWhoseTargetFallsOpensItsNextFightWithTheSpecial) {
    SetTiming(6, UnitSummonType::Unit);
    SetUnitCells(6, {{"moveSpeed", "0"}, {"attackSpeed", "0"}, {"eyesightRange", "0"}});
    PlaceFight("26");
    for (int i = 0; i < 400 && !Unit()->isSpecialState(); ++i) StepFor(1);
    ASSERT_EQ(Unit()->state(), UnitState::Attack) << "armed by the first trigger of its second cycle";
    Object(kTower)->UpdateHp(now, 0, 1'000'000'000, kMe, kUnit, 1, 0, std::nullopt);
    ASSERT_TRUE(StepUntil(UnitState::Move));
    EXPECT_TRUE(Unit()->isSpecialState());
    events.clear();
    Place(kStander, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 3, now + 10 * kStep);
    for (int i = 0; i < 400 && Unit()->state() == UnitState::Move; ++i) StepFor(1);
    EXPECT_EQ(Unit()->state(), UnitState::SpecialAttack);
    EXPECT_EQ(Unit()->specialFirstTargetUnitSeq(), kStander);
    StepFor(1);
    EXPECT_EQ(events, "S") << "no attack before the special";
}

// The sweep takes the enemy units in front of the sweeper up to its strike
// range and none behind it, whichever way it faces: the player's sweeper and
// the opponent's face opposite ways. Offsets are in half tiles, forwards.
TEST_F(CountedSpecialAttacksTest, TheSweepTakesOnlyTheUnitsInFrontOfIt) {
    constexpr uint64_t kTheirSweeper = 20;
    SetTiming(2, UnitSummonType::Unit);
    SetTiming(6, UnitSummonType::Unit);
    SetUnitCells(2, {{"createType", "43"}, {"propertyValue1", "2"}, {"propertyValue2", "2"}, {"propertyValue3", "1"},
                     {"propertyValue4", "0"}, {"attackSpeed", "0"}, {"eyesightRange", "0"}});
    SetUnitCells(6, {{"moveSpeed", "0"}, {"attackSpeed", "0"}, {"eyesightRange", "0"}});
    PlaceFight("43");
    // Each side's tile 1 is its own end of the line: every enemy stands ahead of each sweeper.
    Place(kTheirSweeper, 2, 102, UnitSummonType::Unit, kThem, LineType::Middle, 1, 10 * kStep);
    struct Case {
        int halfTiles;
        bool struck;
    };
    const std::vector<Case> forwards = {{-2, false}, {0, true}, {2, true}, {4, true}, {5, false}};
    for (size_t i = 0; i < forwards.size(); ++i) {
        Place(kStander + i, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 2, 10 * kStep);
        Place(kStander + 10 + i, 6, 106, UnitSummonType::Unit, kMe, LineType::Middle, 1, 10 * kStep);
    }
    StepFor(30);
    const int tile = StageManager::instance().convertTileSize(), range = 2 * tile;
    ASSERT_NE(Object(kUnit), nullptr);
    ASSERT_NE(Object(kTheirSweeper), nullptr);
    ASSERT_NE(Object(kUnit)->curDirection(), Object(kTheirSweeper)->curDirection());
    for (const auto& [sweeper, targets] : {std::pair{kUnit, kStander}, std::pair{kTheirSweeper, kStander + 10}}) {
        auto* sweep = Object<InGameUnitTobrechtData>(sweeper);
        ASSERT_NE(sweep, nullptr);
        const int sign = sweep->curDirection() == UnitDirection::Right ? 1 : -1, x = 5 * tile;
        sweep->SetPositionX(x);
        for (size_t i = 0; i < forwards.size(); ++i) {
            SCOPED_TRACE(std::to_string(forwards[i].halfTiles) + " half tiles forwards, facing " +
                         EnumName(sweep->curDirection()));
            ASSERT_NE(Object(targets + i), nullptr);
            Object(targets + i)->SetPositionX(x + sign * forwards[i].halfTiles * tile / 2);
            EXPECT_EQ(sweep->IsSpecialAttackableTargetCheck(*sweep, Object(targets + i), static_cast<float>(range)),
                      forwards[i].struck);
        }
    }
}

// The blow's target taken out of every reach, for as long as the blow lasts.
class CountedBlowOutOfReachTest : public CountedSpecialAttacksTest {
protected:
    void TakeTheTargetAwayInTheBlow(const char* attackReach) {
        PlaceFight("26", attackReach);
        ASSERT_TRUE(StepUntil(UnitState::SpecialAttack));
        Debug::ClearLogSave();
        Object(kTower)->SetPositionX(Unit()->curPositionX() + 20 * Unit()->attackMaxReach() + 100'000);
        StepFor(1);
    }
};

// Before the first special trigger the blow is forfeited: the unit walks on,
// unarmed, its count already full again.
TEST_F(CountedBlowOutOfReachTest, ANearUnitForfeitsItsBlow) {
    TakeTheTargetAwayInTheBlow("1");
    ASSERT_EQ(Unit()->attackRangeType(), InGameObjDataBase::AttackRangeType::Near);
    EXPECT_EQ(Unit()->state(), UnitState::Move);
    EXPECT_FALSE(Unit()->isSpecialState());
    EXPECT_EQ(Unit()->specialAttackPossibleCount(), 2);
    EXPECT_EQ(Unit()->specialFirstTargetUnitSeq(), 0u);
    EXPECT_TRUE(LoggedTargetsOf(kUnit).empty());
}

// A far-reaching unit never ends its blow for reach: it strikes the target
// where it stands and ends with the blow's time.
TEST_F(CountedBlowOutOfReachTest, AFarUnitStrikesWhereverTheTargetStands) {
    TakeTheTargetAwayInTheBlow("2");
    ASSERT_EQ(Unit()->attackRangeType(), InGameObjDataBase::AttackRangeType::Far);
    EXPECT_EQ(Unit()->state(), UnitState::SpecialAttack);
    EXPECT_EQ(Unit()->specialFirstTargetUnitSeq(), kTower);
    for (int i = 0; i < 100 && Unit()->state() == UnitState::SpecialAttack; ++i) StepFor(1);
    EXPECT_EQ(LoggedTargetsOf(kUnit), (std::vector<uint64_t>{kTower}));
    EXPECT_EQ(Unit()->state(), UnitState::Move) << "nothing in reach once the blow is over";
}

// What each disabling effect does to a counting unit in its attack and in
// its special attack.
TEST_F(CountedSpecialAttacksTest, DisablingEffectsResetTheCountOnlyWhereTheyShould) {
    struct Case {
        UnitStatusEffectType effect;
        UnitState during, after;
        bool keepsTarget, resets;
    };
    for (const Case& c : {Case{UnitStatusEffectType::Stun, UnitState::Attack, UnitState::Attack, false, false},
                          Case{UnitStatusEffectType::Stun, UnitState::SpecialAttack, UnitState::Move, false, true},
                          Case{UnitStatusEffectType::MindControl, UnitState::SpecialAttack, UnitState::Move, false, true},
                          Case{UnitStatusEffectType::Knockback, UnitState::Attack, UnitState::Attack, true, false},
                          Case{UnitStatusEffectType::Knockback, UnitState::SpecialAttack, UnitState::Move, true, true},
                          Case{UnitStatusEffectType::Fear, UnitState::Attack, UnitState::Move, true, true},
                          Case{UnitStatusEffectType::Charmed, UnitState::Attack, UnitState::Move, true, true},
                          Case{UnitStatusEffectType::Slow, UnitState::SpecialAttack, UnitState::SpecialAttack, true, false}}) {
        SCOPED_TRACE(std::string(EnumName(c.effect)) + " in " + EnumName(c.during));
        Fresh();
        PlaceFight("26");
        if (c.during == UnitState::Attack) {
            // Past the first trigger of the first cycle: one cycle counted.
            for (int i = 0; i < 400 && Unit()->specialAttackPossibleCount() != 1; ++i) StepFor(1);
            ASSERT_EQ(Unit()->state(), UnitState::Attack);
        } else {
            ASSERT_TRUE(StepUntil(UnitState::SpecialAttack));
        }
        const int countBefore = Unit()->specialAttackPossibleCount();
        Unit()->SetStatusEffectSequence(
            InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, c.effect, 101, Unit()->curPositionX())},
            now, 0);
        EXPECT_EQ(Unit()->state(), c.after);
        EXPECT_EQ(Unit()->attackFirstTargetUnitSeq() == kTower, c.keepsTarget);
        EXPECT_EQ(Unit()->specialAttackPossibleCount(), c.resets ? 2 : countBefore);
        if (c.resets) {
            EXPECT_FALSE(Unit()->isSpecialState());
        }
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

// The limited blow whose count comes before its effects' row, on the tower
// with five enemy units around it: the tower first, then the others in
// ascending sequence number up to the count; 1 or a negative count strikes
// the tower alone, 0 every enemy around it.
struct LimitedBlowCase {
    const char* targetCount;
    std::vector<uint64_t> struck;
};

class LimitedBlowTest : public CountedSpecialAttacksTest, public ::testing::WithParamInterface<LimitedBlowCase> {};

TEST_P(LimitedBlowTest, StrikesItsTargetAndTheFirstOthersUpToItsCount) {
    const LimitedBlowCase& c = GetParam();
    SetTiming(2, UnitSummonType::Unit);
    SetUnitCells(2, {{"moveSpeed", "0"}, {"attackSpeed", "0"}, {"eyesightRange", "0"}});
    PlaceFootmanAgainstTower({{"createType", "62"}, {"propertyValue1", "2"}, {"propertyValue2", "6"},
                              {"propertyValue3", "3"}, {"propertyValue4", c.targetCount}, {"propertyValue5", "0"}});
    ASSERT_NE(Object<InGameUnitTullivexData>(kUnit), nullptr);
    // Placed in descending order, so that the order of placing is not the one that counts.
    for (uint64_t seq = kStander + 4; seq + 1 > kStander; --seq)
        Place(seq, 2, 102, UnitSummonType::Unit, kThem, LineType::Middle, 5, 10 * kStep);
    ASSERT_TRUE(StepUntil(UnitState::SpecialAttack));
    ASSERT_EQ(Unit()->specialFirstTargetUnitSeq(), kTower);
    Debug::ClearLogSave();
    for (int i = 0; i < 30 && Unit()->state() == UnitState::SpecialAttack; ++i) StepFor(1);
    EXPECT_EQ(LoggedTargetsOf(kUnit), c.struck);
}

constexpr uint64_t kS = 40;
INSTANTIATE_TEST_SUITE_P(Counts, LimitedBlowTest,
                         ::testing::Values(LimitedBlowCase{"3", {30, kS, kS + 1}}, LimitedBlowCase{"1", {30}},
                                           LimitedBlowCase{"-2", {30}},
                                           LimitedBlowCase{"0", {30, kS, kS + 1, kS + 2, kS + 3, kS + 4}}));

// The structure breaker counts its cycles on camps, guardians and buildings
// only: even with a count of 1, which the first counted cycle would spend,
// its cycles on a unit never bring the special.
TEST_F(CountedSpecialAttacksTest, TheStructureBreakerNeverCountsItsAttacksOnUnits) {
    SetTiming(2, UnitSummonType::Unit);
    SetUnitCells(2, {{"moveSpeed", "0"}, {"attackSpeed", "0"}, {"eyesightRange", "0"}});
    PlaceFootmanAgainstTower({{"createType", "56"}, {"propertyValue1", "1"}, {"propertyValue2", "3"}});
    ASSERT_NE(Object<InGameUnitVelquistData>(kUnit), nullptr);
    RecordEvents();
    Place(kStander, 2, 102, UnitSummonType::Unit, kThem, LineType::Middle, 5, 10 * kStep);
    ASSERT_TRUE(StepUntil(UnitState::Attack));
    // The tower falls before the first cycle counts; the unit beside it is all that is left.
    Object(kTower)->UpdateHp(now, 0, 1'000'000'000, kMe, kUnit, 1, 0, std::nullopt);
    for (int i = 0; i < 200 && Object(kStander) && Object(kStander)->GetAfterHP() > 0; ++i) {
        StepFor(1);
        ASSERT_NE(Unit()->state(), UnitState::SpecialAttack) << events;
        ASSERT_FALSE(Unit()->isSpecialState()) << events;
    }
    EXPECT_GE(events.size(), 2u) << "at least two cycles on the unit";
    EXPECT_EQ(events.find('S'), std::string::npos) << events;
}

// Every second cycle on a building ends in the special, struck on that
// building alone; a second building that takes the place of a fallen one
// starts the count again.
TEST_F(CountedSpecialAttacksTest, TheStructureBreakerStrikesItsBuildingAndRestartsOnAnother) {
    constexpr uint64_t kSecondTower = 31;
    PlaceFootmanAgainstTower({{"createType", "56"}, {"propertyValue1", "2"}, {"propertyValue2", "3"}});
    ASSERT_NE(Object<InGameUnitVelquistData>(kUnit), nullptr);
    RecordEvents();
    Place(kSecondTower, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 5, 10 * kStep);
    ASSERT_TRUE(StepUntil(UnitState::Attack));
    ASSERT_EQ(Unit()->attackFirstTargetUnitSeq(), kTower);
    Debug::ClearLogSave();
    ASSERT_TRUE(StepUntil(UnitState::SpecialAttack));
    EXPECT_EQ(events, "AA");
    EXPECT_EQ(Unit()->specialFirstTargetUnitSeq(), kTower);
    for (int i = 0; i < 30 && Unit()->state() == UnitState::SpecialAttack; ++i) StepFor(1);
    EXPECT_EQ(LoggedTargetsOf(kUnit), (std::vector<uint64_t>{kTower, kTower, kTower}))
        << "the blow falls on the building alone, never on the one beside it";
    // One cycle counted on the first tower, then it falls.
    ASSERT_TRUE(StepUntil(UnitState::Attack));
    events.clear();
    for (int i = 0; i < 60 && Unit()->specialAttackPossibleCount() != 1; ++i) StepFor(1);
    ASSERT_EQ(events, "A");
    Object(kTower)->UpdateHp(now, 0, 1'000'000'000, kMe, kUnit, 1, 0, std::nullopt);
    for (int i = 0; i < 60 && Unit()->attackFirstTargetUnitSeq() != kSecondTower; ++i) StepFor(1);
    ASSERT_EQ(Unit()->attackFirstTargetUnitSeq(), kSecondTower);
    EXPECT_EQ(Unit()->specialAttackPossibleCount(), 2);
    ASSERT_TRUE(StepUntil(UnitState::SpecialAttack));
    EXPECT_EQ(events, "AAA") << "two cycles on the second building before its special";
    EXPECT_EQ(Unit()->specialFirstTargetUnitSeq(), kSecondTower);
}

// The self-heal with three special triggers: each trigger heals while the
// unit's expected hit points are above 0, none once they are spent.
TEST_F(CountedSpecialAttacksTest, TheSelfHealHealsAtEveryTriggerWhileItsExpectedHpLasts) {
    for (const bool spent : {false, true}) {
        SCOPED_TRACE(spent ? "expected hp spent" : "expected hp left");
        Fresh();
        // The footman and the tower as everywhere here, but with three special triggers.
        SetTiming(1, UnitSummonType::Unit, R"({
          "attackAnimationData": {"animationPlayTime": 0.8, "attackTriggerTime": 0.3, "damageTriggerTime": 0,
                                  "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "specialAnimationData": {"animationPlayTime": 1.0, "attackTriggerTime": 0.4, "damageTriggerTime": 0,
                                   "multiAttackTriggerTimeList": [0.2, 0.4, 0.6], "bulletOriginObjectList": []},
          "fusionDestroyAnimationTime": 0.0})");
        SetTiming(7, UnitSummonType::Building);
        SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}});
        SetUnitCells(1, {{"createType", "29"}, {"propertyValue1", "1"}, {"propertyValue2", "0.1"}});
        Place(kUnit, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 4, 10 * kStep);
        Place(kTower, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 5, 10 * kStep);
        StepFor(1);
        auto* unit = Object<InGameUnitTindrelData>(kUnit);
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(StepUntil(UnitState::Attack));
        // Hurt it, so that the heals show; spent, a second hurt due long after the heal takes the rest.
        unit->UpdateHp(now, 0, 5000, kThem, kTower, 7, 0, std::nullopt);
        if (spent) unit->UpdateHp(now, 0, unit->GetAfterHP(), kThem, kTower, 7, 1000 * kStep, std::nullopt);
        ASSERT_EQ(unit->GetAfterHP() <= 0, spent);
        std::vector<int> heals;
        ASSERT_TRUE(StepUntil(UnitState::SpecialAttack));
        for (int i = 0; i < 30 && unit->state() == UnitState::SpecialAttack; ++i) {
            const int before = unit->curHP();
            StepFor(1);
            if (unit->curHP() > before) heals.push_back(unit->curHP() - before);
        }
        const int heal = unit->unitStatData()->attack() * 100 / 10;
        ASSERT_GT(heal, 0);
        EXPECT_EQ(heals, spent ? std::vector<int>{} : std::vector<int>(3, heal));
    }
}

}  // namespace

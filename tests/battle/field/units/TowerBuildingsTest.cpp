#include <gtest/gtest.h>

#include <cmath>

#include "battle/field/units/KindField.h"
#include "battle/units/ChannelledAttacks.h"
#include "battle/units/TowerBuildings.h"
#include "framework/Debug.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "state/records/battleobjects/StatusEffect.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"

namespace {

using namespace krov;

// The sample tower (unit 7) made the beam tower: bands of 2, 4 and 6 tiles
// with the rates 3, 2 and 1.5, a beam every 0.8 s.
class TowerBuildingsTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kBeam = 30, kAhead = 40, kBehind = 50;

    void SetUp() override {
        KindField::SetUp();
        SetTiming(7, UnitSummonType::Building);
        SetTiming(1, UnitSummonType::Unit);
        SetUnitCells(7, {{"createType", "57"}, {"propertyValue1", "2"}, {"propertyValue2", "4"},
                         {"propertyValue3", "6"}, {"propertyValue4", "3"}, {"propertyValue5", "2"},
                         {"propertyValue6", "1.5"}});
    }
};

TEST_F(TowerBuildingsTest, TheInnermostBandHoldingTheDistanceGivesTheRate) {
    Place(kBeam, 7, 107, UnitSummonType::Building, kMe, LineType::Middle, 3, 10 * kStep);
    StepFor(1);
    const auto* beam = Object<InGameBuildingZephraneData>(kBeam);
    ASSERT_NE(beam, nullptr);
    const int tile = StageManager::instance().convertTileSize();
    for (const auto& [tiles, rate] : std::vector<std::pair<int, float>>{{0, 3}, {1, 3}, {2, 3}, {3, 2}, {5, 1.5f},
                                                                         {6, 1.5f}, {7, 1}})
        EXPECT_EQ(beam->DamageRateAt(tiles * tile), rate) << tiles;
}

TEST_F(TowerBuildingsTest, TheBeamHitsWhatIsAheadOfItAndNeverWhatIsBehind) {
    Place(kBeam, 7, 107, UnitSummonType::Building, kMe, LineType::Middle, 3, 10 * kStep);
    Place(kAhead, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 4, 10 * kStep);
    Place(kBehind, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 9, 10 * kStep);
    StepFor(1);
    ASSERT_LT(Object(kBehind)->curPositionX(), Object(kBeam)->curPositionX());
    const int ahead = Object(kAhead)->curHP(), behind = Object(kBehind)->curHP();
    StepFor(50);  // the beam's damage lands 1.1 s after it fires
    EXPECT_LT(Object(kAhead)->curHP(), ahead);
    EXPECT_EQ(Object(kBehind)->curHP(), behind);
    testsupport::CopiedField copy(*manager);
    for (int i = 0; i < 40; ++i) {
        StepFor(1);
        copy.Step(kStep, now);
        for (const uint64_t seq : {kBeam, kAhead}) {
            if (!Object(seq)) continue;
            ASSERT_EQ(testsupport::Trace(*copy.field.at(seq)), testsupport::Trace(*Object(seq))) << i;
        }
    }
}

// Ahead is towards the opponent's end: a larger position for the player's
// tower, a smaller one for the opponent's. An object exactly at the tower's
// position counts as ahead of it.
struct BeamReachCase {
    const char* name;
    bool mine;  // the player's tower, else the opponent's
    int tilesFromTower;
    bool hit;
};

class BeamReachTest : public TowerBuildingsTest, public ::testing::WithParamInterface<BeamReachCase> {};

TEST_P(BeamReachTest, TheBeamHitsWhatStandsAtOrAheadOfTheTowerOnItsSide) {
    const BeamReachCase& c = GetParam();
    const uint64_t owner = c.mine ? kMe : kThem, enemy = c.mine ? kThem : kMe;
    SetUnitCells(1, {{"moveSpeed", "0"}, {"attackSpeed", "0"}});
    Place(kBeam, 7, 107, UnitSummonType::Building, owner, LineType::Middle, 3, 10 * kStep);
    Place(kAhead, 1, 101, UnitSummonType::Unit, enemy, LineType::Middle, 4, 10 * kStep);
    StepFor(1);
    ASSERT_NE(Object(kAhead), nullptr);
    const int tile = StageManager::instance().convertTileSize();
    Object(kAhead)->SetPositionX(Object(kBeam)->curPositionX() + c.tilesFromTower * tile);
    const int hp = Object(kAhead)->GetAfterHP();
    StepFor(50);  // a beam fires and its damage lands
    EXPECT_EQ(Object(kAhead)->GetAfterHP() < hp, c.hit);
}

INSTANTIATE_TEST_SUITE_P(Sides, BeamReachTest,
                         ::testing::Values(BeamReachCase{"MineAtItsPosition", true, 0, true},
                                           BeamReachCase{"MineBehind", true, -1, false},
                                           BeamReachCase{"TheirsAtItsPosition", false, 0, true},
                                           BeamReachCase{"TheirsAhead", false, -1, true},
                                           BeamReachCase{"TheirsBehind", false, 1, false}),
                         [](const ::testing::TestParamInfo<BeamReachCase>& info) {
                             return std::string(info.param.name);
                         });

// Seen from either seat, the beam tower on the top line slowing a footman on
// the middle line records itself at one spot of the field, measured along
// the footman's line: the right-hand seat counts each line from its own end,
// and the middle line is two tiles longer than the top one. A pull or a
// push would start from that spot on both clients of the battle.
TEST_F(TowerBuildingsTest, ASlowOnTheNextLineRecordsTheTowerAtOneSpotWhicheverSeatTheFieldIsSeenFrom) {
    SetUnitCells(7, {{"statusEffect", "1"}});  // effect set 1: a slow
    const auto recorded = [this] {
        Place(kBeam, 7, 107, UnitSummonType::Building, kMe, LineType::Top, 3, 10 * kStep);
        Place(kAhead, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 4, 10 * kStep);
        for (int i = 0; i < 100; ++i) {
            StepFor(1);
            const auto* target = Object(kAhead);
            if (!target) return -1;
            const auto& effects = target->statusEffectList();
            if (const auto slow = effects.find(UnitStatusEffectType::Slow); slow != effects.end())
                return slow->second.objPositionX();
        }
        return -1;
    };
    const int fromTheLeft = recorded();
    ASSERT_EQ(fromTheLeft, Object(kBeam)->curPositionX());
    SeatUsers({{kThem, Protocol::TeamDirection::TEAM_RIGHT}, {kMe, Protocol::TeamDirection::TEAM_LEFT}});
    Fresh();
    EXPECT_EQ(StageManager::instance().ConvertToEnemyPosition(LineType::Middle, recorded()), fromTheLeft);
}

}  // namespace

namespace {

using namespace krov;

// The sample tower (unit 7) made the single-target tower: a 0.5 s wind-up,
// a 1 s pause, a shot every 0.8 s within 2 tiles, tracking within 6. The
// opponent's footman (unit 1) stands still and never fights back.
class SingleTargetTowerTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kTowerSeq = 30, kEnemy = 40;
    static constexpr int64_t kSecond = 10'000'000;

    void SetUp() override {
        KindField::SetUp();
        SetTiming(7, UnitSummonType::Building, TowerViewFields());
        SetTiming(1, UnitSummonType::Unit);
        SetUnitCells(7, {{"createType", "53"}, {"propertyValue1", "0.5"}, {"propertyValue2", "1"},
                         {"attackReach", "2"}, {"eyesightRange", "6"}, {"buildingLifeTime", "0"}});
        SetUnitCells(1, {{"moveSpeed", "0"}, {"attackSpeed", "0"}});
        Place(kTowerSeq, 7, 107, UnitSummonType::Building, kMe, LineType::Middle, 3, 10 * kStep);
        Place(kEnemy, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 7, 10 * kStep);
    }

    // The tower's view timings: those of the shipped view unless a test gives its own.
    virtual std::string TowerViewFields() const { return ""; }
    InGameBuildingKelvaretData* Tower() const { return Object<InGameBuildingKelvaretData>(kTowerSeq); }

    // Steps until the tower is in `state` (at most `limit` steps); the time it got there.
    int64_t StepUntil(UnitState state, int limit = 200) {
        for (int i = 0; i < limit && (!Tower() || Tower()->state() != state); ++i) StepFor(1);
        EXPECT_TRUE(Tower() && Tower()->state() == state) << EnumName(state);
        return now;
    }

    // Steps until the enemy's expected hit points fall; the time they did.
    int64_t StepUntilShot(int limit = 200) {
        const int before = Object(kEnemy)->GetAfterHP();
        for (int i = 0; i < limit && Object(kEnemy)->GetAfterHP() == before; ++i) StepFor(1);
        EXPECT_LT(Object(kEnemy)->GetAfterHP(), before);
        return now;
    }
};

// Winds up on arrival, shoots one attack interval after the wind-up ends,
// then once every interval while the target stays in reach.
TEST_F(SingleTargetTowerTest, WindsUpThenShootsEveryIntervalWhileTheTargetIsInReach) {
    StepUntil(UnitState::SpecialIdle);
    const int64_t arrived = now;
    EXPECT_EQ(Tower()->attackFirstTargetUnitSeq(), kEnemy);
    const int64_t shooting = StepUntil(UnitState::SpecialAttack);
    EXPECT_NEAR(static_cast<double>(shooting - arrived), 0.5 * kSecond, kStep);
    const int64_t first = StepUntilShot();
    EXPECT_NEAR(static_cast<double>(first - shooting), 0.8 * kSecond, kStep) << "one interval after the wind-up";
    const int64_t second = StepUntilShot();
    EXPECT_NEAR(static_cast<double>(second - first), 0.8 * kSecond, kStep);
    EXPECT_EQ(Tower()->state(), UnitState::SpecialAttack);
}

// Its arrival logs its decision: the target it winds up on, or, with none in
// sight, that it waits where it stands as the opponent's side sees it.
TEST_F(SingleTargetTowerTest, ItsArrivalLogsTheTargetOrWhereItWaits) {
    const auto logged = [](const std::string& text) {
        for (const std::string& line : Debug::saveLogList())
            if (line.rfind("PlayTime : ", 0) == 0 && line.find(text) != std::string::npos) return true;
        return false;
    };
    StepUntil(UnitState::SpecialIdle);
    EXPECT_TRUE(logged("\tUnitSeq : 30\tAttack Target : 40"));
    Fresh();
    Place(kTowerSeq, 7, 107, UnitSummonType::Building, kMe, LineType::Middle, 3, 10 * kStep);
    StepUntil(UnitState::Move);
    const int seen = StageManager::instance().ConvertToEnemyPosition(LineType::Middle, Tower()->curPositionX());
    ASSERT_NE(seen, Tower()->curPositionX());
    EXPECT_TRUE(logged("\tUnitSeq : 30\tMove, Spawn PosX : " + std::to_string(seen)));
}

// A stun while shooting drops the target and starts the full pause.
TEST_F(SingleTargetTowerTest, AStunWhileShootingDropsTheTargetAndStartsTheFullPause) {
    StepUntil(UnitState::SpecialAttack);
    StepUntilShot();
    InGameBuildingKelvaretData* tower = Tower();
    tower->SetStatusEffectSequence(InGameObjDataBase::StatusEffectPackList{StatusEffectPack(
                                       kThem, 80, UnitStatusEffectType::Stun, 101, tower->curPositionX())},
                                   now, 0);
    EXPECT_EQ(tower->state(), UnitState::SpecialMove);
    EXPECT_EQ(tower->attackFirstTargetUnitSeq(), 0u);
    EXPECT_EQ(tower->afterAttackCoolTimeTicks(), kSecond);
}

// Every shot counts on its target, also the one that breaks the target's shield.
TEST_F(SingleTargetTowerTest, AShotThatBreaksTheTargetsShieldStillCounts) {
    StepUntil(UnitState::SpecialAttack);
    Object(kEnemy)->AddShieldHP(1);
    for (int i = 0; i < 200 && Object(kEnemy)->GetAfterShieldHP() > 0; ++i) StepFor(1);
    ASSERT_EQ(Object(kEnemy)->GetAfterShieldHP(), 0);
    EXPECT_EQ(Tower()->curTargetAttackCount(), 1) << "the shot that broke the shield";
    StepUntilShot();
    EXPECT_EQ(Tower()->curTargetAttackCount(), 2);
}

// Its attack animation holds three triggers: every shot deals the damage of
// a trigger that is not the last, the last share (which takes the
// remainder) never.
class MultiTriggerTowerTest : public SingleTargetTowerTest {
protected:
    std::string TowerViewFields() const override {
        return R"({
          "attackAnimationData": {"animationPlayTime": 1.0, "attackTriggerTime": 0.5, "damageTriggerTime": 0,
                                  "multiAttackTriggerTimeList": [0.2, 0.4, 0.6], "bulletOriginObjectList": []},
          "specialAnimationData": {"animationPlayTime": 0, "attackTriggerTime": 0, "damageTriggerTime": 0,
                                   "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "fusionDestroyAnimationTime": 0.0})";
    }
};

TEST_F(MultiTriggerTowerTest, EveryShotDealsTheShareOfATriggerThatIsNotTheLast) {
    StepUntil(UnitState::SpecialAttack);
    ASSERT_NE(Tower()->unitStatData(), nullptr);
    const int total = static_cast<int>(std::lround(Tower()->unitStatData()->attack() * 100.0f));
    ASSERT_NE(total % 3, 0) << "the last share must differ from the others";
    for (int shot = 0; shot < 2; ++shot) {
        const int before = Object(kEnemy)->GetAfterHP();
        StepUntilShot();
        EXPECT_EQ(before - Object(kEnemy)->GetAfterHP(), total / 3) << shot;
    }
}

// A target leaving the attack reach: within the tracking reach the tower
// waits and winds up again before its next shot; beyond it the tower pauses
// for its full pause time, then waits for a target.
struct LeftReachCase {
    const char* name;
    int tilesAway;
    UnitState then;
};

class TargetLeavesReachTest : public SingleTargetTowerTest, public ::testing::WithParamInterface<LeftReachCase> {};

TEST_P(TargetLeavesReachTest, TheTowerWaitsOrPausesAsTheTargetsDistanceSays) {
    StepUntil(UnitState::SpecialAttack);
    StepUntilShot();
    const int tile = StageManager::instance().convertTileSize();
    const int home = Object(kEnemy)->curPositionX();
    Object(kEnemy)->SetPositionX(Tower()->curPositionX() + GetParam().tilesAway * tile);
    StepFor(1);
    ASSERT_EQ(Tower()->state(), GetParam().then);
    if (GetParam().then == UnitState::Move) {
        EXPECT_EQ(Tower()->attackFirstTargetUnitSeq(), 0u);
        const int hp = Object(kEnemy)->GetAfterHP();
        StepFor(40);
        EXPECT_EQ(Tower()->state(), UnitState::Move) << "nothing in reach: it waits";
        EXPECT_EQ(Object(kEnemy)->GetAfterHP(), hp);
        Object(kEnemy)->SetPositionX(home);
        StepFor(1);
        EXPECT_EQ(Tower()->state(), UnitState::SpecialIdle) << "found again, it winds up before shooting";
        return;
    }
    const int64_t paused = now;
    EXPECT_EQ(Tower()->afterAttackCoolTimeTicks(), kSecond);
    Object(kEnemy)->SetPositionX(home);
    const int64_t resumed = StepUntil(UnitState::SpecialIdle);
    EXPECT_NEAR(static_cast<double>(resumed - paused), 1.0 * kSecond, kStep) << "the full pause, then a wind-up";
}

INSTANTIATE_TEST_SUITE_P(Distances, TargetLeavesReachTest,
                         ::testing::Values(LeftReachCase{"InTrackingReach", 4, UnitState::Move},
                                           LeftReachCase{"OutOfSight", 7, UnitState::SpecialMove}),
                         [](const ::testing::TestParamInfo<LeftReachCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

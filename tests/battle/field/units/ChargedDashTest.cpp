#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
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

    // `viewFields`: the striker's view timings instead of its shipped ones.
    void PlaceStriker(int strikerRow = 35, int card = 219, const std::string& viewFields = "") {
        SetTiming(strikerRow, UnitSummonType::Unit, viewFields);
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

// A special animation with three triggers hits the same target once per
// trigger, each with the flag of its own place in the list: the first two
// deal a third of the special hit, the last the remainder.
TEST_F(ChargedDashTest, EachTriggerOfAMultiTriggerSpecialHitsItsTargetWithItsOwnShare) {
    PlaceStriker(35, 219, R"({
      "attackAnimationData": {"animationPlayTime": 0.7, "attackTriggerTime": 0.15, "damageTriggerTime": 0.3,
                              "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
      "specialAnimationData": {"animationPlayTime": 0.7, "attackTriggerTime": 0.25, "damageTriggerTime": 0.3,
                               "multiAttackTriggerTimeList": [0.1, 0.2, 0.3], "bulletOriginObjectList": []},
      "fusionDestroyAnimationTime": 0.0})");
    StepUntil(UnitState::SpecialAttack);
    ASSERT_EQ(striker()->specialFirstTargetUnitSeq(), kNear);
    const int total = striker()->unitStatData()->attack() * 250;
    ASSERT_NE(total % 3, 0) << "the remainder shows which trigger is the last";
    std::map<uint64_t, std::vector<int>> dealt;
    for (int i = 0; i < 30 && striker()->state() == UnitState::SpecialAttack; ++i) {
        std::map<uint64_t, int> before;
        for (const uint64_t seq : {kNear, kFar}) before[seq] = Object(seq)->GetAfterHP();
        StepFor(1);
        for (const uint64_t seq : {kNear, kFar})
            if (const int loss = before[seq] - Object(seq)->GetAfterHP(); loss > 0) dealt[seq].push_back(loss);
    }
    EXPECT_EQ(dealt[kNear], (std::vector<int>{total / 3, total / 3, total - 2 * (total / 3)}));
    EXPECT_TRUE(dealt[kFar].empty());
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

// Both kinds of the cycle search their attack target once as they arrive:
// an enemy in reach then is attacked, and the view hears of it once.
TEST_F(ChargedDashTest, AnEnemyInReachOnArrivalIsAttackedAndNamedOnce) {
    for (const int row : {35, 52}) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        PlaceStriker(row, row == 35 ? 219 : 236);
        std::vector<uint64_t> named;
        striker()->setSetAttackTargetDelegate([&](uint64_t seq) { named.push_back(seq); });
        while (striker()->state() == UnitState::PreSummoning || striker()->state() == UnitState::Summoning) {
            Object(kNear)->SetPositionX(striker()->curPositionX() + 2'000);
            StepFor(1);
        }
        EXPECT_EQ(striker()->state(), UnitState::Attack) << row;
        EXPECT_EQ(named, std::vector<uint64_t>{kNear}) << row;
    }
}

// The slamming kind as shipped (unit 52 of card 236) in the same set-up: it
// winds up 0.6 s, dashes, slams the enemies within 1.5 tiles of itself at
// twice its attack, holds 1 s when its dash target is lost, cools down 8 s,
// and brings its minion card (three goblins) 0.5 s after its spawn time.
class SkorrathTest : public ChargedDashTest {
protected:
    static constexpr uint64_t kTopTower = 40, kBottomTower = 41, kTopFootman = 42;
    static constexpr int64_t kSlamCoolTime = 80'000'000;

    InGameUnitSkorrathData* skorrath() const { return Object<InGameUnitSkorrathData>(kStriker); }
    // Takes the target off the field at once.
    void Remove(uint64_t target) {
        Object(target)->UpdateHp(now, 0, Object(target)->curHP() + 1, kMe, 99, 80, 0, std::nullopt);
        for (int i = 0; i < 5 && Object(target); ++i) manager->Step(0, now);
        ASSERT_EQ(Object(target), nullptr);
    }
    void Effect(UnitStatusEffectType type) {
        const StatusEffectPack pack(kThem, 80, type, 201, 0);  // 0.5 s, speed rates 0
        skorrath()->SetStatusEffectSequence(InGameObjDataBase::StatusEffectPackList{pack}, now, 0);
    }
    // A new field on which the unit, whose minion card is missing, dashes at the nearer footman.
    void StartDashWithoutMinions() {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        SetUnitCells(52, {{"minionNo", "9999"}});
        PlaceStriker(52, 236);
        StepUntil(UnitState::SpecialMove);
    }
    // Steps while the state stays; the number of steps it took to leave it.
    int StepsIn(UnitState state) {
        int steps = 0;
        while (skorrath()->state() == state && steps < 200) {
            StepFor(1);
            ++steps;
        }
        return steps;
    }
};

// Once, at the first step at its spawn time, whichever side it plays for:
// spawn time plus the delay, linked to itself, on its own line, tile and
// position with no mirroring.
TEST_F(SkorrathTest, BringsItsMinionsOnceWhereItStands) {
    for (const uint64_t owner : {kMe, kThem}) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        SetTiming(52, UnitSummonType::Unit);
        SetTiming(6, UnitSummonType::Unit);
        const int64_t spawnTime = 10 * kStep;
        Place(kStriker, 52, 236, UnitSummonType::Unit, owner, LineType::Middle, 3, spawnTime);
        while (now + kStep < spawnTime) StepFor(1);
        EXPECT_TRUE(manager->spawns.empty());
        StepFor(1);
        ASSERT_EQ(manager->spawns.size(), 1u) << owner;
        const UnitSpawnData& spawn = manager->spawns[0];
        EXPECT_EQ(spawn.spawnTimeTicks(), skorrath()->spawnTimeTicks() + 5'000'000);
        EXPECT_EQ(spawn.spawnType(), UnitSpawnType::Clone);
        EXPECT_EQ(spawn.linkUnitSeqNo(), kStriker);
        EXPECT_EQ(spawn.cardTableNo(), 106);
        EXPECT_EQ(spawn.summonUnitList()->size(), 3u);
        EXPECT_EQ(spawn.lineType(), LineType::Middle);
        EXPECT_EQ(spawn.tileNo(), skorrath()->curTileNo()) << owner;
        EXPECT_EQ(spawn.forcedPositionX(), skorrath()->curPositionX()) << owner;
        StepFor(100);
        EXPECT_EQ(manager->spawns.size(), 1u) << "once";
    }
}

// The wind-up counts down by the attack speed rate's share of each step: 0.6 s
// takes 12 steps of 50 ms, 0.05 s ends in the first SpecialIdle update.
class SkorrathWindUpTest : public SkorrathTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(SkorrathWindUpTest, TheWindUpEndsAfterItsTime) {
    const auto& [seconds, steps] = GetParam();
    SetUnitCells(52, {{"propertyValue1", seconds}});
    PlaceStriker(52, 236);
    StepUntil(UnitState::SpecialIdle);
    EXPECT_EQ(StepsIn(UnitState::SpecialIdle), steps);
    EXPECT_EQ(skorrath()->state(), UnitState::SpecialMove);
}

INSTANTIATE_TEST_SUITE_P(Seconds, SkorrathWindUpTest, ::testing::Values(std::pair{"0.6", 12}, std::pair{"0.05", 1}));

// A dash target lost holds the unit 1 s in SpecialState; then, with the cool
// time never reset, a new special starts at once at an enemy in its action
// range, or, with none, it walks on with the special cooling down. (Its
// minion card is missing here: the minions are not tried again.)
TEST_F(SkorrathTest, ALostDashTargetHoldsItThenANewSpecialMayStartAtOnce) {
    for (const bool another : {true, false}) {
        StartDashWithoutMinions();
        EXPECT_TRUE(skorrath()->isSummonAttack());
        EXPECT_TRUE(manager->spawns.empty());
        ASSERT_EQ(skorrath()->specialFirstTargetUnitSeq(), kNear);
        if (!another) Remove(kFar);
        Remove(kNear);
        StepFor(1);  // its first step without its target
        ASSERT_EQ(skorrath()->state(), UnitState::SpecialState) << another;
        const int64_t coolTime = skorrath()->specialPossibleCoolTimeTicks();
        EXPECT_LE(coolTime, 0);
        int held = 0;
        for (; skorrath()->state() == UnitState::SpecialState && held < 100; ++held) {
            // The other footman waits in the action range, out of attack reach.
            if (another) Object(kFar)->SetPositionX(skorrath()->curPositionX() + 7'000);
            StepFor(1);
        }
        EXPECT_EQ(held, 20) << "1 s of 50 ms steps";
        if (another) {
            EXPECT_EQ(skorrath()->state(), UnitState::SpecialIdle);
            EXPECT_EQ(skorrath()->specialFirstTargetUnitSeq(), kFar);
            EXPECT_EQ(skorrath()->specialPossibleCoolTimeTicks(), coolTime - held * kStep) << "not reset";
        } else {
            EXPECT_EQ(skorrath()->state(), UnitState::Move);
            EXPECT_EQ(skorrath()->specialPossibleCoolTimeTicks(), kSlamCoolTime);
        }
    }
}

// The slam hits its target and, with a target count of 0, every enemy within
// the strike range around the unit itself on its own line, and a building
// standing on the line above, which reaches into the unit's line; with a
// target count of 1 only its target.
class SkorrathSlamTest : public SkorrathTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SkorrathSlamTest, TheSlamHitsTheEnemiesAroundItselfUpToTheTargetCount) {
    const std::string count = GetParam();
    SetUnitCells(52, {{"minionNo", "9999"}, {"targetCount", count}});
    // Towers that neither fight back nor wear down.
    SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}, {"buildingLifeTime", "0"}});
    SetTiming(7, UnitSummonType::Building);
    Place(kTopTower, 7, 107, UnitSummonType::Building, kThem, LineType::Top, 1, 10 * kStep);
    Place(kBottomTower, 7, 107, UnitSummonType::Building, kThem, LineType::Bottom, 1, 10 * kStep);
    Place(kTopFootman, 1, 101, UnitSummonType::Unit, kThem, LineType::Top, 1, 10 * kStep);
    PlaceStriker(52, 236);
    StepUntil(UnitState::SpecialMove);
    ASSERT_EQ(skorrath()->specialFirstTargetUnitSeq(), kNear);
    const std::vector<uint64_t> others = {kFar, kTopTower, kBottomTower, kTopFootman};
    std::map<uint64_t, int> before;
    for (const uint64_t seq : others) before[seq] = Object(seq)->GetAfterHP();
    before[kNear] = Object(kNear)->GetAfterHP();
    // The others stand 600 units behind the target until the slam lands.
    for (int i = 0; i < 100 && Object(kNear)->GetAfterHP() == before[kNear]; ++i) {
        for (const uint64_t seq : others) Object(seq)->SetPositionX(Object(kNear)->curPositionX() + 600);
        StepFor(1);
    }
    ASSERT_EQ(skorrath()->state(), UnitState::SpecialAttack);
    std::map<uint64_t, bool> hit;
    for (const auto& [seq, hp] : before) hit[seq] = Object(seq)->GetAfterHP() < hp;
    const bool every = count == "0";
    EXPECT_EQ(hit, (std::map<uint64_t, bool>{{kNear, true}, {kFar, every}, {kTopTower, every}, {kBottomTower, false},
                                              {kTopFootman, false}}));
    EXPECT_EQ(before[kNear] - Object(kNear)->GetAfterHP(), skorrath()->unitStatData()->attack() * 200)
        << "twice its attack";
}

INSTANTIATE_TEST_SUITE_P(TargetCount, SkorrathSlamTest, ::testing::Values("0", "1"));

// What a status effect does to the special: Stun and Knockback end it in the
// dash (the special then cools down) but not in the hold, where a held unit
// neither counts down its hold nor its cool time; Fear ends it in any state.
TEST_F(SkorrathTest, StatusEffectsEndTheDashButNotTheHold) {
    struct Case {
        UnitStatusEffectType effect;
        UnitState in, after;
    };
    for (const Case& c : {Case{UnitStatusEffectType::Stun, UnitState::SpecialMove, UnitState::Move},
                          Case{UnitStatusEffectType::Stun, UnitState::SpecialState, UnitState::SpecialState},
                          Case{UnitStatusEffectType::Knockback, UnitState::SpecialMove, UnitState::Move},
                          Case{UnitStatusEffectType::Knockback, UnitState::SpecialState, UnitState::SpecialState},
                          Case{UnitStatusEffectType::Fear, UnitState::SpecialState, UnitState::Move}}) {
        const std::string at = EnumName(c.effect) + " in " + EnumName(c.in);
        StartDashWithoutMinions();
        if (c.in == UnitState::SpecialState) {
            Remove(kNear);
            Remove(kFar);
            StepUntil(UnitState::SpecialState);
            StepFor(4);
        }
        const int64_t coolTime = skorrath()->specialPossibleCoolTimeTicks();
        Effect(c.effect);
        EXPECT_EQ(skorrath()->state(), c.after) << at;
        if (c.after == UnitState::Move) {
            EXPECT_EQ(skorrath()->specialPossibleCoolTimeTicks(), kSlamCoolTime) << at;
            continue;
        }
        if (c.effect != UnitStatusEffectType::Stun) continue;
        // Held for the stun's ten steps; 16 steps of the hold were left.
        StepFor(9);
        EXPECT_EQ(skorrath()->specialPossibleCoolTimeTicks(), coolTime) << "held: " << at;
        EXPECT_EQ(StepsIn(UnitState::SpecialState), 1 + 16) << "the hold goes on after the stun: " << at;
    }
}

}  // namespace

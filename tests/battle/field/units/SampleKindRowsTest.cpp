#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/UnitKinds.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "state/records/battleobjects/StatusEffect.h"
#include "state/records/battleobjects/UnitStatData.h"

namespace {

using namespace krov;

// The kinds' sample rows as shipped, each walking from the player's first
// tile of the middle line at a row of the opponent's footmen (unit 1) that
// neither move nor fight here, 700 units apart from 24,000 on.
class SampleKindRowsTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kKind = 10, kFirst = 20;

    void PlaceKind(int row, int card, int footmen = 4, int firstAt = 24'000) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        events.clear();
        for (const int unit : {row, 1, 6}) SetTiming(unit, UnitSummonType::Unit);
        SetUnitCells(1, {{"moveSpeed", "0"}, {"attackSpeed", "0"}});
        Place(kKind, row, card, UnitSummonType::Unit, kMe, LineType::Middle, 1, 10 * kStep);
        for (int k = 0; k < footmen; ++k)
            Place(kFirst + k, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 2, 10 * kStep);
        StepFor(1);
        for (int k = 0; k < footmen; ++k) Object(kFirst + k)->SetPositionX(firstAt + 700 * k);
        footmenCount = footmen;
        kind()->setAttackDelegate([this] { events += "A"; });
        kind()->setSpecialAttackDelegate([this](bool isPlayAni) { events += isPlayAni ? "S" : "s"; });
    }
    InGameObjDataBase* kind() const { return Object(kKind); }
    // Moves the second footman to `radius` units beyond the first, the third
    // one unit further and the fourth to 700 beyond the first: a splash of
    // that radius around the first strikes the first, second and fourth.
    std::set<uint64_t> SplashEdgeAround(int radius) {
        const int x = Object(kFirst)->curPositionX();
        Object(kFirst + 1)->SetPositionX(x + radius);
        Object(kFirst + 2)->SetPositionX(x + radius + 1);
        Object(kFirst + 3)->SetPositionX(x + 700);
        return {kFirst, kFirst + 1, kFirst + 3};
    }
    int Attack() const { return kind()->unitStatData()->attack(); }

    // Steps until `done` holds, at most `steps` steps.
    template <class Done>
    void StepUntil(Done done, int steps = 300) {
        for (int i = 0; i < steps && !done(); ++i) StepFor(1);
        ASSERT_TRUE(done());
    }
    // The grabber (row 34) and one opponent's object of row 1 as `enemyType`
    // in its line; once both walk, the object is put 1,500 units in front of
    // the grabber, well within the grab's 3 tiles, and one step runs.
    void GrabberBeside(UnitSummonType enemyType) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        Place(kKind, 34, 218, UnitSummonType::Unit, kMe, LineType::Middle, 1, 10 * kStep);
        Place(kFirst, 1, 101, enemyType, kThem, LineType::Middle, 2, 10 * kStep);
        StepFor(1);
        InGameObjDataBase* enemy = Object(kFirst);
        enemy->SetPositionX(100'000);
        StepUntil([&] { return enemy->state() == UnitState::Move && kind()->state() == UnitState::Move; });
        enemy->SetPositionX(kind()->curPositionX() + 1500);
        StepFor(1);
    }
    // The footmen's hit points by sequence number.
    std::map<uint64_t, int> FootmenHp() const {
        std::map<uint64_t, int> hp;
        for (int k = 0; k < footmenCount; ++k)
            if (const auto* footman = Object(kFirst + k)) hp[kFirst + k] = footman->curHP();
        return hp;
    }
    // The footmen that lost at least `loss` hit points in one step within
    // `steps` steps; `affected` the ones of them that came out of it alive
    // with an effect of `effect`.
    std::set<uint64_t> HitBy(int loss, int steps, UnitStatusEffectType effect = UnitStatusEffectType::NONE) {
        std::set<uint64_t> hit;
        affected.clear();
        for (int i = 0; i < steps; ++i) {
            const auto before = FootmenHp();
            StepFor(1);
            for (const auto& [seq, hp] : FootmenHp()) {
                if (before.at(seq) - hp < loss) continue;
                hit.insert(seq);
                if (hp > 0 && Object(seq)->HasStatusEffectByEffectType(effect)) affected.insert(seq);
            }
        }
        return hit;
    }

    std::set<uint64_t> affected;
    std::string events;
    int footmenCount = 0;
};

// Walking 1.5 s without a target it dashes at 2.5 times its speed; its blow
// at twice its attack strikes its target and two more within a tile of it,
// one of them a whole tile off.
TEST_F(SampleKindRowsTest, TheDasherDashesAfterWalkingAndItsBlowStrikesThreeAroundItsTarget) {
    PlaceKind(31, 215);
    const std::set<uint64_t> around = SplashEdgeAround(3000);
    StepUntil([this] { return kind()->state() == UnitState::Move; });
    const int64_t walkingFrom = now;
    int x = kind()->curPositionX();
    StepFor(1);
    const int walked = kind()->curPositionX() - x;
    StepUntil([this] { return kind()->state() == UnitState::SpecialMove; });
    EXPECT_EQ(now - walkingFrom, 30 * kStep) << "1.5 s of walking";
    x = kind()->curPositionX();
    StepFor(1);
    EXPECT_EQ(kind()->curPositionX() - x, static_cast<int>(2.5f * static_cast<float>(walked) + 0.5f));
    StepUntil([this] { return kind()->state() == UnitState::SpecialAttack; });
    EXPECT_EQ(HitBy(Attack() * 200, 20), around);
    EXPECT_EQ(events.substr(0, 1), "S");
}

// Its grab is ready as it arrives: the first footman within 3 tiles is
// pulled to 1,000 units in front of it by each of the grab's two hits.
TEST_F(SampleKindRowsTest, TheGrabberPullsItsTargetInFrontOfItOnEachHit) {
    PlaceKind(34, 218);
    StepUntil([this] { return kind()->state() == UnitState::SpecialAttack; });
    EXPECT_EQ(kind()->specialFirstTargetUnitSeq(), kFirst);
    std::vector<int> pulledTo;
    for (int i = 0; i < 30 && kind()->state() == UnitState::SpecialAttack; ++i) {
        const int before = Object(kFirst)->curPositionX();
        StepFor(1);
        if (Object(kFirst)->curPositionX() != before)
            pulledTo.push_back(Object(kFirst)->curPositionX() - kind()->curPositionX());
        if (i == 8) Object(kFirst)->SetPositionX(kind()->curPositionX() + 2500);  // pushed back between the hits
    }
    EXPECT_EQ(pulledTo, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(events, "S");
}

// The grab strikes its target at the row's grab rate, one and a half times
// the attack, shared by its two hits, and strikes nothing else.
TEST_F(SampleKindRowsTest, TheGrabStrikesItsTargetAtTheRowsGrabRateSharedByItsHits) {
    PlaceKind(34, 218);
    StepUntil([this] { return kind()->state() == UnitState::SpecialAttack; });
    std::vector<std::pair<uint64_t, int>> losses;
    for (int i = 0; i < 40; ++i) {
        const auto before = FootmenHp();
        StepFor(1);
        for (const auto& [seq, hp] : FootmenHp())
            if (hp != before.at(seq)) losses.emplace_back(seq, before.at(seq) - hp);
    }
    // The two hits share the grab's damage; the normal attack that follows hits at the attack.
    const int grab = Attack() * 150, share = grab / 2;
    EXPECT_EQ(losses, (std::vector<std::pair<uint64_t, int>>{
                          {kFirst, share}, {kFirst, grab - share}, {kFirst, Attack() * 100}}));
}

// A grab target that falls before the first grab hit is replaced by another
// enemy unit in range; with none, the grab ends at once, its timer refilled.
TEST_F(SampleKindRowsTest, AGrabWhoseTargetFallsBeforeItsFirstHitEndsWithoutAReplacement) {
    for (const int footmen : {1, 2}) {
        SCOPED_TRACE(footmen);
        PlaceKind(34, 218, footmen);
        StepUntil([this] { return kind()->state() == UnitState::SpecialAttack; });
        ASSERT_EQ(kind()->specialFirstTargetUnitSeq(), kFirst);
        if (footmen == 2) Object(kFirst + 1)->SetPositionX(kind()->curPositionX() + 1500);
        Object(kFirst)->UpdateHp(now, 0, Object(kFirst)->curHP() + 1, kMe, 99, 80, 0, std::nullopt);
        StepFor(1);
        auto* grabber = Object<InGameUnitCallowmereWarriorMMData>(kKind);
        ASSERT_NE(grabber, nullptr);
        if (footmen == 2) {
            EXPECT_EQ(grabber->state(), UnitState::SpecialAttack);
            EXPECT_EQ(grabber->specialFirstTargetUnitSeq(), kFirst + 1);
        } else {
            EXPECT_EQ(grabber->state(), UnitState::Move);
            EXPECT_FALSE(grabber->isSpecialState());
            EXPECT_EQ(grabber->specialMotionPossibleTimeTicks(), 40'000'000) << "the row's 4 s";
        }
        EXPECT_EQ(events, "S") << "the one grab begun";
    }
}

// Only an enemy unit is grabbed: a building, camp or guardian in reach never is.
TEST_F(SampleKindRowsTest, TheGrabTakesOnlyAnEnemyUnit) {
    for (const int unit : {34, 1}) SetTiming(unit, UnitSummonType::Unit);
    SetUnitCells(1, {{"moveSpeed", "0"}, {"attackSpeed", "0"}});
    for (const auto& [type, grabbed] : {std::pair{UnitSummonType::Unit, true}, std::pair{UnitSummonType::Building, false},
                                        std::pair{UnitSummonType::Camp, false}, std::pair{UnitSummonType::Guardian, false}}) {
        SCOPED_TRACE(EnumName(type));
        GrabberBeside(type);
        EXPECT_EQ(kind()->state() == UnitState::SpecialAttack, grabbed) << EnumName(kind()->state());
        EXPECT_EQ(kind()->specialFirstTargetUnitSeq(), grabbed ? kFirst : 0u);
    }
}

// A flying enemy is grabbed only when the grabber's row admits its flying
// type; a row that names none admits every type.
struct GrabFlyingCase {
    const char* flyingType;  // the enemy's
    const char* admits;      // the grabber row's attackPossibleFlyingType
    bool grabbed;
};
class GrabFlyingTypeTest : public SampleKindRowsTest, public ::testing::WithParamInterface<GrabFlyingCase> {};

TEST_P(GrabFlyingTypeTest, TheGrabTakesAFlyingTypeOnlyWhenTheRowAdmitsIt) {
    const GrabFlyingCase& c = GetParam();
    for (const int unit : {34, 1}) SetTiming(unit, UnitSummonType::Unit);
    SetUnitCells(1, {{"moveSpeed", "0"}, {"attackSpeed", "0"}, {"flyingType", c.flyingType}});
    SetUnitCells(34, {{"attackPossibleFlyingType", c.admits}});
    GrabberBeside(UnitSummonType::Unit);
    EXPECT_EQ(kind()->state() == UnitState::SpecialAttack, c.grabbed) << EnumName(kind()->state());
    EXPECT_EQ(kind()->specialFirstTargetUnitSeq(), c.grabbed ? kFirst : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrabFlyingTypeTest,
                         ::testing::Values(GrabFlyingCase{"2", "1", false}, GrabFlyingCase{"2", "0", true},
                                           GrabFlyingCase{"2", "2", true}, GrabFlyingCase{"1", "2", false}));

// While the grab's timer is out the target is chosen anew every step: a
// target that leaves the grab's reach gives way to the nearest enemy unit
// still in it, and the grab goes on.
TEST_F(SampleKindRowsTest, AGrabTargetThatLeavesReachIsReplacedByTheNearestAtTheNextStep) {
    PlaceKind(34, 218);
    StepUntil([this] { return kind()->state() == UnitState::SpecialAttack; });
    ASSERT_EQ(kind()->specialFirstTargetUnitSeq(), kFirst);
    const int x = kind()->curPositionX();
    Object(kFirst)->SetPositionX(x + 100'000);
    Object(kFirst + 1)->SetPositionX(x + 2000);
    Object(kFirst + 2)->SetPositionX(x + 1500);
    Object(kFirst + 3)->SetPositionX(x + 100'000);
    StepFor(1);
    EXPECT_EQ(kind()->specialFirstTargetUnitSeq(), kFirst + 2);
    EXPECT_EQ(kind()->state(), UnitState::SpecialAttack);
}

// The timer is refilled when a grab ends and runs down only while the unit
// can act: a stunned grabber keeps what is left of it.
TEST_F(SampleKindRowsTest, TheGrabTimerRestartsAfterAGrabAndStandsStillWhileTheUnitIsHeld) {
    PlaceKind(34, 218);
    StepUntil([this] { return kind()->state() == UnitState::SpecialAttack; });
    StepUntil([this] { return kind()->state() != UnitState::SpecialAttack; });
    auto* grabber = Object<InGameUnitCallowmereWarriorMMData>(kKind);
    ASSERT_NE(grabber, nullptr);
    const int64_t interval = 40'000'000;  // the row's 4 s
    EXPECT_EQ(grabber->specialMotionPossibleTimeTicks(), interval);
    StepFor(2);
    EXPECT_EQ(grabber->specialMotionPossibleTimeTicks(), interval - 2 * kStep);
    grabber->SetStatusEffectSequence(
        InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, UnitStatusEffectType::Stun, 201,
                                                                 grabber->curPositionX())},
        now, 0);
    StepFor(1);
    ASSERT_LE(grabber->speedRate(), 0.0f);
    const int64_t held = grabber->specialMotionPossibleTimeTicks();
    StepFor(3);
    EXPECT_LE(grabber->speedRate(), 0.0f);
    EXPECT_EQ(grabber->specialMotionPossibleTimeTicks(), held);
}

// Each counted blow after its number of attacks, striking around its target
// with the effects of its row: all within the splash, whose diameter the row
// gives in tiles, at most three, or, for the sweep, every footman in front
// within two tiles.
struct BlowCase {
    int row, card;
    const char* events;
    UnitStatusEffectType effect;
    int rate100;  // the blow's damage rate, times 100
    int splash;   // the splash radius in position units; 0 for the sweep
};

class CountedBlowRowTest : public SampleKindRowsTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(CountedBlowRowTest, StrikesAfterItsCountWithItsEffects) {
    const BlowCase& blow = GetParam();
    PlaceKind(blow.row, blow.card);
    std::set<uint64_t> expected;
    if (blow.splash > 0) expected = SplashEdgeAround(blow.splash);
    StepUntil([this] { return events.find('S') != std::string::npos; }, 400);
    EXPECT_EQ(events, blow.events);
    const int x = kind()->curPositionX();
    for (int k = 0; k < footmenCount; ++k) {
        ASSERT_NE(Object(kFirst + k), nullptr) << k;
        const InGameObjDataBase& footman = *Object(kFirst + k);
        const bool inFront = footman.curPositionX() >= x && footman.curPositionX() <= x + 6000;
        if (blow.splash == 0 && inFront) expected.insert(kFirst + k);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(HitBy(Attack() * blow.rate100, 30, blow.effect), expected);
    // A footman the blow finished off carries no effect.
    std::set<uint64_t> alive;
    for (const uint64_t seq : expected)
        if (Object(seq)) alive.insert(seq);
    EXPECT_EQ(affected, alive);
}

INSTANTIATE_TEST_SUITE_P(SampleRows, CountedBlowRowTest,
                         ::testing::Values(BlowCase{27, 211, "AAAS", UnitStatusEffectType::Slow, 180, 3000},
                                           BlowCase{38, 222, "AAS", UnitStatusEffectType::Stun, 150, 3750},
                                           BlowCase{43, 227, "AAAS", UnitStatusEffectType::Slow, 160, 0},
                                           BlowCase{60, 244, "AAAS", UnitStatusEffectType::Dot, 130, 4500}),
                         [](const ::testing::TestParamInfo<BlowCase>& info) {
                             return "Row" + std::to_string(info.param.row);
                         });

// The limited blow (count 3) strikes its target and the first two others in
// sequence order, though five footmen stand around that target.
TEST_F(SampleKindRowsTest, TheLimitedBlowStrikesItsTargetAndTheFirstTwoOthers) {
    PlaceKind(61, 245, 6);
    StepUntil([this] { return events == "AA"; }, 400);
    const int x = Object(kFirst)->curPositionX();
    for (int k = 1; k < 6; ++k) Object(kFirst + k)->SetPositionX(x + 10 * k);
    EXPECT_EQ(HitBy(Attack() * 160, 60), (std::set<uint64_t>{kFirst, kFirst + 1, kFirst + 2}));
    EXPECT_EQ(events.substr(0, 4), "AAAS");
}

// The sweep strikes only what it faces: a footman just behind it is spared.
TEST_F(SampleKindRowsTest, TheSweepSparesWhatIsBehindIt) {
    PlaceKind(43, 227);
    StepUntil([this] { return events == "AAA"; }, 400);
    Object(kFirst + 3)->SetPositionX(kind()->curPositionX() - 500);
    const std::set<uint64_t> hit = HitBy(Attack() * 160, 60);
    EXPECT_EQ(events.substr(0, 4), "AAAS");
    EXPECT_FALSE(hit.empty());
    EXPECT_EQ(hit.count(kFirst + 3), 0u);
}

// It brings the three goblins of card 106 at its own level 0.5 s after its
// spawn, winds up 0.6 s, and its slam strikes every enemy within 1.5 tiles
// around itself at twice its attack. The footmen stand within its 3-tile
// action range as it arrives, so that it slams before its goblins get there.
TEST_F(SampleKindRowsTest, TheSlammerBringsItsGoblinsAndSlamsAllAroundItself) {
    PlaceKind(52, 236, 4, 12'000);
    StepUntil([this] { return kind()->state() == UnitState::SpecialIdle; });
    ASSERT_EQ(manager->spawns.size(), 1u);
    const UnitSpawnData& goblins = manager->spawns[0];
    EXPECT_EQ(goblins.cardTableNo(), 106);
    EXPECT_EQ(goblins.summonUnitList()->size(), 3u);
    EXPECT_EQ(goblins.spawnTimeTicks(), 10 * kStep + 5'000'000);
    EXPECT_EQ(goblins.cardLevel(), 1);
    const int64_t windUpFrom = now;
    StepUntil([this] { return kind()->state() == UnitState::SpecialMove; });
    EXPECT_EQ(now - windUpFrom, 12 * kStep) << "0.6 s";
    StepUntil([this] { return kind()->state() == UnitState::SpecialAttack; });
    const int x = kind()->curPositionX();
    std::set<uint64_t> around;
    for (int k = 0; k < footmenCount; ++k) {
        const InGameObjDataBase& footman = *Object(kFirst + k);
        if (std::abs(footman.curPositionX() - x) <= 4500) around.insert(kFirst + k);
    }
    ASSERT_GE(around.size(), 2u);
    EXPECT_EQ(HitBy(Attack() * 200, 30), around);
}

// It swaps places with the nearest footman within 3 tiles, twice, the second
// time with one nearer than the first was: from where the first swap puts
// it, the second footman 6,000 units further on is near enough at once.
TEST_F(SampleKindRowsTest, TheSwapperSwapsTwiceEachTimeWithANearerFootman) {
    PlaceKind(19, 203, 2);
    Object(kFirst + 1)->SetPositionX(30'000);
    std::vector<int> distances;
    for (int i = 0; i < 200 && distances.size() < 3; ++i) {
        std::map<uint64_t, int> before;
        for (const auto& [seq, hp] : FootmenHp()) before[seq] = Object(seq)->curPositionX();
        const int x = kind()->curPositionX();
        StepFor(1);
        for (const auto& [seq, position] : before)
            if (Object(seq)->curPositionX() != position) {
                distances.push_back(position - x);
                EXPECT_EQ(Object(seq)->curPositionX(), x) << "the footman takes its place";
                EXPECT_LE(std::abs(kind()->curPositionX() - position), 180)
                    << "and it the footman's, then walks a step";
            }
    }
    ASSERT_EQ(distances.size(), 2u) << events;
    EXPECT_LT(distances[0], 9000) << "within 3 tiles";
    EXPECT_LT(distances[1], distances[0]);
    EXPECT_EQ(events.substr(0, 2), "ss") << "no attack between";
    EXPECT_EQ(Object<InGameUnitTobbrelData>(kKind)->exchangePositionCount(), 0);
}

// Each swap narrows the range of the next to the distance of the last: after
// a swap at arrival with a footman 4,000 units off, one 6,000 off, well within
// the row's 3 tiles, is swapped with only once it has come nearer than 4,000.
TEST_F(SampleKindRowsTest, TheSwappersSecondSwapNeedsAFootmanNearerThanItsFirst) {
    PlaceKind(19, 203, 2);
    const int start = kind()->curPositionX();
    Object(kFirst)->SetPositionX(start + 4000);
    Object(kFirst + 1)->SetPositionX(start + 16'000);
    StepUntil([this] { return !events.empty(); });
    ASSERT_EQ(events, "s");
    EXPECT_EQ(Object(kFirst)->curPositionX(), start) << "swapped at arrival, 4,000 off";
    // The first footman, now behind it, is taken far ahead, out of its sight.
    Object(kFirst)->SetPositionX(kind()->curPositionX() + 20'000);
    Object(kFirst + 1)->SetPositionX(kind()->curPositionX() + 6000);
    int distance = 0;
    for (int i = 0; i < 100 && events == "s"; ++i) {
        distance = Object(kFirst + 1)->curPositionX() - kind()->curPositionX();
        StepFor(1);
    }
    ASSERT_EQ(events, "ss");
    EXPECT_LT(distance, 4000);
    EXPECT_GT(distance, 3800) << "swapped as soon as it was nearer";
}

// Its one hit stuns and strikes every footman within a tile of its target,
// not one a unit further; the hit lands 0.25 s after its trigger, and a
// tenth of a second later the pup is gone.
TEST_F(SampleKindRowsTest, ThePupsOneHitStunsAllAroundItsTargetAndThenItIsGone) {
    PlaceKind(24, 208);
    const std::set<uint64_t> around = SplashEdgeAround(3000);
    const int attack = Attack();
    StepUntil([this] { return kind()->state() == UnitState::SpecialAttack; });
    const int64_t triggeredAt = now;
    EXPECT_EQ(Object<InGameUnitTavrishPupData>(kKind)->deadTimeTicks(), triggeredAt + 2'500'000 + 1'000'000);
    std::set<uint64_t> hit;
    int64_t landedAt = 0;
    for (int i = 0; i < 10 && kind(); ++i) {
        const auto before = FootmenHp();
        StepFor(1);
        for (const auto& [seq, hp] : FootmenHp())
            if (before.at(seq) - hp == attack * 100) {
                hit.insert(seq);
                landedAt = now;
            }
    }
    EXPECT_EQ(kind(), nullptr);
    EXPECT_EQ(now, triggeredAt + 3'500'000) << "gone at its death time";
    EXPECT_EQ(landedAt, triggeredAt + 2'500'000);
    EXPECT_EQ(hit, around);
    for (const uint64_t seq : around)
        EXPECT_TRUE(Object(seq)->HasStatusEffectByEffectType(UnitStatusEffectType::Stun)) << seq;
    EXPECT_EQ(events, "A");
}

}  // namespace

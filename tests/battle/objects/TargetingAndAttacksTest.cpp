#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/objects/InGameObjDataBase.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "state/records/battleobjects/UnitViewTiming.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableErrors.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

constexpr uint64_t kThird = 3;

// The same run of numbers below a bound for every run of a test.
class Draws {
public:
    explicit Draws(uint32_t seed) : _state(seed) {}
    uint32_t operator()(uint32_t bound) {
        _state = _state * 1'103'515'245u + 12'345u;
        return (_state >> 8) % bound;
    }

private:
    uint32_t _state;
};

// An object placed by hand on the field, with every state update of the bases.
class Soldier : public InGameObjDataBase {
public:
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    void Place(int x, LineType line) {
        PlaceAt(line, x);
        _prevPositionX = x;
    }
    void Become(UnitSummonType type) { _summonType = type; }
    void Widen(int hitRange) { _hitRange = hitRange; }
    void Face(UnitDirection direction) { _curDirection = direction; }
    void SetHP(int hp) { _curHP = _afterHP = hp; }
    // As a stop or a slowing effect leaves it, until its pace is set again.
    void Halt() { _speed = 0; }
    void SlowTo(float rate) { _speedRate = rate; }
    void Hit(int delta) { AdjustCurrentHP(delta); }
    void SetStatusEffectSet(int no) { _statusEffectDataList = TableUnitStatusEffectAdd::GetDataShared(no); }
    // As a damage-fixing effect leaves it.
    void FixDamage(int damage) { _statusDamage = damage; }
    void Chase(uint64_t tracked, uint64_t formerlyAttacked) {
        _trackingTargetUnitSeq = tracked;
        _attackTrackingTargetUnitSeq = formerlyAttacked;
    }
    // One trigger of an attack on `seq`.
    void StrikeAt(uint64_t seq) {
        _attackFirstTargetUnitSeq = seq;
        PullTheAttackTrigger(0, 0, true);
    }
    using InGameObjDataBase::UpdateAttack;
};

// The sample data: units 1 (footman, reach 0.8 tiles) and 2 (archer, reach 5
// tiles); tiles of 3 units; the player on the left, two users on the right.
class TargetingAndAttacksTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SeatUsers({{kMe, TeamDirection::TEAM_LEFT}, {kThem, TeamDirection::TEAM_RIGHT}, {kThird, TeamDirection::TEAM_RIGHT}});
    }

    // A soldier in `state`, not yet on the field.
    std::shared_ptr<Soldier> Make(uint64_t seq, uint64_t owner, int unitTableNo, int x,
                                  LineType line = LineType::Middle, UnitState state = UnitState::Move,
                                  int cardLevel = 1, int statLink = 1) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(seq, unitTableNo, cardLevel, UnitSummonType::Unit,
                                                      CardDifferentiateType::NONE, 0.0f, 0.0f, statLink));
        const UnitSpawnData spawn(owner, 70, 101, units, 0, cardLevel, line, 0, "", 0, 0, UnitSpawnType::Clone, 0);
        auto soldier = InGameSummonDataBase::Create<Soldier>(field, seq, spawn, 0, 3'000, 0);
        soldier->Place(x, line);
        soldier->ChangeState(state);
        return soldier;
    }
    std::shared_ptr<Soldier> Add(uint64_t seq, uint64_t owner, int unitTableNo, int x,
                                 LineType line = LineType::Middle, UnitState state = UnitState::Move,
                                 int cardLevel = 1, int statLink = 1) {
        auto soldier = Make(seq, owner, unitTableNo, x, line, state, cardLevel, statLink);
        field[seq] = soldier;
        return soldier;
    }
    static void Timing(int unitTableNo, std::vector<float> triggers, BulletMoveType bullet, float damageTime) {
        UnitViewTiming view;
        view.hitPointObject.emplace();
        view.hitPointObject->attackAnimationData.damageTriggerTime = damageTime;
        *view.hitPointObject->attackAnimationData.multiAttackTriggerTimeList = std::move(triggers);
        view.hitPointObject->attackAnimationData.bulletOriginObjectList.push_back({bullet});
        StorageUnit::instance().AddUnitControllerData(UnitSummonType::Unit, unitTableNo, view);
    }

    // Every soldier searches through the field's index and through
    // `walked`, a list of the same objects read whole: both must choose
    // alike, to follow and to attack. How many searches chose one.
    int ExpectTheIndexChoosesAsAWalk(const std::vector<std::shared_ptr<Soldier>>& soldiers,
                                     const FieldUnitList& walked, int round) {
        int chosen = 0;
        for (const auto& soldier : soldiers) {
            soldier->ChangedFieldAndDelegate(field, nullptr);
            const uint64_t tracked = soldier->SearchingTrackingPossibleTargetSeq();
            const uint64_t attacked = soldier->SearchingAttackPossibleTargetSeq();
            soldier->ChangedFieldAndDelegate(walked, nullptr);
            EXPECT_EQ(tracked, soldier->SearchingTrackingPossibleTargetSeq()) << "round " << round;
            EXPECT_EQ(attacked, soldier->SearchingAttackPossibleTargetSeq()) << "round " << round;
            chosen += (tracked != 0) + (attacked != 0);
        }
        return chosen;
    }

    FieldUnitList field;
};

TEST_F(TargetingAndAttacksTest, EqualDistancesKeepTheLowerSequenceNumber) {
    const auto me = Add(1, kMe, 2, 3'000);
    Add(7, kThem, 1, 6'000);
    Add(5, kThem, 1, 6'000);
    Add(9, kThem, 1, 8'000);
    EXPECT_EQ(me->SearchingAttackPossibleTargetSeq(), 5u);
    EXPECT_EQ(me->SearchingTrackingPossibleTargetSeq(), 5u);
}

// The field's position index against a walk of every object: a second list
// of the same objects cannot index them (the field holds them), so a search
// through it reads every object. Objects jump, change lines and stand on
// equal distances; both choose alike, to follow and to attack.
TEST_F(TargetingAndAttacksTest, TheFieldsPositionIndexChoosesAsAWalkOfEveryObject) {
    const LineType lines[] = {LineType::Top, LineType::Middle, LineType::Bottom};
    Draws next(7);
    // Hits released seconds after the aim: a walking target is met further on.
    Timing(1, {0.5f, 1.5f}, BulletMoveType::Point, 0);
    Timing(2, {2.0f}, BulletMoveType::Point, 0);
    std::vector<std::shared_ptr<Soldier>> soldiers;
    for (uint64_t seq = 1; seq <= 60; ++seq)
        soldiers.push_back(Add(seq, seq % 2 ? kMe : kThem, 1 + static_cast<int>(seq % 2),
                               500 * static_cast<int>(next(40)), lines[next(3)]));
    // A camp's body and a guardian's, wider than the others.
    soldiers[3]->Become(UnitSummonType::Camp);
    soldiers[3]->Widen(6'000);
    soldiers[4]->Become(UnitSummonType::Guardian);
    soldiers[4]->Widen(4'500);
    // Buildings of both sides, which searchers of the line below them reach too.
    for (const size_t building : {5, 6, 9, 10}) soldiers[building]->Become(UnitSummonType::Building);
    const FieldUnitList walked = field;
    int chosen = 0;
    for (int round = 0; round < 8; ++round) {
        chosen += ExpectTheIndexChoosesAsAWalk(soldiers, walked, round);
        for (const auto& soldier : soldiers) {
            soldier->Place(500 * static_cast<int>(next(40)), next(4) == 0 ? lines[next(3)] : soldier->curLine());
            soldier->Face(next(2) ? UnitDirection::Left : UnitDirection::Right);
        }
    }
    EXPECT_GT(chosen, 100);
}

// Crowds in the index: each side stands in a crowd at one place, with a
// guardian of each side, wide, behind it, and members of both walk through
// the other crowd and back a step at a time, passing none, one or all of
// it, while the searches through the index choose as a walk of every object
// does.
TEST_F(TargetingAndAttacksTest, TheIndexFollowsWalksThroughACrowdAtOnePlace) {
    Timing(2, {2.0f}, BulletMoveType::Point, 0);
    std::vector<std::shared_ptr<Soldier>> soldiers;
    for (uint64_t seq = 1; seq <= 40; ++seq)
        soldiers.push_back(Add(seq, seq % 2 ? kMe : kThem, 1 + static_cast<int>(seq % 3 == 0), seq % 2 ? 20'000 : 24'000));
    for (const auto& [seq, owner, x] : {std::tuple{uint64_t{41}, kMe, 17'000}, std::tuple{uint64_t{42}, kThem, 27'000}}) {
        const auto guardian = Add(seq, owner, 1, x, LineType::Middle, UnitState::Idle);
        guardian->Become(UnitSummonType::Guardian);
        guardian->Widen(4'500);
    }
    const FieldUnitList walked = field;
    int chosen = 0;
    const int steps[] = {1'000, 1'000, 1'500, 500, -2'000, -1'000, -1'000, 4'000, -4'000};
    for (int round = 0; round < static_cast<int>(std::size(steps)); ++round) {
        chosen += ExpectTheIndexChoosesAsAWalk(soldiers, walked, round);
        // Every third of each side walks, towards the other crowd first.
        for (size_t k = 0; k < soldiers.size(); k += 3) {
            Soldier& walker = *soldiers[k];
            const int toward = walker.teamDirection() == TeamDirection::TEAM_LEFT ? 1 : -1;
            walker.Place(walker.curPositionX() + toward * steps[round], LineType::Middle);
        }
    }
    chosen += ExpectTheIndexChoosesAsAWalk(soldiers, walked, static_cast<int>(std::size(steps)));
    EXPECT_GT(chosen, 100);
}

// A field too small for a position index is read side by side: every
// object that comes, goes or is replaced under its number between two
// searches is seen by the next one.
TEST_F(TargetingAndAttacksTest, AFieldReadWholeSeesEveryChangeSinceTheLastSearch) {
    const auto me = Add(10, kMe, 2, 3'000);
    Add(20, kThem, 1, 9'000);
    const auto expect = [&](uint64_t seq, const char* after) {
        EXPECT_EQ(me->SearchingTrackingPossibleTargetSeq(), seq) << after;
        EXPECT_EQ(me->SearchingAttackPossibleTargetSeq(), seq) << after;
    };
    expect(20, "the only enemy");
    Add(30, kThem, 1, 6'000);
    expect(30, "a nearer enemy came");
    Add(30, kMe, 1, 6'000);
    expect(20, "the nearer one replaced by an ally");
    Add(5, kThird, 1, 7'000);
    expect(5, "an enemy of the third user came");
    field.erase(5);
    expect(20, "it went");
    field.clear();
    field[10] = me;
    expect(0, "the field emptied but for the searcher");
}

// An object joins the field as a change of every search's candidates only
// where a search may choose it: one waiting to be summoned (as every spawn
// joins) or already dead counts as a change once it comes into play, if ever.
TEST_F(TargetingAndAttacksTest, AnObjectJoiningOutOfPlayChangesNoSearchUntilItComesIntoPlay) {
    struct Join {
        const char* as;
        UnitState state;
        bool changes;
    };
    uint64_t seq = 10;
    for (const Join& join : {Join{"waiting to be summoned", UnitState::PreSummoning, false},
                             Join{"being summoned", UnitState::Summoning, true},
                             Join{"walking", UnitState::Move, true},
                             Join{"attacking", UnitState::Attack, true},
                             Join{"dead", UnitState::Dead, false}}) {
        const auto soldier = Make(seq += 10, kThem, 1, 9'000, LineType::Middle, join.state);
        const uint64_t before = FieldMotion::changes();
        field[seq] = soldier;
        EXPECT_EQ(FieldMotion::changes() != before, join.changes) << join.as;
    }
    const auto waiting = field.Get(20);
    const uint64_t before = FieldMotion::changes();
    waiting->ChangeState(UnitState::Summoning);
    EXPECT_NE(FieldMotion::changes(), before) << "its summoning";
}

// A change made to the field, and what a search must answer after it.
struct SearchChange {
    const char* change;
    std::function<void()> apply;
    uint64_t chosen;
};

// Makes each change in turn and asks the search once after it and once more
// without one: a kept answer must see the change, and keep what it found.
void ExpectEachChangeSeen(const std::function<uint64_t()>& search, const std::vector<SearchChange>& changes) {
    for (const auto& step : changes) {
        step.apply();
        EXPECT_EQ(search(), step.chosen) << step.change;
        EXPECT_EQ(search(), step.chosen) << step.change << ", asked again";
    }
}

// A search answers what it answered last while nothing can have changed
// its choice: every walk, arrival, death and change of lane since is seen
// by the next one, asked once after the change and once more without one.
TEST_F(TargetingAndAttacksTest, ASearchSeesEveryChangeSinceItsLastAnswer) {
    const auto me = Add(10, kMe, 2, 20'000);
    const int reach = me->trackingReach();
    const auto far = Add(20, kThem, 1, 60'000);
    // Where an enemy's near edge stands just within reach of the searcher.
    const auto justWithin = [&](const Soldier& enemy) { return me->curPositionX() + reach + enemy.hitRange(); };
    const auto near = Add(30, kThem, 1, 21'000, LineType::Top);
    const auto arriving = Add(40, kThem, 1, 60'000);
    arriving->ChangeState(UnitState::PreSummoning);
    const auto ally = Add(50, kMe, 1, 21'000);
    std::shared_ptr<Soldier> spawned;
    const std::vector<SearchChange> walk = {
        {"none within reach", [] {}, 0},
        {"an ally walked by", [&] { ally->Place(50'000, LineType::Middle); }, 0},
        {"walked to a step short of reach", [&] { far->Place(justWithin(*far) + 1, LineType::Middle); }, 0},
        {"walked into reach", [&] { far->Place(justWithin(*far), LineType::Middle); }, 20},
        {"a nearer one came over from another lane", [&] { near->Place(21'000, LineType::Middle); }, 30},
        {"the nearer one is doomed", [&] { near->SetHP(0); }, 20},
        {"one arriving near by", [&] { arriving->Place(20'500, LineType::Middle); }, 20},
        {"it arrived", [&] { arriving->ChangeState(UnitState::Move); }, 40},
        {"it left the lane", [&] { arriving->Place(20'500, LineType::Bottom); }, 20},
        {"one spawned near by, waiting to be summoned",
         [&] { spawned = Add(60, kThem, 1, 20'500, LineType::Middle, UnitState::PreSummoning); }, 20},
        {"it was summoned", [&] { spawned->ChangeState(UnitState::Summoning); }, 60},
        {"it left the lane too", [&] { spawned->Place(20'500, LineType::Bottom); }, 20},
        {"the searcher walked out of reach", [&] { me->Place(20'000 - 3 * reach, LineType::Middle); }, 0},
        {"the enemy walked after it", [&] { far->Place(20'000 - 2 * reach, LineType::Middle); }, 20},
    };
    ExpectEachChangeSeen([&] { return me->SearchingTrackingPossibleTargetSeq(); }, walk);
}

// An object moved to another list searches that list: what it kept on the
// former one does not stand there, nor when it comes back.
TEST_F(TargetingAndAttacksTest, AnObjectMovedToAnotherListForgetsWhatItsSearchesKept) {
    const auto me = Add(10, kMe, 2, 20'000);
    Add(20, kThem, 1, 60'000);
    FieldUnitList other;
    other[10] = me;
    other[30] = Make(30, kThem, 1, 21'000);
    const auto search = [&] {
        return std::pair{me->SearchingTrackingPossibleTargetSeq(), me->SearchingAttackPossibleTargetSeq()};
    };
    EXPECT_EQ(search(), std::pair(uint64_t{0}, uint64_t{0})) << "none within reach";
    me->ChangedFieldAndDelegate(other, nullptr);
    EXPECT_EQ(search(), std::pair(uint64_t{30}, uint64_t{30})) << "the other list's enemy";
    me->ChangedFieldAndDelegate(field, nullptr);
    EXPECT_EQ(search(), std::pair(uint64_t{0}, uint64_t{0})) << "back on its own list";
}

// Walks are counted by team: a search keeps its answer while only its own
// team walks, and sees the next walk of any other. Teams beyond both sides
// are counted together, and their members may oppose each other.
TEST_F(TargetingAndAttacksTest, AKeptAnswerSeesTheWalksOfEveryOpposingTeam) {
    constexpr uint64_t kBeyond = 4, kFurther = 5;
    SeatUsers({{kMe, TeamDirection::TEAM_LEFT},
               {kThem, TeamDirection::TEAM_RIGHT},
               {kBeyond, static_cast<TeamDirection>(3)},
               {kFurther, static_cast<TeamDirection>(4)}});
    const auto me = Add(10, kBeyond, 2, 20'000);
    const auto justWithin = [&](const Soldier& enemy) {
        return me->curPositionX() + me->trackingReach() + enemy.hitRange();
    };
    const auto further = Add(20, kFurther, 1, 60'000);
    const auto left = Add(30, kMe, 1, 70'000);
    const auto right = Add(40, kThem, 1, 80'000);
    const auto teammate = Add(50, kBeyond, 1, 21'000);
    const std::vector<SearchChange> walks = {
        {"none within reach", [] {}, 0},
        {"its own team walked by", [&] { teammate->Place(50'000, LineType::Middle); }, 0},
        {"a team beyond both sides walked into reach", [&] { further->Place(justWithin(*further), LineType::Middle); }, 20},
        {"the left side walked nearer", [&] { left->Place(justWithin(*left) - 1, LineType::Middle); }, 30},
        {"the right side walked nearer still", [&] { right->Place(justWithin(*right) - 2, LineType::Middle); }, 40},
        {"the right side walked back", [&] { right->Place(80'000, LineType::Middle); }, 30},
    };
    ExpectEachChangeSeen([&] { return me->SearchingTrackingPossibleTargetSeq(); }, walks);
}

// A search that chose an enemy answers the same until another may have
// drawn level with it: each rival that walks nearer by a step, heals or
// comes within reach takes its place at the next search, asked once after
// the change and once more without one.
TEST_F(TargetingAndAttacksTest, AChosenEnemyGivesWayToEveryRivalThatComesNearer) {
    const auto me = Add(10, kMe, 2, 20'000);
    const auto chosen = Add(20, kThem, 1, 23'000);
    const auto rival = Add(30, kThem, 1, 25'000);
    // The lowest number, a step out of reach.
    const auto lowest = Add(5, kThem, 1, 20'000 + me->trackingReach() + chosen->hitRange() + 1);
    ASSERT_GT(me->trackingReach(), 5'000 + rival->hitRange());
    const auto step = [](const std::shared_ptr<Soldier>& enemy, int x) { enemy->Place(x, LineType::Middle); };
    const std::vector<SearchChange> steps = {
        {"the nearest in reach", [] {}, 20},
        {"a rival a step behind it", [&] { step(rival, 23'001); }, 20},
        {"level with it, a higher number", [&] { step(rival, 23'000); }, 20},
        {"a step nearer", [&] { step(rival, 22'999); }, 30},
        {"the first a step nearer again", [&] { step(chosen, 22'998); }, 20},
        {"another comes within reach, further off", [&] { step(lowest, lowest->curPositionX() - 1); }, 20},
        {"and is doomed", [&] { lowest->SetHP(0); }, 20},
        {"walks up to the searcher doomed", [&] { step(lowest, 20'000); }, 20},
        {"and heals", [&] { lowest->SetHP(1'000); }, 5},
        {"walks out of reach", [&] { step(lowest, 20'000 - me->trackingReach() - lowest->hitRange() - 1); }, 20},
        {"the rival walks back", [&] { step(rival, 25'000); }, 20},
        {"comes back two steps further off than the chosen", [&] { step(lowest, 17'000); }, 20},
        {"the searcher steps towards it: level", [&] { me->Place(19'999, LineType::Middle); }, 5},
    };
    ExpectEachChangeSeen([&] { return me->SearchingTrackingPossibleTargetSeq(); }, steps);
}

// An attack search meets a walking enemy where it will be when the hit is
// released: each change that brings that place within reach (a turn, a
// walk resumed, a slow worn off, an arrival) is seen by the next search, asked
// once after the change and once more without one.
TEST_F(TargetingAndAttacksTest, AnAttackSearchSeesEveryChangeOfWhereAnEnemyWillBe) {
    Timing(2, {2.0f}, BulletMoveType::Point, 0);
    const auto me = Add(10, kMe, 2, 40'000);
    ASSERT_EQ(me->curDirection(), UnitDirection::Right);
    const auto enemy = Add(20, kThem, 1, 0);
    const int lead = static_cast<int>(2.0f * enemy->speed());
    ASSERT_GT(lead, 0);
    // Walking after the searcher, its near edge comes just within reach when the hit is released.
    enemy->Place(me->curPositionX() - me->attackMaxReach() - enemy->hitRange() - lead, LineType::Middle);
    const std::vector<SearchChange> steps = {
        {"walking away", [] {}, 0},
        {"turned to walk after the searcher", [&] { enemy->Face(UnitDirection::Right); }, 20},
        {"stopped", [&] { enemy->Halt(); }, 0},
        {"walks again", [&] { enemy->ResetSpeed(); }, 20},
        {"slowed to a crawl", [&] { enemy->SlowTo(0.01f); }, 0},
        {"the slow wore off", [&] { enemy->UpdateStatusEffect(0); }, 20},
        {"waits to be summoned", [&] { enemy->ChangeState(UnitState::PreSummoning); }, 0},
        {"arrived", [&] { enemy->ChangeState(UnitState::Move); }, 20},
        {"a step further back", [&] { enemy->Place(enemy->curPositionX() - 1, LineType::Middle); }, 0},
        {"the searcher stepped back to it", [&] { me->Place(me->curPositionX() - 1, LineType::Middle); }, 20},
    };
    ExpectEachChangeSeen([&] { return me->SearchingAttackPossibleTargetSeq(); }, steps);
}

// Enemies within their body's reach of the searcher are all at distance 0:
// the lowest number among those that may be chosen wins, wherever it stands
// in the heap. Enough allies far off that the field keeps its index.
TEST_F(TargetingAndAttacksTest, AHeapWithinReachOfItsBodiesGivesTheLowestChoosableNumber) {
    const auto me = Add(1, kMe, 2, 30'000);
    for (uint64_t seq = 40; seq < 80; ++seq) Add(seq, kMe, 1, 500);
    for (const uint64_t seq : {12, 15, 20}) Add(seq, kThem, 1, 30'000);
    Add(30, kThem, 1, 29'000);
    Add(9, kThem, 1, 31'000);
    Add(3, kThem, 1, 31'600);
    Add(5, kThem, 1, 30'000)->UpdateHp(0, 0, 1'000'000, kMe, 1, 70, 5'000'000, std::nullopt);
    EXPECT_EQ(me->SearchingAttackPossibleTargetSeq(), 9u);
    EXPECT_EQ(me->SearchingTrackingPossibleTargetSeq(), 9u);
}

// A target is looked up where it was last found; objects coming and going
// before it move it, and the number then leads to it, to its successor or to
// nothing, never to the object now standing in its old place.
TEST_F(TargetingAndAttacksTest, ATargetIsFoundAgainWhereverTheFieldMovesIt) {
    const auto me = Add(10, kMe, 2, 3'000);
    auto target = Add(20, kThem, 1, 4'000);
    me->SetAttackTargetUnitSeq(20);
    EXPECT_EQ(me->attackFirstTargetUnit(), target.get());
    Add(5, kThem, 1, 9'000);
    EXPECT_EQ(me->attackFirstTargetUnit(), target.get()) << "shifted up by an object before it";
    field.erase(5);
    field.erase(10);
    EXPECT_EQ(me->attackFirstTargetUnit(), target.get()) << "shifted down by two";
    Add(30, kThem, 1, 9'000);
    field.erase(20);
    EXPECT_EQ(me->attackFirstTargetUnit(), nullptr) << "gone, another in its old place";
    target = Add(20, kThem, 1, 5'000);
    EXPECT_EQ(me->attackFirstTargetUnit(), target.get()) << "replaced under its number";
    const auto successor = Add(20, kThem, 1, 6'000);
    EXPECT_EQ(me->attackFirstTargetUnit(), successor.get()) << "replaced while it was held";
    FieldUnitList elsewhere;
    const auto namesake = Make(20, kThem, 1, 7'000);
    elsewhere[20] = namesake;
    me->ChangedFieldAndDelegate(elsewhere, nullptr);
    EXPECT_EQ(me->attackFirstTargetUnit(), namesake.get()) << "its number on the field it moved to";
    const auto copy = std::static_pointer_cast<Soldier>(me->Clone());
    copy->ChangedFieldAndDelegate(field, nullptr);
    EXPECT_EQ(copy->attackFirstTargetUnit(), successor.get()) << "a copy on the field it was copied from";
}

TEST_F(TargetingAndAttacksTest, DoomedAndSummoningTargetsAreNotChosen) {
    const auto me = Add(1, kMe, 2, 3'000);
    const auto doomed = Add(2, kThem, 1, 4'000);
    const auto arriving = Add(3, kThem, 1, 4'000);
    doomed->UpdateHp(0, 0, 1'000'000, kMe, 1, 70, 5'000'000, std::nullopt);
    arriving->ChangeState(UnitState::PreSummoning);
    EXPECT_EQ(me->SearchingAttackPossibleTargetSeq(), 0u);
    EXPECT_FALSE(me->ChangeAttackTarget(arriving.get())) << "held once chosen";
    EXPECT_TRUE(me->ChangeAttackTarget(doomed.get()));
}

TEST_F(TargetingAndAttacksTest, AnAttackTargetIsGivenUpOnceItCannotBeFoughtOn) {
    const auto me = Add(1, kMe, 1, 3'000);
    const auto ally = Add(2, kMe, 1, 3'500);
    const auto spent = Add(3, kThem, 1, 3'500);
    spent->SetHP(0);
    const auto fallen = Add(4, kThem, 1, 3'500);
    fallen->ChangeState(UnitState::Dead);
    const auto enemy = Add(5, kThem, 1, 3'500);
    EXPECT_TRUE(me->ChangeAttackTarget(nullptr));
    EXPECT_TRUE(me->ChangeAttackTarget(ally.get())) << "of its own side";
    EXPECT_TRUE(me->ChangeAttackTarget(spent.get())) << "no hit points left";
    EXPECT_TRUE(me->ChangeAttackTarget(fallen.get())) << "off the field";
    EXPECT_FALSE(me->ChangeAttackTarget(enemy.get()));
    enemy->UpdateHp(0, 0, 1'000'000, kMe, 1, 70, 5'000'000, std::nullopt);
    EXPECT_TRUE(me->ChangeAttackTarget(enemy.get())) << "a hit on its way leaves it nothing";

    // The lines each kind reaches: a building stands between its line and the next.
    struct Case {
        UnitSummonType attacker;
        LineType own;
        UnitSummonType target;
        LineType at;
        bool givenUp;
    };
    const Case cases[] = {
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Unit, LineType::Middle, false},
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Unit, LineType::Top, true},
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Building, LineType::Top, false},
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Building, LineType::Bottom, true},
        {UnitSummonType::Building, LineType::Middle, UnitSummonType::Unit, LineType::Bottom, false},
        {UnitSummonType::Building, LineType::Middle, UnitSummonType::Unit, LineType::Top, true},
        {UnitSummonType::Guardian, LineType::Middle, UnitSummonType::Unit, LineType::Top, false},
        {UnitSummonType::Guardian, LineType::Top, UnitSummonType::Unit, LineType::Bottom, true},
        {UnitSummonType::Camp, LineType::Top, UnitSummonType::Unit, LineType::Bottom, false},
    };
    const auto attacker = Add(6, kMe, 1, 3'000);
    const auto target = Add(7, kThem, 1, 3'500);
    for (const Case& c : cases) {
        attacker->Become(c.attacker);
        attacker->Place(3'000, c.own);
        target->Become(c.target);
        target->Place(3'500, c.at);
        EXPECT_EQ(attacker->ChangeAttackTarget(target.get()), c.givenUp)
            << EnumName(c.attacker) << " on " << EnumName(c.own) << " against " << EnumName(c.target) << " on "
            << EnumName(c.at);
    }
}

TEST_F(TargetingAndAttacksTest, BuildingsStandBetweenTwoLines) {
    const auto me = Add(1, kMe, 2, 3'000, LineType::Middle);
    const auto above = Add(2, kThem, 1, 4'000, LineType::Top);
    above->Become(UnitSummonType::Building);
    const auto below = Add(3, kThem, 1, 4'000, LineType::Bottom);
    below->Become(UnitSummonType::Building);
    EXPECT_TRUE(me->IsAttackableMainTargetCheck(*me, above.get()));
    EXPECT_FALSE(me->IsAttackableMainTargetCheck(*me, below.get()));
    const auto topUnit = Add(4, kThem, 1, 4'000, LineType::Top);
    EXPECT_FALSE(me->IsAttackableMainTargetCheck(*me, topUnit.get()));
}

// Across lines distances are measured along the searcher's line: a
// guardian on the middle line chooses between an enemy above and one on its
// own line by where each stands along it, the attack keeping to its own line
// by half a tile. Seen from the left-hand seat every line starts at its end,
// so a position is the same on every line; the right-hand seat counts each
// line from the other end, where the middle line, two tiles longer, starts
// two tiles further off.
TEST_F(TargetingAndAttacksTest, AGuardianMeasuresEnemiesOnTheLineAboveAlongItsOwn) {
    const struct {
        int aboveAlong, levelAt;
        uint64_t tracked, attacked;
    } cases[] = {
        {18'000, 16'000, 20, 20},
        {18'000, 17'000, 20, 30},
        {17'000, 18'000, 30, 30},
    };
    for (const auto& [seat, expectedShift] : {std::pair{TeamDirection::TEAM_LEFT, 0},
                                             std::pair{TeamDirection::TEAM_RIGHT, 6'000}}) {
        const auto other = seat == TeamDirection::TEAM_LEFT ? TeamDirection::TEAM_RIGHT : TeamDirection::TEAM_LEFT;
        SeatUsers({{kMe, seat}, {kThem, other}, {kThird, other}});
        field.clear();
        const int shift = InGameObjDataBase::LineShift(LineType::Middle, LineType::Top);
        ASSERT_EQ(shift, expectedShift) << EnumName(seat);
        EXPECT_EQ(InGameObjDataBase::LineShift(LineType::Top, LineType::Middle), -expectedShift) << EnumName(seat);
        const auto me = Add(10, kMe, 2, 20'000);
        me->Become(UnitSummonType::Guardian);
        const auto above = Add(20, kThem, 1, 0, LineType::Top);
        const auto level = Add(30, kThem, 1, 0);
        for (const auto& c : cases) {
            above->Place(c.aboveAlong - shift, LineType::Top);
            level->Place(c.levelAt, LineType::Middle);
            const auto where = EnumName(seat) + " " + std::to_string(c.aboveAlong) + " / " + std::to_string(c.levelAt);
            EXPECT_EQ(me->SearchingTrackingPossibleTargetSeq(), c.tracked) << where;
            EXPECT_EQ(me->SearchingAttackPossibleTargetSeq(), c.attacked) << where;
        }
    }
}

// A pull or a push moves its target from where the attacker stands measured
// along the target's line: an attack from the middle line slowing a unit on
// the line above records the attacker where it is seen from that line,
// two tiles nearer on the right-hand seat.
TEST_F(TargetingAndAttacksTest, AnEffectOnAnotherLineRecordsTheAttackerAlongTheTargetsLine) {
    for (const auto& [seat, recordedAt] : {std::pair{TeamDirection::TEAM_LEFT, 20'000},
                                           std::pair{TeamDirection::TEAM_RIGHT, 14'000}}) {
        const auto other = seat == TeamDirection::TEAM_LEFT ? TeamDirection::TEAM_RIGHT : TeamDirection::TEAM_LEFT;
        SeatUsers({{kMe, seat}, {kThem, other}, {kThird, other}});
        field.clear();
        const auto me = Add(10, kMe, 10, 20'000);  // unit 10 slows what it hits
        const auto above = Add(20, kThem, 1, 15'000, LineType::Top);
        me->StrikeAt(20);
        const auto slow = above->statusEffectList().find(UnitStatusEffectType::Slow);
        ASSERT_NE(slow, above->statusEffectList().end()) << EnumName(seat);
        EXPECT_EQ(slow->second.objPositionX(), recordedAt) << EnumName(seat);
    }
}

// A level-3 attacker puts on each pair's row B + 2, and its cool times are
// those of the base rows B: 103 and 203 would give Slow a cool time and Stun
// none. A base row the sheet lacks fails as a missing key of the sheet does.
TEST_F(TargetingAndAttacksTest, AHitAppliesTheRowsOfTheAttackersLevelAndTheBaseRowsCoolTimes) {
    WriteSheet("tabledata/116_UnitStatusEffectAdd",
               "no\tstatusEffectType1\tstatusEffectStat1\tstatusEffectType2\tstatusEffectStat2\n"
               "1\t1\t101\t3\t201\n2\t1\t501\t-1\t-1\n");
    std::string effects = "no\tsd\tsbd\tinfo\tdur\tapply\trestart\tdmg\tmove\tatk\tmagnet\tknock\tprefab\tr\tg\tb\n";
    for (const auto& [no, restart] : {std::pair{101, "0"}, {102, "0"}, {103, "9"}, {201, "4"}, {202, "0"}, {203, "0"},
                                      {502, "0"}})
        effects += std::to_string(no) + "\t0\t0\t0\t2\t0\t" + restart + "\t0\t0.5\t1\t0\t0\tFX\t-1\t-1\t-1\n";
    WriteSheet("tabledata/117_UnitStatusEffect", effects);
    krov::TableSingletonManager::ClearAllTableSingleton();
    const auto me = Add(10, kMe, 10, 20'000, LineType::Middle, UnitState::Move, 3);  // unit 10 carries set 1
    const auto them = Add(20, kThem, 1, 21'000);
    me->StrikeAt(20);
    ASSERT_EQ(them->statusEffectList().size(), 2u);
    EXPECT_EQ(them->statusEffectList().at(UnitStatusEffectType::Slow).dataNo(), 103);
    EXPECT_EQ(them->statusEffectList().at(UnitStatusEffectType::Stun).dataNo(), 203);
    EXPECT_TRUE(me->IsStatusEffectPossible(*them, UnitStatusEffectType::Slow)) << "base row 101 has no cool time";
    EXPECT_FALSE(me->IsStatusEffectPossible(*them, UnitStatusEffectType::Stun));
    me->UpdateStatusEffectCoolTimeList(39'000'000);
    EXPECT_FALSE(me->IsStatusEffectPossible(*them, UnitStatusEffectType::Stun)) << "the 4 s of base row 201";
    me->UpdateStatusEffectCoolTimeList(41'000'000);
    EXPECT_TRUE(me->IsStatusEffectPossible(*them, UnitStatusEffectType::Stun));

    // Set 2's base row 501 is missing; the level-2 row 502 is there.
    const auto second = Make(30, kMe, 10, 20'000, LineType::Middle, UnitState::Move, 2);
    second->SetStatusEffectSet(2);
    engine::LogCapture log;
    EXPECT_THROW(second->StrikeAt(20), krov::TableKeyError);
    EXPECT_TRUE(log.Contains("The key is not valid : 501"));
}

// A set whose second pair lost its type: the walk over the base rows finds no
// type for the second and fails as the set's list does, before the hit
// lands on anyone.
TEST_F(TargetingAndAttacksTest, AnUnpairedEffectEntryFailsTheHitBeforeItLands) {
    WriteSheet("tabledata/116_UnitStatusEffectAdd",
               "no\tstatusEffectType1\tstatusEffectStat1\tstatusEffectType2\tstatusEffectStat2\n1\t1\t101\t-1\t201\n");
    krov::TableSingletonManager::ClearAllTableSingleton();
    const auto me = Add(10, kMe, 10, 20'000);  // unit 10 carries set 1
    const auto them = Add(20, kThem, 1, 21'000);
    const int before = them->GetAfterHP();
    EXPECT_THROW(me->StrikeAt(20), krov::TableOrderError);
    EXPECT_EQ(them->GetAfterHP(), before);
    EXPECT_TRUE(them->statusEffectList().empty());
}

TEST_F(TargetingAndAttacksTest, FearFindsNothingAndDropsTheChase) {
    const auto me = Add(1, kMe, 2, 3'000);
    const auto enemy = Add(2, kThem, 1, 4'000);
    me->SetStatusEffectSequence(InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80,
                                                                                         UnitStatusEffectType::Fear,
                                                                                         101, 0)},
                                0, 0);
    ASSERT_TRUE(me->HasStatusEffectByEffectType(UnitStatusEffectType::Fear));
    EXPECT_EQ(me->SearchingAttackPossibleTargetSeq(), 0u);
    EXPECT_FALSE(me->IsTrackingPossible(enemy.get()));
}

TEST_F(TargetingAndAttacksTest, EveryTurnAndEveryChangeOfTheHitPointsIsToldToTheView) {
    const auto me = Add(1, kMe, 2, 3'000);
    Add(2, kThem, 1, 9'000);
    int told = 0;
    me->setShownChangeDelegate([&] { ++told; });
    const auto fear = [&] {
        me->SetStatusEffectSequence(
            InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, UnitStatusEffectType::Fear, 101, 0)}, 0,
            0);
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
        int told;
    };
    const std::vector<Change> changes = {
        {"the same facing", [&] { me->UpdateObjDirection(); }, 0},
        {"turned back by fear", [&] { fear(), me->UpdateObjDirection(); }, 1},
        {"the same facing again", [&] { me->UpdateObjDirection(); }, 1},
        {"a hit", [&] { me->Hit(-100); }, 2},
        {"a shield", [&] { me->AddShieldHP(300); }, 3},
        {"a hit on the shield", [&] { me->Hit(-100); }, 4},
        {"a broken shield", [&] { me->ShieldBreak(); }, 5},
    };
    for (const Change& change : changes) {
        change.apply();
        EXPECT_EQ(told, change.told) << change.what;
    }
    EXPECT_EQ(me->curDirection(), UnitDirection::Left);
}

TEST_F(TargetingAndAttacksTest, OneAttacksDamageSplitsOverItsTriggers) {
    Timing(1, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, BulletMoveType::Point, 0);
    const auto me = Add(1, kMe, 1, 3'000);
    EXPECT_EQ(me->GetDamage(UnitSummonType::Unit, false, false, 1.0f), 6'000 / 7);
    EXPECT_EQ(me->GetDamage(UnitSummonType::Unit, false, true, 1.0f), 6'000 - (6'000 / 7) * 6);
    const auto single = Add(2, kMe, 2, 3'000);
    EXPECT_EQ(single->GetDamage(UnitSummonType::Camp, false, true, 1.0f), 6'000) << "no building attack in the row";
}

TEST_F(TargetingAndAttacksTest, ForwardBulletsFlyInProportionToTheDistance) {
    Timing(2, {}, BulletMoveType::Forward, 0.4f);
    const auto me = Add(1, kMe, 2, 3'000);
    const auto target = Add(2, kThem, 1, 33'000);
    EXPECT_EQ(me->GetAttackBulletTriggerTime(*target), 2'000'000) << "10 tiles of a standard 20";
    const auto untimed = Add(3, kMe, 1, 3'000);
    EXPECT_EQ(untimed->GetAttackBulletTriggerTime(*target), 0) << "no bullets, the hit lands at once";
}

TEST_F(TargetingAndAttacksTest, SplashHitsOnlyTheMainTargetsOwner) {
    const auto me = Add(1, kMe, 1, 3'000);
    const auto main = Add(2, kThem, 1, 4'000);
    const auto sameOwner = Add(3, kThem, 1, 4'100);
    const auto otherUser = Add(4, kThird, 1, 4'100);
    EXPECT_TRUE(me->IsRangeAttackableTargetCheck(me.get(), main.get(), sameOwner.get(), 500));
    EXPECT_FALSE(me->IsRangeAttackableTargetCheck(me.get(), main.get(), otherUser.get(), 500));
    EXPECT_FALSE(me->IsRangeAttackableTargetCheck(me.get(), main.get(), sameOwner.get(), 50)) << "out of the splash";
    EXPECT_FALSE(me->IsRangeAttackableTargetCheck(me.get(), main.get(), main.get(), 500));
}

// Which lines a splash reaches: around a building it takes the buildings of
// the building's own line and the other objects of the striker's line;
// around anything else the buildings of its line and of the line above,
// and the others of its line only. Nothing waiting to be summoned, dead
// or already doomed by hits in flight is splashed.
TEST_F(TargetingAndAttacksTest, ASplashKeepsToTheLinesOfItsMainTarget) {
    const auto me = Add(1, kMe, 2, 3'000, LineType::Bottom);  // the archer takes buildings too
    const auto main = Add(2, kThem, 1, 4'000);
    const auto other = Add(3, kThem, 1, 4'100);
    const struct {
        UnitSummonType mainKind;
        LineType mainLine;
        UnitSummonType otherKind;
        LineType otherLine;
        bool splashed;
    } cases[] = {
        {UnitSummonType::Building, LineType::Middle, UnitSummonType::Building, LineType::Middle, true},
        {UnitSummonType::Building, LineType::Middle, UnitSummonType::Building, LineType::Bottom, false},
        {UnitSummonType::Building, LineType::Middle, UnitSummonType::Unit, LineType::Bottom, true},
        {UnitSummonType::Building, LineType::Middle, UnitSummonType::Unit, LineType::Middle, false},
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Building, LineType::Middle, true},
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Building, LineType::Top, true},
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Building, LineType::Bottom, false},
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Unit, LineType::Middle, true},
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Unit, LineType::Top, false},
        {UnitSummonType::Unit, LineType::Middle, UnitSummonType::Unit, LineType::Bottom, false},
    };
    for (const auto& c : cases) {
        main->Become(c.mainKind);
        main->Place(4'000, c.mainLine);
        other->Become(c.otherKind);
        other->Place(4'100, c.otherLine);
        EXPECT_EQ(me->IsRangeAttackableTargetCheck(me.get(), main.get(), other.get(), 500), c.splashed)
            << EnumName(c.otherKind) << " on " << EnumName(c.otherLine) << " around " << EnumName(c.mainKind)
            << " on " << EnumName(c.mainLine);
    }

    main->Become(UnitSummonType::Unit);
    main->Place(4'000, LineType::Middle);
    other->Become(UnitSummonType::Unit);
    other->Place(4'100, LineType::Middle);
    ASSERT_TRUE(me->IsRangeAttackableTargetCheck(me.get(), main.get(), other.get(), 500));
    for (const UnitState state : {UnitState::PreSummoning, UnitState::Dead}) {
        other->ChangeState(state);
        EXPECT_FALSE(me->IsRangeAttackableTargetCheck(me.get(), main.get(), other.get(), 500)) << EnumName(state);
    }
    other->ChangeState(UnitState::Move);
    other->UpdateHp(0, 0, 1'000'000, kMe, 1, 70, 5'000'000, std::nullopt);
    EXPECT_FALSE(me->IsRangeAttackableTargetCheck(me.get(), main.get(), other.get(), 500)) << "doomed";
}

TEST_F(TargetingAndAttacksTest, AnAttackCycleHitsAndStartsAgainOnRhythm) {
    const auto me = Add(1, kMe, 1, 3'000);
    const auto enemy = Add(2, kThem, 1, 4'000);
    me->ChangeState(UnitState::Attack);
    me->SetAttackTargetUnitSeq(2);
    me->ResetAttackData(0);
    int attacks = 0;
    me->setAttackDelegate([&] { ++attacks; });
    // A cycle of 1.2 s is 24 steps of 50 ms; the hit is released at once.
    for (int step = 1; step <= 24; ++step) me->UpdateAttack(500'000, step * 500'000);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(enemy->curHP(), 30'000 - 6'000);
    me->UpdateAttack(500'000, 25 * 500'000);
    EXPECT_EQ(attacks, 2);
    EXPECT_EQ(enemy->curHP(), 30'000 - 12'000);
    EXPECT_EQ(enemy->lastAttackerSeq(), 1u);
    EXPECT_EQ(me->state(), UnitState::Attack);

    enemy->Place(20'000, LineType::Middle);
    for (int step = 26; step < 48; ++step) me->UpdateAttack(500'000, step * 500'000);
    EXPECT_EQ(me->state(), UnitState::Attack) << "a hit was released: the animation plays out";
    me->UpdateAttack(500'000, 48 * 500'000);
    EXPECT_EQ(me->state(), UnitState::Move) << "out of reach after a hit: chase it";
    EXPECT_EQ(me->attackTrackingTargetUnitSeq(), 2u);
}

// An enemy that steps out of reach before the hit is released: a near
// attacker (the footman) lets it go at once, a far one (the archer) does not
// measure the reach while its animation plays, so it releases its hit and
// only then, the animation over, goes after the enemy it has struck.
TEST_F(TargetingAndAttacksTest, AFarAttackerMeasuresTheReachOnlyOnceItsAnimationIsOver) {
    for (const int unitTableNo : {1, 2}) {
        UnitViewTiming view;
        view.hitPointObject.emplace();
        view.hitPointObject->attackAnimationData.animationPlayTime = 0.6f;
        view.hitPointObject->attackAnimationData.attackTriggerTime = 0.4f;
        StorageUnit::instance().AddUnitControllerData(UnitSummonType::Unit, unitTableNo, view);
    }
    const auto attack = [](Soldier& me, int from, int to) {
        for (int step = from; step <= to; ++step) me.UpdateAttack(500'000, step * 500'000);
    };
    for (const auto& [unitTableNo, far] : {std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(far ? "the archer" : "the footman");
        field.clear();
        const auto me = Add(1, kMe, unitTableNo, 3'000);
        const auto enemy = Add(2, kThem, 1, 3'500);
        me->ChangeState(UnitState::Attack);
        me->SetAttackTargetUnitSeq(2);
        me->ResetAttackData(0);
        const int full = enemy->GetAfterHP();
        attack(*me, 1, 1);
        enemy->Place(20'000, LineType::Middle);  // beyond both reaches
        attack(*me, 2, 2);
        if (!far) {
            EXPECT_EQ(me->state(), UnitState::Move) << "no hit released yet: it turns away at once";
            EXPECT_EQ(me->attackTrackingTargetUnitSeq(), 0u) << "nor chases an enemy it never struck";
            EXPECT_EQ(enemy->GetAfterHP(), full);
            continue;
        }
        attack(*me, 3, 11);  // the trigger at 0.4 s, the animation over at 0.6 s
        EXPECT_EQ(me->state(), UnitState::Attack);
        EXPECT_LT(enemy->GetAfterHP(), full) << "the hit was released at the enemy out of reach";
        attack(*me, 12, 12);
        EXPECT_EQ(me->state(), UnitState::Move);
        EXPECT_EQ(me->attackTrackingTargetUnitSeq(), 2u) << "struck once: chased";
    }
}

// The layer a row may attack: the footman strikes only what walks on the
// ground and passes over a nearer flyer; the archer, who may strike either,
// takes the nearer one.
TEST_F(TargetingAndAttacksTest, AGroundOnlyAttackerPassesOverFlyers) {
    const auto footman = Add(1, kMe, 1, 3'000);
    const auto archer = Add(2, kMe, 2, 3'000);
    const auto flyer = Add(3, kThem, 4, 3'500);  // unit 4 flies
    const auto walker = Add(4, kThem, 1, 4'000);
    EXPECT_EQ(footman->SearchingTrackingPossibleTargetSeq(), 4u);
    EXPECT_EQ(footman->SearchingAttackPossibleTargetSeq(), 4u);
    EXPECT_FALSE(footman->IsAttackableMainTargetCheck(*footman, flyer.get()));
    EXPECT_EQ(archer->SearchingTrackingPossibleTargetSeq(), 3u);
    EXPECT_EQ(archer->SearchingAttackPossibleTargetSeq(), 3u);
    EXPECT_FALSE(footman->IsRangeAttackableTargetCheck(footman.get(), walker.get(), flyer.get(), 3'000))
        << "nor takes it in a splash";
}

// Targets are held by number: a target gone from the field resolves to none
// while the number stays; a chased enemy that has just died still answers
// that the attack may begin, and lets go of both chases.
TEST_F(TargetingAndAttacksTest, TargetsAreHeldByNumberAndADeadChaseIsLetGo) {
    const auto me = Add(1, kMe, 1, 3'000);
    const auto enemy = Add(2, kThem, 1, 3'500);
    me->SetAttackTargetUnitSeq(2);
    ASSERT_EQ(me->attackFirstTargetUnit(), enemy.get());
    field.erase(2);
    EXPECT_EQ(me->attackFirstTargetUnit(), nullptr);
    EXPECT_EQ(me->attackFirstTargetUnitSeq(), 2u);

    const auto chased = Add(3, kThem, 1, 20'000);
    me->Chase(3, 3);
    EXPECT_EQ(me->GetMovingTrackingTarget(), chased.get());
    EXPECT_FALSE(me->IsTrackingTargetAttackPossible(chased.get())) << "far out of reach";
    EXPECT_EQ(me->trackingTargetUnitSeq(), 3u);
    chased->ChangeState(UnitState::Dead);
    EXPECT_TRUE(me->IsTrackingTargetAttackPossible(chased.get()));
    EXPECT_EQ(me->trackingTargetUnitSeq(), 0u);
    EXPECT_EQ(me->attackTrackingTargetUnitSeq(), 0u);
}

// The damage of one hit: the attack stat, or against camps and guardians
// the building attack when the row has one; a damage-fixing effect's value
// whatever the stats; one attack's total split over its triggers, the last
// taking the remainder.
TEST_F(TargetingAndAttacksTest, TheDamageOfAHit) {
    const auto footman = Add(1, kMe, 1, 3'000);  // attack 60, no building attack
    const auto siege = Add(2, kMe, 5, 3'000, LineType::Middle, UnitState::Move, 1, 5);  // attack 150, building attack 300
    const auto fixed = Add(3, kMe, 1, 3'000);
    fixed->FixDamage(3);
    const struct {
        const Soldier* attacker;
        UnitSummonType target;
        int damage;
    } cases[] = {
        {footman.get(), UnitSummonType::Unit, 6'000},      {footman.get(), UnitSummonType::Camp, 6'000},
        {siege.get(), UnitSummonType::Camp, 30'000},       {siege.get(), UnitSummonType::Guardian, 30'000},
        {siege.get(), UnitSummonType::Building, 15'000},   {siege.get(), UnitSummonType::Unit, 15'000},
        {fixed.get(), UnitSummonType::Unit, 300},          {fixed.get(), UnitSummonType::Camp, 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(const_cast<Soldier*>(c.attacker)->GetDamage(c.target, false, true, 1.0f), c.damage)
            << c.attacker->objSeqNo() << " against " << EnumName(c.target);

    Timing(6, {0.1f, 0.2f, 0.3f}, BulletMoveType::Point, 0);
    const auto triple = Add(4, kMe, 6, 3'000);
    triple->FixDamage(25);
    EXPECT_EQ(triple->GetDamage(UnitSummonType::Unit, false, false, 1.0f), 833);
    EXPECT_EQ(triple->GetDamage(UnitSummonType::Unit, false, true, 1.0f), 834);
}

// A splash up to the row's target count: the main target first, then the
// lowest numbers of its owner's objects within the strike range; a count of
// 0 strikes every one.
TEST_F(TargetingAndAttacksTest, ASplashStrikesUpToTheTargetCountByNumber) {
    for (const auto& [unitTableNo, struck] : {std::pair{46, 3}, std::pair{42, 6}}) {  // counts 3 and 0
        field.clear();
        const auto me = Add(1, kMe, unitTableNo, 3'000);
        const auto main = Add(20, kThem, 1, 4'000);
        std::vector<std::shared_ptr<Soldier>> around;
        for (uint64_t seq : {11, 12, 13, 14}) around.push_back(Add(seq, kThem, 1, 4'000 + static_cast<int>(seq)));
        const auto otherUser = Add(10, kThird, 1, 4'000);
        const int full = main->curHP();
        me->StrikeAt(20);
        int hit = main->GetAfterHP() < full;
        for (size_t k = 0; k < around.size(); ++k) {
            const bool expected = static_cast<int>(k) + 2 <= struck;
            EXPECT_EQ(around[k]->GetAfterHP() < full, expected) << "unit " << unitTableNo << " seq " << 11 + k;
            hit += around[k]->GetAfterHP() < full;
        }
        EXPECT_EQ(otherUser->GetAfterHP(), full) << "another user's object on the same side";
        EXPECT_EQ(hit, std::min(struck, 5)) << "unit " << unitTableNo;
    }
}

// Trigger countdowns: two that run out in one step fire on two steps in a
// row; one due after the cycle has ended never fires, as the next cycle
// fills the list anew. A hit that leaves the first target nothing after
// the hits in flight lets it go at once.
TEST_F(TargetingAndAttacksTest, TriggersFireOneAStepAndOnlyWithinTheirCycle) {
    const auto attack = [&](Soldier& me, int from, int to) {
        for (int step = from; step <= to; ++step) me.UpdateAttack(500'000, step * 500'000);
    };
    Timing(1, {0.1f, 0.1f}, BulletMoveType::Point, 0);  // the footman: a cycle of 1.2 s
    auto me = Add(1, kMe, 1, 3'000);
    auto enemy = Add(2, kThem, 1, 3'500);
    me->ChangeState(UnitState::Attack);
    me->SetAttackTargetUnitSeq(2);
    me->ResetAttackData(0);
    const int full = enemy->curHP();
    attack(*me, 1, 2);
    EXPECT_EQ(enemy->curHP(), full - 3'000) << "both due at the second step: the first fires";
    attack(*me, 3, 3);
    EXPECT_EQ(enemy->curHP(), full - 6'000) << "the second a step later";

    field.clear();
    Timing(3, {0.1f, 2.0f}, BulletMoveType::Point, 0);  // the knight: a cycle of 1.5 s
    me = Add(1, kMe, 3, 3'000);
    enemy = Add(2, kThem, 1, 3'500);
    me->ChangeState(UnitState::Attack);
    me->SetAttackTargetUnitSeq(2);
    me->ResetAttackData(0);
    const int share = me->GetDamage(UnitSummonType::Unit, false, false, 1.0f);
    attack(*me, 1, 90);  // three cycles
    EXPECT_EQ(enemy->curHP(), full - 3 * share) << "only the first trigger of each cycle";

    enemy->SetHP(1'000);
    attack(*me, 91, 92);
    EXPECT_LT(enemy->GetAfterHP(), 1);
    EXPECT_EQ(me->attackFirstTargetUnitSeq(), 0u) << "let go at the hit";
    EXPECT_TRUE(enemy->isOnField()) << "though still on the field";
}

// The searches, however they find their answer (through the field's
// position index or a read of every object, or kept from an earlier
// search), choose what a plain walk of the field in ascending numbers
// chooses by the rules: the candidates that may be fought, within the
// reach, the nearest edge first, the lowest number among the nearest, a
// camp or guardian keeping to its own line by half a tile.
TEST_F(TargetingAndAttacksTest, TheSearchesChooseAsAPlainWalkOfTheFieldByTheRules) {
    const float adj = InGameBattleConfig::instance().battleDataMultiplyAdjustingValue();
    const auto fights = [](const InGameObjDataBase& attacker, const InGameObjDataBase& target) {
        if (&attacker == &target || target.GetAfterHP() < 1 || target.teamDirection() == attacker.teamDirection())
            return false;
        if (ToInt(target.state()) > ToInt(UnitState::SpecialState) || target.state() == UnitState::PreSummoning)
            return false;
        const TableUnitData& row = *attacker.tableUnitData();
        if (row.attackPossibleFlyingType() != FlyingType::NONE &&
            row.attackPossibleFlyingType() != target.tableUnitData()->flyingType())
            return false;
        bool kind = false;
        for (const UnitSummonType listed : row.attackPossibleSummonTypeList())
            kind = kind || (listed != UnitSummonType::NONE &&
                            (listed == UnitSummonType::All || listed == target.summonType()));
        if (!kind) return false;
        const int a = ToInt(attacker.curLine()), t = ToInt(target.curLine());
        if (target.summonType() == UnitSummonType::Building) return a == t || a == t + 1;
        if (attacker.summonType() == UnitSummonType::Building) return t == a || t == a + 1;
        if (attacker.summonType() == UnitSummonType::Guardian) return std::abs(t - a) <= 1;
        return attacker.summonType() == UnitSummonType::Camp || t == a;
    };
    const auto inside = [](int reach, const InGameObjDataBase& attacker, int x, int h) {
        const int from = attacker.curPositionX();
        if (h <= 0) return std::abs(x - from) <= reach;
        return std::abs(x - h - from) <= reach || std::abs(x + h - from) <= reach;
    };
    const auto expectedX = [&](const InGameObjDataBase& attacker, const InGameObjDataBase& target) {
        if (target.summonType() != UnitSummonType::Unit) return target.curPositionX();
        const auto& multi = attacker.multiAttackTriggerTimeList();
        const float t = multi && !multi->empty() ? multi->back() : attacker.attackTriggerTime();
        const int lead = attacker.curDirection() == target.curDirection()
                             ? static_cast<int>(t * target.speed() * target.speedRate() + adj)
                             : 0;
        return target.curDirection() == UnitDirection::Right ? target.curPositionX() + lead
                                                             : target.curPositionX() - lead;
    };
    const auto nearest = [&](const InGameObjDataBase& me, bool attack) -> uint64_t {
        if (attack && me.attackMaxReach() < 1) return 0;
        uint64_t best = 0;
        int bestDistance = 2'147'483'647;
        for (const auto& [seq, object] : field) {
            const InGameObjDataBase* it = ObjDataOf(object.get());
            if (!it || it->summonType() == UnitSummonType::Spell || !fights(me, *it)) continue;
            const bool reached = attack ? inside(me.attackMinReach(), me, expectedX(me, *it), it->hitRange()) ||
                                              inside(me.attackMaxReach(), me, expectedX(me, *it), it->hitRange())
                                        : inside(me.trackingReach(), me, it->curPositionX(), it->hitRange());
            if (!reached) continue;
            int distance = std::max(std::abs(it->curPositionX() - me.curPositionX()) - it->hitRange(), 0);
            const bool guards = me.summonType() == UnitSummonType::Camp || me.summonType() == UnitSummonType::Guardian;
            if (attack && guards && it->curLine() == me.curLine())
                distance -= static_cast<int>(adj + static_cast<float>(me.stageTileSize()) * 0.5f);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = seq;
            }
        }
        return best;
    };

    const LineType lines[] = {LineType::Top, LineType::Middle, LineType::Bottom};
    const int tables[] = {1, 2, 4, 5};
    Draws next(11);
    Timing(1, {0.5f, 1.5f}, BulletMoveType::Point, 0);
    Timing(2, {2.0f}, BulletMoveType::Point, 0);
    Timing(4, {}, BulletMoveType::Point, 0);
    Timing(5, {1.0f}, BulletMoveType::Point, 0);
    const UnitState states[] = {UnitState::Move, UnitState::Attack, UnitState::Idle, UnitState::PreSummoning,
                                UnitState::Summoning, UnitState::Warf, UnitState::SpecialState};
    int chosen = 0;
    // A field read whole, and one large enough for a position index.
    for (const uint64_t count : {uint64_t{6}, uint64_t{12}, uint64_t{60}}) {
        field.clear();
        std::vector<std::shared_ptr<Soldier>> soldiers;
        for (uint64_t seq = 1; seq <= count; ++seq) {
            const auto soldier = Add(seq, seq % 3 == 0 ? kThird : seq % 2 ? kMe : kThem, tables[next(4)],
                                     250 * static_cast<int>(next(110)), lines[next(3)]);
            if (seq % 11 == 0) soldier->Become(UnitSummonType::Camp);
            if (seq % 13 == 0) soldier->Become(UnitSummonType::Guardian);
            if (seq % 7 == 0) soldier->Become(UnitSummonType::Building);
            if (seq % 5 == 0) soldier->Widen(500 * static_cast<int>(next(10)));
            soldiers.push_back(soldier);
        }
        for (int round = 0; round < 300; ++round) {
            for (const auto& soldier : soldiers) {
                const uint64_t tracked = soldier->SearchingTrackingPossibleTargetSeq();
                const uint64_t attacked = soldier->SearchingAttackPossibleTargetSeq();
                EXPECT_EQ(tracked, nearest(*soldier, false)) << "round " << round << " seq " << soldier->objSeqNo();
                EXPECT_EQ(attacked, nearest(*soldier, true)) << "round " << round << " seq " << soldier->objSeqNo();
                chosen += (tracked != 0) + (attacked != 0);
            }
            // Two walk a little or far, turn, change state, take hits now or
            // on their way, or heal; the others stand, so that what a search
            // kept may still stand at the next.
            for (int mover = 0; mover < 1; ++mover) {
                const auto& soldier = soldiers[next(static_cast<uint32_t>(soldiers.size()))];
                const int amount = 1'000 * static_cast<int>(next(40));
                // Half the moves are short walks, which a kept answer must see through.
                const uint32_t pick = next(20);
                switch (pick < 10 ? pick : 1u) {
                    case 0: soldier->Place(250 * static_cast<int>(next(110)), soldier->curLine()); break;
                    case 1: {
                        const int step = 50 * static_cast<int>(next(21)) - 500;
                        soldier->Place(std::max(soldier->curPositionX() + step, 0), soldier->curLine());
                        break;
                    }
                    case 2: soldier->Place(soldier->curPositionX(), lines[next(3)]); break;
                    case 3: soldier->Face(next(2) ? UnitDirection::Left : UnitDirection::Right); break;
                    case 4: soldier->ChangeState(states[next(std::size(states))]); break;
                    case 5: soldier->UpdateHp(0, 0, amount, kMe, 99, 1, 0, std::nullopt); break;
                    case 6: soldier->UpdateHp(0, 0, amount, kMe, 99, 1, 5'000'000, std::nullopt); break;
                    case 7: soldier->adjustCHPDelegate()(amount); break;
                    case 8: soldier->UpdateDamagePack(3'000'000, 0); break;
                    default: break;
                }
            }
        }
    }
    EXPECT_GT(chosen, 1'000);
}

}  // namespace

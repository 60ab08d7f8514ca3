/*
 * Guardians and camps are stepped here through fixed 50 ms updates, and their state, hit points,
 * damage account and target are checked after chosen steps. The fixture registers one CampsOpen as
 * the current battle query, so a test opens a side to attack by flipping a flag between steps. Add
 * builds an object and files it in the shared field under its sequence number, the number by which
 * targets are named. A camp looks up its view timing while it is created, so CampTiming has to run
 * before Add.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/objects/BattleFieldQueries.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battle/objects/InGameUnitData.h"
#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "state/records/battleobjects/UnitViewTiming.h"
#include "tables/battle/UnitTables.h"

namespace placements_test {

using namespace krov;
using Protocol::TeamDirection;

// Play time counts ten million ticks to the second, so a step is 50 ms and 20 steps make a second.
// The step numbers written out in the tests rest on this value.
constexpr int64_t kStep = 500'000;

// Both sides start closed. GoogleTest builds a fresh fixture for every test, so an opened side
// does not carry over to the next test, but inside a looping test it stays open until the loop
// sets it again.
class CampsOpen : public BattleFieldQueries {
public:
    bool allies = false;
    bool enemies = false;
    bool IsWarfPossible(TeamDirection, LineType) const override { return false; }
    bool IsAlliesCampAttackPossible() const override { return allies; }
    bool IsEnemiesCampAttackPossible() const override { return enemies; }
};

// A footman the test puts where it wants it.
class PlacedUnit : public InGameUnitData {
public:
    void Place(int x) { PlaceAt(LineType::Middle, x); }
};

// The sample camp (unit 16) and footman (unit 1) on the Ladder rule's field.
class PlacementsTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BattleFieldQueries::SetCurrent(&battle);
    }
    void TearDown() override {
        // The registered pointer refers to a member of this fixture and would dangle once the
        // fixture is destroyed.
        BattleFieldQueries::SetCurrent(nullptr);
        testsupport::BattleFixture::TearDown();
    }

    // Wraps a single SummonUnit in a spawn record on the middle line and has the factory build a T
    // from it. The same seq goes to the unit, the factory and the map key, so
    // SetAttackTargetUnitSeq(seq) names this object. Reusing a seq replaces the map's entry.
    template <class T>
    std::shared_ptr<T> Add(uint64_t seq, uint64_t owner, int unitTableNo, UnitSummonType type) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(
            std::make_shared<SummonUnit>(seq, unitTableNo, 1, type, CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        const UnitSpawnData spawn(owner, 0, 100 + unitTableNo, units, UnitSpawnData::PRE_PLACED_SPAWN_TIME_TICKS, 1,
                                  LineType::Middle, 0, "", 0, 0, UnitSpawnType::None, 0);
        auto object = InGameSummonDataBase::Create<T>(field, seq, spawn, 0, 3'000, 0);
        field[seq] = object;
        return object;
    }
    // The awakening's length is given in seconds. With 0.0f a camp coming out of a groggy time
    // still shows SpecialIdle for one step and is ready in the next.
    static void CampTiming(float awake) {
        UnitViewTiming view;
        view.hitPointObject.emplace();
        view.camp = UnitViewTiming::CampView{awake};
        StorageUnit::instance().AddUnitControllerData(UnitSummonType::Camp, 16, view);
    }
    // Both ends are included, and the play time is step * kStep, not counted from the last call.
    // Later calls must carry on the numbering: after 1 to 3 comes 4, which passes 2'000'000 ticks.
    void Steps(InGameObjDataBase& object, int from, int to) {
        for (int step = from; step <= to; ++step) object.UpdateState(kStep, step * kStep);
    }

    CampsOpen battle;
    FieldUnitList field;
};

TEST_F(PlacementsTest, AnImmortalPlacementCountsWhatLandsPerCard) {
    const auto guard = Add<InGameGuardData>(1, kMe, 16, UnitSummonType::Guardian);
    // Hits on an immortal object leave its hit points alone and go into the damage account, as a
    // total and split by UpdateHp's sixth argument, here 80 and 81.
    guard->SetImmortalState(true);
    const int full = guard->curHP();
    guard->UpdateHp(0, 0, 500, kThem, 9, 80, 0, std::nullopt);
    EXPECT_EQ(guard->curHP(), full);
    EXPECT_EQ(guard->GetAfterHP(), full) << "no pack pending: the current account answers";
    guard->UpdateHp(0, 0, 300, kThem, 9, 81, 3'000'000, std::nullopt);
    EXPECT_EQ(guard->accumulateDamage(), 500u) << "a hit in flight is counted when it lands";
    // The delay of 3'000'000 ticks is six steps. The countdown stands at exactly zero after the
    // sixth, and the hit lands only when it drops below zero, so a seventh step is needed.
    for (int step = 1; step <= 7; ++step) guard->UpdateDamagePack(kStep, step * kStep);
    EXPECT_EQ(guard->accumulateDamage(), 800u);
    EXPECT_EQ(guard->accumulateDamageDataByUnitNoDictionary().at(80), 500u);
    EXPECT_EQ(guard->accumulateDamageDataByUnitNoDictionary().at(81), 300u);
}

TEST_F(PlacementsTest, ACampSleepsUntilItsSideOpensThenWakes) {
    CampTiming(1.0f);
    const auto camp = Add<InGameCampData>(1, kMe, 16, UnitSummonType::Camp);
    Steps(*camp, 1, 3);
    EXPECT_EQ(camp->state(), UnitState::Move) << "asleep";
    battle.allies = true;
    Steps(*camp, 4, 4);
    EXPECT_EQ(camp->state(), UnitState::SpecialIdle);
    // The waking step 4 already counts towards the awakening, so its 20 steps are 4 to 23 and step
    // 22 is the last one spent in SpecialIdle.
    Steps(*camp, 5, 22);
    EXPECT_EQ(camp->state(), UnitState::SpecialIdle) << "a one-second awakening, from the step it woke";
    Steps(*camp, 23, 23);
    EXPECT_EQ(camp->state(), UnitState::SpecialMove);
}

// An asleep camp wakes only when its own side is opened to attack.
TEST_F(PlacementsTest, ACampWakesOnlyWhenItsOwnSideOpens) {
    struct Case {
        const char* camp;
        uint64_t owner;
        // This flag matters to kMe's camps and the next one to kThem's; the crossed cases check
        // that the other side's flag alone wakes nothing.
        bool allies;
        bool enemies;
        bool wakes;
    };
    const Case cases[] = {
        {"mine, none open", kMe, false, false, false},
        {"mine, mine open", kMe, true, false, true},
        {"mine, theirs open", kMe, false, true, false},
        {"mine, both open", kMe, true, true, true},
        {"theirs, mine open", kThem, true, false, false},
        {"theirs, theirs open", kThem, false, true, true},
    };
    CampTiming(1.0f);
    for (const Case& c : cases) {
        field.clear();
        const auto camp = Add<InGameCampData>(1, c.owner, 16, UnitSummonType::Camp);
        camp->ChangeState(UnitState::Move);
        battle.allies = c.allies;
        battle.enemies = c.enemies;
        Steps(*camp, 1, 2);
        EXPECT_EQ(camp->isAttackMode(), c.wakes) << c.camp;
        EXPECT_EQ(camp->state(), c.wakes ? UnitState::SpecialIdle : UnitState::Move) << c.camp;
    }
}

TEST_F(PlacementsTest, ALandingHitWakesACampAtItsNextAsleepStep) {
    // Capture has to begin before Add, because the message is written while the camp is being
    // created.
    engine::LogCapture log;
    const auto camp = Add<InGameCampData>(1, kMe, 16, UnitSummonType::Camp);
    EXPECT_TRUE(log.Contains("[InGameCampData] InGameCampData() controllerData is null..."));
    Steps(*camp, 1, 2);
    camp->UpdateHp(2 * kStep, 0, 100, kThem, 9, 80, 2 * kStep, std::nullopt);
    EXPECT_FALSE(camp->isAttackMode()) << "fired, not landed";
    // The two-step delay stands at zero after step 4 and goes below it in step 5, where the hit
    // lands.
    Steps(*camp, 3, 5);
    EXPECT_TRUE(camp->isAttackMode());
    Steps(*camp, 6, 7);
    EXPECT_EQ(camp->state(), UnitState::SpecialMove) << "no timing: the awakening takes no time";
}

// The awakening's length comes from the camp's view timing: without a
// timing record, or with one that has no camp part, it is logged and takes
// no time; a camp opened while still summoning goes straight into it and,
// after a one-second awakening, is ready in its 20th step.
TEST_F(PlacementsTest, ACampsAwakeningLastsAsItsViewTimingSays) {
    struct Case {
        const char* timing;
        int viewKind;  // 0 none, 1 a hit-point view without a camp part, 2 a camp view of 1 s
        const char* log;
        int readyStep;
    };
    const Case cases[] = {
        {"no timing record", 0, "[InGameCampData] InGameCampData() controllerData is null...", 1},
        {"no camp part", 1, "[InGameCampData] InGameCampData() addCampData is null...", 1},
        {"one second", 2, nullptr, 20},
    };
    for (const Case& c : cases) {
        field.clear();
        // The storage is a singleton, so a record left by one case would be found by the next
        // case's camp and change what it logs.
        StorageUnit::instance().ClearData();
        if (c.viewKind == 1) {
            UnitViewTiming view;
            view.hitPointObject.emplace();
            // The record is filed under Guardian, yet the case expects the camp to find it and to
            // log only the missing camp part.
            StorageUnit::instance().AddUnitControllerData(UnitSummonType::Guardian, 16, view);
        } else if (c.viewKind == 2) {
            CampTiming(1.0f);
        }
        engine::LogCapture log;
        const auto camp = Add<InGameCampData>(1, kMe, 16, UnitSummonType::Camp);
        // Both lines are looked for in every case: the expected one must be there and the other
        // absent. The null test comes first because the one-second case expects neither, and a
        // std::string must not be compared with a null pointer.
        for (const char* line : {"[InGameCampData] InGameCampData() controllerData is null...",
                                 "[InGameCampData] InGameCampData() addCampData is null..."})
            EXPECT_EQ(log.Contains(line), c.log && std::string(line) == c.log) << c.timing << ": " << line;
        camp->ChangeState(UnitState::Summoning);
        battle.allies = true;
        // The awakening starts in the step the camp wakes, never asleep first.
        for (int step = 1; step < c.readyStep; ++step) {
            Steps(*camp, step, step);
            EXPECT_EQ(camp->state(), UnitState::SpecialIdle) << c.timing << ", step " << step;
        }
        // With a readyStep of 1 the loop above does not run, so this single update has to take the
        // camp from Summoning all the way to ready.
        Steps(*camp, c.readyStep, c.readyStep);
        EXPECT_EQ(camp->state(), UnitState::SpecialMove) << c.timing;
        battle.allies = false;
    }
}

// A summoned camp's step to asleep writes its two play-log lines.
TEST_F(PlacementsTest, ACampEnteringItsSleepWritesItsPlayLogLines) {
    const auto camp = Add<InGameCampData>(7, kMe, 16, UnitSummonType::Camp);
    camp->ChangeState(UnitState::Summoning);
    // The logged offset is creation time minus play time, so an update one step after creation
    // gives -500000 whatever the creation time is.
    const int64_t creation = camp->creationTimeTicks();
    // The saved lines are static. Emptying them drops anything written while the camp was set up,
    // so the exact list comparison below sees this one update alone.
    Debug::ClearLogSave();
    camp->UpdateState(kStep, creation + kStep);
    EXPECT_EQ(camp->state(), UnitState::Move);
    const std::string head = "PlayTime : " + std::to_string(creation + kStep) + "\tUnitSeq : 7";
    EXPECT_EQ(Debug::saveLogList(), (std::vector<std::string>{head + "\tUpdateSummoning Off Set : -500000",
                                                              head + "\tMove"}));
    Debug::ClearLogSave();
}

// A look-ahead copy carries a placement's flags, damage account, awakening
// and groggy time, and keeps an account of its own from then on.
TEST_F(PlacementsTest, ACopyOfAPlacementCarriesItsStateAndAccountsApart) {
    CampTiming(1.0f);
    const auto camp = Add<InGameCampData>(1, kMe, 16, UnitSummonType::Camp);
    camp->SetImmortalState(true);
    camp->UpdateHp(0, 0, 500, kThem, 9, 80, 0, std::nullopt);
    Steps(*camp, 1, 3);
    ASSERT_EQ(camp->state(), UnitState::SpecialIdle) << "woken by the hit";
    Steps(*camp, 4, 8);
    // The one-second awakening is still running at step 8, so the clone has an interrupted
    // awakening to carry as well as the groggy time.
    camp->SetGroggyTime(2.0f);
    const auto copy = std::dynamic_pointer_cast<InGameCampData>(camp->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isAttackMode());
    EXPECT_EQ(copy->groggyTimeTicks(), camp->groggyTimeTicks());
    EXPECT_EQ(copy->state(), UnitState::SpecialAttack);
    EXPECT_EQ(copy->accumulateDamage(), 500u);
    EXPECT_EQ(copy->accumulateDamageDataByUnitNoDictionary(), camp->accumulateDamageDataByUnitNoDictionary());
    const int full = copy->curHP();
    copy->UpdateHp(0, 0, 300, kThem, 9, 81, 0, std::nullopt);
    EXPECT_EQ(copy->curHP(), full) << "the copy is immortal too";
    EXPECT_EQ(copy->accumulateDamage(), 800u);
    EXPECT_EQ(camp->accumulateDamage(), 500u);
    EXPECT_EQ(camp->accumulateDamageDataByUnitNoDictionary().count(81), 0u) << "the copy's account is its own";
    // Both end the groggy time and replay the one-second awakening in the same steps.
    for (int step = 9; step <= 70; ++step) {
        camp->UpdateState(kStep, step * kStep);
        copy->UpdateState(kStep, step * kStep);
        // Two seconds of groggy time take 40 steps, 9 to 48, and the awakening about 20 more, so
        // step 70 lies past both. The assertion stops at the first step where the two differ.
        ASSERT_EQ(copy->state(), camp->state()) << "step " << step;
    }
    EXPECT_EQ(camp->state(), UnitState::SpecialMove);

    const auto guard = Add<InGameGuardData>(2, kMe, 16, UnitSummonType::Guardian);
    // Set on the original before cloning, so that the copy's silence shows the flag was carried
    // over.
    guard->SetAttackPossible(false);
    guard->ChangeState(UnitState::Attack);
    const auto foe = Add<PlacedUnit>(3, kThem, 1, UnitSummonType::Unit);
    foe->ChangeState(UnitState::Move);
    foe->Place(guard->curPositionX());
    guard->SetAttackTargetUnitSeq(3);
    const auto guardCopy = std::dynamic_pointer_cast<InGameGuardData>(guard->Clone());
    ASSERT_NE(guardCopy, nullptr);
    int attacks = 0;
    guardCopy->setAttackDelegate([&] { ++attacks; });
    // Forty steps span two one-second attack cycles with the foe on the same spot, so a count of 0
    // means the attack is held back and not merely waiting.
    Steps(*guardCopy, 1, 40);
    EXPECT_EQ(attacks, 0) << "the copy may not attack either";
    EXPECT_EQ(guardCopy->state(), UnitState::Attack);
}

TEST_F(PlacementsTest, GroggyTimeAddsUpAndItsOvershootCarries) {
    CampTiming(0.0f);
    const auto camp = Add<InGameCampData>(1, kMe, 16, UnitSummonType::Camp);
    camp->SetGroggyTime(1.0f);
    EXPECT_EQ(camp->state(), UnitState::SpecialAttack);
    Steps(*camp, 1, 1);
    camp->SetGroggyTime(3.0f);
    EXPECT_EQ(camp->groggyTimeTicks(), 39'500'000) << "0.95 s left plus 3 s";
    // 39'500'000 ticks are 79 steps, 2 to 80. After step 79 one step's worth is left; the groggy
    // time ends when the counter reaches zero, without having to go below it as a hit's delay
    // does.
    Steps(*camp, 2, 79);
    EXPECT_EQ(camp->state(), UnitState::SpecialAttack);
    Steps(*camp, 80, 80);
    EXPECT_EQ(camp->state(), UnitState::SpecialIdle) << "groggy over: the awakening again";
    Steps(*camp, 81, 81);
    EXPECT_EQ(camp->state(), UnitState::SpecialMove);
}

// A groggy period that ends part of a step late leaves its lateness on the
// counter: the next period is that much shorter, in ticks and in steps.
TEST_F(PlacementsTest, AGroggyPeriodThatEndsLateShortensTheNextOne) {
    CampTiming(0.0f);
    const auto camp = Add<InGameCampData>(1, kMe, 16, UnitSummonType::Camp);
    camp->SetGroggyTime(0.12f);
    // 0.12 s is 1'200'000 ticks, which the three steps take to 700'000, 200'000 and -300'000.
    Steps(*camp, 1, 3);
    EXPECT_EQ(camp->state(), UnitState::SpecialIdle);
    EXPECT_EQ(camp->groggyTimeTicks(), -300'000) << "ended 0.03 s late";
    Steps(*camp, 4, 4);
    ASSERT_EQ(camp->state(), UnitState::SpecialMove);
    // The new time is added to the leftover -300'000, so the 10'200'000 ticks of 1.02 s become
    // 9'900'000.
    camp->SetGroggyTime(1.02f);
    EXPECT_EQ(camp->groggyTimeTicks(), 9'900'000);
    // These 19 steps take off 9'500'000 ticks and leave 400'000, so the 20th step ends the period.
    Steps(*camp, 5, 23);
    EXPECT_EQ(camp->state(), UnitState::SpecialAttack);
    Steps(*camp, 24, 24);
    EXPECT_EQ(camp->state(), UnitState::SpecialIdle) << "20 steps, not the 21 of a full 1.02 s";
}

TEST_F(PlacementsTest, ACampThatMayNotAttackHoldsItsFire) {
    const auto camp = Add<InGameCampData>(1, kThem, 16, UnitSummonType::Camp);
    const auto unit = Add<InGameUnitData>(2, kMe, 1, UnitSummonType::Unit);
    unit->ChangeState(UnitState::Move);
    camp->SetAttackPossible(false);
    camp->ChangeState(UnitState::Attack);
    camp->SetAttackTargetUnitSeq(2);
    int attacks = 0;
    camp->setAttackDelegate([&] { ++attacks; });
    Steps(*camp, 1, 40);
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(camp->state(), UnitState::Attack);
}

TEST_F(PlacementsTest, AGuardianDiesAtZeroACampKeepsItsDebt) {
    const auto guard = Add<InGameGuardData>(1, kMe, 16, UnitSummonType::Guardian);
    const auto camp = Add<InGameCampData>(2, kMe, 16, UnitSummonType::Camp);
    // The hit is 700 more than each object's own hit points and has no delay. The casts give both
    // pointers one type, which the braced list needs.
    for (const auto& placement : {std::static_pointer_cast<InGameObjDataBase>(guard),
                                  std::static_pointer_cast<InGameObjDataBase>(camp)})
        placement->UpdateHp(0, 0, placement->curHP() + 700, kThem, 9, 80, 0, std::nullopt);
    guard->UpdateState(kStep, kStep);
    camp->UpdateState(kStep, kStep);
    EXPECT_EQ(guard->curHP(), 0);
    EXPECT_EQ(camp->curHP(), -700);
    EXPECT_EQ(guard->state(), UnitState::Remove);
    EXPECT_EQ(camp->state(), UnitState::Remove);
}

// A guardian whose target can no longer be attacked turns in that same
// step to what its search finds, and holds that one to its reach; with
// nothing left to find, or a target gone out of reach, it gives up.
TEST_F(PlacementsTest, AGuardianTurnsInTheStepItsTargetCanNoLongerBeAttacked) {
    struct Case {
        const char* change;
        bool targetFalls;
        bool targetGoesFar;
        bool anotherNear;
        uint64_t target;
        UnitState state;
    };
    // A fallen target sends the guardian searching, so it finds unit 3 at once. A standing target
    // out of reach makes it give up in that step, even with unit 3 beside it.
    const Case cases[] = {
        {"the target stands", false, false, true, 2, UnitState::Attack},
        {"the target falls, another stands by", true, false, true, 3, UnitState::Attack},
        {"the target falls far off, another stands by", true, true, true, 3, UnitState::Attack},
        {"the target falls, none other", true, false, false, 0, UnitState::Move},
        {"the target walks out of reach", false, true, true, 0, UnitState::Move},
    };
    for (const Case& c : cases) {
        field.clear();
        const auto guard = Add<InGameGuardData>(1, kThem, 16, UnitSummonType::Guardian);
        guard->ChangeState(UnitState::Attack);
        const int x = guard->curPositionX();
        const auto target = Add<PlacedUnit>(2, kMe, 1, UnitSummonType::Unit);
        target->ChangeState(UnitState::Move);
        target->Place(x);
        if (c.anotherNear) {
            const auto another = Add<PlacedUnit>(3, kMe, 1, UnitSummonType::Unit);
            another->ChangeState(UnitState::Move);
            another->Place(x);
        }
        guard->SetAttackTargetUnitSeq(2);
        // Ten tiles towards the middle of the line.
        if (c.targetGoesFar) target->Place(x > 30'000 ? x - 30'000 : x + 30'000);
        // A hit of exactly the remaining hit points with no delay, so the target is already down
        // when the guardian's single update runs.
        if (c.targetFalls) target->UpdateHp(0, 0, target->curHP(), kThem, 1, 16, 0, std::nullopt);
        guard->UpdateState(kStep, kStep);
        EXPECT_EQ(guard->attackFirstTargetUnitSeq(), c.target) << c.change;
        EXPECT_EQ(guard->state(), c.state) << c.change;
    }
}

// A guardian standing ready with nothing in reach keeps to its post, and
// still takes a hit on its way in the step it is due and turns on a foe in
// the step the foe comes into reach.
TEST_F(PlacementsTest, AGuardianStandingReadyMeetsWhatComesInTheStepItComes) {
    const auto guard = Add<InGameGuardData>(1, kThem, 16, UnitSummonType::Guardian);
    guard->ChangeState(UnitState::Move);
    const int x = guard->curPositionX();
    const auto foe = Add<PlacedUnit>(2, kMe, 1, UnitSummonType::Unit);
    foe->ChangeState(UnitState::Move);
    foe->Place(x > 30'000 ? x - 30'000 : x + 30'000);
    Steps(*guard, 1, 5);
    EXPECT_EQ(guard->state(), UnitState::Move) << "the foe far off";
    // A shield could take part of the hit, and the exact hit point checks below would no longer
    // hold.
    ASSERT_EQ(guard->curShieldHP(), 0);
    const int hp = guard->curHP();
    // Due after two steps: it lands in the step its countdown goes below zero.
    guard->UpdateHp(5 * kStep, 0, 100, kMe, 2, 1, 2 * kStep, std::nullopt);
    Steps(*guard, 6, 7);
    EXPECT_EQ(guard->curHP(), hp) << "the hit on its way";
    Steps(*guard, 8, 8);
    EXPECT_EQ(guard->curHP(), hp - 100) << "the hit landed";
    Steps(*guard, 9, 12);
    EXPECT_EQ(guard->state(), UnitState::Move) << "the foe still far off";
    foe->Place(x);
    Steps(*guard, 13, 13);
    EXPECT_EQ(guard->state(), UnitState::Attack) << "the foe in reach";
    EXPECT_EQ(guard->attackFirstTargetUnitSeq(), 2u);
}

// A standing placement with a foe in reach strikes in its first attacking
// step, then once every attack cycle (one second: 20 steps) counted from the
// step its search found the foe; once the foe falls it searches again: the
// guardian from its idle step, the awake camp from its ready one.
TEST_F(PlacementsTest, APlacementWithAFoeInReachStrikesOnceEveryAttackCycle) {
    struct Case {
        const char* kind;
        UnitSummonType type;
        UnitState searching;
    };
    const Case cases[] = {
        {"guardian", UnitSummonType::Guardian, UnitState::Move},
        {"camp", UnitSummonType::Camp, UnitState::SpecialMove},
    };
    CampTiming(0.0f);
    for (const Case& c : cases) {
        field.clear();
        const std::shared_ptr<InGamePlacementUnitData> placement =
            c.type == UnitSummonType::Camp
                ? std::static_pointer_cast<InGamePlacementUnitData>(Add<InGameCampData>(1, kThem, 16, c.type))
                : std::static_pointer_cast<InGamePlacementUnitData>(Add<InGameGuardData>(1, kThem, 16, c.type));
        // The strike steps listed below hold only for a 20-step cycle, so a different attack speed
        // in the unit table stops the test here.
        ASSERT_EQ(placement->tableUnitData()->attackSpeed(), 1.0f);
        // Waking the camp by hand spares the test from opening its side; the guardian takes the
        // same call.
        placement->SetUnitAwake(true);
        placement->ChangeState(c.searching);
        const auto foe = Add<PlacedUnit>(2, kMe, 1, UnitSummonType::Unit);
        foe->ChangeState(UnitState::Move);
        foe->Place(placement->curPositionX());
        std::vector<int> strikes;
        int step = 1;
        // The delegate reads step by reference, so step is declared outside the loop and each
        // strike records the number current at that moment. The foe still loses hit points, so the
        // delegate only reports the attack.
        placement->setAttackDelegate([&] { strikes.push_back(step); });
        placement->UpdateState(kStep, kStep);
        EXPECT_EQ(placement->state(), UnitState::Attack) << c.kind;
        for (step = 2; step <= 81; ++step) placement->UpdateState(kStep, step * kStep);
        // Step 1 finds the foe and enters Attack, and the first strike follows in step 2. Later
        // strikes count from step 1, 1 + 20 = 21 and so on, which makes the first gap 19 steps.
        EXPECT_EQ(strikes, (std::vector<int>{2, 21, 41, 61, 81})) << c.kind;
        EXPECT_EQ(foe->curHP(), 0) << c.kind << ": five strikes fell the footman";
        // The loop leaves step at 82, the first update after the foe fell; the target must be
        // dropped in that same step.
        placement->UpdateState(kStep, step * kStep);
        EXPECT_EQ(placement->state(), c.searching) << c.kind;
        EXPECT_EQ(placement->attackFirstTargetUnitSeq(), 0u) << c.kind;
    }
}

}  // namespace placements_test

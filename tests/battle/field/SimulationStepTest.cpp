/*
 * Runs a battle manager step by step and checks when steps are taken, how queued spawns become
 * field objects and views, how tiles change owner and how finished objects leave. StepManager
 * fills in the abstract parts with recorders, so errors, effects, views and tile requests end up
 * in vectors the tests read. A spawn goes from PushUnitSpawnData into the spawn list, through
 * UpdateBattleData onto the field and into a map of waiting view packs, and through
 * InstantiateUnits to the view callback. The first two tests use the engine clock; the others that
 * step the battle pass delta and battle time themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/LocalFrame.h"
#include "battle/objects/BattleFieldQueries.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGameUnitData.h"
#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "platform/NativeDialogService.h"
#include "tables/core/ErrorTables.h"

namespace simulation_step_test {

using namespace krov;
using Protocol::TeamDirection;

// The delta passed for one step taken by hand, read from the manager's own constant so the two
// cannot drift apart. Times are in ticks of 100 nanoseconds: 0.04 seconds of play reads as
// 400,000.
constexpr int64_t kStep = BattleManagerBase::DEFAULT_FRAME_ASYNC_TIME_TICKS;

// A locally timed manager running only the shared parts of a step.
class StepManager : public BattleManagerBase {
public:
    // Holds the arguments of the summon effect callback. Start fills it by position in braces, so
    // the order of the fields has to match the order used there.
    struct Effect {
        bool ally;
        UnitSpawnType spawnType;
        UnitSummonType summonType;
        CardDifferentiateType differentiate;
        LineType line;
        int tile;
    };
    // Holds one call of RequestTileChange, also filled by position; the last field is the battle
    // time the request was made at, not the time the change is due.
    struct TileRequest {
        uint64_t userNo;
        LineType line;
        int tile;
        TeamDirection side;
        int64_t at;
    };
    int objectUpdates = 0;
    std::vector<uint64_t> destroyed;
    std::vector<std::string> views;
    std::vector<Effect> effects;
    std::vector<int64_t> errorTimes;
    std::vector<TileRequest> tileRequests;
    // When false, UpdateBattleData passes an empty function and the manager falls back on its own
    // handling of a late spawn.
    bool useErrorAction = true;
    // The answer IsTileChangeAble gives for every tile, so a test can have a request refused.
    bool tileChangeAble = true;
    int loginSceneChanges = 0;
    // Queued once by the first spawn made: a spawn that arrives while the list is walked.
    std::optional<UnitSpawnData> queuedOnLanding;

    // Brings the manager straight into play with recording callbacks. It has to run after
    // InitializeBattleManager, as in SetUp, and before the first step, since the effects, view
    // names and tile views are recorded only through the callbacks handed over here.
    void Start() {
        SetFrameAsyncTime(DEFAULT_FRAME_ASYNC_TIME_TICKS);
        _battleTimer->SetTimerForSingle(180'000, 3'000);
        _playState = PlayState::PLAYING;
        LoadingComplete(
            [this](const std::shared_ptr<InGameSummonDataBase>&, const std::string& name, engine::Vec3, bool) {
                views.push_back(name);
            },
            [this](bool ally, UnitSpawnType spawn, UnitSummonType type, CardDifferentiateType differentiate,
                   LineType line, int tile) { effects.push_back({ally, spawn, type, differentiate, line, tile}); },
            nullptr, nullptr, [this](LineType, int, TeamDirection owner) { tileViews.push_back(owner); }, {});
        // Set a second time so that the state is PLAYING whatever LoadingComplete left in it.
        _playState = PlayState::PLAYING;
    }
    // One entry for each tile change told to the view, holding the new owner alone; line and tile
    // are dropped.
    std::vector<TeamDirection> tileViews;

    void SetBattleData(const std::vector<int>&) override {}
    void SetPlacementUnitList() override {}
    void SetBattleMapEffectSpell() override {}
    bool RequestSummon(LineType, int, ResponseDelegate) override { return false; }
    // The engine-driven path: RunLocalFrame decides how many steps the elapsed time is worth and
    // calls UpdateBattleData for each of them, which objectUpdates counts.
    void UpdateBattle() override { RunLocalFrame(PlayMode::SINGLE); }
    bool IsTileChangeAble(LineType, int, TeamDirection) override { return tileChangeAble; }
    void RequestTileChange(uint64_t userNo, LineType line, int tileNo, TeamDirection side, int64_t now) override {
        tileRequests.push_back({userNo, line, tileNo, side, now});
        // The request is also queued, due 10,000,000 ticks or one second after now, so in a longer
        // run the tile does change owner once UpdateTileChangeCallbackList reaches that time.
        _tileChangeCallbackList.emplace_back(0, userNo, line, tileNo, now + 10'000'000);
    }
    void DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t) override {
        // Only the number is kept, so this record does not hold the object alive after it leaves
        // the field.
        destroyed.push_back(objData->objSeqNo());
    }
    void RequestEmoticon(int) override {}
    void ChangeLoginScene() override { ++loginSceneChanges; }
    void UpdatedCard(const UnitSpawnData&, const std::shared_ptr<InGameSummonDataBase>&) override {
        if (!queuedOnLanding) return;
        PushUnitSpawnData(*queuedOnLanding);
        // Cleared after one use; a later landing, that of the queued spawn included, finds nothing
        // more to add, so the walk can end.
        queuedOnLanding.reset();
    }
    void UpdateBattleData(int64_t delta, int64_t now, bool onlyData) override {
        ++objectUpdates;
        // The base update runs before the spawn list is walked, so an object made in this step has
        // its first update in the next one. Swapping the two calls would shift when new objects
        // begin to act.
        BattleManagerBase::UpdateBattleData(delta, now, onlyData);
        UpdateUnitSpawnData(delta, now, false,
                            useErrorAction ? std::function<void(int64_t)>([this](int64_t t) { errorTimes.push_back(t); })
                                           : nullptr);
    }

    void SetTiles(LineType line, std::vector<TeamDirection> owners) { EditTiles()[line] = std::move(owners); }
    void SetFixedTiles(LineType line, std::vector<TeamDirection> owners) { _fixedTileList[line] = std::move(owners); }
    // Puts a change into the queue directly, with the due time given by the test, where
    // RequestTileChange would add its one-second delay.
    void Schedule(uint64_t userNo, LineType line, int tile, int64_t at) {
        _tileChangeCallbackList.emplace_back(0, userNo, line, tile, at);
    }
    size_t pendingViews() const { return _instantiateUnitDataDictionary.size(); }
    const std::map<uint64_t, UnitCreatePack>& allPacks() const { return _allUnitCreatePackDataDictioanry; }
    // The packs the views waiting to be made are made from.
    const std::map<uint64_t, UnitCreatePack>& pendingPacks() const { return _instantiateUnitDataDictionary; }
    const std::vector<TeamDirection>& tiles(LineType line) { return EditTiles()[line]; }
};

// The sample tables; the player on the left against one opponent.
class SimulationStepTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StorageBattle::instance().SetPlayMode(PlayMode::SINGLE);
        manager = BattleManagerBase::Create<StepManager>();
        // This takes a raw pointer, so the manager has to live as long as the queries are used,
        // and a test that replaces the manager has to set it again.
        BattleFieldQueries::SetCurrent(manager.get());
        manager->InitializeBattleManager();
        manager->Start();
    }

    // A card spawn of `count` footmen (unit 1) at `spawnTime`.
    void Spawn(uint64_t firstSeq, int count, int64_t spawnTime, UnitSummonType type = UnitSummonType::Unit,
               int unitTableNo = 1, uint64_t owner = kMe) {
        // Sequence numbers run upwards from firstSeq: a count of 3 from 1 takes 1, 2 and 3. The
        // next call has to start beyond them, as a number already on the field is refused.
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        for (int i = 0; i < count; ++i)
            units->push_back(std::make_shared<SummonUnit>(firstSeq + i, unitTableNo, 1, type,
                                                          CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        // All units travel in one entry, so a spawn of three adds one item to the spawn list but
        // three objects to the field. The spawn type None marks it as a card spawn, which is held
        // to its lead time.
        manager->PushUnitSpawnData(UnitSpawnData(owner, 0, 101, units, spawnTime, 1, LineType::Middle, 0, "", 0, 2,
                                                 UnitSpawnType::None, 0));
    }

    std::shared_ptr<StepManager> manager;
};

TEST_F(SimulationStepTest, StepsRunOnlyWhenTheAccumulatorPassesAStep) {
    Step(0.05);  // exactly one step's time: nothing yet
    manager->UpdateBattle();
    EXPECT_EQ(manager->objectUpdates, 0);
    // The accumulator now holds 0.051 seconds, past the 0.05 of a step; the comparison is strict,
    // so 0.05 alone was not enough.
    Step(0.001);
    manager->UpdateBattle();
    EXPECT_EQ(manager->objectUpdates, 1);
    // Together with the 0.001 left over this makes 0.151 seconds: three more steps, and 0.001 is
    // kept again.
    Step(0.15);
    manager->UpdateBattle();
    EXPECT_EQ(manager->objectUpdates, 4) << "a long frame runs three steps";
}

TEST_F(SimulationStepTest, AStoppedClockTakesNoStepAndLosesItsFrames) {
    Step(0.04);
    manager->UpdateBattle();
    manager->battleTimer().StopTimer();
    Step(0.2);
    manager->UpdateBattle();
    EXPECT_EQ(manager->objectUpdates, 0);
    EXPECT_EQ(manager->battleTimer().playTimeTicks(), 400'000) << "the stopped frame is lost";
    manager->battleTimer().RestartTimer();
    // The 0.04 seconds from before the stop and these 0.02 make 0.06, enough for one step. The 0.2
    // in between count neither for the accumulator nor for the play time.
    Step(0.02);
    manager->UpdateBattle();
    EXPECT_EQ(manager->objectUpdates, 1) << "the accumulator kept what came before the stop";
    EXPECT_EQ(manager->battleTimer().playTimeTicks(), 600'000);
}

TEST_F(SimulationStepTest, ACardSpawnNeedsHalfAStepOfLead) {
    // The lead is exactly 500,000 ticks, the smallest one accepted; the second spawn has one tick
    // less.
    Spawn(1, 1, kStep + 500'000);
    manager->UpdateBattleData(kStep, kStep, false);
    EXPECT_EQ(manager->fieldUnitList().size(), 1u);
    Spawn(2, 1, kStep + 499'999);
    manager->UpdateBattleData(kStep, kStep, false);
    // The action receives the spawn time less the required lead: kStep + 499,999 - 500,000 is
    // kStep - 1, one tick behind the current time.
    EXPECT_EQ(manager->errorTimes, (std::vector<int64_t>{kStep - 1}));
    // The clock is ended even though an error action was given; the action does not replace that.
    EXPECT_EQ(manager->battleTimer().timerState(), BattleTimer::TimerState::End);
    EXPECT_EQ(manager->fieldUnitList().size(), 1u) << "the late spawn stays queued, unmade";
    EXPECT_EQ(manager->spawnList().size(), 1u);
}

TEST_F(SimulationStepTest, PrePlacedAndObjectMadeSpawnsAreNeverLate) {
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::make_shared<SummonUnit>(7, 16, 1, UnitSummonType::Camp, CardDifferentiateType::NONE, 0.0f,
                                                  0.0f, 1));
    manager->CreateEtcUnit(kMe, 116, LineType::Middle, 0, units->front(), 1);
    // The battle time is 50 steps along while the delta is one, so a spawn held to its lead would
    // be far too late here.
    manager->UpdateBattleData(kStep, 50 * kStep, false);
    ASSERT_EQ(manager->fieldUnitList().size(), 1u);
    EXPECT_EQ(manager->pendingPacks().at(7).offsetPos().x, -10'000.0f) << "the camp offset";
    ASSERT_EQ(manager->effects.size(), 1u);
    EXPECT_EQ(manager->effects[0].summonType, UnitSummonType::Spell) << "camps leave the effect at its start value";
}

// Only a card spawn with a time of 1 or more is held to its lead: a
// pre-placed (-2) or untimed (0) card spawn and a spawn made by an object
// are made however far behind the battle time they are.
TEST_F(SimulationStepTest, OnlyATimedCardSpawnIsRefusedForItsTime) {
    const struct {
        const char* what;
        UnitSpawnType type;
        int64_t time;
        bool made;
    } cases[] = {
        {"a pre-placed spawn", UnitSpawnType::None, -2, true},
        {"an untimed card spawn", UnitSpawnType::None, 0, true},
        {"a clone long due", UnitSpawnType::Clone, kStep, true},
        {"a card spawn long due", UnitSpawnType::None, 1, false},
    };
    for (const auto& c : cases) {
        // Each case gets a manager of its own. All of them use sequence number 1, which would be
        // refused on a field that already holds it, and a refused spawn would stay in the list for
        // the next case.
        manager = BattleManagerBase::Create<StepManager>();
        BattleFieldQueries::SetCurrent(manager.get());
        manager->InitializeBattleManager();
        manager->Start();
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(1, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                                      0.0f, 0.0f, 1));
        manager->PushUnitSpawnData(UnitSpawnData(kMe, 0, 101, units, c.time, 1, LineType::Middle, 0, "", 0, 2, c.type,
                                                 c.type == UnitSpawnType::None ? 0 : 5'000));
        manager->UpdateBattleData(kStep, 50 * kStep, false);
        EXPECT_EQ(manager->fieldUnitList().contains(1), c.made) << c.what;
        // The two results are opposites: a spawn that is made reports no error, and a refused one
        // reports an error and leaves no object.
        EXPECT_EQ(manager->errorTimes.empty(), c.made) << c.what;
    }
}

TEST_F(SimulationStepTest, FormationOffsetsAndRandomDepthFollowTheUnitCount) {
    Spawn(1, 3, 10 * kStep);
    Spawn(11, 1, 10 * kStep);
    manager->UpdateBattleData(kStep, kStep, false);
    const auto& packs = manager->pendingPacks();
    // Formations are looked up by the number of units in the spawn and then by place within it:
    // number 2 is the second of three, so it takes entry 1 of formation 3.
    EXPECT_EQ(packs.at(2).offsetPos(), manager->formation().at(3)[1]);
    EXPECT_FALSE(packs.at(1).isRandPosY());
    // Only the unit that came alone gets a random depth; unit 1, one of three, keeps its place in
    // the formation.
    EXPECT_TRUE(packs.at(11).isRandPosY());
    EXPECT_EQ(manager->effects[0].summonType, UnitSummonType::Unit);
}

// Every view pack also stays for the whole battle, past its view's making.
TEST_F(SimulationStepTest, ViewsAreMadeAtMostTwentyAFrame) {
    for (uint64_t i = 0; i < 25; ++i) Spawn(100 + i, 1, 10 * kStep);
    // All 25 objects join the field in this one step; the limit applies to the making of views and
    // not to the simulation.
    manager->UpdateBattleData(kStep, kStep, false);
    manager->InstantiateUnits();
    EXPECT_EQ(manager->views.size(), 20u);
    // 20 of the 25 waiting packs are used up, so this call makes the remaining 5 and leaves none.
    manager->InstantiateUnits();
    EXPECT_EQ(manager->views.size(), 25u);
    EXPECT_EQ(manager->views[0], "Unit_Footman");
    EXPECT_EQ(manager->pendingViews(), 0u);
    ASSERT_EQ(manager->allPacks().size(), 25u);
    EXPECT_EQ(manager->allPacks().at(100).resourceName(), "Unit_Footman");
}

TEST_F(SimulationStepTest, DueTileChangesApplyInTheOrderTheyWereMade) {
    // The play log is shared and kept between tests, so it is cleared for the search below to see
    // only this test's lines.
    Debug::ClearLogSave();
    manager->SetTiles(LineType::Top, std::vector<TeamDirection>(9, TeamDirection::NONE_TD));
    manager->Schedule(kMe, LineType::Top, 3, 10);
    manager->Schedule(kThem, LineType::Top, 3, 10);
    manager->Schedule(kMe, LineType::Top, 4, 11);
    // A change is due once its time is reached, not passed: at 10 both changes timed 10 apply,
    // while the one timed 11 waits.
    manager->UpdateTileChangeCallbackList(10);
    EXPECT_EQ(manager->tiles(LineType::Top)[3], TeamDirection::TEAM_RIGHT) << "the later change wins";
    EXPECT_EQ(manager->tileViews, (std::vector<TeamDirection>{TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT}));
    EXPECT_EQ(manager->tiles(LineType::Top)[4], TeamDirection::NONE_TD);
    // Seated on the left, the play log gives the tile in the right-hand player's frame.
    const auto playLog = Debug::saveLogList();
    // The line is for the second change. Tile 3 on a line of nine is mirrored to 8 - 3 = 5.
    EXPECT_NE(std::find(playLog.begin(), playLog.end(),
                        "PlayTime : 10\tTileChange ChangeTimeTicks : 10\tOwnerUserNo : 2\tLine : Top\tTileNo : 5"),
              playLog.end());
}

// A due change of a tile the owner table does not hold (a line the battle
// server left out of the current tiles but gave fixed tiles) is heard by the
// view and leaves the queue, writing no owner outside the line.
TEST_F(SimulationStepTest, ADueChangeOfATileOffTheOwnerTableWritesNothing) {
    // The line is present but empty, so tile 5 lies past its end; the update has to check the size
    // before it writes an owner.
    manager->SetTiles(LineType::Middle, {});
    manager->Schedule(kMe, LineType::Middle, 5, 10);
    manager->UpdateTileChangeCallbackList(10);
    EXPECT_TRUE(manager->tiles(LineType::Middle).empty());
    EXPECT_EQ(manager->tileViews, (std::vector<TeamDirection>{TeamDirection::TEAM_LEFT}));
    manager->UpdateTileChangeCallbackList(20);
    EXPECT_EQ(manager->tileViews.size(), 1u) << "the change left the queue";
}

TEST_F(SimulationStepTest, FinishedObjectsLeaveAndGuardiansAreCounted) {
    Spawn(1, 1, 10 * kStep);
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::make_shared<SummonUnit>(5, 15, 1, UnitSummonType::Guardian, CardDifferentiateType::NONE,
                                                  0.0f, 0.0f, 1));
    manager->CreateEtcUnit(kThem, 115, LineType::Top, 0, units->front(), 1);
    manager->UpdateBattleData(kStep, kStep, false);
    ASSERT_EQ(manager->fieldUnitList().size(), 2u);
    // The cast to a reference throws if the object is of another kind, so the test fails here and
    // does not go on with a null pointer. ForceDead only marks the object; the next update takes
    // it off the field.
    dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(1)).ForceDead();
    manager->UpdateBattleData(kStep, 2 * kStep, false);
    EXPECT_EQ(manager->destroyed, (std::vector<uint64_t>{1}));
    EXPECT_EQ(manager->fieldUnitList().count(1), 0u);
    // The guardian belongs to the opponent and is still standing after the update, so it is
    // counted on the enemies' side.
    EXPECT_EQ(manager->enemiesGuardianCount(), 1);
}

// The computer's card needs a tile, a line and a card row; a card whose row
// the tables lack queues nothing instead of reading a row that is not there.
TEST_F(SimulationStepTest, TheComputersCardNeedsATileALineAndItsRow) {
    const CardData card(1, 101, 1, 1, 0, 0, 0, 0);
    const CardData rowless(2, 999'999, 1, 1, 0, 0, 0, 0);
    // The two cards have to differ in just this point, one with a table row and one without, or
    // the last case would not test what it names.
    ASSERT_NE(card.cardTableData(), nullptr);
    ASSERT_EQ(rowless.cardTableData(), nullptr);
    struct Case {
        const char* what;
        LineType line;
        int tile;
        const CardData* card;
    } cases[] = {
        {"no tile", LineType::Top, -1, &card},
        {"no line", LineType::NONE, 2, &card},
        {"no card", LineType::Top, 2, nullptr},
        {"no card row", LineType::Top, 2, &rowless},
    };
    // Each case lacks one thing and is otherwise valid, so a refusal can be traced to that one
    // check.
    for (const Case& c : cases) {
        EXPECT_FALSE(manager->RequsetAISummon(kThem, c.line, c.tile, c.card, 0)) << c.what;
        EXPECT_TRUE(manager->spawnList().empty()) << c.what;
    }
    // The same call with nothing missing is accepted, which shows that the refusals above come
    // from the missing parts.
    EXPECT_TRUE(manager->RequsetAISummon(kThem, LineType::Top, 2, &card, 0));
    EXPECT_EQ(manager->spawnList().size(), 1u);
}

// Without an action, a late card spawn ends the clock and offers the way
// back to the login scene; the list stays as it was, the spawns behind the
// late one unmade.
TEST_F(SimulationStepTest, ALateCardSpawnWithoutAnActionOffersTheWayBackToLogin) {
    manager->useErrorAction = false;
    engine::LogCapture log;
    Spawn(1, 1, kStep + 499'999);
    // This spawn has nine steps of lead and could be made, but it stands behind the late one; the
    // walk stops there, so both remain in the list.
    Spawn(2, 1, 10 * kStep);
    manager->UpdateBattleData(kStep, kStep, false);
    EXPECT_EQ(manager->battleTimer().timerState(), BattleTimer::TimerState::End);
    EXPECT_TRUE(manager->fieldUnitList().empty());
    EXPECT_EQ(manager->spawnList().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BattleManagerBase] UpdateUnitSpawnData, unitSpawnData.spawnTimeTicks "
                                                      "lower than curTimeTicks"));
    // That text belongs to the branch that runs an action, so its absence shows the other branch
    // was taken.
    EXPECT_FALSE(log.Contains("Processing spawnTimeErrorAction"));
    auto& dialogs = platform::NativeDialogService::Current();
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(dialogs.dialogs()[0].message, TableContentsClientError::GetMessageText(35));
    // Two empty texts would also compare equal, so the message is checked to have content.
    EXPECT_FALSE(dialogs.dialogs()[0].message.empty());
    EXPECT_EQ(manager->loginSceneChanges, 0);
    dialogs.Press(0, 0);
    EXPECT_EQ(manager->loginSceneChanges, 1) << "OK goes back to the login scene";
}

// A spawn queued while the list is walked (here as the first object lands)
// is made in the same walk; the list is empty afterwards.
TEST_F(SimulationStepTest, ASpawnQueuedDuringTheWalkIsMadeInTheSameStep) {
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::make_shared<SummonUnit>(50, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE, 0.0f,
                                                  0.0f, 1));
    // It is a clone with spawn time 0, so it is not held to a lead and can be made at once.
    manager->queuedOnLanding =
        UnitSpawnData(kMe, 0, 101, units, 0, 1, LineType::Top, 0, "", 0, 1, UnitSpawnType::Clone, 5'000);
    Spawn(1, 1, 10 * kStep);
    // Object 1 lands, UpdatedCard pushes the clone, and the walk goes on to it. A walk that fixed
    // its length at the start would leave the clone for the next step.
    manager->UpdateBattleData(kStep, kStep, false);
    EXPECT_EQ(manager->fieldUnitList().count(1), 1u);
    EXPECT_EQ(manager->fieldUnitList().count(50), 1u);
    EXPECT_TRUE(manager->spawnList().empty());
    ASSERT_EQ(manager->effects.size(), 2u);
    EXPECT_EQ(manager->effects[1].spawnType, UnitSpawnType::Clone);
}

// A sequence number already on the field: the error, the field keeps its
// object and no view record is made for the dropped one.
TEST_F(SimulationStepTest, ASequenceNumberAlreadyOnTheFieldKeepsItsObject) {
    Spawn(1, 1, 10 * kStep);
    manager->UpdateBattleData(kStep, kStep, false);
    // Making the first view empties the waiting packs, so a pack found at the end could only come
    // from the refused spawn.
    manager->InstantiateUnits();
    const auto first = manager->fieldUnitList().at(1);
    engine::LogCapture log;
    // The same number with unit 2 in place of unit 1, so a replacement would be a different kind
    // of object as well as another pointer.
    Spawn(1, 1, 10 * kStep, UnitSummonType::Unit, 2);
    manager->UpdateBattleData(kStep, 2 * kStep, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[BattleManagerBase] UpdateUnitSpawnData, fieldUnitList has unitSeqNo... objSeqNo : "
                             "\t additionalData= 1"));
    EXPECT_EQ(manager->fieldUnitList().size(), 1u);
    EXPECT_EQ(manager->fieldUnitList().at(1), first);
    EXPECT_EQ(manager->pendingViews(), 0u);
}

// An enemy object is drawn as its row's enemy link; the summon effect tells
// the side, the spawn type, the line, the tile and the last unit's
// differentiation; the spawns of a resynchronisation show no effect.
TEST_F(SimulationStepTest, EnemyViewsFollowTheirLinkAndTheEffectTellsTheSpawn) {
    // The link sends unit 1 to unit 2 for the other side: the opponent's footman gets the archer's
    // resource, while the player's own keeps Unit_Footman.
    EditSheetCell("tabledata/110_Unit", 1, "enemyUnitLink", "2");
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    // The two units differ in differentiation, so the single effect of the spawn shows which of
    // them it was taken from.
    for (const auto& [seq, differentiate] :
         {std::pair{1, CardDifferentiateType::NONE}, std::pair{2, CardDifferentiateType::Villain}})
        units->push_back(std::make_shared<SummonUnit>(seq, 1, 1, UnitSummonType::Unit, differentiate, 0.0f, 0.0f, 1));
    manager->PushUnitSpawnData(UnitSpawnData(kThem, 0, 101, units, 10 * kStep, 1, LineType::Top, 0, "", 0, 4,
                                             UnitSpawnType::None, 0));
    Spawn(3, 1, 10 * kStep);
    manager->UpdateBattleData(kStep, kStep, false);
    EXPECT_EQ(manager->pendingPacks().at(1).resourceName(), "Unit_Archer") << "the enemy's footman";
    EXPECT_EQ(manager->pendingPacks().at(3).resourceName(), "Unit_Footman");
    ASSERT_EQ(manager->effects.size(), 2u);
    const auto& theirs = manager->effects[0];
    EXPECT_FALSE(theirs.ally);
    EXPECT_EQ(theirs.spawnType, UnitSpawnType::None);
    EXPECT_EQ(theirs.summonType, UnitSummonType::Unit);
    EXPECT_EQ(theirs.differentiate, CardDifferentiateType::Villain) << "the last unit's";
    EXPECT_EQ(theirs.line, LineType::Top);
    EXPECT_EQ(theirs.tile, 4);
    EXPECT_TRUE(manager->effects[1].ally);
    EXPECT_EQ(manager->effects[1].tile, 2);

    Spawn(4, 1, 10 * kStep);
    // The third argument marks a resynchronisation: the object joins the field as usual, but the
    // effect count stays at 2. No error action is needed, as the spawn has nine steps of lead.
    manager->UpdateUnitSpawnData(kStep, kStep, true, nullptr);
    EXPECT_EQ(manager->fieldUnitList().count(4), 1u);
    EXPECT_EQ(manager->effects.size(), 2u) << "none while resynchronising";
}

TEST_F(SimulationStepTest, AnObjectGoneBeforeItsViewGetsNone) {
    Spawn(1, 1, 10 * kStep);
    // A different unit with its own resource name, so the one view made can be told from the one
    // left out.
    Spawn(2, 1, 10 * kStep, UnitSummonType::Unit, 2);
    manager->UpdateBattleData(kStep, kStep, false);
    dynamic_cast<InGameObjDataBase&>(*manager->fieldUnitList().at(1)).ForceDead();
    // The object dies and leaves after its pack was queued but before any view is made, which is
    // the gap this test is about.
    manager->UpdateBattleData(kStep, 2 * kStep, false);
    ASSERT_EQ(manager->fieldUnitList().count(1), 0u);
    manager->InstantiateUnits();
    EXPECT_EQ(manager->views, std::vector<std::string>{"Unit_Archer"});
    EXPECT_EQ(manager->pendingViews(), 0u) << "the gone object's record is dropped";
}

// A unit standing on a tile, as its walk left it.
class Walker : public InGameUnitData {
public:
    // Sets the two inherited members directly, the tile and whether it was just entered, so a case
    // needs no simulated walk to reach its tile.
    void Stand(int tile, bool entered) {
        _curTileNo = tile;
        _tileChanged = entered;
    }
};

// A walking object asks for the tile it entered unless the tile is fixed,
// already its side's, off its line or refused; an object that cannot walk
// never asks. Each request leaves a play-log line in the right-hand frame.
TEST_F(SimulationStepTest, AWalkerAsksForTheTileItEntered) {
    const auto N = TeamDirection::NONE_TD, L = TeamDirection::TEAM_LEFT, R = TeamDirection::TEAM_RIGHT;
    struct Case {
        const char* what;
        int unitNo, tile;
        bool entered;
        TeamDirection fixed, owner;
        bool able, asks;
    };
    const Case cases[] = {
        {"a neutral tile", 1, 3, true, N, N, true, true},
        {"an enemy tile", 1, 3, true, N, R, true, true},
        {"a tile not newly entered", 1, 3, false, N, N, true, false},
        {"its own side's tile", 1, 3, true, N, L, true, false},
        {"a fixed tile", 1, 3, true, R, N, true, false},
        {"a refused tile", 1, 3, true, N, N, false, false},
        {"past the line", 1, 9, true, N, N, true, false},
        {"no tile", 1, -1, true, N, N, true, false},
        {"an object that does not walk", 7, 3, true, N, N, true, false},
    };
    for (const Case& c : cases) {
        // The manager is shared by all cases, so the requests of the last one are dropped before
        // the next is judged.
        manager->tileRequests.clear();
        manager->tileChangeAble = c.able;
        std::vector<TeamDirection> fixed(9, N), owners(9, N);
        // Tiles -1 and 9 lie outside the nine entries, so nothing is written for those cases and
        // the line stays neutral.
        if (c.tile >= 0 && c.tile < 9) fixed[c.tile] = c.fixed, owners[c.tile] = c.owner;
        manager->SetFixedTiles(LineType::Top, fixed);
        manager->SetTiles(LineType::Top, owners);
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(7, c.unitNo, 1, UnitSummonType::Unit,
                                                      CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        const UnitSpawnData spawn(kMe, 0, 101, units, kStep, 1, LineType::Top, 0, "", 0, 0, UnitSpawnType::None, 0);
        auto walker = InGameSummonDataBase::Create<Walker>(manager->fieldUnitList(), 7, spawn, 0,
                                                           StageManager::instance().convertTileSize(), 0);
        walker->Stand(c.tile, c.entered);
        // Cleared after the walker is made, so the exact comparison below sees only what
        // TileChangeLogic logs.
        Debug::ClearLogSave();
        manager->TileChangeLogic(*walker, 77);
        // This has to be an assertion that stops the test, because the first request is read
        // below.
        ASSERT_EQ(manager->tileRequests.size(), c.asks ? 1u : 0u) << c.what;
        if (!c.asks) continue;
        const auto& request = manager->tileRequests[0];
        EXPECT_EQ(request.userNo, kMe);
        EXPECT_EQ(request.line, LineType::Top);
        EXPECT_EQ(request.tile, c.tile);
        EXPECT_EQ(request.side, L);
        EXPECT_EQ(request.at, 77);
        const int mirrored = StageManager::instance().ConvertToEnemyPosition(LineType::Top, walker->curPositionX());
        // If the position were its own mirror image, the log could not show which frame it was
        // written in.
        ASSERT_NE(mirrored, walker->curPositionX());
        EXPECT_EQ(Debug::saveLogList(),
                  std::vector<std::string>{"RequestTileChange ChangeTimeTicks : 77\t Unit Seq : 7\t UnitPositionX : " +
                                           std::to_string(mirrored)})
            << c.what;
    }
}

// The sample rule's lanes have 9, 11 and 9 tiles. The allied list counts
// from the local side's end, the enemy list from the far end; the allied
// side wins a tile both claim, and a number off the lane owns nothing.
TEST_F(SimulationStepTest, InitialTilesCountEachSideFromItsOwnEnd) {
    // An enemy number n on a lane of size s lands on s - 1 - n: on nine tiles 0 and 1 become 8 and
    // 7, and 4 meets the allied 4. There 9, 11 and -1 become -1, -3 and 9, all off the lane; on
    // eleven tiles 8 becomes 2. Index 3 has no lane and gives an empty list.
    const auto L = TeamDirection::TEAM_LEFT, R = TeamDirection::TEAM_RIGHT, N = TeamDirection::NONE_TD;
    struct Case {
        int lineIdx;
        std::vector<int> allies, enemies;
        std::vector<TeamDirection> owners;
    } cases[] = {
        {0, {0, 1}, {0, 1}, {L, L, N, N, N, N, N, R, R}},
        {0, {4}, {4}, {N, N, N, N, L, N, N, N, N}},
        {0, {}, {9, 11, -1}, {N, N, N, N, N, N, N, N, N}},
        {1, {0}, {8}, {L, N, R, N, N, N, N, N, N, N, N}},
        {3, {0}, {0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleManagerBase::MakeTileState(c.lineIdx, c.allies, c.enemies), c.owners) << c.lineIdx;
    // Seated on the right, the allied tiles are that seat's.
    SeatUsers({{kThem, TeamDirection::TEAM_RIGHT}, {kMe, TeamDirection::TEAM_LEFT}});
    // The allied tile stays at index 0 and the enemy tile at index 8; what changes with the seat
    // is the owner written into them.
    EXPECT_EQ(BattleManagerBase::MakeTileState(0, {0}, {0}), (std::vector<TeamDirection>{R, N, N, N, N, N, N, N, L}));
}

}  // namespace simulation_step_test

namespace simulation_step_test {

// Two runs of one battle from the same spawns reach the same field, step by step.
TEST_F(SimulationStepTest, TheSameSpawnsGiveTheSameBattle) {
    // The manager is handed back through the reference, so the first one is still alive while the
    // second runs, and each run starts with a fresh field.
    const auto run = [this](std::shared_ptr<StepManager>& battle) {
        battle = BattleManagerBase::Create<StepManager>();
        BattleFieldQueries::SetCurrent(battle.get());
        battle->InitializeBattleManager();
        battle->Start();
        // Spawn pushes into the fixture's manager, so it has to point at this run's battle before
        // the spawns below.
        manager = battle;
        // The numbers 1 to 3, 4 to 5 and 6 do not overlap, and the earliest spawn time is nine
        // steps ahead of the first update, so no spawn is refused.
        Spawn(1, 3, 10 * kStep, UnitSummonType::Unit, 1, kMe);
        Spawn(4, 2, 12 * kStep, UnitSummonType::Unit, 2, kThem);
        Spawn(6, 1, 14 * kStep, UnitSummonType::Unit, 3, kThem);
        std::vector<std::string> trace;
        for (int step = 1; step <= 400; ++step) {
            battle->UpdateBattleData(kStep, step * kStep, false);
            // Walking objects queue tile changes for a second later; without this call they would
            // never apply, and the trace would not cover their effect.
            battle->UpdateTileChangeCallbackList(step * kStep);
            for (const auto& [seq, object] : battle->fieldUnitList()) {
                const auto* obj = dynamic_cast<const InGameObjDataBase*>(object.get());
                // One entry reads step, sequence number, position, hit points and state, so a
                // mismatch shows the step and the object at which the runs part. An object without
                // hit points of this type is entered with 0.
                trace.push_back(std::to_string(step) + ":" + std::to_string(seq) + ":" +
                                std::to_string(object->curPositionX()) + ":" + std::to_string(obj ? obj->curHP() : 0) +
                                ":" + EnumName(object->state()));
            }
        }
        return trace;
    };
    std::shared_ptr<StepManager> first, second;
    const auto a = run(first);
    const auto b = run(second);
    EXPECT_EQ(a, b);
    // Two nearly empty traces would be equal as well. With a single object there are at most 400
    // entries in 400 steps, so more than that means several were on the field together.
    EXPECT_GT(a.size(), 400u) << "the objects met and fought";
}

}  // namespace simulation_step_test

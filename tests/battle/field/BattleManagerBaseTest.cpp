/*
 * Runs a stubbed battle manager against the field's controller, stores and pools. Each fixture
 * first writes small config and formation sheets, because creating a manager already reads the
 * formation. Some tests create the manager directly and put units, tiles or open lanes straight
 * into its tables. Others install a factory, let BattleController make the manager for
 * PlayMode::SINGLE and drive it frame by frame with Step(). The battle store, the controller and
 * the pools are reached through instance(), so the tests set what they rely on before acting. The
 * last part covers release: resetting the battle, and a manager that leaves during its own update.
 */
#include <gtest/gtest.h>

#include <string>

#include "../objects/TestFieldObject.h"
#include "battle/field/BattleController.h"
#include "battle/field/BattleFieldServices.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/ObjectPoolingManager.h"
#include "engine/Log.h"
#include "framework/UpperServices.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/BattleUsers.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;
using testsupport::TestFieldObject;

// A manager with every abstract slot empty; it counts its frames.
class TestManager : public BattleManagerBase {
public:
    int frames = 0;
    // Counted apart from frames so that a test can tell set-up from updating: LoadingComplete has
    // to reach SetBattleData exactly once.
    int battleDataCalls = 0;

    void SetBattleData(const std::vector<int>&) override { ++battleDataCalls; }
    void SetPlacementUnitList() override {}
    void SetBattleMapEffectSpell() override {}
    // Refuses every summon, so units get onto the field through Add and not through a request.
    bool RequestSummon(LineType, int, ResponseDelegate) override { return false; }
    void UpdateBattle() override { ++frames; }
    bool IsTileChangeAble(LineType, int, TeamDirection) override { return false; }
    void RequestTileChange(uint64_t, LineType, int, TeamDirection, int64_t) override {}
    void DestroyUnit(const std::shared_ptr<InGameObjDataBase>&, int64_t) override {}
    void RequestEmoticon(int) override {}

    // Writes the unit straight into the field list under its sequence number; adding the same
    // number again replaces the earlier entry. The caller shares ownership, so a test can still
    // read the unit's state after the manager has acted on it.
    std::shared_ptr<TestFieldObject> Add(uint64_t seq, UnitSummonType type, TeamDirection team) {
        auto object = std::make_shared<TestFieldObject>(seq, type, team);
        _fieldUnitList[seq] = object;
        return object;
    }
    // Replaces the owners of one line as a whole, one entry per tile. A line never set here has no
    // entry, which is the case the tile count test uses for the middle line.
    void SetTiles(LineType line, std::vector<TeamDirection> owners) { EditTiles()[line] = std::move(owners); }
    void OpenWarp(TeamDirection side, LineType line) { _warfCheckList.Open(side, line); }
};

// Supplies the sheets a manager needs on creation. A test that wants other formation data must
// write the sheet again before it calls Create or SetBattleManager.
class BattleManagerBaseTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        WriteSheet("tabledata/904_InGameConfig", "no\tround\tlatency\tcold\tprologue\n1\t1\t1200\t0\t0\n");
        std::string header = "no";
        // Twelve x/z pairs after "no" make 25 columns. Each row below has to fill them all, which
        // is why the 20 filler cells are topped up differently: row 1 has one pair, the filler and
        // one more empty pair, rows 2 and 3 have two pairs and the filler.
        for (int i = 1; i <= 12; ++i) header += "\tx" + std::to_string(i) + "\tz" + std::to_string(i);
        std::string filler;
        for (int i = 0; i < 20; ++i) filler += "\t-1";
        // A cell of -1 means no value. Row 1 therefore yields one offset, and the closing -1 in
        // row 3's second pair is a missing depth, not a depth of -1. Row 2's -1.9 is an ordinary
        // depth.
        WriteSheet("tabledata/56_CardInGameFormation",
                   header + "\n1\t0\t0" + filler + "\t-1\t-1\n2\t-0.2504\t1.9\t0.2504\t-1.9" + filler +
                       "\n3\t0.1\t2.5\t0.2\t-1" + filler + "\n");
    }

    // The local player on the left side.
    void PlayOnTheLeft() {
        auto me = std::make_shared<UserData>(1, "me", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
        me->SetInGameUserDataLink(std::make_shared<InGameUserData>(Protocol::UserType::PLAYER,
                                                                   TeamDirection::TEAM_LEFT, nullptr));
        StorageBattle::instance().SetTeamDirectionData(TeamDirection::TEAM_LEFT);
        StorageBattle::instance().SetRoomData(1, 0, {me}, 1);
    }
};

// Offsets are scaled by 1,000 and rounded: 0.2504 becomes 250.4, plus 0.5 is 250.9, cut to 250.
// Depths are scaled the same way but then divided by 1,000 as whole numbers, so the fraction is
// dropped towards zero: 1.9 gives 1 and -1.9 gives -1, not -2.
TEST_F(BattleManagerBaseTest, FormationOffsetsRoundAwayFromZeroAndDepthIsWholeUnits) {
    const auto manager = BattleManagerBase::Create<TestManager>();
    ASSERT_EQ(manager->formation().count(2), 1u);
    const auto& pair = manager->formation().at(2);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_FLOAT_EQ(pair[0].x, -250.0f) << "-250.4 - 0.5 truncates to -250";
    EXPECT_FLOAT_EQ(pair[0].z, 1.0f) << "1,900 / 1,000";
    EXPECT_FLOAT_EQ(pair[1].x, 250.0f);
    EXPECT_FLOAT_EQ(pair[1].z, -1.0f);
    EXPECT_EQ(manager->formation().at(1).size(), 1u);

    // A row with fewer depths than offsets: the offsets without one stand at depth 0.
    ASSERT_EQ(manager->formation().count(3), 1u);
    const auto& short3 = manager->formation().at(3);
    ASSERT_EQ(short3.size(), 2u);
    EXPECT_FLOAT_EQ(short3[0].z, 2.0f);
    EXPECT_FLOAT_EQ(short3[1].x, 200.0f);
    EXPECT_FLOAT_EQ(short3[1].z, 0.0f);
}

// A formation sheet that does not load is the sheet's own error: the battle
// still gets its manager, its spawns standing without offsets.
TEST_F(BattleManagerBaseTest, AFormationSheetThatDoesNotLoadLeavesTheManagerWithoutOffsets) {
    WriteSheet("tabledata/56_CardInGameFormation", "no\tx1\tz1\n2\tnot a number\t1\n");
    BattleController::SingleManagerMaker::Install([] { return BattleManagerBase::Create<TestManager>(); });
    // Capturing has to start before SetBattleManager, since the installed factory creates the
    // manager, and so reads the sheet, inside that call.
    engine::LogCapture log;
    BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
    const BattleManagerBase* manager = BattleController::instance()->battleManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->formation().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BattleManagerBase] OnInitialize, formation table not loaded: "));
    // The play mode is stored even though the formation failed to load, so the battle goes on in
    // the requested mode.
    EXPECT_EQ(StorageBattle::instance().playMode(), PlayMode::SINGLE);
}

TEST_F(BattleManagerBaseTest, AFreshBattleHasNothingDestroyedAndNoRequests) {
    const auto manager = BattleManagerBase::Create<TestManager>();
    manager->InitializeBattleManager();
    for (const auto side : {TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT}) {
        EXPECT_EQ(manager->GetPlacementDestroyedCount(side), 0);
        for (const auto line : {LineType::Top, LineType::Middle, LineType::Bottom})
            EXPECT_FALSE(manager->IsWarfPossible(side, line));
    }
    EXPECT_TRUE(manager->IsSummonRequestAble());
    EXPECT_EQ(manager->playState(), PlayState::WAIT);
    // Local sequence numbers start at 1, not 0.
    EXPECT_EQ(manager->localUnitSeqOnlySingle(), 1u);
}

TEST_F(BattleManagerBaseTest, PlacementsAndRequestsAreCountedOnce) {
    const auto manager = BattleManagerBase::Create<TestManager>();
    manager->InitializeBattleManager();
    // Destroying the same placement twice must count once, so the total follows the lanes and not
    // the calls. Marking the whole side gives 3, one for each line.
    manager->SetPlacementDestroyed(TeamDirection::TEAM_RIGHT, LineType::Top);
    manager->SetPlacementDestroyed(TeamDirection::TEAM_RIGHT, LineType::Top);
    EXPECT_EQ(manager->GetPlacementDestroyedCount(TeamDirection::TEAM_RIGHT), 1);
    manager->SetAllPlacementDestroyed(TeamDirection::TEAM_LEFT);
    EXPECT_EQ(manager->GetPlacementDestroyedCount(TeamDirection::TEAM_LEFT), 3);

    EXPECT_TRUE(manager->AddRequestCardData(12));
    // A card number still waiting is refused, so 12 and 13 are the only two entries. Any waiting
    // entry blocks further summon requests.
    EXPECT_FALSE(manager->AddRequestCardData(12));
    EXPECT_TRUE(manager->AddRequestCardData(13));
    EXPECT_FALSE(manager->IsSummonRequestAble());
    manager->RemoveRequestCardNoAtFirst();
    manager->RemoveRequestCardNoAtFirst();
    // Two entries were accepted, so this third removal meets an empty list and must do nothing.
    manager->RemoveRequestCardNoAtFirst();
    EXPECT_TRUE(manager->IsSummonRequestAble());

    manager->OpenWarp(TeamDirection::TEAM_LEFT, LineType::Bottom);
    EXPECT_TRUE(manager->IsWarfPossible(TeamDirection::TEAM_LEFT, LineType::Bottom));
    // Initialising again must wipe what the previous battle left: the opened lane closes and the
    // three destroyed placements return to 0.
    manager->InitializeBattleManager();
    EXPECT_FALSE(manager->IsWarfPossible(TeamDirection::TEAM_LEFT, LineType::Bottom));
    EXPECT_EQ(manager->GetPlacementDestroyedCount(TeamDirection::TEAM_LEFT), 0);
}

// The computer sides skip their placement bookkeeping while the count stands:
// every flag that moves must move it, and nothing else may.
TEST(WarfFlagsTest, TheCountMovesExactlyWhenAFlagChanges) {
    const auto L = TeamDirection::TEAM_LEFT, R = TeamDirection::TEAM_RIGHT;
    WarfFlags flags;
    uint64_t seen = flags.changeCount();
    // Compares with the count at the last call and then moves the mark, so each call answers only
    // for the steps since the previous one. Calling it twice in a row would give false the second
    // time.
    const auto moved = [&] {
        const bool changed = flags.changeCount() != seen;
        seen = flags.changeCount();
        return changed;
    };
    flags.Open(L, LineType::Top);
    EXPECT_TRUE(moved());
    EXPECT_TRUE(flags.IsOpen(L, LineType::Top));
    EXPECT_FALSE(flags.IsOpen(R, LineType::Top)) << "each side has its own lanes";
    flags.Open(L, LineType::Top);
    EXPECT_FALSE(moved()) << "an open lane opened again changes nothing";
    flags.Open(TeamDirection::DOUBT_TEAM_LEFT, LineType::Top);
    flags.Open(R, LineType::Count);
    EXPECT_FALSE(moved()) << "outside the table";
    EXPECT_FALSE(flags.IsOpen(TeamDirection::DOUBT_TEAM_LEFT, LineType::Top));

    WarfFlags saved;
    saved.Open(R, LineType::Bottom);
    // Assign takes over the whole table: left top closes and right bottom opens. Repeating it with
    // the same snapshot alters no flag, so the count must then stay put.
    flags.Assign(saved);
    EXPECT_TRUE(moved()) << "a restored snapshot counts its changes even though its own count is lower";
    EXPECT_FALSE(flags.IsOpen(L, LineType::Top));
    EXPECT_TRUE(flags.IsOpen(R, LineType::Bottom));
    flags.Assign(saved);
    EXPECT_FALSE(moved());
    flags.Reset();
    EXPECT_TRUE(moved());
    EXPECT_FALSE(flags.IsOpen(R, LineType::Bottom));
}

TEST_F(BattleManagerBaseTest, TilesCountPerLineAndSide) {
    const auto manager = BattleManagerBase::Create<TestManager>();
    const auto L = TeamDirection::TEAM_LEFT, R = TeamDirection::TEAM_RIGHT, N = TeamDirection::NONE_TD;
    // The unowned tile counts for neither side. Left has 2 on top and 1 on the bottom, 3 in all;
    // right has 1 and 3, 4 in all.
    manager->SetTiles(LineType::Top, {L, L, N, R});
    manager->SetTiles(LineType::Bottom, {L, R, R, R});
    EXPECT_EQ(manager->GetTileCount(L, LineType::Top), 2);
    EXPECT_EQ(manager->GetTileCount(L, LineType::Middle), 0) << "a line the battle lacks";
    EXPECT_EQ(manager->GetTileCount(L), 3);
    EXPECT_EQ(manager->GetTileCount(R), 4);
    // The tile index sits in the low digits of the key, below the part that comes from the line,
    // so equal indexes on different lines do not collide.
    EXPECT_EQ(BattleManagerBase::GetLineTileKey(LineType::Bottom, 7), 30'007);
}

TEST_F(BattleManagerBaseTest, ManaRatesArePerTick) {
    const auto manager = BattleManagerBase::Create<TestManager>();
    // The values passed in are divided by ten million before they are kept, so 0.5 is stored as
    // 0.00000005 per tick. The second value is the rate for the last minute and is scaled alike.
    manager->SetBattleMana(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(manager->increaseManaRatePerTick(), 0.5f / 10'000'000.0f);
    EXPECT_FLOAT_EQ(manager->increaseManaUnderOneMinRatePerTick(), 1.0f / 10'000'000.0f);
}

TEST_F(BattleManagerBaseTest, TheLosingSideFallsAndTheOtherStands) {
    PlayOnTheLeft();
    const auto manager = BattleManagerBase::Create<TestManager>();
    const auto L = TeamDirection::TEAM_LEFT, R = TeamDirection::TEAM_RIGHT;
    auto allyCamp = manager->Add(1, UnitSummonType::Camp, L);
    auto allyGuard = manager->Add(2, UnitSummonType::Guardian, L);
    auto enemyCamp = manager->Add(3, UnitSummonType::Camp, R);
    auto enemyUnit = manager->Add(4, UnitSummonType::Unit, R);
    auto allyUnit = manager->Add(5, UnitSummonType::Unit, L);

    // With the local player on the left, true makes the left side the loser. All its units are
    // removed, camp and guardian included, while the winner's ordinary unit goes idle.
    manager->DestroyLoseFieldUnits(true);
    EXPECT_EQ(allyCamp->state(), UnitState::Remove);
    EXPECT_EQ(allyGuard->state(), UnitState::Remove);
    EXPECT_EQ(allyUnit->state(), UnitState::Remove);
    EXPECT_EQ(enemyCamp->state(), UnitState::PreSummoning) << "the standing camp is left alone";
    EXPECT_EQ(enemyUnit->state(), UnitState::Idle);
}

TEST_F(BattleManagerBaseTest, ClearingTheRightSideSparesCampsAndGuardians) {
    PlayOnTheLeft();
    const auto manager = BattleManagerBase::Create<TestManager>();
    auto enemyGuard = manager->Add(1, UnitSummonType::Guardian, TeamDirection::TEAM_RIGHT);
    auto enemyUnit = manager->Add(2, UnitSummonType::Building, TeamDirection::TEAM_RIGHT);
    auto allyUnit = manager->Add(3, UnitSummonType::Unit, TeamDirection::TEAM_LEFT);
    // Unlike the defeat above, this spares the right side's guardian, yet a building is removed
    // like a unit. Objects it does not touch keep PreSummoning, the state they were added in.
    manager->DestroyRightFieldUnit();
    EXPECT_EQ(enemyGuard->state(), UnitState::PreSummoning);
    EXPECT_EQ(enemyUnit->state(), UnitState::Remove);
    EXPECT_EQ(allyUnit->state(), UnitState::PreSummoning);
    // Idling covers both sides, so the spared guardian and the ally change together.
    manager->ChangeStateIdleFieldUnits();
    EXPECT_EQ(enemyGuard->state(), UnitState::Idle);
    EXPECT_EQ(allyUnit->state(), UnitState::Idle);
}

TEST_F(BattleManagerBaseTest, AMissingUnitIsReportedLocally) {
    const auto manager = BattleManagerBase::Create<TestManager>();
    engine::LogCapture log;
    EXPECT_EQ(manager->GetUnit(77), nullptr);
    EXPECT_TRUE(log.Contains("[BattleManagerBase] GetUnit, _fieldUnitList not contain unit. seq= 77"));
}

TEST_F(BattleManagerBaseTest, LoadingCompleteStoresTheViewsAndSetsUpTheBattle) {
    const auto manager = BattleManagerBase::Create<TestManager>();
    // Null views and an empty list are accepted here, and the battle data is still set up. The
    // state stays WAIT: finished loading does not start play.
    manager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, {});
    EXPECT_EQ(manager->battleDataCalls, 1);
    EXPECT_EQ(manager->playState(), PlayState::WAIT);
}

TEST_F(BattleManagerBaseTest, TheControllerMakesTheModesManagerAndDrivesIt) {
    BattleController::SingleManagerMaker::Install([] { return BattleManagerBase::Create<TestManager>(); });
    BattleController* controller = BattleController::instance();
    ASSERT_NE(controller, nullptr);
    controller->SetBattleManager(PlayMode::SINGLE);
    auto* manager = dynamic_cast<TestManager*>(controller->battleManager());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(StorageBattle::instance().playMode(), PlayMode::SINGLE);
    Step();
    Step();
    // One update per engine frame. The count is read while the controller still holds the manager,
    // because the pointer must not be used after the release.
    EXPECT_EQ(manager->frames, 2);
    controller->ReleaseBattleManager();
    EXPECT_EQ(controller->battleManager(), nullptr);
    // A frame without a manager must pass quietly, as the controller itself lives on.
    Step();
}

// The manager goes with its controller, so the field's queries must not
// point at it any longer.
TEST_F(BattleManagerBaseTest, DestroyingTheControllerTakesItsManagerOutOfTheFieldQueries) {
    BattleController::SingleManagerMaker::Install([] { return BattleManagerBase::Create<TestManager>(); });
    BattleController* controller = BattleController::instance();
    controller->SetBattleManager(PlayMode::SINGLE);
    ASSERT_EQ(BattleFieldQueries::Current(), controller->battleManager());
    engine().Destroy(&controller->gameObject());
    // A frame runs between the destroy call and the check, so the query is read only once the
    // engine has had its turn to carry out the destruction.
    Step();
    EXPECT_EQ(BattleFieldQueries::Current(), nullptr);
}

TEST_F(BattleManagerBaseTest, APlayModeWithoutAManagerLeavesNone) {
    BattleController* controller = BattleController::instance();
    for (const int mode : {0, 6}) {
        // A fresh capture for each mode keeps the first mode's message from satisfying the check
        // for the second.
        engine::LogCapture log;
        controller->SetBattleManager(static_cast<PlayMode>(mode));
        EXPECT_EQ(controller->battleManager(), nullptr);
        EXPECT_TRUE(log.Contains("[BattleController] SetBattleManager, _battleManager is null. playMode= " +
                                 EnumName(static_cast<PlayMode>(mode))));
    }
    Step();
}

}  // namespace

namespace {

using namespace krov;

// Unlike the fixture above, this one installs a release object before each test body, as these
// tests end the battle through the reset and scene change paths. The formation sheet has a header
// and no rows, since no offsets are looked at here.
class BattleFieldResetTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        WriteSheet("tabledata/904_InGameConfig", "no\tround\tlatency\tcold\tprologue\n1\t1\t1200\t0\t0\n");
        WriteSheet("tabledata/56_CardInGameFormation", "no\n");
        krov::BattleFieldRelease::Install(std::make_shared<krov::BattleFieldReleaseOfField>());
    }
};

TEST_F(BattleFieldResetTest, ResettingTheBattleReleasesTheManagerAndThePools) {
    // The file must exist before the first request. The pool is asked for the path without the
    // .json ending.
    dataDir().Write("Directing/FX_Common_Card_Summon.json", R"({"name":"Summon"})");
    auto& pools = ObjectPoolingManager::instance();
    engine::GameObject* effect = pools.GetIngameEffectObject("FX_Common_Card_Summon", "Directing/FX_Common_Card_Summon",
                                                             nullptr, false);
    ASSERT_NE(effect, nullptr);
    effect->SetActive(false);
    EXPECT_EQ(pools.GetIngameEffectObject("FX_Common_Card_Summon", "Directing/FX_Common_Card_Summon", nullptr, false),
              effect)
        << "an inactive effect is free";
    effect->SetActive(true);
    engine::GameObject* second =
        pools.GetIngameEffectObject("FX_Common_Card_Summon", "Directing/FX_Common_Card_Summon", nullptr, false);
    EXPECT_NE(second, effect) << "one in use is not handed out again";
    // Frees the second effect on purpose. The first stays active, so a pool that survived the
    // reset would hand out exactly this one, and getting a different object afterwards shows that
    // the pool was emptied.
    second->SetActive(false);

    BattleController::SingleManagerMaker::Install([] { return BattleManagerBase::Create<TestManager>(); });
    BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
    ASSERT_NE(BattleController::instance()->battleManager(), nullptr);
    KROVUtil::ResetInGameData();
    EXPECT_EQ(BattleController::instance()->battleManager(), nullptr);
    EXPECT_EQ(StorageBattle::instance().playMode(), PlayMode::NONE);
    // After the reset the old effect pointers serve only for comparing addresses and must not be
    // dereferenced.
    EXPECT_NE(pools.GetIngameEffectObject("FX_Common_Card_Summon", "Directing/FX_Common_Card_Summon", nullptr, false),
              second)
        << "the emptied pool makes a new one";

    engine::LogCapture log;
    // No file was written for this path, so the pool returns null and logs the path, not the
    // effect name.
    EXPECT_EQ(pools.GetIngameEffectObject("Missing", "Directing/Missing", nullptr, false), nullptr);
    EXPECT_TRUE(log.Contains("[ObjectPoolingManager] GetIngameEffectObject, Not Create EffectResource... Name : "
                             "Directing/Missing"));
}

// Leaving the battle from inside its own frame releases the manager while it runs.
class LeavingManager : public TestManager {
public:
    // The frame is counted before the scene change and nothing follows it, so this override does
    // not touch its own members once the manager may be gone.
    void UpdateBattle() override {
        ++frames;
        ChangeLoginScene();
    }
};

TEST_F(BattleFieldResetTest, AManagerMayLeaveFromItsOwnFrame) {
    BattleController::SingleManagerMaker::Install([] { return BattleManagerBase::Create<LeavingManager>(); });
    BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
    // The controller is still inside the manager's update when the release happens, so it must
    // come back from that call without relying on the manager it started with.
    Step();
    EXPECT_EQ(BattleController::instance()->battleManager(), nullptr);
}

}  // namespace

/*
 * Checks the screens around a recorded battle: the result view, the field root, the HUD root and
 * the wave timer. The fixtures register component types and put layouts in a temporary data
 * directory; Play() then selects the record, has the controller make a replay manager and loads
 * it, after which a test builds its prefab or scene and reads the widgets back. The parts meet
 * through process-wide state such as StorageBattle, StorageReplay, StageManager and
 * BattleController. Changes to the fixture's record or battle therefore come before Play() or
 * Select(), while changes to the stored battle mode come after it and before the root is
 * initialised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/field/ObjectPoolingManager.h"
#include "battle/field/roots/BattleFieldComponents.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/InGameUIWaveBattleTimer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/ScreenEnums.h"
#include "engine/render/Renderer.h"
#include "replay/ReplayBattleFieldRoot.h"
#include "replay/ReplayFixture.h"
#include "replay/ReplayInGameUIBattleResult.h"
#include "replay/ReplayInGameUIRoot.h"
#include "replay/ReplayInterfaceComponents.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "support/ShippedData.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleRule.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "tables/core/TableUIString.h"
#include "widgets/CommonWidgets.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/effects/EffectWidgets.h"

namespace {

using namespace krov;

// A null list and an empty list both answer null, so a side without users reaches the views as a
// null user. Of several users only the front one stands for the side.
std::shared_ptr<UserData> FirstOf(const StorageBattle::UserList* users) {
    return users && !users->empty() ? users->front() : nullptr;
}

// The recorded battle playing in the controller, with the replay scene's
// layouts at hand.
class ReplaySceneViewsTest : public testsupport::ReplayFixture {
protected:
    // The base fixture runs first because the rest builds on it, including the data directory the
    // layouts are written to. The component types are registered here, before a test creates a
    // prefab and asks it for its component.
    void SetUp() override {
        ReplayFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterBattleInterfaceComponents();
        RegisterReplayInterfaceComponents();
        for (const char* layout :
             {"InGameUI/ReplayInGameUIBattleResult", "InGameUI/WaveBattleTimer", "ListItem/KingdomMarkItem"}) {
            std::string text;
            // A fatal failure in SetUp keeps gtest from running the test body, so a layout that
            // cannot be read is reported here and not as a missing widget later.
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text));
            dataDir().Write(std::string(layout) + ".json", text);
        }
        RegisterReplayBattleManager();
    }
    void TearDown() override {
        // The manager goes before the base fixture is torn down. Some tests have already released
        // it themselves and derived fixtures release it first, so ReleaseBattleManager() has to
        // accept being called again.
        if (BattleController* controller = BattleController::instance()) controller->ReleaseBattleManager();
        ReplayFixture::TearDown();
    }
    // Order matters: Select() makes the record the current replay, SetBattleManager() creates the
    // manager for it, and Load() needs that manager. The cast is to a reference, so a manager of
    // another type throws std::bad_cast and fails the test instead of handing back null.
    ReplayBattleManager& Play() {
        Select();
        BattleController::instance()->SetBattleManager(PlayMode::REPLAY);
        auto& manager = dynamic_cast<ReplayBattleManager&>(*BattleController::instance()->battleManager());
        Load(manager);
        return manager;
    }
    // Answers null when the prefab carries no result view, which is why callers assert on it
    // before use. Otherwise the view comes back initialised but not filled; SetResultView() does
    // that.
    ReplayInGameUIBattleResult* MakeResultView() {
        auto* view = ResourceLoader::CreatePrefab("InGameUI/ReplayInGameUIBattleResult", nullptr, false)
                         ->GetComponent<ReplayInGameUIBattleResult>();
        if (view) view->Initialize();
        return view;
    }
    // Both accessors read StorageBattle anew on each call, so a test that releases the manager
    // takes its copies beforehand.
    std::shared_ptr<UserData> Allies() { return FirstOf(StorageBattle::instance().GetAlliesUserList()); }
    std::shared_ptr<UserData> Enemies() { return FirstOf(StorageBattle::instance().GetEnemiesList()); }
};

// Null counts as not shown. EXPECT_FALSE(Shown(x)) therefore also passes for a part the layout
// lacks, and only a true answer proves that the part exists.
bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
// Takes component pointers such as labels, buttons and whole views, and reads the flag of the
// object they sit on. A GameObject pointer prefers the plain overload above, because a
// non-template wins when both match equally well.
template <class W>
bool Shown(const W* widget) {
    return widget && widget->gameObject().activeSelf();
}

TEST_F(ReplaySceneViewsTest, TheMarksFollowTheRecordedResult) {
    Play();
    ReplayInGameUIBattleResult* view = MakeResultView();
    ASSERT_NE(view, nullptr);
    // The order of the rows is part of the test. NONE changes no mark, so it expects the draw mark
    // left by the row before it; moved behind a Win row it would find the winner's marks instead.
    const struct {
        GameResult result;
        bool alliesWin, alliesLose, enemiesWin, enemiesLose, draw;
    } cases[] = {
        {GameResult::Win, true, false, false, true, false},
        {GameResult::CastleWin, true, false, false, true, false},
        {GameResult::Lose, false, true, true, false, false},
        {GameResult::Draw, false, false, false, false, true},
        {GameResult::ExceptionDraw, false, false, false, false, true},
        {GameResult::NONE, false, false, false, false, true},  // any other value leaves the marks as they were
    };
    // One view serves all the rows, so each call must also switch off what the last one showed:
    // Lose after CastleWin has to hide the allies' win icon and the enemies' lose icon before the
    // check passes.
    for (const auto& c : cases) {
        view->SetResultView(BattleModeType::Ladder, c.result, Allies(), Enemies(), 0, 0);
        EXPECT_EQ(Shown(view->allies().winIcon), c.alliesWin) << EnumName(c.result);
        EXPECT_EQ(Shown(view->allies().loseIcon), c.alliesLose) << EnumName(c.result);
        EXPECT_EQ(Shown(view->enemies().winIcon), c.enemiesWin) << EnumName(c.result);
        EXPECT_EQ(Shown(view->enemies().loseIcon), c.enemiesLose) << EnumName(c.result);
        EXPECT_EQ(Shown(view->drawObj()), c.draw) << EnumName(c.result);
    }
}

TEST_F(ReplaySceneViewsTest, TrophiesAndLevelsShowByModeAndLeagueHidesTheLevels) {
    Play();
    ReplayInGameUIBattleResult* view = MakeResultView();
    ASSERT_NE(view, nullptr);
    view->SetResultView(BattleModeType::Ladder, GameResult::Win, Allies(), Enemies(), 0, 0);
    EXPECT_EQ(view->allies().userNick->text(), "user11");
    EXPECT_EQ(view->enemies().userNick->text(), "user22");
    EXPECT_TRUE(Shown(view->allies().userLv));
    EXPECT_EQ(view->allies().userLv->text(), std::to_string(Allies()->level()));
    EXPECT_EQ(view->allies().trophy->trophyType(), TrophyScoreType::kNormalTrophy);
    EXPECT_EQ(view->enemies().trophy->scoreLabel()->text(), std::to_string(Enemies()->ladderPoint()));
    EXPECT_TRUE(Shown(view->okBtn()));
    EXPECT_TRUE(Shown(view->replayBtn()));
    // The damage page belongs to wave results, so a ladder result must keep its button hidden.
    EXPECT_FALSE(Shown(view->damageStatisticsPageBtn()));

    // The same view goes from ladder to league. The levels were visible a moment ago, so this call
    // has to hide them actively, and the trophy has to change its type.
    view->SetResultView(BattleModeType::League, GameResult::Win, Allies(), Enemies(), 0, 0);
    EXPECT_FALSE(Shown(view->allies().userLv));
    EXPECT_FALSE(Shown(view->enemies().userLv));
    EXPECT_EQ(view->allies().trophy->trophyType(), TrophyScoreType::kLeagueTrophy);
}

// A record that lacks one side's user still shows the other side's.
TEST_F(ReplaySceneViewsTest, ARecordWithoutTheEnemysUserShowsTheAlliesAlone) {
    Play();
    ReplayInGameUIBattleResult* view = MakeResultView();
    ASSERT_NE(view, nullptr);
    // Null is what Enemies() answers for a missing or empty list, so this is the form in which a
    // one-sided record reaches the view.
    view->SetResultView(BattleModeType::Ladder, GameResult::Win, Allies(), nullptr, 0, 0);
    EXPECT_EQ(view->allies().userNick->text(), "user11");
    EXPECT_TRUE(Shown(view->allies().winIcon));
    EXPECT_TRUE(Shown(view->okBtn()));
}

TEST_F(ReplaySceneViewsTest, AWaveReplayShowsItsScoresWithSeparatorsAndItsDamagePage) {
    Play();
    ReplayInGameUIBattleResult* view = MakeResultView();
    ASSERT_NE(view, nullptr);
    // The last two arguments are the scores of the allies and the enemies: 1234 must come out as
    // "1,234" and 0 as "0", in place of the ladder points used for the other modes.
    view->SetResultView(BattleModeType::Wave, GameResult::Win, Allies(), Enemies(), 1234, 0);
    EXPECT_EQ(view->allies().trophy->trophyType(), TrophyScoreType::kWaveScore);
    EXPECT_EQ(view->allies().trophy->scoreLabel()->text(), "1,234");
    EXPECT_EQ(view->enemies().trophy->scoreLabel()->text(), "0");
    EXPECT_FALSE(Shown(view->additionalPageParent()));
    EXPECT_TRUE(Shown(view->damageStatisticsPageBtn()));

    // Opening the page hides the OK and replay buttons, and leaving it brings OK back. Checking
    // both directions shows that the result cannot be left stranded without its buttons.
    view->damageStatisticsPageBtn()->OnPointerClick();
    EXPECT_TRUE(Shown(view->additionalPageParent()));
    EXPECT_FALSE(Shown(view->okBtn()));
    EXPECT_FALSE(Shown(view->replayBtn()));
    view->OnAdditionalPageExitClick();
    EXPECT_FALSE(Shown(view->additionalPageParent()));
    EXPECT_TRUE(Shown(view->okBtn()));
}

// Without a replay playing there are no per-card damages: the page is filled
// with none and the scores still show.
TEST_F(ReplaySceneViewsTest, AWaveResultWithoutAReplayPlayingShowsItsScoresAlone) {
    Play();
    ReplayInGameUIBattleResult* view = MakeResultView();
    ASSERT_NE(view, nullptr);
    // Taken before the release, since the accessors look the users up in StorageBattle each time.
    // The shared pointers keep both users alive whatever the release does to the stored lists.
    const auto allies = Allies(), enemies = Enemies();
    BattleController::instance()->ReleaseBattleManager();
    view->SetResultView(BattleModeType::Wave, GameResult::Win, allies, enemies, 1234, 0);
    EXPECT_EQ(view->allies().trophy->scoreLabel()->text(), "1,234");
    EXPECT_TRUE(Shown(view->damageStatisticsPageBtn()));
}

TEST_F(ReplaySceneViewsTest, AKingdomShowsItsNameAsItCameAndEmblemAndNoKingdomItsPlaceholder) {
    Play();
    // The link is set on the stored user itself, so the later call to Allies() hands the view a
    // user with a kingdom. The enemy gets none and serves as the opposite case. The bracketed part
    // of the name must survive as plain text.
    Allies()->SetKingdomBaseDataLink(std::make_shared<KingdomBaseData>(7, "North [FF0000]", 1, 1, 1, 1, 1));
    ReplayInGameUIBattleResult* view = MakeResultView();
    ASSERT_NE(view, nullptr);
    view->SetResultView(BattleModeType::Ladder, GameResult::Win, Allies(), Enemies(), 0, 0);
    EXPECT_EQ(view->allies().kingdomName->text(), "North [FF0000]") << "the kingdom's name is drawn as it came";
    ASSERT_NE(view->allies().kingdomMark, nullptr);
    EXPECT_FALSE(view->allies().kingdomMark->isNoKingdomMarkShown());
    EXPECT_EQ(view->allies().kingdomMark->patternSpriteName(), "pattern_01color_01");
    EXPECT_EQ(view->allies().kingdomMark->symbolSpriteName(), "symbol_01color_01");
    EXPECT_EQ(view->allies().kingdomMark->frameSpriteName(), "border_01");
    // The expected text is read from the string table, so the check follows the shipped wording
    // and pins only which entry is used.
    EXPECT_EQ(view->enemies().kingdomName->text(), TableUIString::GetUIString(102));
    EXPECT_TRUE(view->enemies().kingdomMark->isNoKingdomMarkShown());

    // A logo row that offers no such part falls back to the placeholder.
    view->allies().kingdomMark->SetData(1, 1, 3, 1, 1);
    // This mark showed a real emblem a few lines earlier, so the placeholder has to replace parts
    // that were already set, not merely stay on from the start.
    EXPECT_TRUE(view->allies().kingdomMark->isNoKingdomMarkShown());
}

TEST_F(ReplaySceneViewsTest, WatchingAgainMakesANewManagerForTheSameReplayAndHomeForgetsIt) {
    Play();
    ReplayInGameUIBattleResult* view = MakeResultView();
    ASSERT_NE(view, nullptr);
    // Kept to show that watching again goes on with the very same replay data, while the manager
    // is looked up anew from the controller because the click replaces it.
    const auto selected = StorageReplay::instance().playReplayData();
    view->replayBtn()->OnPointerClick();
    const auto* again = dynamic_cast<ReplayBattleManager*>(BattleController::instance()->battleManager());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->playState(), PlayState::WAIT) << "a new one, started when the scene's field root binds it";
    EXPECT_EQ(StorageReplay::instance().playReplayData(), selected);
    EXPECT_EQ(StorageBattle::instance().battleMode(), static_cast<BattleModeType>(record.BattleType));
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::ReplayInGame);

    view->OnFinishResult();
    // OK must clear the selection as well as choose the lobby. The replay button above left the
    // selection in place, so a null here can only come from leaving.
    view->okBtn()->OnPointerClick();
    EXPECT_EQ(StorageReplay::instance().playReplayData(), nullptr);
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::Lobby);
}

// The shipped replay field scene, loaded as the client loads it once the
// replay's manager is made.
class ReplayFieldRootTest : public ReplaySceneViewsTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp returns from that function only, so the lines
        // below still run; gtest then skips the test body.
        ReplaySceneViewsTest::SetUp();
        // The pool is shared by the whole process. It is emptied before and after each test so
        // that field objects of one scene do not turn up in the next.
        ObjectPoolingManager::instance().ResetIngameAllObjectList();
        for (const char* folder : {"scenes", "InGameBG", "InGameTile", "InGameUI", "ingameunit", "Directing", "FX_Prefab"})
            testsupport::CopyShippedData(dataDir(), folder);
        RegisterEffectWidgetComponents();
        RegisterBattleViewComponents();
        RegisterBattleFieldComponents();
    }
    // The manager goes first, so that no battle is left running while the summoned objects and the
    // pool are emptied. The base TearDown comes last, as it takes down what these steps still use.
    void TearDown() override {
        if (BattleController* controller = BattleController::instance()) controller->ReleaseBattleManager();
        FieldSummonObjManager::instance()->DestroyAllSummonObj();
        ObjectPoolingManager::instance().ResetIngameAllObjectList();
        ReplaySceneViewsTest::TearDown();
    }
    // Loads the shipped replay scene with a clear log and answers its root.
    ReplayBattleFieldRoot* LoadReplayScene() {
        // The number 7 ties this registration to the LoadScene() call below; change both together.
        // The callback builds the field root when the scene is loaded.
        engine().RegisterScene({7, "ReplayInGame", {}, [](engine::Scene&) { BuildBattleFieldRoot("ReplayInGame"); }});
        // Cleared after the test has made its selection and manager, so the messages the tests
        // look for can only come from loading the scene.
        log.Clear();
        engine().LoadScene(7);
        // One frame passes before the lookup, so callers see the root with its initialisation
        // tried. The answer is null if the scene holds no such root.
        Step();
        return engine::Engine::Current().FindObjectOfType<ReplayBattleFieldRoot>();
    }
    // As a member it captures from before SetUp() until after TearDown(), which is why loading the
    // scene clears it.
    engine::LogCapture log;
};

// The root plays the recorded stage under the record's rule (not the stage a
// ladder tier would choose), starts the playback with the rule's mana rates
// and lets the map camera see 5 % more.
TEST_F(ReplayFieldRootTest, TheRootBuildsTheRecordedStageStartsThePlaybackAndWidensTheCamera) {
    battle.StageNo = 3;
    Select();
    // Guards the check further down: if the fixture's stage were already 3, finding 3 after the
    // load would say nothing about the root.
    ASSERT_NE(StageManager::instance().curStageData()->no(), 3) << "the fixture's own choice differs";
    BattleController::instance()->SetBattleManager(PlayMode::REPLAY);
    auto& manager = dynamic_cast<ReplayBattleManager&>(*BattleController::instance()->battleManager());
    // The field's aspect, so that the screen fit leaves the camera as laid out.
    engine().screen().SetResolution(1600, 900);
    auto* root = LoadReplayScene();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "------------------------------------ReplayBattleFieldRoot Initialize"));
    EXPECT_TRUE(root->isInitialize());
    ASSERT_NE(StageManager::instance().curStageData(), nullptr);
    EXPECT_EQ(StageManager::instance().curStageData()->no(), 3);
    ASSERT_NE(StageManager::instance().curBattleRuleTableData(), nullptr);
    EXPECT_EQ(StageManager::instance().curBattleRuleTableData()->no(), kRule);
    // Compares by the order of the enum, so any state past WAIT counts as started and the test
    // does not depend on how far one frame gets.
    EXPECT_GT(manager.playState(), PlayState::WAIT) << "binding the drawing callbacks starts the playback";

    const TableBattleRuleData* rule = TableBattleRule::GetData(kRule);
    ASSERT_NE(rule, nullptr);
    // A second manager turns the rule's two mana values into rates per tick. Comparing with it
    // checks that the root passed on the right values, without repeating the conversion here.
    auto expected = BattleManagerBase::Create<ReplayBattleManager>();
    expected->SetBattleMana(rule->increaseMana(), rule->burningIncreaseMana());
    EXPECT_FLOAT_EQ(manager.increaseManaRatePerTick(), expected->increaseManaRatePerTick());
    EXPECT_FLOAT_EQ(manager.increaseManaUnderOneMinRatePerTick(), expected->increaseManaUnderOneMinRatePerTick());

    ASSERT_NE(root->mapMainCamera(), nullptr);
    // The camera is laid out at 60 degrees, so widening it once gives 63. Applying the factor
    // twice would give 66.15 and fail.
    EXPECT_FLOAT_EQ(root->mapMainCamera()->fieldOfView, 60 * 1.05f);
}

// Without a selected replay there is nothing to build: the root says so and
// stays uninitialised instead of reading a record that is not there.
TEST_F(ReplayFieldRootTest, WithoutASelectedReplayTheRootReportsItAndBuildsNothing) {
    // This test makes no manager either, so the root has to notice the missing selection before it
    // looks for a manager.
    StorageReplay::instance().ResetPlayBattleReplayData();
    auto* root = LoadReplayScene();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReplayBattleFieldRoot] Initialize, no replay is selected."));
    EXPECT_FALSE(root->isInitialize());
}

// A record naming a battle rule the data lacks has no mana rates to start
// with: the root says which rule and builds nothing.
TEST_F(ReplayFieldRootTest, ARecordWhoseRuleTheDataLacksIsReportedAndBuildsNothing) {
    // Set before Select(), which passes the record on. The replay and its manager both exist here,
    // leaving the rule as the one thing the root cannot find.
    record.BattleRule = 99;
    Select();
    BattleController::instance()->SetBattleManager(PlayMode::REPLAY);
    auto* root = LoadReplayScene();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReplayBattleFieldRoot] Initialize, the data has no battle rule 99."));
    EXPECT_FALSE(root->isInitialize());
}

// A selected replay whose manager was never made (or was released) has no
// playback to start: the root says so instead of binding nothing.
TEST_F(ReplayFieldRootTest, WithoutAReplayManagerTheRootReportsItAndStartsNothing) {
    Select();
    BattleController::instance()->ReleaseBattleManager();
    ASSERT_NE(LoadReplayScene(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReplayBattleFieldRoot] Initialize, no replay battle manager."));
}

// The HUD root with a normal and a wave HUD, each holding the result view.
class ReplayHUDRootTest : public ReplaySceneViewsTest {
protected:
    // Builds the tree first and adds the component last, leaving Initialize() to the caller. Tests
    // use that gap to rename a child and so make a part go missing.
    ReplayInGameUIRoot* MakeRoot() {
        engine::GameObject* rootObject = engine::GameObject::Create("1_InGameUIRoot");
        for (const char* name : {"1_NormalInGameUIRoot", "2_WaveInGameUIRoot"}) {
            engine::GameObject* hud = engine::GameObject::Create(name);
            hud->SetParent(rootObject);
            engine::GameObject* result =
                ResourceLoader::CreatePrefab("InGameUI/ReplayInGameUIBattleResult", hud, false);
            // The number before the underscore is the key: ResultOf() looks for 12, and the names
            // of the HUDs start with 1 for normal and 2 for wave in the same way.
            result->SetName("12_BattleResult");
        }
        return rootObject->AddComponent<ReplayInGameUIRoot>();
    }
    // Null means either that nothing is listed under 12 or that the widget there is of another
    // type.
    static ReplayInGameUIBattleResult* ResultOf(const ReplayInGameUIRoot& root) {
        auto it = root.inGameUIList().find(12);
        return it == root.inGameUIList().end() ? nullptr : dynamic_cast<ReplayInGameUIBattleResult*>(it->second);
    }
};

TEST_F(ReplayHUDRootTest, ShowsTheNormalHUDAndOpensTheResultOnlyOnceTheEndIsDirected) {
    Play();
    ReplayInGameUIRoot* root = MakeRoot();
    root->Initialize();
    ASSERT_NE(root->shownHUD(), nullptr);
    EXPECT_EQ(root->shownHUD()->name(), "1_NormalInGameUIRoot");
    EXPECT_FALSE(root->gameObject().Find("2_WaveInGameUIRoot")->activeSelf());
    ReplayInGameUIBattleResult* view = ResultOf(*root);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view));

    root->OpenResultView(BattleModeType::Ladder, GameResult::Lose, 0, 0, 3, 0);
    // Half a second is more than three times the 0.15 s that suffices once the flag is set, so the
    // view is really waiting for the flag and not for a delay.
    RunFor(0.5);
    EXPECT_FALSE(Shown(view)) << "the end directing has not finished";
    StorageBattle::instance().setIsEndDirection(true);
    RunFor(0.15);
    EXPECT_TRUE(Shown(view));
    EXPECT_TRUE(Shown(view->allies().loseIcon));
    EXPECT_EQ(view->allies().userNick->text(), "user11");
}

TEST_F(ReplayHUDRootTest, AWaveReplayShowsTheWaveHUD) {
    Play();
    // Set after Play(), which takes the mode from the record, and before Initialize(), which picks
    // the HUD by it.
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Wave, kRule);
    ReplayInGameUIRoot* root = MakeRoot();
    root->Initialize();
    ASSERT_NE(root->shownHUD(), nullptr);
    EXPECT_EQ(root->shownHUD()->name(), "2_WaveInGameUIRoot");
    EXPECT_FALSE(root->gameObject().Find("1_NormalInGameUIRoot")->activeSelf());
    EXPECT_NE(ResultOf(*root), nullptr);
}

// A HUD whose layout lacks the result view: the replay's end is reported as
// the missing part once, and nothing opens.
TEST_F(ReplayHUDRootTest, AHUDWithoutAResultViewReportsItOnceAtTheEnd) {
    engine::LogCapture log;
    Play();
    ReplayInGameUIRoot* root = MakeRoot();
    // Renamed before Initialize(), so that the HUD's list is built without an entry 12.
    root->gameObject().Find("1_NormalInGameUIRoot/12_BattleResult")->SetName("13_Other");
    root->Initialize();
    ASSERT_EQ(ResultOf(*root), nullptr);
    root->OpenResultView(BattleModeType::Ladder, GameResult::Win, 0, 0, 0, 0);
    StorageBattle::instance().setIsEndDirection(true);
    // Twice the time in which the view opens in the test above, which leaves room for a message
    // repeated at each check to be counted more than once.
    RunFor(0.3);
    EXPECT_EQ(log.Count("[InGameUIRoot] Widget, missing part 12 below 1_InGameUIRoot"), 1);
}

// A scene without the HUD the mode needs, or a replay scene without a replay
// playing, is reported instead of being used.
TEST_F(ReplayHUDRootTest, AMissingHUDOrReplayManagerIsReported) {
    engine::LogCapture log;
    Play();
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Wave, kRule);
    ReplayInGameUIRoot* root = MakeRoot();
    root->gameObject().Find("2_WaveInGameUIRoot")->SetName("9_Other");
    root->Initialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReplayInGameUIRoot] Initialize, no HUD 2 below 1_InGameUIRoot"));
    EXPECT_EQ(root->shownHUD(), nullptr);

    // The second half turns the fault round: the ladder HUD is there but the manager is not. A new
    // root is built because the first one was initialised with its wave HUD renamed.
    BattleController::instance()->ReleaseBattleManager();
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Ladder, kRule);
    root = MakeRoot();
    root->Initialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReplayInGameUIRoot] Initialize, the battle manager is not a replay's."));
    // The missing manager is reported, yet the HUD is still chosen: the two problems are
    // independent of each other.
    EXPECT_NE(root->shownHUD(), nullptr);
}

TEST_F(ReplaySceneViewsTest, TheWaveTimerCountsDownTheReplaysRound) {
    record.BattleType = static_cast<int>(BattleModeType::Wave);
    record.BattleRule = 2;
    Replay::ReplayBattleRound round;
    round.RoundNo = 1;
    round.StartTime = 0;
    // Round times are in milliseconds, so this round lasts 60 s. It is added before Play() so that
    // the loaded replay contains it.
    round.EndTime = 60'000;
    battle.BattleRounds.push_back(round);
    Play();
    auto* timer = ResourceLoader::CreatePrefab("InGameUI/WaveBattleTimer", nullptr, false)
                      ->GetComponent<InGameUIWaveBattleTimer>();
    ASSERT_NE(timer, nullptr);
    timer->Initialize();
    timer->OpenView();
    // After 56.2 s of the 60 s round about 3.8 s remain. Both labels must say 4, where cutting off
    // the fraction would give 3.
    RunFor(56.2, 0.1);
    EXPECT_TRUE(timer->isUpdateReplayType());
    EXPECT_EQ(timer->timerLabel()->text(), "00:04");
    // Fatal because the next line reads the label; Shown() is false for a null one, so the test
    // stops before using it.
    ASSERT_TRUE(Shown(timer->countDown()));
    EXPECT_EQ(timer->countDown()->text(), "4");
}

}  // namespace

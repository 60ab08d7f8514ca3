/*
 * Steps a battle interface root through its life: it waits for a manager that is playing,
 * initialises and opens its numbered widgets, and holds a reported result back until StorageBattle
 * marks the end directing as done. Roots are built by hand with counting views or loaded from
 * scene layouts. Nothing opens until a test advances time with Step or RunFor, so the widgets have
 * to be attached before the first step. StorageBattle is shared state and is reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BattleUIFixture.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/BattleStartWait.h"
#include "battleui/InGameUIBattleStartBase.h"
#include "battleui/InGameUINormalBattleTimer.h"
#include "battleui/InGameUIRoot.h"
#include "battleui/InGameUIScoreBase.h"
#include "battleui/NormalInGameUIBattleResult.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/PlayMode.h"
#include "shop/ShopComponents.h"
#include "tables/battle/StageTables.h"
#include "widgets/CommonWidgets.h"

namespace {

using namespace krov;

// A start view and a score view that count what the root asks of them.
class CountingStartView : public InGameUIBattleStartBase {
public:
    void OpenView() override { ++opened; }
    void SkipOpenDirection() override { ++skipped; }
    int opened = 0, skipped = 0, initialised = 0;

protected:
    void OnInitialize() override { ++initialised; }
};
// The empty overrides leave the opening as the one thing to observe.
class CountingScoreView : public InGameUIScoreBase {
public:
    void OpenView() override { ++opened; }
    int opened = 0;

protected:
    void OnInitialize() override {}
    void UpdateUI() override {}
};

class InGameUIRootTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterShopComponents();
        RegisterBattleInterfaceComponents();
        for (const char* layout :
             {"InGameUI/BattleStartWaitDirecting", "InGameUI/NormalInGameUIBattleResult",
              "Directing/InGameGainWealthUIDirectingObject", "Directing/GainWealthUIDeltaValueDirectingObject"})
            CopyRepositoryFile(std::string(layout) + ".json");
        // The storage outlives a single test. An end-direction flag left true would let the next
        // test's result open without its wait, so it is cleared here and again in TearDown.
        StorageBattle::instance().BattleDataClear();
        StorageBattle::instance().setIsEndDirection(false);
    }
    void TearDown() override {
        StorageBattle::instance().BattleDataClear();
        StorageBattle::instance().setIsEndDirection(false);
        BattleUIFixture::TearDown();
    }

    // An interface root of kind T under "UI Root", without widgets.
    template <class T = NormalInGameUIRoot>
    static T* BareRoot() {
        // The root is parented before its component is added, so it already sits below "UI Root",
        // the same object under which WaitDirecting looks for the waiting directing.
        engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
        engine::GameObject* root = engine::GameObject::Create("1_InGameUIRoot");
        root->SetParent(uiRoot);
        return root->AddComponent<T>();
    }
    // The root with a start view, a score, a timer and the result view.
    template <class T = NormalInGameUIRoot>
    T* BuildRoot() {
        // The caller still has to step once; by then all four widgets hang below the root and are
        // found together. The result view is the real one from its layout, because tests inspect
        // what it received.
        T* rootComponent = BareRoot<T>();
        engine::GameObject* root = &rootComponent->gameObject();
        _start = AddWidget<CountingStartView>(root, "11_Start");
        _score = AddWidget<CountingScoreView>(root, "1_Score");
        _timer = AddWidget<InGameUINormalBattleTimer>(root, "2_Timer");
        engine::GameObject* result = ResourceLoader::CreatePrefab("InGameUI/NormalInGameUIBattleResult", root, false);
        _result = result->GetComponent<NormalInGameUIBattleResult>();
        return rootComponent;
    }
    template <class T>
    static T* AddWidget(engine::GameObject* root, const char* name) {
        // The number at the front of the name is the key under which the root files the widget:
        // "11_Start" becomes part 11.
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetParent(root);
        return object->AddComponent<T>();
    }
    // Searches anew at each call and gives null once the directing is gone, so tests call it again
    // instead of keeping a pointer that could dangle.
    static engine::GameObject* WaitDirecting() { return engine::Engine::Current().FindObject("UI Root/BattleStartWaitDirecting"); }
    // Installs a manager but does not set it to PLAYING; tests that need a certain state set it
    // through _manager.
    void CreateManager() { BattleController::instance()->SetBattleManager(PlayMode::SINGLE); }

    // Filled by BuildRoot and null after BareRoot alone. The objects belong to the scene, not to
    // the fixture.
    CountingStartView* _start = nullptr;
    CountingScoreView* _score = nullptr;
    InGameUINormalBattleTimer* _timer = nullptr;
    NormalInGameUIBattleResult* _result = nullptr;
};

TEST_F(InGameUIRootTest, APlayingBattleInitialisesAndOpensTheWidgetsAtTheFirstCheck) {
    StartBattle(180);
    NormalInGameUIRoot* root = BuildRoot();
    Step();
    // Start, score, timer and result: 4 entries, the hidden result included.
    ASSERT_EQ(root->inGameUIList().size(), 4u);
    EXPECT_EQ(_start->initialised, 1);
    EXPECT_TRUE(_result->isInitialize());
    EXPECT_EQ(_start->opened, 1);
    EXPECT_EQ(_score->opened, 1);
    EXPECT_TRUE(_timer->gameObject().activeSelf());
    EXPECT_FALSE(_result->gameObject().activeSelf()) << "the result stays hidden until the battle reports one";

    root->SkipBattleStartDirection();
    EXPECT_EQ(_start->skipped, 1);

    // The waiting directing moves out 2 s after the start and goes when its 0.75 s move ends.
    ASSERT_NE(WaitDirecting(), nullptr);
    // 2.5 s falls between the start of the move at 2 s and its end at 2.75 s, so the directing
    // still exists. Another 0.5 s makes about 3 s, past the end.
    RunFor(2.5, 0.05);
    EXPECT_NE(WaitDirecting(), nullptr);
    RunFor(0.5, 0.05);
    EXPECT_EQ(WaitDirecting(), nullptr);
}

TEST_F(InGameUIRootTest, GivesUpAtTheHundredthCheckNotCountingFramesWithoutAManager) {
    engine::LogCapture log;
    BuildRoot();
    // About 300 frames, three times the limit of 100 checks. If they counted, the time-over
    // message would be logged before a manager even exists.
    RunFor(30, 0.1);  // no manager: nothing is counted
    CreateManager();
    // Runs check 1 to 99, one per step; the single step after the expectations is the hundredth,
    // which logs and opens the popup.
    for (int check = 1; check < 100; ++check) Step(0.1);
    EXPECT_FALSE(log.Contains("BattleStart Check Wait Time Over")) << "99 checks";
    EXPECT_FALSE(GlobalMobileMessagePopup::isInGameExceptionPopupOpen());
    Step(0.1);
    EXPECT_EQ(log.Count("[InGameUIRoot] CheckInitialize, BattleStart Check Wait Time Over..."), 1);
    EXPECT_TRUE(GlobalMobileMessagePopup::isInGameExceptionPopupOpen());
    EXPECT_FALSE(_result->isInitialize()) << "the interface is never initialised";

    // A battle that starts playing after the limit comes too late: the root has stopped checking,
    // so ten more frames open nothing.
    _manager->SetPlayState(PlayState::PLAYING);
    RunFor(1, 0.1);
    EXPECT_EQ(_start->opened, 0) << "the routine has ended";
}

TEST_F(InGameUIRootTest, ABattleAlreadyOverOpensNothingAndMissingWidgetsAreSkipped) {
    engine::LogCapture log;
    CreateManager();
    // The state is past playing before the root makes its first check, so the widget list stays
    // empty.
    _manager->SetPlayState(PlayState::GAME_RESULT);
    NormalInGameUIRoot* root = BareRoot();
    Step();
    EXPECT_TRUE(root->inGameUIList().empty());
    EXPECT_EQ(log.Count("[InGameUIRoot] Widget, missing part 12"), 1);
    EXPECT_EQ(log.Count("[InGameUIRoot] Widget, missing part 102"), 0) << "the league view is optional";
    // Both calls have no start view to reach and must simply return. Opening is tried again under
    // PLAYING, so that the play state alone cannot explain the silence about part 11.
    root->OpenBattleStartView();
    root->SkipBattleStartDirection();
    _manager->SetPlayState(PlayState::PLAYING);
    root->OpenBattleStartView();
    // The trailing " below" closes the number. Without it, "missing part 1" would also match the
    // message logged for part 12.
    for (int optional : {1, 2, 11})
        EXPECT_FALSE(log.Contains("missing part " + std::to_string(optional) + " below")) << "skipped without a word";
}

TEST_F(InGameUIRootTest, TheResultOpensOnlyOnceTheEndDirectingIsDone) {
    // The seated player is the "me" expected among the allies later; nobody is seated opposite,
    // which is why enemies is null.
    SeatPlayer(0);
    StartBattle(180);
    NormalInGameUIRoot* root = BuildRoot();
    Step();
    EXPECT_FALSE(root->isResultOpen());
    // isResultOpen turns true with the report itself, while the view waits for the end directing.
    // The 30 and the 100 come back as gainPoint and gainGold.
    _manager->ReportNormalResult(GameResult::Win, 30, 0, 0, 4, 100, 0, BattleModeType::Ladder);
    EXPECT_TRUE(root->isResultOpen());
    RunFor(3, 0.1);
    EXPECT_FALSE(_result->gameObject().activeSelf()) << "the end directing is still running";

    StorageBattle::instance().setIsEndDirection(true);
    // One frame after the flag is set is enough for the waiting result to open.
    RunFor(0.1, 0.1);
    ASSERT_TRUE(_result->gameObject().activeSelf());
    const auto& info = _result->keepingResultInfo();
    EXPECT_EQ(info.resultType, GameResult::Win);
    EXPECT_EQ(info.gainPoint, 30);
    EXPECT_EQ(info.gainGold, 100);
    ASSERT_NE(info.allies, nullptr);
    EXPECT_EQ(info.allies->nickName(), "me");
    EXPECT_EQ(info.enemies, nullptr);
}

TEST_F(InGameUIRootTest, AGoldRushReportStartsTheGoldRushDirectingOfTheResult) {
    StartBattle(180);
    NormalInGameUIRoot* root = BuildRoot();
    Step();
    // Lose is what selects the defeat message checked below.
    _manager->ReportGoldRushResult(GameResult::Lose);
    EXPECT_TRUE(root->isResultOpen());
    StorageBattle::instance().setIsEndDirection(true);
    // Long enough for the wait to end and for the directing to run on until it shows the OK
    // button.
    RunFor(5.1, 0.1);
    EXPECT_TRUE(_result->gameObject().activeSelf());
    EXPECT_TRUE(_result->gameObject().Find("124_GoldRushReward/1_DefeatMessage")->activeSelf());
    EXPECT_TRUE(_result->okBtn()->gameObject().activeSelf());
}

// Each result callback holds its own wait: both reach the view once the end
// directing is done.
TEST_F(InGameUIRootTest, TwoResultCallbacksEachOpenTheirViewOnceTheEndDirectingIsDone) {
    SeatPlayer(0);
    StartBattle(180);
    BuildRoot();
    Step();
    // The two reports differ on purpose, with no frame between them. A gainPoint of 30 can come
    // from the normal report and the defeat message from the gold-rush one, so each check shows
    // that its own callback arrived.
    _manager->ReportNormalResult(GameResult::Win, 30, 0, 0, 4, 100, 0, BattleModeType::Ladder);
    _manager->ReportGoldRushResult(GameResult::Lose);
    RunFor(1, 0.1);
    EXPECT_FALSE(_result->gameObject().activeSelf());
    StorageBattle::instance().setIsEndDirection(true);
    RunFor(5.1, 0.1);
    ASSERT_TRUE(_result->gameObject().activeSelf());
    EXPECT_EQ(_result->keepingResultInfo().gainPoint, 30) << "the normal result was handed over";
    EXPECT_TRUE(_result->gameObject().Find("124_GoldRushReward/1_DefeatMessage")->activeSelf())
        << "and the gold-rush directing was started too";
}

TEST_F(InGameUIRootTest, TheMultiRootHidesItsConnectionWarning) {
    StartBattle(180);
    auto* root = BuildRoot<MultiInGameUIRoot>();
    // Attached before the first step, so that the root finds it and hides it when it initialises.
    engine::GameObject* warning = engine::GameObject::Create("1000_InGameWarning");
    warning->SetParent(&root->gameObject());
    Step();
    ASSERT_NE(root->ingameWarningObject(), nullptr);
    EXPECT_FALSE(root->ingameWarningObject()->activeSelf());
    RunFor(1);  // a manager that is no multi manager leaves the warning alone
    EXPECT_FALSE(root->ingameWarningObject()->activeSelf());
}

// A scene laid out without the result view and the win-card pick: each is
// named once in the log, the rest of the interface still opens, the result
// hand-off passes over the missing view and the pick ends with nothing taken.
TEST_F(InGameUIRootTest, AMultiRootWithoutResultViewOrPickLogsThemAndEndsThePickUntaken) {
    // Opens up inherited members for the test: it writes the play state directly and fires the
    // result callback by hand.
    class Multi : public NormalMultiBattleManager {
    public:
        void SetPlayState(PlayState state) { _playState = state; }
        void ReportWin() {
            // A failed ASSERT leaves ReportWin but not the test that called it. The callback has
            // to be set by then, so ReportWin comes after the root's first step.
            ASSERT_TRUE(_normalGameResultCallBack);
            _normalGameResultCallBack(GameResult::Win, 100.0, 0, 0, 0, 0, 0, 0, BattleModeType::PlunderNormal);
        }
    };
    Multi* multi = nullptr;
    // Installed before SetBattleManager, which calls it to make the manager. The raw pointer is
    // taken before ownership moves out with the return value, and it stays valid as long as the
    // controller keeps the manager.
    BattleController::MultiManagerMaker::Install([&multi] {
        auto made = BattleManagerBase::Create<Multi>();
        multi = made.get();
        return made;
    });
    BattleController::instance()->SetBattleManager(PlayMode::MULTI);
    ASSERT_NE(multi, nullptr);
    multi->SetPlayState(PlayState::PLAYING);
    engine::LogCapture log;
    auto* root = BareRoot<MultiInGameUIRoot>();
    // The one widget present shows that the absent ones do not stop the others from being
    // initialised and opened.
    auto* start = AddWidget<CountingStartView>(&root->gameObject(), "11_Start");
    Step();
    EXPECT_EQ(start->initialised, 1);
    EXPECT_EQ(start->opened, 1);
    EXPECT_EQ(log.Count("[InGameUIRoot] Widget, missing part 12 below 1_InGameUIRoot"), 1);
    EXPECT_EQ(log.Count("[InGameUIRoot] Widget, missing part 101 below 1_InGameUIRoot"), 1);

    // Empty until the callback runs, which tells "not called" apart from "called with false". No
    // step follows the call, so the pick must end before OpenPlunderSelectView returns.
    std::optional<bool> ended;
    multi->OpenPlunderSelectView(100, static_cast<int>(BattleModeType::PlunderNormal), true, {},
                                 [&](bool isPlunder) { ended = isPlunder; });
    EXPECT_EQ(ended, std::optional<bool>(false));

    multi->ReportWin();
    EXPECT_TRUE(root->isResultOpen());
    StorageBattle::instance().setIsEndDirection(true);
    RunFor(0.5, 0.1);
    // The count covers the capture since before the root was built, so looking up part 12 again
    // for the hand-off must not add a second entry.
    EXPECT_EQ(log.Count("missing part 12 below"), 1) << "logged once, however often it is asked for";
    EXPECT_EQ(log.Count("missing part 101 below"), 1);
}

TEST_F(InGameUIRootTest, TheBattleScenesHoldTheirInterfaceRootWithItsNumberedWidgets) {
    // The scene layouts come with the layouts of the widgets and cards, all copied before the
    // first scene is created.
    for (const char* layout : {"scenes/SingleInGame", "scenes/MultiInGame", "scenes/WorldRaidInGame",
                               "InGameUI/NormalBattleTimer", "InGameUI/NormalUserHand",
                               "InGameUI/WorldRaidInGameUIBattleResult", "InGameUI/InGameBattleResultLeague",
                               "scenes/WaveInGame", "InGameUI/WaveBattleTimer", "InGameUI/WaveUserHand", "InGameUI/WaveInGameUIBattleResult",
                               "InGameUI/ReturnManaUI", "InGameUI/InGameUIPlunderSelect", "InGameUI/PlunderInfoItem",
                               "UIComponentPrefab/CardInfoGauge",
                               "UIUnitCard/InGameHandCard", "UIUnitCard/SummonCard"})
        CopyRepositoryFile(std::string(layout) + ".json");
    struct Case {
        const char* scene;
        std::vector<int> widgets;
    };
    StartBattle(180);
    // The numbers are compared in the order in which inGameUIList yields them. Part 101, the pick,
    // is expected in the multi scene alone, and part 102, the league view, in the single and multi
    // scenes.
    for (const Case& c : {Case{"scenes/SingleInGame", {2, 3, 12, 102}}, Case{"scenes/MultiInGame", {2, 3, 12, 101, 102}},
                          Case{"scenes/WorldRaidInGame", {2, 3, 12}}, Case{"scenes/WaveInGame", {2, 3, 12}}}) {
        engine::GameObject* scene = ResourceLoader::CreatePrefab(c.scene, nullptr, false);
        ASSERT_NE(scene, nullptr) << c.scene;
        InGameUIRootBase* root = scene->Find("1_InGameUIRoot")->GetComponent<InGameUIRootBase>();
        ASSERT_NE(root, nullptr) << c.scene;
        // Called directly, so the list is filled without waiting for a check.
        root->Initialize();
        std::vector<int> numbers;
        for (const auto& [no, widget] : root->inGameUIList()) numbers.push_back(no);
        EXPECT_EQ(numbers, c.widgets) << c.scene;
        // The scene is destroyed and a frame passes before the next one is loaded, so each case
        // looks at its own root.
        engine::Engine::Current().Destroy(scene);
        Step();
    }
}

TEST_F(InGameUIRootTest, TheWaitDirectingShowsTheStageMapNameAndTheCheckerCountsUntilThePlay) {
    auto* directing = ResourceLoader::CreatePrefab(BattleStartWaitDirecting::kPrefabPath, nullptr, false)
                          ->GetComponent<BattleStartWaitDirecting>();
    directing->Initialize();
    const TableStageData* stage = StageManager::instance().curStageData();
    ASSERT_NE(stage, nullptr);
    // Compared with the stage table rather than a fixed value: the label shows exactly when the
    // stage has a map name.
    EXPECT_EQ(directing->mapName()->gameObject().activeSelf(), !stage->mapNameText().empty());
    EXPECT_FLOAT_EQ(directing->targetPosition().x, 400) << "the logo's width";
    // One second is enough for the parent to reach the target position, x = 400.
    directing->SetAppear();
    RunFor(1, 0.05);
    EXPECT_FLOAT_EQ(directing->directingParent()->localPosition().x, 400);

    engine::GameObject* checkerObject = engine::GameObject::Create("Checker");
    // The label is in place before the checker component is added and opened, so the checker can
    // find it.
    engine::GameObject* label = engine::GameObject::Create("1_WaitTime");
    label->AddComponent<engine::UILabel>();
    label->SetParent(checkerObject);
    auto* checker = checkerObject->AddComponent<BattleStartWaitChecker>();
    checker->OpenChecker();
    RunFor(1, 0.1);
    EXPECT_EQ(checker->waitTime()->text(), "") << "no manager: only waiting";
    // From here there is a manager that is not yet playing, which is when the checker starts to
    // write its waiting time into the label.
    CreateManager();
    RunFor(1.25, 0.05);
    EXPECT_NE(checker->waitTime()->text(), "");
    _manager->SetPlayState(PlayState::PLAYING);
    RunFor(0.2, 0.05);
    // The checker removes its own object once the battle plays, so its pointer must not be used
    // any more; the test searches by name instead.
    EXPECT_EQ(engine::Engine::Current().FindObject("Checker"), nullptr);
}

}  // namespace

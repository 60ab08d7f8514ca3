/*
 * Presses the buttons and fills the inputs of two test panels, TestInGameUI for single summons and
 * ProtoTypeInGameUI for scripted waves, and checks what reaches the running battle. Each panel is
 * built from its prefab and driven through object paths; results are read from the manager's spawn
 * list, the panel's labels, the toasts or the engine's time scale. Summons draw unit sequence
 * numbers from the battle manager and card numbers from a static counter, while the waves count
 * both for themselves. TestUnitViewWarmer, which readies pooled unit views, and OneDecimalText,
 * which formats figures, are also tested directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/BattleController.h"
#include "battle/field/ObjectPoolingManager.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "battleui/BattleSceneFixture.h"
#include "battleui/RunningBattle.h"
#include "devtools/DevToolsComponents.h"
#include "devtools/ProtoTypeInGameUI.h"
#include "devtools/TestBattleSupport.h"
#include "devtools/TestInGameUI.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "state/CardRecords.h"
#include "state/StorageUnit.h"
#include "tables/battle/CardTables.h"
#include "widgets/InGameCard.h"
#include "widgets/ToastMessage.h"

namespace test_battle_panels_test {

using namespace krov;

// Spawn times are in ticks, ten million to the second, so one tick is 100 nanoseconds.
constexpr int64_t kSecond = 10'000'000;

// The shipped panels in a battle the test drives by hand, in a QA build.
class TestBattlePanelsTest : public testsupport::BattleSceneFixture {
protected:
    // The component types are registered before any panel is built, and the battle is started
    // last, with the QA setting already in place. A test that needs another build calls SetDevMode
    // itself.
    void SetUp() override {
        BattleSceneFixture::SetUp();
        RegisterBattleViewComponents();
        RegisterDevToolsComponents();
        ObjectPoolingManager::instance().ResetIngameAllObjectList();
        SetDevMode(QVConfigHandler::DEV_MODE::QA);
        StartBattle(180);
    }
    // The dev mode lives in a singleton and the time scale in the current engine, so both are put
    // back before the base fixture is torn down; the speed test, for one, leaves the scale at
    // 0.25.
    void TearDown() override {
        SetDevMode({});
        engine::Engine::Current().SetTimeScale(1);
        BattleSceneFixture::TearDown();
    }
    static void SetDevMode(QVConfigHandler::DEV_MODE mode) {
        QVConfigHandler::instance().configData().devMode = static_cast<int32_t>(mode);
    }
    // Builds a new panel on each call, so wave position and typed text start afresh, while the
    // shown-card counter, being static, carries on.
    static engine::GameObject* Panel(const char* name) {
        return ResourceLoader::CreatePrefab(std::string("InGameUI/") + name, nullptr, false);
    }
    // Runs the click handlers directly, without the engine's input. The ASSERT ends this helper
    // only, not the calling test.
    static void Press(engine::GameObject* panel, const char* path) {
        engine::GameObject* object = panel->Find(path);
        ASSERT_TRUE(object) << path;
        object->GetComponent<engine::UIButton>()->onClick.Execute();
    }
    // Sets the text and nothing more: the card is shown when onSubmit runs or a summon button is
    // pressed.
    static void Type(engine::GameObject* panel, const char* path, const char* text) {
        engine::GameObject* object = panel->Find(path);
        ASSERT_TRUE(object) << path;
        object->GetComponent<engine::UIInput>()->SetValue(text);
    }
    // A missing label reads as empty text, so a comparison with an expected figure fails instead
    // of crashing.
    static std::string Text(engine::GameObject* panel, const char* path) {
        engine::GameObject* object = panel->Find(path);
        return object ? object->GetComponent<engine::UILabel>()->text() : "";
    }
    const std::vector<UnitSpawnData>& Spawns() const { return _manager->spawnList(); }
    void ExpectFirstWaveSkipsTheRewrittenEntry(const char* from, const char* to);
};

TEST_F(TestBattlePanelsTest, EachSummonPressQueuesOneSpawnOneSecondAfterItsBattleTime) {
    engine::GameObject* panel = Panel("TestInGameUI");
    // Starting from 40 makes the drawn numbers recognisable: three single-unit summons take 40, 41
    // and 42, which leaves 43 as the next.
    _manager->setLocalUnitSeqOnlySingle(40);
    _scored->SetPlayTime(2);
    Press(panel, "2_LeftSide/11_TopSummonButton");
    // At play time 3.5 the spawn is due at 4.5 seconds, written below as 45 * kSecond / 10 to stay
    // in integers: 45,000,000 ticks.
    _scored->SetPlayTime(3.5);
    Press(panel, "2_LeftSide/11_TopSummonButton");
    Press(panel, "3_RightSide/13_BottomSummonButton");

    ASSERT_EQ(Spawns().size(), 3u);
    // Nothing was typed, so card 101 at level 1 comes from the panel itself on both sides.
    const TableCardData& card = *TableCard::GetData(101);
    const struct {
        uint64_t userNo;
        int64_t spawnTime;
        LineType line;
        uint64_t seqNo;
    } expected[] = {
        {0, 3 * kSecond, LineType::Top, 40},
        {0, 45 * kSecond / 10, LineType::Top, 41},
        {1, 45 * kSecond / 10, LineType::Bottom, 42},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const UnitSpawnData& spawn = Spawns()[i];
        EXPECT_EQ(spawn.userNo(), expected[i].userNo);
        EXPECT_EQ(spawn.spawnTimeTicks(), expected[i].spawnTime);
        EXPECT_EQ(spawn.lineType(), expected[i].line);
        EXPECT_EQ(spawn.cardTableNo(), 101);
        EXPECT_EQ(spawn.cardLevel(), 1);
        EXPECT_EQ(spawn.tileNo(), 0);
        EXPECT_EQ(spawn.spawnType(), UnitSpawnType::None);
        EXPECT_EQ(spawn.summonSoundName(), card.startUnitSound());
        ASSERT_EQ(spawn.summonUnitList()->size(), 1u);
        EXPECT_EQ(spawn.summonUnitList()->front()->seqNo(), expected[i].seqNo);
    }
    // Compared with each other, not with fixed values, because the counter is static and keeps its
    // value from earlier tests in the same process.
    EXPECT_EQ(Spawns()[1].unitNo(), Spawns()[0].unitNo() + 1) << "consecutive played-card numbers";
    EXPECT_EQ(Spawns()[2].unitNo(), Spawns()[1].unitNo() + 1) << "one counter for both sides";
    EXPECT_EQ(_manager->localUnitSeqOnlySingle(), 43u);
}

TEST_F(TestBattlePanelsTest, ASpellSummonsWithItsEffectSoundAndTheTestRunSummonsBothSidesInTheMiddle) {
    engine::GameObject* panel = Panel("TestInGameUI");
    // Only the left side is typed over; the right keeps card 101, so the test run queues a spell
    // and a unit. Sounds follow the card kind: the spell takes startEffectSound and its delay,
    // where the unit in the test above takes startUnitSound.
    Type(panel, "2_LeftSide/1_TableNo", "109");
    Type(panel, "2_LeftSide/2_Level", "3");
    Press(panel, "1_TestRun");
    ASSERT_EQ(Spawns().size(), 2u);
    const TableCardData& spell = *TableCard::GetData(109);
    EXPECT_EQ(Spawns()[0].userNo(), 0u);
    EXPECT_EQ(Spawns()[0].cardTableNo(), 109);
    EXPECT_EQ(Spawns()[0].cardLevel(), 3);
    EXPECT_EQ(Spawns()[0].summonSoundName(), spell.startEffectSound());
    EXPECT_FLOAT_EQ(Spawns()[0].summonSoundDelayTime(), spell.startEffectDelayTime());
    EXPECT_EQ(Spawns()[1].userNo(), 1u);
    EXPECT_EQ(Spawns()[1].cardTableNo(), 101);
    for (const UnitSpawnData& spawn : Spawns()) EXPECT_EQ(spawn.lineType(), LineType::Middle);
}

TEST_F(TestBattlePanelsTest, AnUnknownCardOrALevelBelowOneToastsWhyAndQueuesNothing) {
    engine::GameObject* panel = Panel("TestInGameUI");
    // Text that is not a number, such as high, is refused like a level below one, and an empty
    // table number like an unknown card. No row breaks both inputs, so which check comes first is
    // left open.
    const struct {
        const char* tableNo;
        const char* level;
        const char* toast;
    } cases[] = {
        {"101", "0", "Invalid Level"},
        {"101", "-2", "Invalid Level"},
        {"101", "high", "Invalid Level"},
        {"9999", "1", "Invalid Table No."},
        {"", "1", "Invalid Table No."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tableNo) + " / " + c.level);
        Type(panel, "2_LeftSide/1_TableNo", c.tableNo);
        Type(panel, "2_LeftSide/2_Level", c.level);
        Press(panel, "2_LeftSide/12_MiddleSummonButton");
        EXPECT_TRUE(Spawns().empty());
        ASSERT_FALSE(ToastMessage::requests().empty());
        EXPECT_EQ(ToastMessage::requests().back().message, c.toast);
        EXPECT_FLOAT_EQ(ToastMessage::requests().back().time, 0.5f);
    }
}

TEST_F(TestBattlePanelsTest, ASubmittedCardIsShownWithItsFiguresAndItsButtonSelectsItForTheBattle) {
    engine::GameObject* panel = Panel("TestInGameUI");
    Type(panel, "3_RightSide/1_TableNo", "102");
    Type(panel, "3_RightSide/2_Level", "2");
    panel->Find("3_RightSide/2_Level")->GetComponent<engine::UIInput>()->onSubmit.Execute();

    auto* card = panel->Find("3_RightSide/4_CardParent")->GetComponentInChildren<InGameCard>();
    ASSERT_TRUE(card && card->cardData());
    EXPECT_EQ(card->cardData()->tableNo(), 102);
    EXPECT_EQ(card->cardData()->level(), 2);
    EXPECT_EQ(card->cardData()->cardNo(), TestInGameUI::TestSummonPack::unitNo());
    // Archer (102) at level 2: its unit's second stat row, attack 49 and HP
    // 165; move speed 1, attack speed 1, reach 5.
    const std::vector<std::string> shown = {Text(panel, "3_RightSide/5_ATK"),    Text(panel, "3_RightSide/6_HP"),
                                            Text(panel, "3_RightSide/7_SPD"),    Text(panel, "3_RightSide/8_ATKSPD"),
                                            Text(panel, "3_RightSide/9_ATK_S"),  Text(panel, "3_RightSide/10_RANGE")};
    EXPECT_EQ(shown, (std::vector<std::string>{"49", "165", "1", "1", "49", "5"}));

    // The card is shown without an action of its own; its button's click
    // handlers are replaced by the selection.
    card->ButtonClick();
    EXPECT_EQ(_manager->selectedCardData(), nullptr) << "the widget has no action";
    auto* button = card->gameObject().GetComponent<engine::UIButton>();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->enabled());
    ASSERT_EQ(button->onClick.size(), 1u);
    button->onClick.Execute();
    EXPECT_EQ(_manager->selectedCardData(), card->cardData());
}

TEST_F(TestBattlePanelsTest, ALevelBeyondTheCardsStatsShowsTheCardAndKeepsTheFigures) {
    engine::GameObject* panel = Panel("TestInGameUI");
    Type(panel, "2_LeftSide/1_TableNo", "237");
    Type(panel, "2_LeftSide/2_Level", "1");
    panel->Find("2_LeftSide/1_TableNo")->GetComponent<engine::UIInput>()->onSubmit.Execute();
    // Level 1 is shown first so that the labels hold real figures. Level 999 then finds no stat
    // row: the card still counts as shown, so the counter rises by one, and the spawn is still
    // queued, but the attack label keeps level 1's text.
    const std::string attack = Text(panel, "2_LeftSide/5_ATK");
    const uint64_t before = TestInGameUI::TestSummonPack::unitNo();
    Type(panel, "2_LeftSide/2_Level", "999");
    Press(panel, "2_LeftSide/12_MiddleSummonButton");
    EXPECT_EQ(TestInGameUI::TestSummonPack::unitNo(), before + 1);
    EXPECT_EQ(Text(panel, "2_LeftSide/5_ATK"), attack);
    ASSERT_FALSE(Spawns().empty());
    EXPECT_EQ(Spawns().back().cardTableNo(), 237);
}

TEST_F(TestBattlePanelsTest, FiguresShowOneDecimalRoundedAsTheyRead) {
    // The crossbow tower (237): attack 30 and HP 1,100 at level 1, attack
    // speed 0.45 (shown 0.5), so 66.67 a second; it does not move.
    engine::GameObject* panel = Panel("TestInGameUI");
    Type(panel, "2_LeftSide/1_TableNo", "237");
    Type(panel, "2_LeftSide/2_Level", "1");
    panel->Find("2_LeftSide/1_TableNo")->GetComponent<engine::UIInput>()->onSubmit.Execute();
    // Attack per second is taken from the exact speed, not the shown one: 30 / 0.45 = 66.67, shown
    // as 66.7, whereas 30 / 0.5 would give 60. HP is written without a thousands separator.
    const std::vector<std::string> shown = {Text(panel, "2_LeftSide/5_ATK"),    Text(panel, "2_LeftSide/6_HP"),
                                            Text(panel, "2_LeftSide/7_SPD"),    Text(panel, "2_LeftSide/8_ATKSPD"),
                                            Text(panel, "2_LeftSide/9_ATK_S"),  Text(panel, "2_LeftSide/10_RANGE")};
    EXPECT_EQ(shown, (std::vector<std::string>{"30", "1100", "0", "0.5", "66.7", "5.5"}));
}

// A unit whose view the pool cannot make: the summon panel stops at once and
// keeps the card it showed, with the views taken so far still out; the wave
// panel skips that unit alone and puts every view it took back.
TEST_F(TestBattlePanelsTest, AViewThePoolCannotMakeStopsTheSummonPanelAndOnlyThatUnitOfTheWaves) {
    // Must come before this test's first request for a footman view, which could otherwise be made
    // and handed out again.
    std::filesystem::remove(std::filesystem::path(dataDir().path()) / "ingameunit/Unit_Footman.json");
    {
        // StopAll gives up at the first view that fails. The footman comes first, so nothing is
        // taken and the ranger is not tried.
        TestUnitViewWarmer views(TestUnitViewWarmer::OnMissingView::StopAll);
        EXPECT_FALSE(views.Take(*TableCard::GetData(101))) << "the footman, then the ranger it fuses into";
        EXPECT_EQ(views.takenCount(), 0u);
    }
    {
        // SkipUnit drops the footman alone and still reports success. The ranger's views are
        // released here so that they do not count among the shown views below.
        TestUnitViewWarmer views(TestUnitViewWarmer::OnMissingView::SkipUnit);
        EXPECT_TRUE(views.Take(*TableCard::GetData(101)));
        EXPECT_EQ(views.takenCount(), 2u) << "the ranger's two views";
        views.ReleaseAll();
    }

    engine::GameObject* panel = Panel("TestInGameUI");
    auto* card = panel->Find("2_LeftSide/4_CardParent")->GetComponentInChildren<InGameCard>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->cardData(), nullptr) << "the typed footman is never shown";
    Type(panel, "2_LeftSide/1_TableNo", "102");
    panel->Find("2_LeftSide/1_TableNo")->GetComponent<engine::UIInput>()->onSubmit.Execute();
    ASSERT_TRUE(card->cardData());
    const uint64_t shownNo = TestInGameUI::TestSummonPack::unitNo();
    // Card 108: the barracks, whose minion card is the footman's.
    Type(panel, "2_LeftSide/1_TableNo", "108");
    panel->Find("2_LeftSide/1_TableNo")->GetComponent<engine::UIInput>()->onSubmit.Execute();
    EXPECT_EQ(card->cardData()->tableNo(), 102) << "the card shown before stays";
    EXPECT_EQ(TestInGameUI::TestSummonPack::unitNo(), shownNo);
    std::vector<KrovSummonControllerBase*> barracks;
    // The barracks' own two views are taken before its minion's footman fails, and stopping does
    // not put them back, so two active views are expected.
    for (auto* view : engine::Engine::Current().FindObjectsOfType<KrovSummonControllerBase>(false))
        if (view->gameObject().activeSelf()) barracks.push_back(view);
    EXPECT_EQ(barracks.size(), 2u) << "the barracks' two views stay shown";

    engine::GameObject* waves = Panel("ProtoTypeInGameUI");
    ASSERT_TRUE(waves);
    size_t shownAfterWaves = 0;
    for (auto* view : engine::Engine::Current().FindObjectsOfType<KrovSummonControllerBase>(false))
        shownAfterWaves += view->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shownAfterWaves, barracks.size()) << "the waves hide every view they took";
    // Passing true also finds inactive objects, so views that were made and then hidden show up in
    // this count.
    EXPECT_GT(engine::Engine::Current().FindObjectsOfType<KrovSummonControllerBase>(true).size(), barracks.size())
        << "the waves' other units were readied";
}

TEST_F(TestBattlePanelsTest, WavesPlayInTurnAndTheFourthPressPlaysTheFirstAgain) {
    engine::GameObject* panel = Panel("ProtoTypeInGameUI");
    EXPECT_EQ(Text(panel, "2_Wave"), "0");
    std::vector<std::vector<int>> cardsPerPress;
    std::vector<std::string> labels;
    for (int press = 0; press < 4; ++press) {
        // The spawn list grows over the presses, so each press's cards are read from the size it
        // had before.
        const size_t before = Spawns().size();
        Press(panel, "1_Run");
        labels.push_back(Text(panel, "2_Wave"));
        std::vector<int> cards;
        for (size_t i = before; i < Spawns().size(); ++i) cards.push_back(Spawns()[i].cardTableNo());
        cardsPerPress.push_back(cards);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "1"}));
    EXPECT_EQ(cardsPerPress[0], (std::vector<int>{101, 101}));
    EXPECT_EQ(cardsPerPress[3], cardsPerPress[0]);
    EXPECT_EQ(cardsPerPress[2].size(), 6u);
    // The left side's spawns first, then the right side's, each with the next played-card number.
    EXPECT_EQ(Spawns()[0].userNo(), 0u);
    EXPECT_EQ(Spawns()[1].userNo(), 1u);
    // Numbers run on across presses and across the return to the first wave, so the whole list is
    // consecutive from 1.
    for (size_t i = 1; i < Spawns().size(); ++i) EXPECT_EQ(Spawns()[i].unitNo(), Spawns()[i - 1].unitNo() + 1);
    EXPECT_EQ(Spawns()[0].unitNo(), 1u);
}

TEST_F(TestBattlePanelsTest, TheWavesNumberTheirUnitsFromSevenAndTheirCardsFromOne) {
    _manager->setLocalUnitSeqOnlySingle(40);
    engine::GameObject* panel = Panel("ProtoTypeInGameUI");
    Press(panel, "1_Run");
    Press(panel, "1_Run");
    // A spawn has one card number but may hold several units, each with its own sequence number,
    // so the two lists can differ in length.
    std::vector<uint64_t> seqNos;
    std::vector<uint64_t> cardNos;
    for (const UnitSpawnData& spawn : Spawns()) {
        cardNos.push_back(spawn.unitNo());
        for (const auto& unit : *spawn.summonUnitList()) seqNos.push_back(unit->seqNo());
    }
    ASSERT_FALSE(seqNos.empty());
    for (size_t i = 0; i < seqNos.size(); ++i) EXPECT_EQ(seqNos[i], 7 + i);
    for (size_t i = 0; i < cardNos.size(); ++i) EXPECT_EQ(cardNos[i], 1 + i);
    EXPECT_EQ(_manager->localUnitSeqOnlySingle(), 40u) << "the battle's sequence is the summon panel's";

    // The summon panel counts its shown cards from where its counter stood.
    const uint64_t before = TestInGameUI::TestSummonPack::unitNo();
    Press(Panel("TestInGameUI"), "2_LeftSide/11_TopSummonButton");
    EXPECT_EQ(Spawns().back().unitNo(), TestInGameUI::TestSummonPack::unitNo());
    EXPECT_GT(TestInGameUI::TestSummonPack::unitNo(), before);
    EXPECT_EQ(Spawns().back().summonUnitList()->front()->seqNo(), 40u);
}

// The layout's first entry of the left side's first wave, alone in that wave,
// rewritten to `to`: the wave plays the right side's spawn only.
void TestBattlePanelsTest::ExpectFirstWaveSkipsTheRewrittenEntry(const char* from, const char* to) {
    // The layout is rewritten before the panel is built from it; a panel built earlier would hold
    // the old entry.
    ASSERT_TRUE(RewriteLayout("InGameUI/ProtoTypeInGameUI.json", from, to));
    engine::GameObject* panel = Panel("ProtoTypeInGameUI");
    ASSERT_TRUE(panel);
    Press(panel, "1_Run");
    // The untouched first wave queues two spawns, one a side, so a single one from user 1 shows
    // that only the left entry was dropped.
    ASSERT_EQ(Spawns().size(), 1u);
    EXPECT_EQ(Spawns().back().userNo(), 1u);
    EXPECT_EQ(Spawns().back().cardTableNo(), 101);
    EXPECT_EQ(Spawns().back().unitNo(), 1u) << "the skipped entry takes no played-card number";
}

TEST_F(TestBattlePanelsTest, AWaveEntryWithAnUnknownCardIsSkippedAndTheRestPlay) {
    ExpectFirstWaveSkipsTheRewrittenEntry("\"cardTableNo\": 101", "\"cardTableNo\": 99999");
}

TEST_F(TestBattlePanelsTest, AWaveEntryWithAnUnknownLaneIsSkippedAndTheRestPlay) {
    ExpectFirstWaveSkipsTheRewrittenEntry("\"line\": \"Middle\"", "\"line\": \"Sideways\"");
}

TEST_F(TestBattlePanelsTest, OutsideABattleThePanelsQueueNothingAndKeepWorking) {
    engine::GameObject* summons = Panel("TestInGameUI");
    engine::GameObject* waves = Panel("ProtoTypeInGameUI");
    // Both panels are built while the battle runs and lose it afterwards. With no manager left,
    // the effects are read from the shown-card counter and the wave label, not from the spawn
    // list.
    BattleController::instance()->ReleaseBattleManager();
    ASSERT_EQ(RunningBattleManager(), nullptr);
    const uint64_t before = TestInGameUI::TestSummonPack::unitNo();
    Press(summons, "1_TestRun");
    EXPECT_EQ(TestInGameUI::TestSummonPack::unitNo(), before + 2) << "both cards are still shown";
    auto* card = summons->Find("2_LeftSide/4_CardParent")->GetComponentInChildren<InGameCard>();
    ASSERT_TRUE(card);
    card->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    Press(waves, "1_Run");
    EXPECT_EQ(Text(waves, "2_Wave"), "1");
}

TEST_F(TestBattlePanelsTest, EveryUnitOfACardGetsTwoReadyViewsAndItsTimings) {
    // Two views a unit: one unit; three units; a fusable unit and its fusion
    // result; a building and the unit of its minion card.
    const struct {
        int card;
        size_t views;
    } cases[] = {{105, 2}, {106, 6}, {101, 4}, {108, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        // StopAll turns a missing view into a failed Take, so a full count means that no unit was
        // skipped.
        TestUnitViewWarmer views(TestUnitViewWarmer::OnMissingView::StopAll);
        ASSERT_TRUE(views.Take(*TableCard::GetData(c.card)));
        EXPECT_EQ(views.takenCount(), c.views);
        views.ReleaseAll();
        // Checked after ReleaseAll, so the timings must outlast the hold on the views.
        for (int unit : TableCard::GetData(c.card)->unitLinkList())
            EXPECT_TRUE(StorageUnit::instance().HasControllerData(unit));
    }
}

TEST_F(TestBattlePanelsTest, TheSpeedButtonsSetTheGameSpeed) {
    engine::GameObject* panels[] = {Panel("TestInGameUI"), Panel("ProtoTypeInGameUI")};
    for (engine::GameObject* panel : panels) {
        const struct {
            const char* button;
            float scale;
        } cases[] = {
            {"9_GameSpeedx4Btn", 4}, {"6_GameSpeedHalfBtn", 0.5f}, {"8_GameSpeedx2Btn", 2}, {"7_GameSpeedx1Btn", 1}};
        // Each scale differs from the one before it, and the second panel starts at 1 and asks for
        // 4, so a button that did nothing would be noticed. These scales are exact in binary,
        // which allows EXPECT_EQ on floats.
        for (const auto& c : cases) {
            Press(panel, c.button);
            EXPECT_EQ(engine::Engine::Current().timeScale(), c.scale) << c.button;
        }
    }
    TestInGameUI::SetGameSpeed(0.25f);
    EXPECT_EQ(engine::Engine::Current().timeScale(), 0.25f) << "any scale";
}

TEST_F(TestBattlePanelsTest, TheDestroyButtonsAreBoundAndChangeNothing) {
    engine::GameObject* panels[] = {Panel("TestInGameUI"), Panel("ProtoTypeInGameUI")};
    for (engine::GameObject* panel : panels)
        for (const char* button : {"4_DestroyGuardian", "5_DestroyFieldUnit", "10_DestroyLeftFieldUnitBtn",
                                   "11_DestroyRightFieldUnitBtn"}) {
            SCOPED_TRACE(button);
            ASSERT_NE(panel->Find(button), nullptr);
            // One bound handler tells a button that is wired but has no effect from one that was
            // left unbound.
            EXPECT_EQ(panel->Find(button)->GetComponent<engine::UIButton>()->onClick.size(), 1u);
            Press(panel, button);
        }
    EXPECT_TRUE(Spawns().empty());
    EXPECT_EQ(engine::Engine::Current().timeScale(), 1);
    EXPECT_TRUE(engine::ComponentRegistry::Global().Has("TestBattleFieldRoot")) << "a component type of the test scenes";
}

TEST_F(TestBattlePanelsTest, ThePanelsBindInEveryBuild) {
    // The other panel tests run as QA; here both panels are built afresh under two more modes. The
    // wave label reads 1 each time because a new panel starts before its first wave.
    for (auto mode : {QVConfigHandler::DEV_MODE::LIVE, QVConfigHandler::DEV_MODE::LIVE_DEBUG}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SetDevMode(mode);
        engine::GameObject* waves = Panel("ProtoTypeInGameUI");
        EXPECT_TRUE(waves->activeSelf());
        Press(waves, "1_Run");
        EXPECT_EQ(Text(waves, "2_Wave"), "1");
        engine::GameObject* summons = Panel("TestInGameUI");
        EXPECT_TRUE(summons->activeSelf());
        Type(summons, "3_RightSide/1_TableNo", "102");
        Type(summons, "3_RightSide/2_Level", "2");
        summons->Find("3_RightSide/2_Level")->GetComponent<engine::UIInput>()->onSubmit.Execute();
        EXPECT_NE(Text(summons, "3_RightSide/5_ATK"), "");
    }
}

TEST(OneDecimalTextTest, WritesAtMostOneDecimalAndNamesNumbersThatAreNotFinite) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Rounding works on the decimal digits a float shows, not on its exact binary value. 0.45f is
    // stored slightly below 0.45, which would round to 0.4, but it reads as 0.45 and so gives 0.5;
    // 2.35f and 9.95f behave alike. 9.95 carries over to 10 and loses its decimal, and -0.01 gives
    // 0 without a sign. 123456789 keeps seven significant digits, hence 123456800.
    const std::pair<float, const char*> cases[] = {{12.0f, "12"},
                                                   {2.34f, "2.3"},
                                                   {-0.01f, "0"},
                                                   {0.0f, "0"},
                                                   // Halves of the shown digits round away from zero.
                                                   {0.45f, "0.5"},
                                                   {0.25f, "0.3"},
                                                   {2.35f, "2.4"},
                                                   {-1.25f, "-1.3"},
                                                   {9.95f, "10"},
                                                   {0.04f, "0"},
                                                   {123456789.0f, "123456800"},
                                                   {kInfinity, "Infinity"},
                                                   {-kInfinity, "-Infinity"},
                                                   {std::numeric_limits<float>::quiet_NaN(), "NaN"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(OneDecimalText(value), text) << value;
}

}  // namespace test_battle_panels_test

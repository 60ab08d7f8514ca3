#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LobbyRoadFixture.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/AppsFlyerManager.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/FirebaseController.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/MessagePopup.h"
#include "framework/QVConfigHandler.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "modes/league/LeagueInfoPage.h"
#include "platform/AttributionService.h"
#include "platform/Browser.h"
#include "platform/MobileAnalyticsService.h"
#include "rules/DisplayNames.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/menu/BattleModeSelectPopup.h"
#include "modes/rewards/MapInfomationPopup.h"
#include "shop/BoosterPackContainInfo.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/ProductItemInfo.h"
#include "state/CardRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageShop.h"
#include "state/UserData.h"
#include "state/records/story/StoryFindingData.h"
#include "story/panel/BattleMenuPageModeDetailComponentStory.h"
#include "story/panel/MapInfoPage.h"
#include "story/panel/ModeDetailPartStory.h"
#include "story/panel/StageSelectUI.h"
#include "story/panel/StoryCardInfoItem.h"
#include "story/panel/StoryModeRewardPopup.h"
#include "story/panel/StoryModeSpecialOfferPopup.h"
#include "story/panel/WorldOpenPopup.h"
#include "story/synopsis/SynopsisControlComponent.h"
#include "story/synopsis/SynopsisPlayPopup.h"
#include "story/synopsis/SynopsisView.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "support/SheetEdits.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/DonationCardInfo.h"
#include "widgets/InGameCard.h"
#include "widgets/ToastMessage.h"

namespace {

// The world tour in the shipped client: the battle menu page's story
// button, the panel on the shipped sample worlds, the battle start and the
// return to the lobby.
class StoryRoadTest : public testsupport::LobbyRoadFixture {
protected:
    static constexpr const char* kPanel = "UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage/"
                                          "11_BattleMenuPageModeDetailParent/99_Story/";

    // The lobby entered on the user reply of the player's story progress,
    // then the story button of the battle menu page.
    krov::BattleMenuPageModeDetailComponentStory* OpenStoryPanel(int availableSubStoryNo, const std::string& subStorys = "[]",
                                                                 const std::string& mainStorys = "[]") {
        paths.clear();
        bodies.clear();
        PassTheTutorial();
        engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
        Step();
        Step();
        const std::string userInfo = R"({"availableSubStoryNo": )" + std::to_string(availableSubStoryNo) +
                                     R"(, "subStorys": )" + subStorys + R"(, "mainStorys": )" + mainStorys + "}";
        for (size_t i = 0; !pending.empty(); ++i) {
            auto onReply = std::move(pending.front());
            pending.pop_front();
            onReply(krov::HTTPResponse::Parse(i < paths.size() && paths[i] == "user/info" ? userInfo : "{}"));
        }
        Step();
        Click("200_WrappedUI/450_Bottom/1_Play");
        Click("30_BattleMenuPage/4_BattleModeSelectButtonParent/Grid/99_Story");
        auto* page = engine()
                         .FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage")
                         ->GetComponent<krov::BattleMenuPage>();
        paths.clear();
        bodies.clear();
        return page ? dynamic_cast<krov::BattleMenuPageModeDetailComponentStory*>(page->currentPanel()) : nullptr;
    }
    engine::GameObject* PanelPart(const std::string& path) { return engine().FindObject(kPanel + path); }
    int SelectedStage(krov::BattleMenuPageModeDetailComponentStory* panel) {
        auto* button = panel->stageSelectUI()->currentStageButton();
        return button && button->subStoryTableData() ? button->subStoryTableData()->no() : -1;
    }
    static std::string Key(const char* prefix) { return prefix + std::to_string(kUserNo); }
    // Claims the selected stage's first-clear reward through its notice: the
    // server grants pack `packNo` and marks the stage rewarded, and the
    // directing plays out. The world's special offer popup.
    krov::StoryModeSpecialOfferPopup* ClaimTheSelectedStagesReward(int stageNo, int packNo) {
        PanelPart("25_BottomRightUI/4_RewardNotice")->GetComponent<engine::UIButton>()->OnPointerClick();
        EXPECT_EQ(paths, std::vector<std::string>{"story/clear"});
        if (bodies.empty()) ADD_FAILURE() << "no story/clear body";
        else EXPECT_EQ(bodies[0]["storyNo"], stageNo);
        const std::string stage = std::to_string(stageNo);
        Reply(R"({"tableNo": )" + std::to_string(packNo) + R"(, "products": [], "productsFromPack": [], "wealth": [],
                  "decks": [], "subStorys": [{"userNo": 31, "storyNo": )" + stage +
              R"(, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true}]})");
        for (int frame = 0; frame < 200; ++frame) Step();
        return krov::PopupBase::GetPopup<krov::StoryModeSpecialOfferPopup>(krov::UIPopupNo::kStoryModeSpecialOfferPopup);
    }
    static constexpr const char* kStartReply = R"({"token": "story-1", "aiTableNo": 1, "battleRule": 1, "stageNo": 1, "products": [], "wealth": []})";
};

TEST_F(StoryRoadTest, TheStoryButtonShowsTheNextStageAndItsStartEntersTheSingleBattleThroughLoading) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentTier(), krov::LadderTier::Prologue);
    EXPECT_EQ(SelectedStage(panel), 1) << "the next stage to play";
    auto* selected = panel->stageSelectUI()->currentStageButton();
    EXPECT_EQ(selected->currentStageState(), krov::StoryModeStageInfoItem::StageState::kOpen);
    EXPECT_TRUE(selected->isNextStage());
    EXPECT_FALSE(engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage/30_PlayButton/PlayButton")
                     ->activeInHierarchy())
        << "the panel starts battles from its own button";
    EXPECT_FALSE(PanelPart("11_StoryInfo/1_MainStoryInfoPanel/11_NextMainStoryButton")->activeSelf())
        << "no next world before the Prologue is cleared";
    EXPECT_FALSE(PanelPart("21_TopRightUI/0_ButtonGrid/3_RankingButton")->activeSelf()) << "nor a ranking";
    EXPECT_FALSE(engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage/99_CloseButton/CloseButton")->activeSelf());
    ASSERT_NE(krov::BackButton::instance(), nullptr);
    EXPECT_TRUE(krov::BackButton::instance()->isLock()) << "no leaving before the Prologue is cleared";
    ASSERT_TRUE(PanelPart("25_BottomRightUI/1_StartButton")->activeInHierarchy());

    PanelPart("25_BottomRightUI/1_StartButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(paths, std::vector<std::string>{"battle/start"});
    EXPECT_EQ(bodies[0]["battleType"], 100);
    EXPECT_EQ(bodies[0]["battleRule"], 1);
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::Lobby)) << "the battle waits for the reply";
    Reply(kStartReply);
    const auto& battle = krov::StorageBattle::instance();
    EXPECT_EQ(battle.subStoryTableNo(), 1);
    EXPECT_EQ(battle.battleRuleTableNo(), 1);
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTryCount_")), 1);
    EXPECT_EQ(krov::QVPlayerPrefs::GetString(Key("last_played_story"), "x"), "") << "no repeat battle";
    EXPECT_TRUE(StepUntilScene(krov::SceneList::SingleInGame));
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::SingleInGame));
}

// The story's battle button is never locked or greyed and shows no reward
// strip; the panel hides it, and the page's play chain through it starts the
// panel's stage.
TEST_F(StoryRoadTest, TheStoryBattleButtonIsNeverLockedAndPlaysThePanelsStart) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    krov::BattleButtonBase* button = panel->battleButtonBase();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf()) << "the panel starts from its own button";
    button->SetUI();
    EXPECT_FALSE(button->IsLock());
    EXPECT_FALSE(PanelPart("1_BattleButton/1_DisableBackground")->activeSelf());
    EXPECT_FALSE(PanelPart("1_BattleButton/2_Lock")->activeSelf());
    EXPECT_FALSE(PanelPart("1_BattleButton/10_Reward")->activeSelf());

    panel->ProcessPlayBattle();
    EXPECT_EQ(paths, std::vector<std::string>{"battle/start"});
}

// The chapter's own music plays when the panel's music operation runs; no
// flow of the panel runs it, so opening the chapter keeps the lobby's.
TEST_F(StoryRoadTest, TheChapterMusicIsTheMainStorysTrack) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->mainStoryTableData()->bGMResourceName(), "BGM_Story_1");
    krov::BGMController* bgm = krov::BGMController::instance();
    ASSERT_NE(bgm, nullptr);
    const std::string before = bgm->currentPlayingBGM();
    RunFor(2);
    EXPECT_EQ(bgm->currentPlayingBGM(), before);
    panel->SetBGM();
    RunFor(2);
    EXPECT_EQ(bgm->currentPlayingBGM(), "BGM_Story_1");
}

// The world's title is its map's name, empty for a map without one; a world without a map hides it.
TEST_F(StoryRoadTest, TheWorldsTitleIsItsMapsNameAndAWorldWithoutAMapHidesIt) {
    const char* kTitle = "11_StoryInfo/1_MainStoryInfoPanel/1_MainStoryTitleLabel";
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PanelPart(kTitle)->activeSelf());
    EXPECT_FALSE(PanelPart(kTitle)->GetComponent<engine::UILabel>()->text().empty());

    std::string stages;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/210_Stage.txt", stages));
    auto reload = [&](const std::function<void(modestest::Cells&)>& edit) {
        dataDir().Write("tabledata/210_Stage.txt", modestest::EditSheet(stages, edit));
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableStage::ClearTableSingleton();
        panel->SetUI();
    };
    // A map without a name shows its empty name.
    reload([](modestest::Cells& c) { c[2] = "-7"; });
    EXPECT_TRUE(PanelPart(kTitle)->activeSelf());
    EXPECT_TRUE(PanelPart(kTitle)->GetComponent<engine::UILabel>()->text().empty());
    // Named again, the name is back.
    reload([](modestest::Cells&) {});
    EXPECT_FALSE(PanelPart(kTitle)->GetComponent<engine::UILabel>()->text().empty());
    // No map row for the world's tier: no title.
    reload([](modestest::Cells& c) { c[0] = "9" + c[0]; });
    EXPECT_FALSE(PanelPart(kTitle)->activeSelf());
}

// Back from a battle that gained the second star, the panel comes back on
// that stage and plays that star alone; a later opening plays nothing.
TEST_F(StoryRoadTest, TheReturnFromABattlePlaysTheStarsItGained) {
    auto* panel = OpenStoryPanel(1, R"([{"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": false, "thirdCond": false}])");
    ASSERT_NE(panel, nullptr);
    PanelPart("25_BottomRightUI/1_StartButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    Reply(kStartReply);
    StepUntilScene(krov::SceneList::SingleInGame);

    panel = OpenStoryPanel(1, R"([{"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": false}])");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(SelectedStage(panel), 1);
    auto litStar = [this](int no) {
        return PanelPart("12_StageSelectUI/1_SelectedStageInfo/10_StarGrid/" + std::to_string(no) + "_Star/1_Enable");
    };
    EXPECT_TRUE(litStar(1)->activeSelf());
    EXPECT_TRUE(litStar(2)->activeSelf());
    EXPECT_FALSE(litStar(3)->activeSelf());
    EXPECT_TRUE(litStar(2)->GetComponent<engine::TweenScale>()->enabled()) << "the second star plays";
    EXPECT_FLOAT_EQ(litStar(2)->GetComponent<engine::TweenScale>()->delay, 1.0f);
    EXPECT_FALSE(litStar(1)->GetComponent<engine::TweenScale>()->enabled()) << "the first star was lit before";
}

// The reward list opens on the world's first stage, whichever stage the
// player has reached (here the second).
TEST_F(StoryRoadTest, TheRewardListOpensOnTheWorldsFirstStage) {
    auto* panel = OpenStoryPanel(2, R"([{"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true,
                                         "thirdCond": true, "isCleared": true}])");
    ASSERT_NE(panel, nullptr);
    PanelPart("21_TopRightUI/0_ButtonGrid/1_RewardButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    auto* popup = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->currentStageButtonIndex(), 0);
    ASSERT_GE(popup->stageButtonList().size(), 2u);
    EXPECT_TRUE(popup->stageButtonList()[0]->selected());
    EXPECT_FALSE(popup->stageButtonList()[1]->selected());
    auto* drag = popup->stageButtonList()[1]->gameObject().GetComponent<engine::UIDragScrollView>();
    ASSERT_NE(drag, nullptr) << "a drag on a stage drags the list";
    popup->stageButtonList()[1]->SetDragScrollView(false);
    EXPECT_FALSE(drag->enabled());
    popup->stageButtonList()[1]->SetDragScrollView(true);
    EXPECT_TRUE(drag->enabled());
}

}  // namespace

namespace {

TEST_F(StoryRoadTest, EachStartOfTheNextStageCountsATry) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    // Both answered before the scene changes.
    panel->OnStartButtonClick();
    panel->OnStartButtonClick();
    ASSERT_EQ(pending.size(), 2u);
    for (auto& onReply : pending) onReply(krov::HTTPResponse::Parse(kStartReply));
    pending.clear();
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTableNo_")), 1);
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTryCount_")), 2);
}

// Starting with a stage item shows its information and starts its battle only
// when the start button is shown: a stage whose reward waits hides it.
TEST_F(StoryRoadTest, StartingWithAStageItemStartsOnlyWhenTheStartButtonShows) {
    auto* panel = OpenStoryPanel(3, R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true},
        {"userNo": 31, "storyNo": 2, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": false}])");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(SelectedStage(panel), 2);
    panel->StartWithStageInfoIteem(panel->stageSelectUI()->currentStageButton());
    EXPECT_FALSE(PanelPart("25_BottomRightUI/1_StartButton")->activeSelf());
    EXPECT_TRUE(paths.empty()) << "the reward comes first";
}

TEST_F(StoryRoadTest, StartingWithTheNextStagesItemStartsItsBattle) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    panel->StartWithStageInfoIteem(panel->stageSelectUI()->currentStageButton());
    EXPECT_EQ(paths, std::vector<std::string>{"battle/start"});
}

TEST_F(StoryRoadTest, AStageWhoseRuleIsNotItsOwnNumberSendsNothing) {
    std::string sheet;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/261_SubStory.txt", sheet));
    const auto row = sheet.find("\n1\t1\t");
    ASSERT_NE(row, std::string::npos);
    sheet.replace(row, 5, "\n1\t9\t");
    dataDir().Write("tabledata/261_SubStory.txt", sheet);
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(SelectedStage(panel), 1);
    panel->OnStartButtonClick();
    EXPECT_TRUE(paths.empty());
}

// The try counter follows one stage: the first start of another next stage
// restarts it at 1, and an earlier stage not yet complete counts nothing.
TEST_F(StoryRoadTest, ANewNextStageRestartsTheTryCountAndAnEarlierIncompleteStageKeepsIt) {
    krov::QVPlayerPrefs::SetInt(Key("LatestSubStoryTableNo_"), 1);
    krov::QVPlayerPrefs::SetInt(Key("LatestSubStoryTryCount_"), 3);
    auto* panel = OpenStoryPanel(2, R"([{"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": false,
                                         "thirdCond": false}])");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(SelectedStage(panel), 2);
    const std::string secondStage = R"({"token": "story-2", "aiTableNo": 1, "battleRule": 2, "stageNo": 2,
                                        "products": [], "wealth": []})";
    // Answered without a frame between, so that the panel stays for the second start.
    auto answer = [this](const std::string& body) {
        ASSERT_EQ(pending.size(), 1u);
        pending.front()(krov::HTTPResponse::Parse(body));
        pending.clear();
    };
    panel->OnStartButtonClick();
    answer(secondStage);
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTableNo_")), 2);
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTryCount_")), 1);

    panel->stageSelectUI()->GetStageButton(0)->ClickEvent();
    ASSERT_EQ(SelectedStage(panel), 1);
    panel->OnStartButtonClick();
    ASSERT_EQ(paths.back(), "battle/start");
    answer(kStartReply);
    EXPECT_EQ(krov::StorageBattle::instance().subStoryTableNo(), 1) << "the battle starts";
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTableNo_")), 2) << "not the next stage: no try";
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTryCount_")), 1);
}

// A server that answers with a rule other than the stage's starts no battle:
// nothing is counted, remembered or snapshotted, and the lobby stays.
TEST_F(StoryRoadTest, AServerRuleOtherThanTheStagesStartsNoBattle) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    krov::QVPlayerPrefs::SetString(Key("last_played_story"), "Prologue,NormalStory,1,1");
    engine::LogCapture log;
    panel->OnStartButtonClick();
    ASSERT_EQ(paths, std::vector<std::string>{"battle/start"});
    Reply(R"({"token": "story-1", "aiTableNo": 1, "battleRule": 7, "stageNo": 1, "products": [], "wealth": []})");
    EXPECT_TRUE(log.Contains("[BattleMenuPageModeDetailComponentStory] StartStoryBattle, subStoryBattleRuleTableNo(1) "
                             "to serverBattleRuleTableNo(7) is not equls..."));
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTryCount_")), 0);
    EXPECT_EQ(krov::QVPlayerPrefs::GetString(Key("last_played_story")), "Prologue,NormalStory,1,1");
    EXPECT_EQ(krov::StorageUser::instance().GetInGameStoryRecordSubStoryTableNo(), 0) << "no snapshot";
    EXPECT_EQ(krov::StorageBattle::instance().subStoryTableNo(), 0);
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::Lobby));
}

}  // namespace

namespace {

// A row of a shipped sheet in the test's data folder with some cells changed, by column name.
void EditRow(testsupport::TempDir& data, const std::string& sheet, int no,
             const std::vector<std::pair<std::string, std::string>>& cells) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(data.path() + "/" + sheet + ".txt", text));
    std::vector<std::string> header;
    std::stringstream first(text.substr(0, text.find('\n')));
    for (std::string column; std::getline(first, column, '\t');) header.push_back(column);
    data.Write(sheet + ".txt", modestest::EditSheet(text, [&](modestest::Cells& row) {
                   if (row.empty() || row.front() != std::to_string(no)) return;
                   for (const auto& [column, value] : cells)
                       for (size_t i = 0; i < header.size() && i < row.size(); ++i)
                           if (header[i] == column) row[i] = value;
               }));
}

// Main story 3 (stage 4) as the normal world of tier 2, with the given clear package.
void AddSecondWorld(testsupport::TempDir& data, const std::string& clearReward) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(data.path() + "/tabledata/260_MainStory.txt", text));
    data.Write("tabledata/260_MainStory.txt",
               text + "3\t200\t101\t0\t20031\t" + clearReward + "\t4\t-1\tstorytexture/\tBoss_1\tStoryBG_1\tLobbyBG_Story1\n");
    ASSERT_TRUE(engine::ReadFile(data.path() + "/tabledata/261_SubStory.txt", text));
    data.Write("tabledata/261_SubStory.txt",
               text + "4\t4\t0\t-1\t1\t20043\t2\t20057\t11\t1\t0\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t3\t0\t-1"
                      "\tstorytexture/\tStage_3\n");
    EditRow(data, "tabledata/215_StageDifficulty", 2, {{"storyNormal", "3"}});
}

// Each clear condition of the selected stage is a quest line: its name, its
// progress text and the complete mark of the condition met.
TEST_F(StoryRoadTest, TheClearConditionsAreQuestLinesWithTheirCompleteMarks) {
    auto* panel = OpenStoryPanel(3, R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true},
        {"userNo": 31, "storyNo": 2, "firstCond": true, "secondCond": false, "thirdCond": false, "isCleared": false}])");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(SelectedStage(panel), 2);
    const auto& lines = PanelPart("22_LeftUI/1_SubStoryClearConditionInfo/1_Grid")->children();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[0]->Find("1_Complete")->activeSelf()) << "the first condition is met";
    EXPECT_FALSE(lines[1]->Find("1_Complete")->activeSelf());
    EXPECT_FALSE(lines[1]->Find("2_Name")->GetComponent<engine::UILabel>()->text().empty());
    EXPECT_FALSE(lines[1]->Find("4_Fail")->activeSelf()) << "the panel never shows a failure";
}

// A stage whose third condition has no sub value lists fewer sub values than
// conditions: reading them side by side would run past the shorter list, so
// the lines are left as they were and the mismatch is logged.
TEST_F(StoryRoadTest, AStageWithFewerConditionSubValuesThanConditionsListsNoConditions) {
    EditRow(dataDir(), "tabledata/261_SubStory", 1, {{"firstClearConditionalSubValue3", "-1"}});
    engine::LogCapture log;
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(SelectedStage(panel), 1);
    EXPECT_TRUE(log.Contains("[BattleMenuPageModeDetailComponentStory] SetClearConditionInfoUI, Clear Conditional Data "
                             "Count is not equal."));
    int lines = 0;
    for (const auto* line : PanelPart("22_LeftUI/1_SubStoryClearConditionInfo/1_Grid")->children())
        lines += line->activeSelf() ? 1 : 0;
    EXPECT_EQ(lines, 0);
}

// The world's last stage: its first-clear pack of six items previews four;
// claiming it asks the server, and at the directing's end the world's
// special offer opens.
TEST_F(StoryRoadTest, ClaimingTheLastStagesRewardOpensTheWorldsSpecialOffer) {
    EditRow(dataDir(), "tabledata/260_MainStory", 1, {{"mainStoryClearReward", "3"}});
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 2,
            {{"shopItemLink2", "2"}, {"shopItemCount2", "1"}, {"shopItemLink3", "3"}, {"shopItemCount3", "1"},
             {"shopItemLink4", "4"}, {"shopItemCount4", "1"}, {"shopItemLink5", "5"}, {"shopItemCount5", "1"},
             {"shopItemLink6", "6"}, {"shopItemCount6", "1"}});
    auto* panel = OpenStoryPanel(3, R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true},
        {"userNo": 31, "storyNo": 2, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": false}])");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(SelectedStage(panel), 2) << "the stage whose reward waits";
    int previewed = 0;
    for (const auto* tile : PanelPart("22_LeftUI/2_FirstClearRewardPreview/1_ItemGrid")->children())
        previewed += tile->activeSelf() ? 1 : 0;
    EXPECT_EQ(previewed, 4);
    EXPECT_FALSE(PanelPart("25_BottomRightUI/1_StartButton")->activeSelf()) << "the reward comes first";
    ASSERT_TRUE(PanelPart("25_BottomRightUI/4_RewardNotice")->activeSelf());

    auto* offer = ClaimTheSelectedStagesReward(2, 2);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isOpen());
    ASSERT_NE(offer->shopItemPackTableData(), nullptr);
    EXPECT_EQ(offer->shopItemPackTableData()->no(), 3);
}

// The worlds of main stories 100, 300 and 400 open no special offer by
// themselves when the reward of their last stage is claimed.
TEST_F(StoryRoadTest, ClaimingTheLastStagesRewardOfMainStory100OpensNoSpecialOffer) {
    AddSecondWorld(dataDir(), "3");
    EditRow(dataDir(), "tabledata/260_MainStory", 3, {{"no", "100"}});
    EditRow(dataDir(), "tabledata/215_StageDifficulty", 2, {{"storyNormal", "100"}});
    auto* panel = OpenStoryPanel(4, R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true},
        {"userNo": 31, "storyNo": 2, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true},
        {"userNo": 31, "storyNo": 4, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": false}])",
                                 R"([{"userNo": 31, "storyNo": 1}])");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->mainStoryTableData(), nullptr);
    ASSERT_EQ(panel->mainStoryTableData()->no(), 100);
    ASSERT_EQ(SelectedStage(panel), 4) << "the world's last stage, its reward waiting";
    ASSERT_TRUE(PanelPart("25_BottomRightUI/4_RewardNotice")->activeSelf());

    auto* offer = ClaimTheSelectedStagesReward(4, 3);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->isOpen());
}

// The clear mark played after a claim moves the focus on when it ends, even
// when the player has tapped a stage while it played.
TEST_F(StoryRoadTest, AStageTappedWhileTheClaimedClearMarkPlaysStillLetsTheFocusMoveOn) {
    auto* panel = OpenStoryPanel(2, R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": false}])");
    ASSERT_NE(panel, nullptr);
    auto tapStage = [panel](int index) {
        panel->stageSelectUI()->GetStageButton(index)->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    };
    tapStage(0);
    ASSERT_EQ(SelectedStage(panel), 1);
    ASSERT_TRUE(PanelPart("25_BottomRightUI/4_RewardNotice")->activeSelf());
    PanelPart("25_BottomRightUI/4_RewardNotice")->GetComponent<engine::UIButton>()->OnPointerClick();
    Reply(R"({"tableNo": 1, "products": [], "productsFromPack": [], "wealth": [], "decks": [],
              "subStorys": [{"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true,
                             "isCleared": true}]})");
    auto* clearMark = PanelPart("12_StageSelectUI/1_SelectedStageInfo/3_ClearObject")->GetComponent<engine::TweenScale>();
    ASSERT_NE(clearMark, nullptr);
    for (int frame = 0; frame < 200 && !clearMark->enabled(); ++frame) Step();
    ASSERT_TRUE(clearMark->enabled()) << "the clear mark plays";

    tapStage(0);
    EXPECT_EQ(SelectedStage(panel), 1);
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_EQ(SelectedStage(panel), 2) << "the focus moved on to the next stage";
}

}  // namespace

namespace {

// Replaying a complete, rewarded, repeatable stage remembers it as the last
// played stage; the panel then comes back to it, and any other start forgets it.
TEST_F(StoryRoadTest, ARepeatBattleIsRememberedAndAnyOtherStartForgetsIt) {
    const std::string records = R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true}])";
    auto* panel = OpenStoryPanel(2, records);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(SelectedStage(panel), 2);
    auto* first = panel->stageSelectUI()->GetStageButton(0);
    first->ClickEvent();
    ASSERT_TRUE(PanelPart("25_BottomRightUI/1_StartButton")->activeSelf()) << "a repeatable stage starts again";
    panel->OnStartButtonClick();
    ASSERT_EQ(pending.size(), 1u);
    pending.front()(krov::HTTPResponse::Parse(kStartReply));
    pending.clear();
    EXPECT_EQ(krov::QVPlayerPrefs::GetString(Key("last_played_story")), "Prologue,NormalStory,1,1");
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTryCount_")), 0) << "no try of the next stage";
    StepUntilScene(krov::SceneList::SingleInGame);

    panel = OpenStoryPanel(2, records);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(SelectedStage(panel), 1) << "back on the stage last replayed";
    panel->stageSelectUI()->GetStageButton(1)->ClickEvent();
    panel->OnStartButtonClick();
    ASSERT_EQ(pending.size(), 1u);
    pending.front()(krov::HTTPResponse::Parse(R"({"token": "story-2", "aiTableNo": 1, "battleRule": 2, "stageNo": 2,
                                                  "products": [], "wealth": []})"));
    pending.clear();
    EXPECT_EQ(krov::QVPlayerPrefs::GetString(Key("last_played_story"), "x"), "");
}

// A live build reports the first try of each new next stage once, however
// often it is started, and every start of a repeat battle.
TEST_F(StoryRoadTest, ALiveBuildReportsTheFirstTryOfANewNextStageAndEachRepeatTry) {
    krov::QVPlayerPrefs::SetInt(Key("LatestSubStoryTableNo_"), 1);
    auto* panel = OpenStoryPanel(2, R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true}])");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(SelectedStage(panel), 2);
    auto& config = krov::QVConfigHandler::instance().configData();
    const int before = config.devMode;
    config.devMode = 6;
    krov::FirebaseController::instance().FirebaseInitialize();
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(platform::DependencyStatus::Available);
    const size_t earlier = platform::MobileAnalyticsService::Current().loggedEvents().size();
    auto start = [&](const std::string& reply) {
        panel->OnStartButtonClick();
        ASSERT_EQ(pending.size(), 1u);
        pending.front()(krov::HTTPResponse::Parse(reply));
        pending.clear();
    };
    const std::string secondStage = R"({"token": "story-2", "aiTableNo": 1, "battleRule": 2, "stageNo": 2,
                                        "products": [], "wealth": []})";
    start(secondStage);
    start(secondStage);
    panel->stageSelectUI()->GetStageButton(0)->ClickEvent();
    start(kStartReply);
    config.devMode = before;
    std::vector<std::string> tries;
    const auto events = platform::MobileAnalyticsService::Current().loggedEvents();
    for (size_t i = earlier; i < events.size(); ++i)
        if (events[i].name.find("StageTry") != std::string::npos) tries.push_back(events[i].name);
    EXPECT_EQ(tries, (std::vector<std::string>{"QUADDLELog_StageTry2", "QUADDLELog_RepeatStageTry"}));
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("LatestSubStoryTryCount_")), 2);
}

}  // namespace

namespace {

// The panel's map page: one world change a second, wrapping at the tier
// limit; the Prologue offers the replay of its story but no information popup.
TEST_F(StoryRoadTest, TheMapPageChangesTheWorldOnceASecondAndWrapsAtTheTierLimit) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    PanelPart("21_TopRightUI/0_ButtonGrid/2_MapInfoButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    krov::MapInfoPage* page = panel->mapInfoPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isOpen());
    EXPECT_EQ(page->currentInfoTier(), krov::LadderTier::Prologue);
    EXPECT_FALSE(page->mapInformationPopupOpenButton()->activeSelf());
    EXPECT_TRUE(page->watchingStoryButton()->activeSelf());
    const auto* replay = page->watchingStoryButton()->GetComponent<engine::UIButton>();
    ASSERT_NE(replay, nullptr);
    for (const engine::Color& color : {replay->defaultColor, replay->hoverColor, replay->pressedColor})
        EXPECT_EQ(color, engine::Color::White()) << "the replay button keeps its look when pressed";

    page->ChangeToNextInfo();
    page->ChangeToNextInfo();
    EXPECT_EQ(krov::ToInt(page->currentInfoTier()), 2) << "the second press came within the second";
    wallClock().AdvanceMs(1000);
    page->ChangeToPrevInfo();
    wallClock().AdvanceMs(1000);
    page->ChangeToPrevInfo();
    EXPECT_EQ(page->currentInfoTier(), page->limitTier());
    wallClock().AdvanceMs(1000);
    page->ChangeToNextInfo();
    EXPECT_EQ(page->currentInfoTier(), krov::LadderTier::Prologue);

    PanelPart("21_TopRightUI/0_ButtonGrid/2_MapInfoButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(page->isOpen());
    EXPECT_TRUE(page->gameObject().activeSelf()) << "it shrinks away first";
    Step(0.3);
    EXPECT_FALSE(page->gameObject().activeSelf());
}

// A page opened again while it still shrinks away stays open and shown,
// however often it was closed before.
TEST_F(StoryRoadTest, TheMapPageOpenedAgainWhileItShrinksStaysShown) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    krov::MapInfoPage* page = panel->mapInfoPage();
    ASSERT_NE(page, nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        page->OpenPage(krov::LadderTier::Prologue);
        Step(0.6);
        page->ClosePage();
        Step(0.1);
        ASSERT_TRUE(page->gameObject().activeSelf()) << "still shrinking";
        page->OpenPage(krov::LadderTier::Prologue);
        Step(0.6);
        EXPECT_TRUE(page->isOpen());
        EXPECT_TRUE(page->gameObject().activeSelf()) << "the shrink's end does not hide the page opened again";
        page->ClosePage();
        Step(0.3);
        EXPECT_FALSE(page->gameObject().activeSelf());
    }
}

// A page closed while the panel around it is hidden cannot shrink there: it
// is hidden at once, not found shrinking when the panel shows again.
TEST_F(StoryRoadTest, TheMapPageClosedUnderAHiddenPanelIsHiddenAtOnce) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    krov::MapInfoPage* page = panel->mapInfoPage();
    ASSERT_NE(page, nullptr);
    page->OpenPage(krov::LadderTier::Prologue);
    Step(0.6);
    engine::GameObject* around = page->gameObject().parent();
    ASSERT_NE(around, nullptr);
    around->SetActive(false);
    page->ClosePage();
    around->SetActive(true);
    Step();
    EXPECT_FALSE(page->isOpen());
    EXPECT_FALSE(page->gameObject().activeSelf());
}

// The arrows wrap only on the tier limit itself: a world shown above it
// moves one further up.
TEST_F(StoryRoadTest, TheMapPageNextArrowWrapsOnlyOnTheTierLimit) {
    EditRow(dataDir(), "tabledata/902_InitTable", 1, {{"ladderTierLimit", "2"}});
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    krov::MapInfoPage* page = panel->mapInfoPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(krov::ToInt(page->limitTier()), 2);
    page->OpenPage(static_cast<krov::LadderTier>(3));
    ASSERT_TRUE(page->isOpen());
    page->ChangeToNextInfo();
    EXPECT_EQ(krov::ToInt(page->currentInfoTier()), 4);
    wallClock().AdvanceMs(1000);
    page->ChangeToPrevInfo();
    wallClock().AdvanceMs(1000);
    page->ChangeToPrevInfo();
    wallClock().AdvanceMs(1000);
    page->ChangeToNextInfo();
    EXPECT_EQ(page->currentInfoTier(), krov::LadderTier::Prologue) << "next on the limit";
}

// A world's card on the map page opens its information without buttons; a
// card not yet released answers with a toast instead, and a closed card has
// no widget to press.
TEST_F(StoryRoadTest, AMapPageCardOpensItsInformationAndOneNotYetReleasedAToast) {
    EditRow(dataDir(), "tabledata/51_Card", 102, {{"cardPublicType", "3"}});
    EditRow(dataDir(), "tabledata/51_Card", 103, {{"cardPublicType", "2"}});
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    PanelPart("21_TopRightUI/0_ButtonGrid/2_MapInfoButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    krov::MapInfoPage* page = panel->mapInfoPage();
    ASSERT_TRUE(page && page->isOpen());
    ASSERT_EQ(page->currentInfoTier(), krov::LadderTier::Prologue);
    std::map<int, krov::InGameCard*> shown;
    for (krov::InGameCard* card : page->gameObject().GetComponentsInChildren<krov::InGameCard>())
        if (card->cardData()) shown[card->cardData()->tableNo()] = card;
    EXPECT_EQ(shown.count(101), 1u);
    EXPECT_EQ(shown.count(102), 1u) << "a card not yet released is shown";
    EXPECT_EQ(shown.count(103), 0u) << "a closed card is not";
    ASSERT_TRUE(shown.count(101) && shown.count(102));

    auto* info = krov::PopupBase::GetPopup(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_NE(info, nullptr);
    const size_t toasts = krov::ToastMessage::requests().size();
    shown[102]->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(info->isOpen());
    ASSERT_EQ(krov::ToastMessage::requests().size(), toasts + 1);
    EXPECT_EQ(krov::ToastMessage::requests().back().message, krov::TableUIString::GetUIString(401));

    shown[101]->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(info->isOpen());
    EXPECT_EQ(krov::ToastMessage::requests().size(), toasts + 1);
    EXPECT_TRUE(page->isOpen()) << "the page stays under the card's information";
}

}  // namespace

namespace {

// The world's special offer: its price as the buy button writes it (a free
// package in UI string 461 without a currency sprite), bought only once the
// world is cleared, through "shop/buy".
TEST_F(StoryRoadTest, TheSpecialOfferOfAClearedWorldShowsItsPriceAndBuysThroughTheShop) {
    EditRow(dataDir(), "tabledata/260_MainStory", 1, {{"mainStoryClearReward", "3"}});
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 3, {{"wealthValue", "12500"}, {"repeatCount", "1"}});
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 4, {{"wealthValue", "0"}});
    auto* panel = OpenStoryPanel(3, "[]", R"([{"userNo": 31, "storyNo": 1}])");
    ASSERT_NE(panel, nullptr);
    panel->OnSpecialOfferButtonClick();
    auto* offer = krov::PopupBase::GetPopup<krov::StoryModeSpecialOfferPopup>(krov::UIPopupNo::kStoryModeSpecialOfferPopup);
    ASSERT_TRUE(offer->isOpen());
    const std::string popup = "UI Root/5_PopupView/551_StoryModeSpecialOfferPopup/";
    EXPECT_EQ(engine().FindObject(popup + "5_PurchaseButton/2_WealthValue")->GetComponent<engine::UILabel>()->text(), "12,500");
    EXPECT_TRUE(engine().FindObject(popup + "5_PurchaseButton/1_WealthType")->activeSelf());
    EXPECT_EQ(krov::StoryModeSpecialOfferPopup::PriceText(0), krov::TableUIString::GetUIString(461));
    ASSERT_TRUE(engine().FindObject(popup + "5_PurchaseButton")->activeSelf()) << "the world is cleared";

    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy, 20000);
    engine().FindObject(popup + "5_PurchaseButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(offer->isOpen());
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    EXPECT_EQ(bodies[0]["tableNo"], 3);
}

// A world whose clear pack the shop table lacks has no offer to show: its
// popup, opened as at the end of the world, closes at once.
TEST_F(StoryRoadTest, TheSpecialOfferOfAWorldWhoseClearPackIsMissingCloses) {
    EditRow(dataDir(), "tabledata/260_MainStory", 1, {{"mainStoryClearReward", "999"}});
    auto* panel = OpenStoryPanel(3, "[]", R"([{"userNo": 31, "storyNo": 1}])");
    ASSERT_NE(panel, nullptr);
    panel->OnSpecialOfferButtonClick();
    auto* offer = krov::PopupBase::GetPopup<krov::StoryModeSpecialOfferPopup>(krov::UIPopupNo::kStoryModeSpecialOfferPopup);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->shopItemPackTableData(), nullptr);
    EXPECT_FALSE(offer->isOpen());
}

// The silver pack's tooltip shows the contents of the pack's fixed tier, or,
// for a pack without one, of the player's own tier.
class OfferTooltipTierTest : public StoryRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(OfferTooltipTierTest, TheOffersPackTooltipShowsTheFixedTierOrElseThePlayersOwn) {
    const int fixedTier = GetParam();
    EditRow(dataDir(), "tabledata/801_ShopItem", 19, {{"itemFixedTier", std::to_string(fixedTier)}});
    auto* panel = OpenStoryPanel(3, "[]", R"([{"userNo": 31, "storyNo": 1}])");
    ASSERT_NE(panel, nullptr);
    const auto me = krov::StorageUser::instance().userData();
    ASSERT_NE(me, nullptr);
    const int own = krov::ToInt(me->tier());
    ASSERT_NE(own, fixedTier) << "the fixed tier must differ from the player's";
    panel->OnSpecialOfferButtonClick();
    auto* offer = krov::PopupBase::GetPopup<krov::StoryModeSpecialOfferPopup>(krov::UIPopupNo::kStoryModeSpecialOfferPopup);
    ASSERT_TRUE(offer->isOpen());
    ASSERT_EQ(offer->itemInfoList().size(), 2u);
    ASSERT_EQ(offer->itemInfoList()[1].shopItemTableData()->no(), 19);
    offer->itemInfoList()[1].toolTipButton()->GetComponent<engine::UIButton>()->OnPointerClick();
    const auto* contents = offer->packToolTipParent()->GetComponentInChildren<krov::BoosterPackContainInfo>(true);
    ASSERT_NE(contents, nullptr);
    // The silver pack's tier n links its tier pack n.
    EXPECT_EQ(contents->tierPackTableLinkList(), std::vector<int>{fixedTier != 0 ? fixedTier : own});
}

INSTANTIATE_TEST_SUITE_P(FixedTiers, OfferTooltipTierTest, ::testing::Values(0, 5));

// The Prologue's own clear pack (one purchase allowed): sold out once bought, for sale only in a cleared
// world; its contents name their quantity before the name above one; the terms open the shopping terms.
TEST_F(StoryRoadTest, TheShippedSpecialOfferIsSoldOutOnceBoughtAndForSaleOnlyInAClearedWorld) {
    struct Case {
        const char* mainStorys;
        int bought;  // the account's purchases of the pack; -1: no record
        bool soldOut, buyable;
    };
    const std::string popup = "UI Root/5_PopupView/551_StoryModeSpecialOfferPopup/";
    // Not cleared first: the account's cleared worlds only grow.
    for (const Case& c : {Case{"[]", -1, false, false}, Case{"[]", 1, true, false},
                          Case{R"([{"userNo": 31, "storyNo": 1}])", -1, false, true},
                          Case{R"([{"userNo": 31, "storyNo": 1}])", 0, false, true},
                          Case{R"([{"userNo": 31, "storyNo": 1}])", 1, true, false}}) {
        SCOPED_TRACE(std::string(c.mainStorys) + " bought " + std::to_string(c.bought));
        auto* panel = OpenStoryPanel(3, "[]", c.mainStorys);
        ASSERT_NE(panel, nullptr);
        krov::StorageShop::instance().SetShopItemPacks(
            krov::HTTPResponse::Parse(c.bought < 0 ? "[]" : R"([{"tableNo": 31, "buyCount": )" + std::to_string(c.bought) + "}]"),
            true);
        ASSERT_TRUE(PanelPart("25_BottomRightUI/3_SpecialOfferButton")->activeSelf()) << "the Prologue names a pack";
        PanelPart("25_BottomRightUI/3_SpecialOfferButton")->GetComponent<engine::UIButton>()->OnPointerClick();
        auto* offer = krov::PopupBase::GetPopup<krov::StoryModeSpecialOfferPopup>(krov::UIPopupNo::kStoryModeSpecialOfferPopup);
        ASSERT_TRUE(offer->isOpen());
        EXPECT_EQ(engine().FindObject(popup + "7_SoldOutUI")->activeSelf(), c.soldOut);
        EXPECT_EQ(engine().FindObject(popup + "5_PurchaseButton")->activeSelf(), c.buyable);
    }
    auto* offer = krov::PopupBase::GetPopup<krov::StoryModeSpecialOfferPopup>(krov::UIPopupNo::kStoryModeSpecialOfferPopup);
    ASSERT_EQ(offer->itemInfoList().size(), 2u);
    EXPECT_EQ(offer->itemInfoList()[0].quantityText(), "3" + krov::TableShopItem::GetData(1)->nameText());
    EXPECT_EQ(offer->itemInfoList()[1].quantityText(), krov::TableShopItem::GetData(19)->nameText());

    const size_t opened = platform::Browser::openedURLs().size();
    engine().FindObject(popup + "6_TermsUI/1_TermsButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(platform::Browser::openedURLs().size(), opened + 1);
    EXPECT_TRUE(platform::Browser::openedURLs().back().ends_with("/shop-terms")) << platform::Browser::openedURLs().back();

    offer->itemInfoList()[1].toolTipButton()->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(offer->packToolTipParent()->activeSelf());
    offer->packToolTipParent()->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(offer->packToolTipParent()->activeSelf()) << "a tap on the tooltip closes it";
}

}  // namespace

namespace {

// Two worlds with an offer each: the arrows step between neighbouring worlds only. The second world's
// package is free (UI string 461 beside no currency sprite, the price moved to the sprite's place) and
// has no discount text; its uneven content lists leave the first world's rows as they were.
TEST_F(StoryRoadTest, TheOfferStepsBetweenNeighbouringWorldsAndDrawsEachPackage) {
    AddSecondWorld(dataDir(), "4");
    std::string text;
    // A discount text of "-1" stands for none.
    for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR",
                              "tabledatalocalize/1001_UIString_ENG"}) {
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + sheet + ".txt", text)) << sheet;
        dataDir().Write(std::string(sheet) + ".txt", text + "99001\t-1\n");
    }
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 4,
            {{"wealthType", "2"}, {"wealthValue", "0"}, {"discountRate", "99001"}, {"shopItemLink2", "19"}});
    auto* panel = OpenStoryPanel(1, "[]", R"([{"userNo": 31, "storyNo": 1}])");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->currentTier(), krov::LadderTier::Prologue);
    panel->OnSpecialOfferButtonClick();
    auto* offer = krov::PopupBase::GetPopup<krov::StoryModeSpecialOfferPopup>(krov::UIPopupNo::kStoryModeSpecialOfferPopup);
    ASSERT_TRUE(offer->isOpen());
    const std::string popup = "UI Root/5_PopupView/551_StoryModeSpecialOfferPopup/";
    auto part = [&](const std::string& path) { return engine().FindObject(popup + path); };
    auto label = [&](const std::string& path) { return part(path)->GetComponent<engine::UILabel>()->text(); };
    auto arrows = [&] {
        return std::pair{part("10_DirectionButtonParent/0_Prev")->activeSelf(), part("10_DirectionButtonParent/1_Next")->activeSelf()};
    };

    ASSERT_EQ(offer->shopItemPackTableData()->no(), 31);
    EXPECT_EQ(arrows(), std::pair(false, true));
    EXPECT_EQ(label("5_PurchaseButton/2_WealthValue"), "20");
    EXPECT_TRUE(part("5_PurchaseButton/1_WealthType")->activeSelf());
    EXPECT_EQ(part("5_PurchaseButton/2_WealthValue")->localPosition(), (engine::Vec3{27, 1, 1}));
    ASSERT_TRUE(part("8_DiscountRateLabel")->activeSelf());
    EXPECT_EQ(label("8_DiscountRateLabel"), krov::TableUIString::GetUIString(22084));
    ASSERT_EQ(offer->itemInfoList().size(), 2u);
    const std::string firstRow = offer->itemInfoList()[1].quantityText();

    engine::LogCapture log;
    part("10_DirectionButtonParent/1_Next")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(offer->isOpen());
    ASSERT_EQ(offer->shopItemPackTableData()->no(), 4);
    EXPECT_EQ(krov::ToInt(offer->currentTier()), 2);
    EXPECT_EQ(arrows(), std::pair(true, false));
    EXPECT_EQ(label("5_PurchaseButton/2_WealthValue"), krov::TableUIString::GetUIString(461));
    EXPECT_FALSE(part("5_PurchaseButton/1_WealthType")->activeSelf());
    EXPECT_EQ(part("5_PurchaseButton/2_WealthValue")->localPosition(), (engine::Vec3{1, 1, 1}));
    EXPECT_FALSE(part("5_PurchaseButton")->activeSelf()) << "the second world is not cleared";
    EXPECT_FALSE(part("8_DiscountRateLabel")->activeSelf());
    EXPECT_TRUE(log.Contains("[StoryModeSpecialOfferPopup] SetShopItems, shopItemTableNoList.Count is not equals with "
                             "shopItemQuantityList."));
    ASSERT_EQ(offer->itemInfoList().size(), 2u);
    EXPECT_EQ(offer->itemInfoList()[1].quantityText(), firstRow) << "uneven lists leave the rows as they were";
    EXPECT_TRUE(offer->itemInfoList()[1].root()->activeSelf());

    part("10_DirectionButtonParent/0_Prev")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(offer->shopItemPackTableData()->no(), 31);
    EXPECT_EQ(arrows(), std::pair(false, true));
    EXPECT_TRUE(part("5_PurchaseButton")->activeSelf()) << "the Prologue is cleared";
}

// The top buttons sit further in, without the ranking, while the Prologue
// is not cleared, and move out once it is; a world that has no hard story
// offers no difficulty switch.
TEST_F(StoryRoadTest, TheTopButtonsMoveOutOnceThePrologueIsClearedAndAWorldWithoutAHardStoryHasNoDifficulty) {
    AddSecondWorld(dataDir(), "-1");
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    engine::GameObject* top = PanelPart("21_TopRightUI/0_ButtonGrid");
    engine::GameObject* difficulty = PanelPart("11_StoryInfo/4_DifficultyUI/0_DifficultyButton");
    EXPECT_EQ(top->localPosition(), (engine::Vec3{-55, -54, 0}));
    EXPECT_FALSE(PanelPart("21_TopRightUI/0_ButtonGrid/3_RankingButton")->activeSelf());
    EXPECT_TRUE(difficulty->activeSelf()) << "the Prologue has a hard world";

    krov::StorageUser::instance().SetMainStoryData(krov::HTTPResponse::Parse(R"([{"userNo": 31, "storyNo": 1}])"));
    panel->SetUI();
    EXPECT_EQ(top->localPosition(), (engine::Vec3{-140, -54, 0}));
    EXPECT_TRUE(PanelPart("21_TopRightUI/0_ButtonGrid/3_RankingButton")->activeSelf());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
    EXPECT_TRUE(engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage/99_CloseButton/CloseButton")
                    ->activeSelf());

    panel->OnNextMainStoryButtonClick();
    ASSERT_EQ(krov::ToInt(panel->currentTier()), 2);
    EXPECT_FALSE(difficulty->activeSelf()) << "the second world is normal only";
}

// A second world after the Prologue: a swipe of 0.2 or less in world
// units recentres, a longer one moves one world, once the Prologue is cleared.
TEST_F(StoryRoadTest, ASwipeLongerThanTheThresholdMovesOneWorld) {
    AddSecondWorld(dataDir(), "-1");
    auto* panel = OpenStoryPanel(4, R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true},
        {"userNo": 31, "storyNo": 2, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true}])",
                                 R"([{"userNo": 31, "storyNo": 1}])");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->mapDioramaObjects().size(), 2u);
    EXPECT_EQ(krov::ToInt(panel->currentTier()), 2) << "the next stage is in the second world";
    EXPECT_TRUE(PanelPart("11_StoryInfo/1_MainStoryInfoPanel/10_PrevMainStoryButton")->activeSelf());

    panel->DioramaDragStart();
    panel->DioramaDragEnd(0.2f);
    EXPECT_EQ(krov::ToInt(panel->currentTier()), 2);
    EXPECT_FALSE(panel->focusTurnOverToUser());
    panel->DioramaDragStart();
    panel->DioramaDragEnd(0.25f);
    EXPECT_EQ(panel->currentTier(), krov::LadderTier::Prologue);
    EXPECT_TRUE(panel->focusTurnOverToUser());
    EXPECT_TRUE(PanelPart("11_StoryInfo/1_MainStoryInfoPanel/11_NextMainStoryButton")->activeSelf());

    // Once the Prologue is cleared the world tour's ranking is there too.
    engine::GameObject* ranking = PanelPart("21_TopRightUI/0_ButtonGrid/3_RankingButton");
    ASSERT_TRUE(ranking->activeSelf());
    paths.clear();
    ranking->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(paths, std::vector<std::string>{"ranking/story"});
}

}  // namespace

namespace {

// A card among a stage's rewards opens its card in place of the reward list,
// which comes back when the card closes.
TEST_F(StoryRoadTest, ACardRewardOpensItsCardAndTheListComesBack) {
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 1, {{"shopItemLink1", "7"}});
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    panel->OnRewardButtonClick();
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    ASSERT_TRUE(list->isOpen());
    ASSERT_FALSE(list->firstClearRewardList().empty());
    list->firstClearRewardList()[0]->OnClick();
    auto* card = krov::PopupBase::GetPopup(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    EXPECT_TRUE(card->isOpen());
    EXPECT_FALSE(list->isOpen());
    card->ClosePopup();
    EXPECT_TRUE(list->isOpen());
    EXPECT_EQ(list->currentStageButtonIndex(), 0) << "showing what it showed";
}

}  // namespace

namespace {

// An item box whose chance cells are all "-1" lists its rewards without
// chances: each repeat reward is shown with a chance of 0.
TEST_F(StoryRoadTest, ARepeatRewardWithoutAChanceShowsNone) {
    EditRow(dataDir(), "tabledata/261_SubStory", 1, {{"storyRepeatReward", "1"}});
    EditRow(dataDir(), "tabledata/806_ItemBox", 1,
            {{"itemProbability1", "-1"}, {"itemProbability2", "-1"}, {"itemProbability3", "-1"}});
    auto* panel = OpenStoryPanel(2);
    ASSERT_NE(panel, nullptr);
    panel->OnRewardButtonClick();
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    ASSERT_TRUE(list->isOpen());
    std::vector<std::string> chances;
    for (const auto& tile : list->repeatClearPackRewardList())
        if (tile && tile->gameObject().activeSelf())
            chances.push_back(tile->gameObject().Find("6_SubText")->GetComponent<engine::UILabel>()->text());
    EXPECT_EQ(chances, (std::vector<std::string>{"(0%)", "(0%)", "(0%)"}));
}

// A stage whose repeat pack names no item box keeps the repeat tab but
// none of the previous stage's repeat rewards and chances.
TEST_F(StoryRoadTest, AStageWithoutARepeatBoxShowsNoRepeatRewardsOfAnother) {
    EditRow(dataDir(), "tabledata/261_SubStory", 1, {{"storyRepeatReward", "1"}});
    EditRow(dataDir(), "tabledata/261_SubStory", 2, {{"storyRepeatReward", "4"}});
    auto* panel = OpenStoryPanel(2);
    ASSERT_NE(panel, nullptr);
    panel->OnRewardButtonClick();
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    ASSERT_TRUE(list->isOpen());
    ASSERT_EQ(list->currentStageButtonIndex(), 0);
    const auto shownTiles = [list] {
        int shown = 0;
        for (const auto& tile : list->repeatClearPackRewardList()) shown += tile && tile->gameObject().activeSelf();
        return shown;
    };
    EXPECT_EQ(shownTiles(), 3) << "item box 1 pays three rewards";
    list->ClickStageButton(1);
    EXPECT_EQ(shownTiles(), 0);
}

// A stage's reward tiles are filled first and only the tiles left over are
// hidden; a stage without a repeat pack hides the repeat tab and leaves its
// tiles as the stage before left them.
TEST_F(StoryRoadTest, TheRewardTilesLeftOverAreHiddenAfterTheStagesOwnAreShown) {
    EditRow(dataDir(), "tabledata/261_SubStory", 1, {{"storyRepeatReward", "2"}});  // item box 2: four rewards
    EditRow(dataDir(), "tabledata/261_SubStory", 2, {{"storyRepeatReward", "1"}});  // item box 1: three rewards
    EditRow(dataDir(), "tabledata/261_SubStory", 3, {{"storyRepeatReward", "-1"}, {"storyFirstClearReward", "-1"}});
    auto* panel = OpenStoryPanel(2);
    ASSERT_NE(panel, nullptr);
    panel->OnRewardButtonClick();
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    ASSERT_TRUE(list->isOpen());
    list->ClickStageButton(0);
    ASSERT_EQ(list->currentStageButtonIndex(), 0);
    const auto states = [](const auto& tiles) {
        std::vector<bool> shown;
        for (const auto& tile : tiles) shown.push_back(tile && tile->gameObject().activeSelf());
        return shown;
    };
    const auto ownStates = [&] { return states(list->repeatClearPackRewardList()); };
    const std::string tabs = "UI Root/5_PopupView/550_StoryModeRewardPopup/20_RewardListScrollView/0_Table/";
    auto* repeatTab = engine().FindObject(tabs + "2_RepeatClearRewardTab");
    auto* firstClearTab = engine().FindObject(tabs + "1_FirstClearRewardTab");
    ASSERT_NE(repeatTab, nullptr);
    ASSERT_NE(firstClearTab, nullptr);
    ASSERT_EQ(ownStates(), (std::vector<bool>{true, true, true, true}));
    list->ClickStageButton(1);
    EXPECT_EQ(ownStates(), (std::vector<bool>{true, true, true, false}));
    const auto firstClearStates = states(list->firstClearRewardList());
    ASSERT_FALSE(firstClearStates.empty());
    list->SetData({{krov::LadderTier::Rookie, 1}, {krov::LadderTier::Bronze3, 2}}, krov::LadderTier::Rookie, 1);
    list->OnNextMainStoryButtonClick();
    ASSERT_EQ(list->currentStageButtonIndex(), 0);
    EXPECT_FALSE(repeatTab->activeSelf());
    EXPECT_EQ(ownStates(), (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(firstClearTab->activeSelf());
    EXPECT_EQ(states(list->firstClearRewardList()), firstClearStates);
}

// Before the Prologue is cleared the back key stays locked while the page
// is open, whichever mode it shows; closing the page unlocks it.
TEST_F(StoryRoadTest, TheBackKeyLockedBeforeThePrologueIsClearedStaysLockedUntilThePageCloses) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(krov::BackButton::instance()->isLock());
    panel->gameObject().SetActive(false);
    EXPECT_TRUE(krov::BackButton::instance()->isLock()) << "another mode of the page keeps the lock";
    auto* page = engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage")
                     ->GetComponent<krov::BattleMenuPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->ClosePage());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

}  // namespace

namespace {

// A newly reached highest world greets the player in the lobby: first its
// scenario over the lobby on the synopsis layers, then, once skipped and
// faded, the world's number and cards, remembered for the map page, the
// back key held until the popup closes.
TEST_F(StoryRoadTest, ANewHighestWorldIsGreetedInTheLobby) {
    krov::UserDataPoolManager::instance().GetUserData(kUserNo)->SetTier(static_cast<krov::LadderTier>(2));
    EnterLobby();
    for (int frame = 0; frame < 10; ++frame) Step();
    auto* scenario = krov::PopupBase::GetPopup<krov::SynopsisPlayPopup>(krov::UIPopupNo::kSynopsisPlayPopup);
    ASSERT_NE(scenario, nullptr);
    ASSERT_TRUE(scenario->isOpen());
    ASSERT_NE(scenario->currentSynopsis(), nullptr);
    EXPECT_EQ(scenario->currentSynopsis()->gameObject().name(), "scenario_2");
    const auto& layers = engine().layers();
    EXPECT_EQ(scenario->parts().at(1)->layer(), layers.NameToLayer("LobbySynopsisLayer"));
    EXPECT_EQ(scenario->currentSynopsis()->gameObject().Find("Cuts")->layer(), layers.NameToLayer("LobbySynopsisUILayer"));
    EXPECT_FALSE(krov::PopupBase::FindPopup(krov::UIPopupNo::kWorldOpenPopup)->isOpen()) << "the scenario plays first";
    ClickObject("UI Root/5_PopupView/1000_SynopsisPlayPopup/100_Skip/Button");
    for (int frame = 0; frame < 40; ++frame) Step();
    EXPECT_FALSE(scenario->isOpen());
    auto* popup = krov::PopupBase::GetPopup<krov::WorldOpenPopup>(krov::UIPopupNo::kWorldOpenPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(krov::ToInt(popup->currentTier()), 2);
    EXPECT_EQ(popup->worldNameLabel()->text(), "2");
    EXPECT_EQ(popup->ShownCardCount(), 2);
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(Key("SaveMapTier_")), 2);
    EXPECT_TRUE(krov::BackButton::instance()->isLock());
    EXPECT_FALSE(popup->gameObject().Find("2_LeagueWorld")->activeSelf()) << "a story world";
    ASSERT_NE(popup->appRatingPopupParent(), nullptr);
    EXPECT_FALSE(popup->appRatingPopupParent()->activeSelf()) << "nothing asks for a rating here";
    popup->appRatingPopupParent()->SetActive(true);
    popup->AppRatingCloseButtonClick();
    EXPECT_FALSE(popup->appRatingPopupParent()->activeSelf());
    popup->ClosePopup();
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

// Only a live build reports the new highest world to the analytics and the attribution.
TEST_F(StoryRoadTest, ANewHighestWorldIsReportedByLiveBuildsOnly) {
    // A build that carries its attribution key; the logo scene starts the service with it.
    std::string buildConfig;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/qvconfig.txt", buildConfig));
    dataDir().Write("qvconfig.txt", buildConfig + "\nATTRIBUTION_DEV_KEY\tabcdefghijklmnopqrstuv\n");
    EnterLobby();
    auto* popup = krov::PopupBase::GetPopup<krov::WorldOpenPopup>(krov::UIPopupNo::kWorldOpenPopup);
    ASSERT_NE(popup, nullptr);
    auto& config = krov::QVConfigHandler::instance().configData();
    const int before = config.devMode;
    krov::AppsFlyerManager::instance().Initialize();
    for (auto [devMode, reports] : {std::pair{5, false}, {6, true}}) {
        SCOPED_TRACE(devMode);
        config.devMode = devMode;
        const size_t earlier = platform::AttributionService::Current().sentEvents().size();
        popup->OpenDefaultPopup();
        popup->SetData(static_cast<krov::LadderTier>(2));
        popup->ClosePopup();
        const auto sent = platform::AttributionService::Current().sentEvents();
        std::vector<std::string> names;
        for (size_t i = earlier; i < sent.size(); ++i) names.push_back(sent[i].name);
        const std::vector<std::string> expected =
            reports ? std::vector<std::string>{"af_level_achieved", "appsflyer_ladder_max_tier_2"} : std::vector<std::string>{};
        EXPECT_EQ(names, expected);
    }
    config.devMode = before;
}

}  // namespace

namespace {

// The replay button of a world the player has not reached answers with a
// toast naming it and asks nothing; once reached, it asks first and reports
// the view only on Yes.
TEST_F(StoryRoadTest, AWorldAboveThePlayersTierRefusesItsReplayAndAReachedOneAsksFirst) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    panel->OnMapInfoButtonClick();
    krov::MapInfoPage* page = panel->mapInfoPage();
    ASSERT_TRUE(page && page->isOpen());
    page->ChangeToNextInfo();
    ASSERT_EQ(krov::ToInt(page->currentInfoTier()), 2);
    ASSERT_TRUE(page->watchingStoryButton()->activeSelf());
    const std::string worldName = krov::KROVUtil::GetTierName(page->currentInfoTier());
    auto* replay = page->watchingStoryButton()->GetComponent<engine::UIButton>();

    const size_t toasts = krov::ToastMessage::requests().size();
    replay->OnPointerClick();
    ASSERT_EQ(krov::ToastMessage::requests().size(), toasts + 1);
    EXPECT_EQ(krov::ToastMessage::requests().back().message,
              krov::TextFormat::Format(krov::TableUIString::GetUIString(932), {worldName}));
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    EXPECT_TRUE(paths.empty());

    krov::StorageUser::instance().userData()->SetTier(static_cast<krov::LadderTier>(2));
    replay->OnPointerClick();
    EXPECT_EQ(krov::ToastMessage::requests().size(), toasts + 1);
    krov::MessagePopup* question = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(question, nullptr);
    auto text = [question](const char* part) { return question->gameObject().Find(part)->GetComponent<engine::UILabel>()->text(); };
    EXPECT_EQ(question->type(), krov::GlobalMessagePopup::PopupType::YesNo);
    EXPECT_EQ(text("1_Title"), krov::TableUIString::GetUIString(404));
    EXPECT_EQ(text("2_Message"), krov::TextFormat::Format(krov::TableUIString::GetUIString(906), {worldName}));
    EXPECT_EQ(question->okLabel()->text(), krov::TableUIString::GetUIString(311));
    EXPECT_TRUE(paths.empty()) << "nothing is reported before Yes";
    question->OkButtonClick();
    EXPECT_EQ(paths, std::vector<std::string>{"quest/done"});
}

// Replaying a later world's story reports the view, then plays that world's
// scenario in the lobby's popup.
TEST_F(StoryRoadTest, ALaterWorldsStoryIsReplayedInTheScenarioPopup) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    krov::StorageUser::instance().userData()->SetTier(static_cast<krov::LadderTier>(2));
    panel->OnMapInfoButtonClick();
    panel->mapInfoPage()->ChangeToNextInfo();
    ASSERT_EQ(krov::ToInt(panel->mapInfoPage()->currentInfoTier()), 2);
    panel->mapInfoPage()->WatchingStory();
    ASSERT_EQ(paths, std::vector<std::string>{"quest/done"});
    Reply("{}");
    auto* scenario = krov::PopupBase::GetPopup<krov::SynopsisPlayPopup>(krov::UIPopupNo::kSynopsisPlayPopup);
    ASSERT_NE(scenario, nullptr);
    EXPECT_TRUE(scenario->isOpen());
    ASSERT_NE(scenario->currentSynopsis(), nullptr);
    EXPECT_EQ(scenario->currentSynopsis()->gameObject().name(), "scenario_2");
}

// Replaying the Prologue's story reports the view, then plays the synopsis
// scene, whose skip returns to the lobby.
TEST_F(StoryRoadTest, TheProloguesStoryIsReplayedInTheSynopsisScene) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    panel->OnMapInfoButtonClick();
    ASSERT_TRUE(panel->mapInfoPage()->isOpen());
    panel->mapInfoPage()->WatchingStory();
    ASSERT_EQ(paths, std::vector<std::string>{"quest/done"});
    EXPECT_EQ(bodies[0]["questTargetTypes"], nlohmann::json::parse(R"([{"questTargetType": 85, "value": 1, "subValue": 0}])"));
    Reply("{}");
    StepUntilScene(krov::SceneList::Synopsis);
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::Synopsis));
    EXPECT_EQ(krov::SynopsisView::nextScene(), krov::SceneList::Lobby);
    // The scene's layout plays its first scene; its skip button goes back.
    Step();
    engine::GameObject* first = engine().FindObject("UI Root/1_SynopsisView/0_Scene");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    ClickObject("UI Root/1_SynopsisView/100_Skip/Button");
    StepUntilScene(krov::SceneList::Lobby);
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::Lobby));
}

}  // namespace

namespace {

// A pack among the rewards or the offer's contents opens the pack tooltip.
TEST_F(StoryRoadTest, APackRewardOrContentOpensThePackTooltip) {
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 1, {{"shopItemLink1", "18"}});
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 3, {{"shopItemLink1", "18"}});
    EditRow(dataDir(), "tabledata/260_MainStory", 1, {{"mainStoryClearReward", "3"}});
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    panel->OnRewardButtonClick();
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    ASSERT_FALSE(list->firstClearRewardList().empty());
    EXPECT_FALSE(list->descriptionParent()->activeSelf());
    list->firstClearRewardList()[0]->OnToolTipButtonClick();
    EXPECT_TRUE(list->descriptionParent()->activeSelf());
    list->descriptionParent()->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(list->descriptionParent()->activeSelf());

    panel->OnSpecialOfferButtonClick();
    auto* offer = krov::PopupBase::GetPopup<krov::StoryModeSpecialOfferPopup>(krov::UIPopupNo::kStoryModeSpecialOfferPopup);
    ASSERT_TRUE(offer->isOpen());
    ASSERT_FALSE(offer->itemInfoList().empty());
    engine::GameObject* info = offer->itemInfoList()[0].toolTipButton();
    ASSERT_TRUE(info->activeSelf()) << "a pack row offers its tooltip";
    EXPECT_FALSE(offer->packToolTipParent()->activeSelf());
    info->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(offer->packToolTipParent()->activeSelf());

    // On the right half of the screen the tooltip opens a third of the screen further left.
    const auto cameras = engine::UICamera::list();
    ASSERT_FALSE(cameras.empty());
    const auto* camera = cameras.front()->gameObject().GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    engine::GameObject& tooltip =
        offer->packToolTipParent()->GetComponentInChildren<krov::BoosterPackDetailInfoTooltip>(true)->gameObject();
    for (auto [viewportX, expectedViewportX] : {std::pair{0.25f, 0.25f}, {0.75f, 0.75f - 1.0f / 3}}) {
        SCOPED_TRACE(viewportX);
        const engine::Vec3 at = camera->WorldToViewportPoint(info->position());
        info->SetPosition(camera->ViewportToWorldPoint({viewportX, at.y, at.z}));
        info->GetComponent<engine::UIButton>()->OnPointerClick();
        EXPECT_NEAR(camera->WorldToViewportPoint(tooltip.position()).x, expectedViewportX, 1e-3);
    }
}

}  // namespace

namespace {

// A pack reward's tooltip opens beside its tile, wherever the tile stands: at
// the tile, then 100 left and 50 down in the tooltip's own units.
TEST_F(StoryRoadTest, ARewardPacksTooltipOpensBesideItsTile) {
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 1, {{"shopItemLink1", "18"}});
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    panel->OnRewardButtonClick();
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    ASSERT_FALSE(list->firstClearRewardList().empty());
    krov::ProductItemInfo* tile = list->firstClearRewardList()[0].get();
    auto* tooltip = list->packToolTipParent()->GetComponentInChildren<krov::BoosterPackDetailInfoTooltip>(true);
    ASSERT_NE(tooltip, nullptr);
    engine::GameObject& shown = tooltip->gameObject();
    const engine::Vec3 start = tile->gameObject().position();
    for (const engine::Vec3 shift : {engine::Vec3{0, 0, 0}, engine::Vec3{0.4f, -0.3f, 0}}) {
        const engine::Vec3 at{start.x + shift.x, start.y + shift.y, start.z};
        tile->gameObject().SetPosition(at);
        tile->OnToolTipButtonClick();
        ASSERT_TRUE(shown.activeInHierarchy());
        const engine::Vec3 beside = shown.parent()->InverseTransformPoint(at);
        EXPECT_NEAR(shown.localPosition().x, beside.x - 100, 0.01f) << shift.x;
        EXPECT_NEAR(shown.localPosition().y, beside.y - 50, 0.01f) << shift.y;
        list->HideDescription();
    }
}

// A stage whose quest asks for a card shows that card in place of the
// reward preview; the tabs switch between the two.
TEST_F(StoryRoadTest, TheCardAStagesQuestAsksForIsShownInPlaceOfTheRewardPreview) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(SelectedStage(panel), 1);
    engine::GameObject* tips = PanelPart("22_LeftUI/4_CardUseQuestTipInfo");
    engine::GameObject* preview = PanelPart("22_LeftUI/2_FirstClearRewardPreview");
    ASSERT_TRUE(tips->activeSelf());
    EXPECT_FALSE(preview->activeSelf());
    std::vector<int> cards;
    for (auto* item : tips->GetComponentsInChildren<krov::StoryCardInfoItem>())
        if (item->gameObject().activeSelf() && item->cardTableData()) {
            cards.push_back(item->cardTableData()->no());
            ASSERT_NE(item->summonCard()->cardData(), nullptr);
            EXPECT_EQ(item->summonCard()->cardData()->quantity(), 1) << "one copy, with no server number";
            EXPECT_EQ(item->summonCard()->cardData()->cardNo(), 0u);
        }
    EXPECT_EQ(cards, std::vector<int>{101});

    PanelPart("22_LeftUI/10_TabButtonUI/2_RewardButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_FALSE(tips->activeSelf());
    PanelPart("22_LeftUI/10_TabButtonUI/1_TipButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(tips->activeSelf());
    EXPECT_FALSE(preview->activeSelf());
}

}  // namespace

namespace {

// What a selected stage offers: a repeatable rewarded stage starts again and
// previews its repeat rewards with the day's count; one that does not repeat
// offers neither.
TEST_F(StoryRoadTest, ACompleteStageStartsAgainOnlyWhenItRepeats) {
    EditRow(dataDir(), "tabledata/261_SubStory", 2, {{"repeatType", "2"}});
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 4, {{"shopItemLink1", "1"}});
    auto* panel = OpenStoryPanel(3, R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true},
        {"userNo": 31, "storyNo": 2, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": true}])");
    ASSERT_NE(panel, nullptr);
    engine::GameObject* start = PanelPart("25_BottomRightUI/1_StartButton");
    engine::GameObject* preview = PanelPart("22_LeftUI/2_FirstClearRewardPreview");
    panel->stageSelectUI()->GetStageButton(1)->ClickEvent();
    EXPECT_FALSE(start->activeSelf());
    EXPECT_FALSE(preview->activeSelf());

    panel->stageSelectUI()->GetStageButton(0)->ClickEvent();
    EXPECT_TRUE(start->activeSelf());
    ASSERT_TRUE(preview->activeSelf());
    EXPECT_EQ(PanelPart("22_LeftUI/2_FirstClearRewardPreview/0_Title")->GetComponent<engine::UILabel>()->text(),
              krov::TableUIString::GetUIString(1323));
    engine::GameObject* limit = PanelPart("22_LeftUI/2_FirstClearRewardPreview/3_LimitCountLabel");
    EXPECT_TRUE(limit->activeSelf());
    EXPECT_TRUE(limit->GetComponent<engine::UILabel>()->text().starts_with("0 / "));
}

// While an earlier stage's reward waits, a stage not yet complete looks
// disabled and its start asks for the reward first.
TEST_F(StoryRoadTest, AnUnclaimedEarlierRewardComesBeforeTheNextBattle) {
    auto* panel = OpenStoryPanel(2, R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": false}])");
    ASSERT_NE(panel, nullptr);
    panel->stageSelectUI()->GetStageButton(1)->ClickEvent();
    ASSERT_TRUE(PanelPart("25_BottomRightUI/1_StartButton")->activeSelf());
    EXPECT_TRUE(PanelPart("25_BottomRightUI/1_StartButton/2_DisabledStartButton")->activeSelf());
    EXPECT_FALSE(PanelPart("25_BottomRightUI/1_StartButton/1_EnabledStartButton")->activeSelf());
    PanelPart("25_BottomRightUI/1_StartButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(paths.empty());
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, krov::TableUIString::GetUIString(1181));
}

TEST_F(StoryRoadTest, ALockedStageIsShownWithAToastAndNoStart) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    auto* locked = panel->stageSelectUI()->GetStageButton(1);
    ASSERT_EQ(locked->currentStageState(), krov::StoryModeStageInfoItem::StageState::kLock);
    locked->ClickEvent();
    EXPECT_EQ(panel->stageSelectUI()->currentStageButton(), locked) << "its information is shown";
    EXPECT_FALSE(PanelPart("25_BottomRightUI/1_StartButton")->activeSelf());
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, krov::TableUIString::GetUIString(1321));
}

// The mode selection shows where the world tour stands, and its enter
// button switches the page to the story panel.
TEST_F(StoryRoadTest, TheModeSelectionShowsTheWorldTourAndEntersIt) {
    ASSERT_NE(OpenStoryPanel(2, R"([{"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true,
                                     "thirdCond": true, "isCleared": true}])"),
              nullptr);
    Click("30_BattleMenuPage/4_BattleModeSelectButtonParent/Grid/11_Training");
    auto* page = engine()
                     .FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage")
                     ->GetComponent<krov::BattleMenuPage>();
    ASSERT_EQ(page->currentPanel()->battleModeType(), krov::BattleModeType::Training);
    page->currentPanel()->BattleButtonClickAction();
    auto* popup = krov::PopupBase::GetPopup<krov::BattleModeSelectPopup>(krov::UIPopupNo::kBattleModeSelectPopup);
    ASSERT_TRUE(popup && popup->isOpen());
    auto* detail = dynamic_cast<krov::ModeDetailPartStory*>(popup->modeDetailPart(99));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->ladderTier(), krov::LadderTier::Prologue);
    ASSERT_NE(detail->subStoryTableData(), nullptr);
    EXPECT_EQ(detail->subStoryTableData()->no(), 2) << "the stage after the complete one";
    EXPECT_EQ(detail->starProgressLabel()->text(), "3/" + std::to_string(detail->totalStarCount()));

    ClickObject("UI Root/5_PopupView/1_BattleModeSelectPopup/1_ModeGrid/99_Story/2_Detail/1_EnterButton");
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(page->currentPanel()->battleModeType(), krov::BattleModeType::Story);
}

// The map page's information button shows what the world offers: its
// packs, and the donation rules of the world and of kingdoms.
TEST_F(StoryRoadTest, TheMapPageOpensTheWorldsPacksAndDonationRules) {
    // The sample shop's pack 145 also sold as item 100, the first the popup lists.
    std::string shop;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/801_ShopItem.txt", shop));
    const size_t row = shop.find("\n145\t");
    ASSERT_NE(row, std::string::npos);
    const std::string pack = shop.substr(row + 1, shop.find('\n', row + 1) - row);
    dataDir().Write("tabledata/801_ShopItem.txt", shop + "100\t100" + pack.substr(pack.find('\t', 4)));
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    PanelPart("21_TopRightUI/0_ButtonGrid/2_MapInfoButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    krov::MapInfoPage* page = panel->mapInfoPage();
    page->ChangeToNextInfo();
    ASSERT_EQ(krov::ToInt(page->currentInfoTier()), 2);
    ASSERT_TRUE(page->mapInformationPopupOpenButton()->activeSelf());
    page->mapInformationPopupOpenButton()->GetComponent<engine::UIButton>()->OnPointerClick();
    auto* popup = krov::PopupBase::GetPopup<krov::MapInfomationPopup>(krov::UIPopupNo::kMapInfomation);
    ASSERT_TRUE(popup && popup->isOpen());

    auto shown = [](const std::vector<engine::Ref<krov::DonationCardInfo>>& widgets) {
        std::vector<std::string> counts;
        for (const auto& widget : widgets)
            if (widget && widget->gameObject().activeSelf())
                counts.push_back(widget->gameObject().Find("2_Count")->GetComponent<engine::UILabel>()->text());
        return counts;
    };
    EXPECT_EQ(shown(popup->requestInfoList()), (std::vector<std::string>{"x10", "x5", "x2"})) << "the tier's individual rule";
    EXPECT_FALSE(popup->requestInfoList()[0]->gameObject().Find("3_Prev")->activeSelf());
    EXPECT_TRUE(popup->requestInfoList()[1]->gameObject().Find("3_Prev")->activeSelf());
    EXPECT_EQ(shown(popup->donateInfoList()), (std::vector<std::string>{"x4", "x3", "x2", "x1"}));
    // The one kingdom row, the row the kingdom card page reads too.
    EXPECT_EQ(shown(popup->kingdomDonateInfoList()), (std::vector<std::string>{"x4", "x3", "x2", "x1"}));
    EXPECT_EQ(popup->gameObject().Find("21_RequestDesc")->GetComponent<engine::UILabel>()->text(),
              krov::TextFormat::Format(krov::TableUIString::GetUIString(828), {1})) << "3600 s between donations";

    krov::MinimalizePackItem* shown100 = popup->packItemList()[0].get();
    ASSERT_TRUE(shown100->gameObject().parent()->activeSelf());
    EXPECT_TRUE(shown100->gameObject().activeSelf()) << "a filled widget shows itself";
    EXPECT_EQ(shown100->shopItemTableNo(), 100);
    EXPECT_EQ(krov::ToInt(shown100->ladderTier()), 2);
    EXPECT_FALSE(popup->packItemList()[1]->gameObject().parent()->activeSelf()) << "no item 101";
    EXPECT_FALSE(popup->packItemList()[1]->gameObject().activeSelf()) << "hidden at set-up, never filled";
    shown100->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(popup->boosterPackDetailInfoTooltipParent()->activeSelf());
    popup->ClosePopup();
    EXPECT_FALSE(popup->boosterPackDetailInfoTooltipParent()->activeSelf());

    // The league information page opens it on the player's own world.
    auto* league = engine()
                       .FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage/"
                                   "11_BattleMenuPageModeDetailParent/20_Wave/40_LeagueInfoPage")
                       ->GetComponent<krov::LeagueInfoPage>();
    ASSERT_NE(league, nullptr);
    league->OpenMapInformationPopup();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(shown100->ladderTier(), krov::LadderTier::Prologue);
}

}  // namespace

namespace {

// The last request widget is never filled: with three widgets and the
// world's three requested rarities, only the first two are shown.
TEST_F(StoryRoadTest, TheInformationPopupLeavesItsLastRequestWidgetUnused) {
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/UIPrefab/MapInfomationPopup.json", layout));
    nlohmann::json popupLayout = nlohmann::json::parse(layout);
    std::function<bool(nlohmann::json&)> dropLastRequest = [&](nlohmann::json& node) {
        if (node.value("name", "") == "11_RequestList") {
            node["children"].erase(node["children"].size() - 1);
            return true;
        }
        if (node.contains("children"))
            for (auto& child : node["children"])
                if (dropLastRequest(child)) return true;
        return false;
    };
    ASSERT_TRUE(dropLastRequest(popupLayout));
    dataDir().Write("UIPrefab/MapInfomationPopup.json", popupLayout.dump());
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    panel->OnMapInfoButtonClick();
    krov::MapInfoPage* page = panel->mapInfoPage();
    page->ChangeToNextInfo();
    ASSERT_EQ(krov::ToInt(page->currentInfoTier()), 2);
    page->OpenMapInformationPopup();
    auto* popup = krov::PopupBase::GetPopup<krov::MapInfomationPopup>(krov::UIPopupNo::kMapInfomation);
    ASSERT_TRUE(popup && popup->isOpen());
    ASSERT_EQ(popup->requestInfoList().size(), 3u);
    std::vector<bool> shown;
    for (const auto& widget : popup->requestInfoList()) shown.push_back(widget && widget->gameObject().activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
}

// The story panel's tutorial on a track whose sections start at 800
// (Section12), 810 (Section13), 1190 (Section18) and 1290 (Section20).
class StoryTutorialRoadTest : public StoryRoadTest {
protected:
    StoryTutorialRoadTest() {
        dataDir().Write("tabledata/701_TutorialControl.txt",
                        "no\ttutorialSkipType\ttable702StartNo\n1\t1\t1\n2\t25\t800\n3\t26\t810\n4\t36\t1190\n"
                        "5\t43\t1290\n6\t1000\t5000\n7\t1001\t6000\n");
    }
    krov::BattleMenuPage* Page() {
        return engine()
            .FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage")
            ->GetComponent<krov::BattleMenuPage>();
    }
};

// The step the panel asks for, seen in the process's complaint that the
// sample track has no row for it.
TEST_F(StoryTutorialRoadTest, ShowingThePanelStartsTheStepOfItsTrackAndTheWorldOpenGreeting) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    auto* worldOpen = krov::PopupBase::FindPopup(krov::UIPopupNo::kWorldOpenPopup);
    ASSERT_NE(worldOpen, nullptr);
    struct Case {
        int cur;
        bool worldOpenShown;
        bool maxTierChanged;
        int started;  // 0: none
    };
    for (const Case& c : {Case{800, true, false, 800}, Case{800, false, false, 802}, Case{800, false, true, 800},
                          Case{805, false, false, 805}, Case{1199, false, false, 1200}, Case{1220, false, false, 1220},
                          Case{1229, false, false, 1229}, Case{1299, false, true, 1299}, Case{1299, false, false, 1300},
                          Case{1400, false, false, 0}}) {
        SCOPED_TRACE(c.cur);
        auto me = krov::StorageUser::instance().userData();
        if (c.maxTierChanged) me->SetTier(krov::LadderTier(krov::ToInt(me->maxTier()) + 1));
        else me->SetChangedMaxTierComplete();
        if (c.worldOpenShown) worldOpen->OpenDefaultPopup();
        else if (worldOpen->isOpen()) worldOpen->ClosePopup();
        krov::TutorialProcessInfo::instance()->SetNormalTypeCurrentTutorialTableNo(c.cur);
        engine::LogCapture log;
        Page()->SetBattleMenuPage(krov::BattleModeType::Story);
        EXPECT_EQ(log.Count("StartTutorial, tutorialTableData is null. tableNo= "), c.started ? 1 : 0);
        if (c.started) {
            EXPECT_TRUE(log.Contains("tableNo= " + std::to_string(c.started)));
        }
    }
}

// With the card the third world's step asks for already in the deck, the
// panel skips ahead: it shows that world and starts the step of its battle.
TEST_F(StoryTutorialRoadTest, TheCardAskedForInTheDeckSkipsToTheThirdWorldsBattleStep) {
    std::string cards;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/51_Card.txt", cards));
    dataDir().Write("tabledata/51_Card.txt",
                    modestest::EditSheet(cards, nullptr, {[](modestest::Cells& c) { c[0] = "42"; }}));
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    // The deck's cards are all card number 0.
    krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(0, 42, 1, 0, 0, 0, 0, 0), false);
    ASSERT_TRUE(krov::StorageUser::instance().IsCardTableNoToCurrentDeckInUse(42));
    krov::TutorialProcessInfo::instance()->SetNormalTypeCurrentTutorialTableNo(1220);
    engine::LogCapture log;
    Page()->SetBattleMenuPage(krov::BattleModeType::Story);
    EXPECT_EQ(log.Count("StartTutorial, tutorialTableData is null. tableNo= "), 1);
    EXPECT_TRUE(log.Contains("tableNo= 1229"));
    EXPECT_EQ(panel->currentTier(), krov::LadderTier::Show3);
}

TEST_F(StoryTutorialRoadTest, TheStepsClaimRewardsStartTutorialBattlesAndCloseTheMenu) {
    EditRow(dataDir(), "tabledata/260_MainStory", 1, {{"mainStoryClearReward", "-1"}});
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    std::vector<bool> finished;
    auto finish = [&finished](bool isContinue) { finished.push_back(isContinue); };

    panel->ProcessTutorialAddtionalAction(304, true, nullptr, finish);
    EXPECT_TRUE(paths.empty()) << "a reward already claimed asks nothing";
    EXPECT_EQ(finished, std::vector<bool>{true});

    finished.clear();
    panel->ProcessTutorialAddtionalAction(304, false, nullptr, finish);
    ASSERT_EQ(paths, std::vector<std::string>{"story/clear"});
    EXPECT_EQ(bodies[0]["storyNo"], 100);
    EXPECT_TRUE(finished.empty()) << "the step waits on the reply";
    Reply(R"({"tableNo": 0, "products": [], "productsFromPack": [], "wealth": [], "decks": [], "subStorys": []})");
    EXPECT_EQ(finished, std::vector<bool>{false});

    finished.clear();
    paths.clear();
    panel->ProcessTutorialAddtionalAction(805, false, nullptr, finish);
    EXPECT_TRUE(paths.empty()) << "the Prologue's offer has no pack to buy";
    EXPECT_TRUE(finished.empty()) << "and the step reports no end";
    {
        engine::LogCapture log;
        panel->ProcessTutorialAddtionalAction(1229, false, nullptr, finish);
        EXPECT_TRUE(log.Contains("[BattleMenuPageModeDetailComponentStory] StartTutorialSubStoryBattle, subStoryTableData "
                                 "is null. subStoryTableNo= 400"))
            << "the sample worlds have no stage 400";
        EXPECT_TRUE(paths.empty());
        EXPECT_EQ(finished, std::vector<bool>{false});
    }

    finished.clear();
    ASSERT_TRUE(Page()->isOpen());
    // Past the steps for which the home view brings the story back.
    krov::TutorialProcessInfo::instance()->SetNormalTypeCurrentTutorialTableNo(1500);
    panel->ProcessTutorialAddtionalAction(1220, false, nullptr, finish);
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(Page()->isOpen()) << "the step closes the battle menu";

    finished.clear();
    panel->ProcessTutorialAddtionalAction(999, false, nullptr, finish);
    EXPECT_EQ(finished, std::vector<bool>{true}) << "a step the panel does nothing for goes on";
}

// Each reward step claims its own stage, the later worlds' ones too, and waits on the reply; a step whose
// save condition holds claims nothing.
TEST_F(StoryTutorialRoadTest, EachRewardStepClaimsItsStageAndWaitsOnTheReply) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    for (const auto& [step, stage] : std::vector<std::pair<int, int>>{{304, 100}, {802, 101}, {1215, 309}, {1311, 409}}) {
        SCOPED_TRACE(step);
        std::vector<bool> finished;
        auto finish = [&finished](bool isContinue) { finished.push_back(isContinue); };
        paths.clear();
        bodies.clear();
        panel->ProcessTutorialAddtionalAction(step, true, nullptr, finish);
        EXPECT_TRUE(paths.empty());
        EXPECT_EQ(finished, std::vector<bool>{true});
        finished.clear();
        panel->ProcessTutorialAddtionalAction(step, false, nullptr, finish);
        ASSERT_EQ(paths, std::vector<std::string>{"story/clear"});
        EXPECT_EQ(bodies[0]["storyNo"], stage);
        EXPECT_TRUE(finished.empty());
        Reply(R"({"tableNo": 0, "products": [], "productsFromPack": [], "wealth": [], "decks": []})");
        EXPECT_EQ(finished, std::vector<bool>{false});
    }
}

// The offer step buys the shipped Prologue's pack for the player and waits on the shop's reply, which
// closes the offer.
TEST_F(StoryTutorialRoadTest, TheOfferStepBuysTheWorldsPackForThePlayerAndWaitsOnTheReply) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    std::vector<bool> finished;
    panel->ProcessTutorialAddtionalAction(805, false, nullptr, [&finished](bool isContinue) { finished.push_back(isContinue); });
    auto* offer = krov::PopupBase::GetPopup<krov::StoryModeSpecialOfferPopup>(krov::UIPopupNo::kStoryModeSpecialOfferPopup);
    ASSERT_TRUE(offer->isOpen());
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    EXPECT_EQ(bodies[0]["tableNo"], 31);
    EXPECT_TRUE(finished.empty()) << "the step waits on the reply";
    Reply(R"({"isDisabled": false, "products": [], "productsFromPack": [], "wealth": [], "shop": {"itemPacks": []}})");
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(offer->isOpen());
}

// A pack the server has withdrawn is only marked unavailable: no message
// covers the tutorial, and the step keeps waiting.
TEST_F(StoryTutorialRoadTest, TheOfferStepsWithdrawnPackIsMarkedWithoutAMessage) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    std::vector<bool> finished;
    panel->ProcessTutorialAddtionalAction(805, false, nullptr, [&finished](bool isContinue) { finished.push_back(isContinue); });
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    Reply(R"({"isDisabled": true})");
    EXPECT_TRUE(krov::StorageShop::instance().IsDisableShopItem(31));
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    EXPECT_TRUE(finished.empty());
}

// A reward claim that ends without a reply, and an offer's purchase withdrawn or ending without one, keep
// their step waiting but lower its blocker, which would leave the player behind it with no way on.
TEST_F(StoryTutorialRoadTest, AClaimOrPurchaseThatEndsWithoutAReplyLowersTheStepsBlockerAndStillWaits) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    struct Case {
        int step;
        const char* path;
        const char* reply;  // none: the request ends without one
    };
    for (const Case& c : {Case{304, "story/clear", nullptr}, Case{805, "shop/buy", nullptr},
                          Case{805, "shop/buy", R"({"isDisabled": true})"}}) {
        SCOPED_TRACE(std::to_string(c.step) + (c.reply ? " withdrawn" : " no reply"));
        std::vector<bool> finished, blocker;
        paths.clear();
        panel->ProcessTutorialAddtionalAction(
            c.step, false, [&blocker](bool isActive) { blocker.push_back(isActive); },
            [&finished](bool isContinue) { finished.push_back(isContinue); });
        ASSERT_EQ(paths, std::vector<std::string>{c.path});
        EXPECT_TRUE(blocker.empty()) << "the blocker stays up while the request waits";
        if (c.reply)
            Reply(c.reply);
        else
            FailFront();
        EXPECT_EQ(blocker, std::vector<bool>{false});
        EXPECT_TRUE(finished.empty()) << "the step does not finish";
    }
}

// Step 100 opens the shipped lobby's starter card choice for a player who
// has not chosen yet, and the step ends waiting for the choice.
TEST_F(StoryTutorialRoadTest, TheStarterCardStepOpensTheLobbysCardChoice) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    auto* choice = krov::PopupBase::FindPopup(krov::UIPopupNo::kTutorialCardSelectPopup);
    ASSERT_NE(choice, nullptr) << "the lobby holds the card choice";
    std::vector<bool> finished;
    panel->ProcessTutorialAddtionalAction(100, false, nullptr, [&finished](bool isContinue) { finished.push_back(isContinue); });
    EXPECT_TRUE(choice->isOpen());
    EXPECT_EQ(finished, std::vector<bool>{false});
}

// The tutorial's battles name their own world's mode, whichever world the
// panel shows.
TEST_F(StoryTutorialRoadTest, ATutorialBattleIsStoredWithTheModeItWasStartedWith) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    panel->StartStoryBattle(krov::BattleModeType::StoryWorld4, krov::TableSubStory::GetData(1));
    ASSERT_EQ(paths, std::vector<std::string>{"battle/start"});
    EXPECT_EQ(bodies[0]["battleType"], 103);
    Reply(kStartReply);
    EXPECT_EQ(krov::StorageBattle::instance().battleMode(), krov::BattleModeType::StoryWorld4);
}

// The early sections of the track, on a tutorial table without rows so that
// every started step shows in the process's complaint: sections start at 1
// (the beginning), 200 (Section1_1), 300 (Section2), 400 (Section3), 500
// (Section4_1), 600 and 650 (Section5, 6), 700 and 720 (Section7, 8), 740 and
// 760 (Section9, 10), 780 (Section11) and 800 (Section12).
class StoryTutorialEarlySectionsRoadTest : public StoryRoadTest {
protected:
    StoryTutorialEarlySectionsRoadTest() {
        dataDir().Write("tabledata/701_TutorialControl.txt",
                        "no\ttutorialSkipType\ttable702StartNo\n1\t1\t1\n2\t4\t200\n3\t5\t300\n4\t9\t400\n"
                        "5\t12\t500\n6\t13\t600\n7\t19\t650\n8\t20\t700\n9\t21\t720\n10\t22\t740\n"
                        "11\t23\t760\n12\t24\t780\n13\t25\t800\n14\t26\t810\n15\t36\t1190\n16\t43\t1290\n");
        std::string tutorials;
        EXPECT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/702_Tutorial.txt", tutorials));
        dataDir().Write("tabledata/702_Tutorial.txt", tutorials.substr(0, tutorials.find('\n') + 1));
    }
};

// Before the first story section the panel starts the card's battle rules
// once the starter card is chosen, else the track's step but never one before
// its beginning; the sections it only resumes start their own step, and the
// gaps between them none.
TEST_F(StoryTutorialEarlySectionsRoadTest, TheEarlySectionsStartTheirOwnStepOrTheCardsBattleRules) {
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    auto* page = engine()
                     .FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage")
                     ->GetComponent<krov::BattleMenuPage>();
    struct Case {
        int cur;
        bool cardChosen;
        int started;  // 0: none
    };
    for (const Case& c : {Case{0, false, 1}, Case{150, false, 150}, Case{150, true, 105}, Case{350, false, 350},
                          Case{450, false, 450}, Case{550, false, 0}, Case{630, false, 630}, Case{660, false, 0},
                          Case{710, false, 710}, Case{730, false, 0}, Case{750, false, 750}, Case{770, false, 0},
                          Case{790, false, 790}}) {
        SCOPED_TRACE(std::to_string(c.cur) + (c.cardChosen ? " chosen" : ""));
        krov::StorageUser::instance().SetHasTutorialSelectedRewardCard(
            krov::HTTPResponse::Parse(c.cardChosen ? R"([{"tableNo": 1}])" : "[]"));
        krov::TutorialProcessInfo::instance()->SetNormalTypeCurrentTutorialTableNo(c.cur);
        engine::LogCapture log;
        page->SetBattleMenuPage(krov::BattleModeType::Story);
        EXPECT_EQ(log.Count("StartTutorial, tutorialTableData is null. tableNo= "), c.started ? 1 : 0);
        if (c.started) {
            EXPECT_TRUE(log.Contains("tableNo= " + std::to_string(c.started)));
        }
    }
}

}  // namespace

namespace {

// A Prologue of seven stages: the reward list opens on the fifth stage at
// the top of its stage list, and on the seventh at its end.
// The arrows step to the tiers one below and one above by number, not to the map's neighbours; a step shows
// the first stage of that tier's main story.
TEST_F(StoryRoadTest, TheRewardListsArrowsStepToTheTiersNextByNumber) {
    auto* panel = OpenStoryPanel(2);
    ASSERT_NE(panel, nullptr);
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    list->OpenDefaultPopup();
    engine::GameObject* prev = list->gameObject().Find("2_PrevMainStoryButton");
    engine::GameObject* next = list->gameObject().Find("3_NextMainStorydButton");
    ASSERT_TRUE(prev && next);
    using krov::LadderTier;
    const std::map<LadderTier, int> worlds{{LadderTier::Prologue, 1}, {LadderTier::Show1, 2}, {LadderTier::Show3, 1}};
    list->SetData(worlds, LadderTier::Show1, 1);
    EXPECT_TRUE(prev->activeSelf());
    EXPECT_FALSE(next->activeSelf()) << "no world of the tier above, though one further up";
    list->OnNextMainStoryButtonClick();
    EXPECT_EQ(list->currentTier(), LadderTier::Show1) << "a missing tier is not stepped to";
    prev->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(list->currentTier(), LadderTier::Prologue);
    EXPECT_EQ(list->currentStageButtonIndex(), 0);
    EXPECT_FALSE(prev->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    list->SetData(worlds, LadderTier::Show3, 0);
    EXPECT_FALSE(prev->activeSelf());
    EXPECT_FALSE(next->activeSelf());
}

// A story mode whose victory rewards list nothing (a "-1" cell is no entry) hides the gold block and leaves the
// pack limit unwritten instead of reading past the list's end.
TEST_F(StoryRoadTest, AStoryModeWithoutVictoryRewardsHidesItsGoldBlock) {
    EditRow(dataDir(), "tabledata/240_BattleMode", 100, {{"victoryWealthRewardLink1", "-1"},
                                                        {"victoryWealthRewardLink2", "-1"}});
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    panel->OnRewardButtonClick();
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    ASSERT_TRUE(list->isOpen());
    const std::string repeat = "20_RewardListScrollView/0_Table/2_RepeatClearRewardTab/2_Grid/";
    ASSERT_NE(list->gameObject().Find(repeat + "2_Gold"), nullptr);
    EXPECT_FALSE(list->gameObject().Find(repeat + "2_Gold")->activeSelf());
    EXPECT_TRUE(list->gameObject().Find(repeat + "1_Pack")->activeInHierarchy()) << "the repeat pack is still shown";
    EXPECT_EQ(list->gameObject().Find(repeat + "1_Pack/2_LimitLabel")->GetComponent<engine::UILabel>()->text().find("Limit"),
              std::string::npos);
}

TEST_F(StoryRoadTest, TheRewardListScrollsItsStagesToTheEndOnlyPastTheFifth) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/261_SubStory.txt", text));
    std::vector<std::function<void(modestest::Cells&)>> added;
    for (int no = 4; no <= 8; ++no)
        added.push_back([no](modestest::Cells& row) {
            row[0] = row[1] = std::to_string(no);
            row[2] = no < 8 ? std::to_string(no + 1) : "0";
        });
    dataDir().Write("tabledata/261_SubStory.txt", modestest::EditSheet(text, [](modestest::Cells& row) {
                        if (!row.empty() && row[0] == "2") row[2] = "4";
                    }, added));
    auto* panel = OpenStoryPanel(1);
    ASSERT_NE(panel, nullptr);
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    list->OpenDefaultPopup();
    engine::GameObject* stages = list->gameObject().Find("10_StageListScrollView");
    const float top = stages->localPosition().y;
    for (auto [index, atEnd] : {std::pair{6, true}, {4, false}}) {
        SCOPED_TRACE(index);
        list->SetData(panel->mainStoryTableNoDictionary(), krov::LadderTier::Prologue, index);
        ASSERT_EQ(list->stageButtonList().size(), 7u);
        if (atEnd) {
            EXPECT_GT(stages->localPosition().y, top);
        } else {
            EXPECT_FLOAT_EQ(stages->localPosition().y, top);
        }
    }
}

// The second stage's first-clear pack, made pack 3 with three buff items of
// counts 1, 5 and 100: one tile each, in list order, with its own count.
TEST_F(StoryRoadTest, TheFirstClearTabShowsEachItemOfThePackWithItsCount) {
    EditRow(dataDir(), "tabledata/261_SubStory", 2, {{"storyFirstClearReward", "3"}});
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 3,
            {{"shopItemLink1", "15"}, {"shopItemCount1", "1"}, {"shopItemLink2", "16"}, {"shopItemCount2", "5"},
             {"shopItemLink3", "15"}, {"shopItemCount3", "100"}});
    auto* panel = OpenStoryPanel(3);
    ASSERT_NE(panel, nullptr);
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    list->OpenDefaultPopup();
    list->SetData(panel->mainStoryTableNoDictionary(), krov::LadderTier::Prologue, 1);
    EXPECT_TRUE(list->gameObject().Find("20_RewardListScrollView/0_Table/1_FirstClearRewardTab")->activeSelf());
    std::vector<std::pair<int, std::string>> shown;
    for (const auto& tile : list->firstClearRewardList())
        if (tile && tile->gameObject().activeSelf())
            shown.emplace_back(tile->shopItemTableData()->no(),
                               tile->gameObject().Find("2_RewardQuantity")->GetComponent<engine::UILabel>()->text());
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{15, "x1"}, {16, "x5"}, {15, "x100"}}));
}

// A first-clear pack (the second stage's, made pack 3) with two items and one
// count hides the tab; the mismatch
// is logged only while the reporter is on.
TEST_F(StoryRoadTest, AFirstClearPackWithUnevenListsHidesTheTab) {
    EditRow(dataDir(), "tabledata/261_SubStory", 2, {{"storyFirstClearReward", "3"}});
    EditRow(dataDir(), "tabledata/802_ShopItemPack", 3, {{"shopItemLink2", "16"}, {"shopItemCount2", "-1"}});
    auto* panel = OpenStoryPanel(3);
    ASSERT_NE(panel, nullptr);
    auto* list = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    list->OpenDefaultPopup();
    engine::GameObject* tab = list->gameObject().Find("20_RewardListScrollView/0_Table/1_FirstClearRewardTab");
    const std::string error =
        "[StoryModeRewardPopup] SetClearRewardList, shopItemLinkList.Count and shopItemCountList.Count are not Equal.";
    auto& config = krov::QVConfigHandler::instance().configData();
    const int32_t before = config.devMode;
    for (auto [mode, logged] : {std::pair{krov::QVConfigHandler::DEV_MODE::LIVE, false},
                                std::pair{krov::QVConfigHandler::DEV_MODE::QA, true}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        config.devMode = static_cast<int32_t>(mode);
        engine::LogCapture log;
        list->SetData(panel->mainStoryTableNoDictionary(), krov::LadderTier::Prologue, 0);
        ASSERT_TRUE(tab->activeSelf()) << "the first stage's pack is even";
        list->ClickStageButton(1);
        EXPECT_FALSE(tab->activeSelf());
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, error), logged);
    }
    config.devMode = before;
}

}  // namespace

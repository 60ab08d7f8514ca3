#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyRoadFixture.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "modes/menu/BattleMenuPage.h"
#include "state/StorageBattle.h"
#include "story/panel/BattleMenuPageModeDetailComponentStory.h"
#include "story/panel/StageSelectUI.h"
#include "story/panel/StoryModeRewardPopup.h"
#include "story/records/StoryFindingData.h"
#include "tables/battle/StoryTables.h"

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
    krov::BattleMenuPageModeDetailComponentStory* OpenStoryPanel(int availableSubStoryNo, const std::string& subStorys = "[]") {
        paths.clear();
        bodies.clear();
        engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
        Step();
        Step();
        const std::string userInfo = R"({"availableSubStoryNo": )" + std::to_string(availableSubStoryNo) +
                                     R"(, "subStorys": )" + subStorys + R"(, "mainStorys": []})";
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
    EXPECT_FALSE(engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage/99_CloseButton/CloseButton")->activeSelf());
    ASSERT_TRUE(PanelPart("25_BottomRightUI/1_StartButton")->activeSelf());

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
    const auto& stars = panel->stageSelectUI()->selectedStageInfo()->starList();
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_TRUE(stars[0].isLit());
    EXPECT_TRUE(stars[1].isLit());
    EXPECT_FALSE(stars[2].isLit());
    ASSERT_FALSE(stars[1].tweens().empty());
    EXPECT_TRUE(stars[1].tweens()[0]->enabled()) << "the second star plays";
    EXPECT_FLOAT_EQ(stars[1].tweens()[0]->delay, 1.0f);
    EXPECT_FALSE(stars[0].tweens()[0]->enabled()) << "the first star was lit before";
}

// The reward list opens on the stage whose reward is current: the first
// stage not complete, here the second.
TEST_F(StoryRoadTest, TheRewardListOpensOnTheFirstIncompleteStage) {
    auto* panel = OpenStoryPanel(2, R"([{"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true,
                                         "thirdCond": true, "isCleared": true}])");
    ASSERT_NE(panel, nullptr);
    PanelPart("21_TopRightUI/0_ButtonGrid/1_RewardButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    auto* popup = krov::PopupBase::GetPopup<krov::StoryModeRewardPopup>(krov::UIPopupNo::kStoryModeRewardPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->currentStageButtonIndex(), 1);
    ASSERT_GE(popup->stageButtonList().size(), 2u);
    EXPECT_TRUE(popup->stageButtonList()[1]->selected());
    EXPECT_FALSE(popup->stageButtonList()[0]->selected());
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

}  // namespace

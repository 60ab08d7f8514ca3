#include <gtest/gtest.h>

#include <string>

#include "LobbyRoadFixture.h"
#include <algorithm>
#include <vector>

#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "engine/Log.h"
#include "story/help/GameTips.h"
#include "story/speech/SpeechParts.h"
#include "story/speech/SpeechSystem.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/content/GuideTables.h"
#include "tables/content/TutorialTables.h"
#include "tables/core/TableUIString.h"
#include "engine/Engine.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/UIScreenNumbers.h"
#include "lobby/BattleMenuPageBase.h"
#include "lobby/login/LoginView.h"
#include "rules/DeviceChoices.h"
#include "state/StorageEvent.h"
#include "state/StorageUser.h"
#include "state/records/modes/SeasonSchedules.h"
#include "wire/http/HTTPResponse.h"

namespace {

// The lobby's guides after the first, from the shipped table and templates:
// each comes once the deck guide has been seen, for a player past the third
// story stage, and ends where its row leads.
class SoftGuideRoadTest : public testsupport::LobbyRoadFixture {
protected:
    SoftGuideRoadTest() {
        // The shown guides are kept in the device's checked preferences, as the client's start installs them.
        krov::LoginUIRoot::InstallPreferenceKeys();
        // One record for the whole device: each test starts with none seen.
        krov::EncryptedPlayerPrefs::DeleteKey(std::string(krov::QVConst::SOFT_TUTORIAL_KEY));
        krov::StorageUser::instance().SetAvaliableSubStoryNo(kPastTheThirdStage);
        krov::KROVUtil::SetSoftTutorialFlag(1);
        // A mode page a guide opened stays open for the next lobby: each test starts on the main view.
        krov::BattleMenuPageBase::_isPageOpen = false;
    }
    ~SoftGuideRoadTest() override { krov::WorldRaidDataManager::instance().ClearAllData(); }

    engine::GameObject* Guide(const std::string& name) { return engine().FindObject("UI Root/" + name); }
    // The guide on screen tapped through its one view, once its touch cool time is over.
    void TapThrough(const std::string& name) {
        wallClock().AdvanceMs(500);
        ClickObject("UI Root/" + name + "/100_Button");
        RunAnswering(0.5);
    }
    // The server runs the win card's normal event from an hour ago to two hours on.
    void RunTheWinCardEvent() {
        const int64_t nowMs = wallClock().UtcNowMs();
        constexpr int kPlunder = 2, kNormalEvent = 11;
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
            "[{\"contentsType\":" + std::to_string(kPlunder) + ",\"eventType\":" + std::to_string(kNormalEvent) +
            ",\"startTime\":\"" + std::to_string(nowMs - 3'600'000) + "\",\"endTime\":\"" +
            std::to_string(nowMs + 7'200'000) + "\",\"increase\":0}]"));
    }
    void EnterAndSettle() {
        EnterLobby();
        RunAnswering(1);
    }

    static constexpr int kPastTheThirdStage = 4;
};

TEST_F(SoftGuideRoadTest, TheDeckViewGuideFollowsTheFirstAndOpensTheDeckView) {
    EnterAndSettle();
    ASSERT_NE(Guide("guide_deckview"), nullptr);
    TapThrough("guide_deckview");
    EXPECT_EQ(Guide("guide_deckview"), nullptr);
    engine::GameObject* deckView = engine().FindObject("UI Root/3_ContentsView/1_DeckInfoView");
    ASSERT_NE(deckView, nullptr);
    EXPECT_TRUE(deckView->activeInHierarchy());
    EXPECT_TRUE(krov::KROVUtil::IsShownSoftTutorial(10));
}

TEST_F(SoftGuideRoadTest, TheWinCardGuideComesWhileTheWinCardEventRuns) {
    krov::KROVUtil::SetSoftTutorialFlag(10);
    RunTheWinCardEvent();
    EnterAndSettle();
    ASSERT_NE(Guide("guide_plunder"), nullptr);
    TapThrough("guide_plunder");
    EXPECT_TRUE(krov::KROVUtil::IsShownSoftTutorial(38));
}

TEST_F(SoftGuideRoadTest, TheWorldRaidGuideComesWhileARaidRunsAndTheDailyQuestGuideOtherwise) {
    krov::KROVUtil::SetSoftTutorialFlag(10);
    const int64_t nowMs = wallClock().UtcNowMs();
    krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(krov::HTTPResponse::Parse(
        R"([{"no":1,"startTime":")" + std::to_string(nowMs - 3'600'000) + R"(","endTime":")" +
        std::to_string(nowMs + 7'200'000) + R"(","quests":[],"rewardLinks":[]}])"));
    EnterAndSettle();
    ASSERT_NE(Guide("guide_worldraid"), nullptr);
    EXPECT_EQ(Guide("guide_dailyquest"), nullptr);
    TapThrough("guide_worldraid");
    EXPECT_TRUE(krov::KROVUtil::IsShownSoftTutorial(50));
}

TEST_F(SoftGuideRoadTest, TheDailyQuestGuideOpensTheDailyQuests) {
    krov::KROVUtil::SetSoftTutorialFlag(10);
    EnterAndSettle();
    ASSERT_NE(Guide("guide_dailyquest"), nullptr);
    TapThrough("guide_dailyquest");
    auto* quests = Registered([] { return krov::PopupBase::GetPopup(krov::UIPopupNo::kDailyQuestPopup); });
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->isOpen());
}

// Every guide a screen asks for has its row, its template and its words: the
// guide opens over the lobby (after the guide its row names first), Wisket
// says each view's text in the soft speech balloon, and taps close it.
TEST_F(SoftGuideRoadTest, EveryGuideAScreenAsksForShowsItsWordsSpokenByWisket) {
    struct Case {
        int row;
        const char* guide;
    };
    // A chain in order: each guide comes after the one its row waits for.
    const Case cases[] = {{11, "guide_deckinfo"},         {21, "guide_wave"},          {22, "guide_wave_deck"},
                          {28, "guide_arenapass"},        {29, "guide_wave_rewards"},  {30, "guide_wave_building"},
                          {31, "guide_wave_ranking"},     {32, "guide_wave_spell"},    {37, "guide_wincard"},
                          {39, "guide_wincard_points"},   {42, "guide_trophy"},        {52, "guide_worldraid_panel"},
                          {62, "guide_goldrush"},         {71, "guide_dailyquest_list"}, {80, "guide_wincard_deck"},
                          {90, "guide_achievements"},     {100, "guide_kingdom"},      {110, "guide_shop"},
                          {120, "guide_costumeshop"},     {130, "guide_worldtour"},    {81, "guide_worldtour_stages"}};
    for (int lobbyGuide : {10, 38, 50, 70}) krov::KROVUtil::SetSoftTutorialFlag(lobbyGuide);
    EnterAndSettle();
    auto* tutorials = krov::TutorialProcessInfo::instance();
    ASSERT_NE(tutorials, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guide);
        const krov::TableSoftTutorialData* row = krov::TableSoftTutorial::GetData(c.row);
        ASSERT_NE(row, nullptr);
        if (const int before = row->softTutorialSaveCondition(); before >= 1) {
            EXPECT_TRUE(krov::KROVUtil::IsShownSoftTutorial(before)) << "the guide it waits for came first";
        }
        int ended = 0;
        ASSERT_TRUE(tutorials->ShowSoftTutorial(c.row, [&ended] { ++ended; }));
        RunAnswering(0.2);
        engine::GameObject* view = engine().FindObject("UI Root/" + std::string(c.guide) + "/1_ViewList/1_View/1_Speech");
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->activeInHierarchy());
        const std::string text = view->Find("3_Text")->GetComponent<engine::UILabel>()->text();
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text, krov::TableUIString::GetUIString(view->GetComponent<krov::SoftSpeechUIComponent>()->speechTextStrNo()));
        EXPECT_EQ(view->Find("4_Name")->GetComponent<engine::UILabel>()->text(), krov::TableUIString::GetUIString(22192));
        EXPECT_NE(view->Find("101_Character/Wisket/1_Character"), nullptr) << "the speaker stands beside the balloon";
        for (int tap = 0; tap < 3 && Guide(c.guide); ++tap) TapThrough(c.guide);
        EXPECT_EQ(Guide(c.guide), nullptr);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(tutorials->IsShowAbleSoftTutorial(c.row)) << "once per device";
    }
}

// The shop asks for its guide when it opens, and the shipped row answers.
TEST_F(SoftGuideRoadTest, TheShopShowsItsGuideWhenItOpens) {
    for (int lobbyGuide : {10, 38, 50, 70}) krov::KROVUtil::SetSoftTutorialFlag(lobbyGuide);
    EnterAndSettle();
    auto* shop = Registered([] { return krov::ContentsUIBase::GetView(krov::UIViewNo::kShopView); });
    ASSERT_NE(shop, nullptr);
    shop->OpenView();
    RunAnswering(1);
    ASSERT_NE(Guide("guide_shop"), nullptr);
    TapThrough("guide_shop");
    EXPECT_TRUE(krov::KROVUtil::IsShownSoftTutorial(110));
}

// A mode's guides, seen for the first time, end on the game tips of that
// mode at their first page: the world tour's on its guide, the win card's,
// while the win-card event runs, on the arena guide.
TEST_F(SoftGuideRoadTest, AModesGuidesEndOnItsGameTips) {
    using Category = krov::GameTipPopup::TipCategory;
    struct Case {
        const char* modeButton;
        std::vector<const char*> guides;
        Category category;
        const char* firstPage;
    };
    const Case cases[] = {
        {"99_Story", {"guide_worldtour", "guide_worldtour_stages"}, Category::WorldTourGuide, "2_WorldTour/0_Page"},
        {"2_WinCard", {"guide_wincard", "guide_wincard_points", "guide_wincard_deck"}, Category::ArenaGuide,
         "3_Arena/0_Page"},
    };
    RunTheWinCardEvent();
    for (int lobbyGuide : {10, 38, 50, 70}) krov::KROVUtil::SetSoftTutorialFlag(lobbyGuide);
    EnterAndSettle();
    auto* tips =
        Registered([] { return krov::PopupBase::GetPopup<krov::GameTipPopup>(krov::UIPopupNo::kGameTipPopup); });
    ASSERT_NE(tips, nullptr);
    const std::string main = "UI Root/3_ContentsView/99_ContentsMainView/";
    ClickObject(main + "200_WrappedUI/450_Bottom/1_Play");
    RunAnswering(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeButton);
        ClickObject(main + "30_BattleMenuPage/4_BattleModeSelectButtonParent/Grid/" + c.modeButton);
        RunAnswering(0.5);
        for (const char* guide : c.guides) {
            SCOPED_TRACE(guide);
            ASSERT_NE(Guide(guide), nullptr);
            EXPECT_FALSE(tips->isOpen());
            for (int tap = 0; tap < 3 && Guide(guide); ++tap) TapThrough(guide);
            EXPECT_EQ(Guide(guide), nullptr);
        }
        EXPECT_TRUE(tips->isOpen());
        EXPECT_EQ(tips->currPageCategory(), c.category);
        EXPECT_EQ(tips->currPageIndex(), 0);
        engine::GameObject* firstPage = tips->gameObject().Find(std::string("1_Pages/") + c.firstPage);
        ASSERT_NE(firstPage, nullptr);
        EXPECT_TRUE(firstPage->activeInHierarchy());
        tips->ClosePopup();
        RunAnswering(0.2);
    }
}

// The loading screen shows one game tip after another.
TEST_F(SoftGuideRoadTest, TheLoadingScreenRotatesTheGameTips) {
    const engine::SceneInfo* loading = engine().FindSceneInfo("Loading");
    ASSERT_NE(loading, nullptr);
    engine().LoadScene(loading->buildIndex);
    RunAnswering(2.5);
    engine::GameObject* tip = engine().FindObject("UI Root/GameTip/1_Tip");
    ASSERT_NE(tip, nullptr);
    const std::string shown = tip->GetComponent<engine::UILabel>()->text();
    std::vector<std::string> tips;
    for (int no = 1; const auto* row = krov::TableGameTip::GetData(no); ++no) tips.push_back(row->gameTipStringText());
    ASSERT_FALSE(tips.empty());
    EXPECT_NE(std::find(tips.begin(), tips.end(), shown), tips.end()) << shown;
}

// The tutorial's first speech, from the shipped row: Wisket speaks it, named
// over the balloon and standing in the character panel, before the opening's
// background picture.
TEST_F(SoftGuideRoadTest, TheFirstTutorialSpeechShowsWisketBeforeItsBackground) {
    EnterAndSettle();
    krov::SpeechSystem* speech = krov::SpeechSystem::instance();
    ASSERT_NE(speech, nullptr);
    engine::LogCapture log;
    speech->SetSpeech(krov::TableTutorial::GetDataShared(1), {}, {});
    RunAnswering(1);
    ASSERT_NE(speech->backgroundTexture(), nullptr);
    EXPECT_TRUE(speech->backgroundTextureParent()->activeSelf());
    EXPECT_NE(speech->backgroundTexture()->mainTexture, nullptr);
    EXPECT_NE(engine().FindObject("UI Root/SpeechSystem/10_Characters/Wisket"), nullptr);
    std::vector<std::string> names;
    for (auto* label : speech->gameObject().Find("100_Viewers")->GetComponentsInChildren<engine::UILabel>())
        if (label->gameObject().name() == "4_Name" && label->gameObject().activeInHierarchy()) names.push_back(label->text());
    EXPECT_EQ(names, std::vector<std::string>{krov::TableUIString::GetUIString(22192)});
    EXPECT_FALSE(log.Contains("Can't load background texture"));
    speech->CloseSpeech();
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "LobbyRoadFixture.h"
#include "engine/Engine.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/UIScreenNumbers.h"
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
    }
    ~SoftGuideRoadTest() override { krov::WorldRaidDataManager::instance().ClearAllData(); }

    engine::GameObject* Guide(const std::string& name) { return engine().FindObject("UI Root/" + name); }
    // The guide on screen tapped through its one view, once its touch cool time is over.
    void TapThrough(const std::string& name) {
        wallClock().AdvanceMs(500);
        ClickObject("UI Root/" + name + "/100_Button");
        RunAnswering(0.5);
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
    const int64_t nowMs = wallClock().UtcNowMs();
    constexpr int kPlunder = 2, kNormalEvent = 11;
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
        "[{\"contentsType\":" + std::to_string(kPlunder) + ",\"eventType\":" + std::to_string(kNormalEvent) +
        ",\"startTime\":\"" + std::to_string(nowMs - 3'600'000) + "\",\"endTime\":\"" +
        std::to_string(nowMs + 7'200'000) + "\",\"increase\":0}]"));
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

}  // namespace

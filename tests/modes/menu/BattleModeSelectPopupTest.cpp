#include "modes/menu/BattleMenuFixture.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/ServerType.h"
#include "modes/ModeDetailPartBase.h"
#include "modes/menu/BattleModeSelectPopup.h"
#include "state/records/modes/PlunderEvent.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::BattleModeType;
using krov::EventType;

constexpr int64_t kNowMs = 1'800'000'000'000;

class BattleModeSelectPopupTest : public modestest::BattleMenuFixture {
protected:
    BattleModeSelectPopupTest() {
        for (const char* path : {"UIPrefab/BattleModeSelectPopup.json", "UIPrefab/ModeDetailPartTrophy.json",
                                 "UIPrefab/ModeDetailPartWave.json", "UIPrefab/ModeDetailPartWinCard.json",
                                 "UIPrefab/ModeDetailPartWorldRaid.json", "UIPrefab/ModeDetailPartGoldRush.json"})
            UseShippedData(path);
        engine::GameObject* popups = engine::GameObject::Create("Popups");
        popups->AddComponent<engine::UIPanel>();
        krov::ResourceLoader::CreatePrefab("UIPrefab/BattleModeSelectPopup", popups, false)->SetName("1_BattleModeSelectPopup");
        krov::PopupBase::InitializePopupBase(popups);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    }
    ~BattleModeSelectPopupTest() override { krov::PopupBase::DestroyAllView(); }

    // The panel's mode-change action: the page hands the popup its choice
    // and its new marks, and opens it.
    krov::BattleModeSelectPopup* OpenThroughThePage() {
        page->currentPanel()->BattleButtonClickAction();
        auto* popup = krov::PopupBase::GetPopup<krov::BattleModeSelectPopup>(krov::UIPopupNo::kBattleModeSelectPopup);
        EXPECT_TRUE(popup->isOpen());
        return popup;
    }
    engine::GameObject* ModeDetail(krov::BattleModeSelectPopup* popup, int mode, const std::string& path) {
        return popup->modePart(mode)->rootObject()->Find("1_Parent/" + path);
    }
    int LimitOf(BattleModeType mode) {
        auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        return index ? index->GetBattleModeLimitStory(mode, 0) : -1;
    }
};

TEST_F(BattleModeSelectPopupTest, ALockedModeRefusesAndStaysOpenAnOpenOneSwitchesThePage) {
    const int limit = LimitOf(BattleModeType::Trophy);
    ASSERT_GT(limit, 0);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(limit - 1);
    auto* popup = OpenThroughThePage();
    EXPECT_TRUE(ModeDetail(popup, 22, "2_Lock")->activeSelf());
    EXPECT_TRUE(ModeDetail(popup, 22, "1_DisableBackground")->activeSelf());
    EXPECT_FALSE(ModeDetail(popup, 22, "3_NewMark")->activeSelf());
    toasts.clear();
    popup->ModeButtonClickAction(22);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("Locked until ", 0), 0u) << toasts[0];
    EXPECT_TRUE(popup->isOpen());

    krov::StorageUser::instance().SetAvaliableSubStoryNo(limit);
    popup->OpenDefaultPopup();
    EXPECT_FALSE(ModeDetail(popup, 22, "2_Lock")->activeSelf());
    popup->ModeButtonClickAction(22);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Trophy);
}

TEST_F(BattleModeSelectPopupTest, TheWinCardButtonLocksByTheNormalDifficultyAndHandsOnPlunder) {
    auto* popup = OpenThroughThePage();
    EXPECT_EQ(popup->modePart(2)->limitStoryNo(), LimitOf(BattleModeType::PlunderNormal));
    EXPECT_FALSE(ModeDetail(popup, 2, "10_Timer")->activeSelf()) << "no win-card event";
    EXPECT_TRUE(ModeDetail(popup, 2, "1_DisableBackground")->activeSelf());
    std::vector<BattleModeType> chosen;
    popup->SetBattleModeSelectAction([&](BattleModeType mode) { chosen.push_back(mode); });
    popup->ModeButtonClickAction(2);
    EXPECT_EQ(chosen, std::vector<BattleModeType>{BattleModeType::Plunder});
}

TEST_F(BattleModeSelectPopupTest, TheModeButtonsHostTheDetailPartsWhoseEnterButtonsChooseTheirMode) {
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100000);
    auto* popup = OpenThroughThePage();
    for (auto [no, mode] : std::vector<std::pair<int, BattleModeType>>{
             {2, BattleModeType::Plunder}, {14, BattleModeType::GoldRush}, {18, BattleModeType::WorldRaid},
             {20, BattleModeType::Wave}, {22, BattleModeType::Trophy}}) {
        ASSERT_NE(popup->modeDetailPart(no), nullptr) << no;
        EXPECT_EQ(popup->modeDetailPart(no)->battleModeType(), mode) << no;
    }
    EXPECT_TRUE(popup->modePart(22)->rootObject()->Find("2_Detail/40_NoSeason")->activeSelf())
        << "drawn on opening: no trophy season";

    std::vector<BattleModeType> chosen;
    popup->SetBattleModeSelectAction([&](BattleModeType mode) { chosen.push_back(mode); });
    popup->modePart(14)->rootObject()->Find("2_Detail/1_EnterButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(chosen, std::vector<BattleModeType>{BattleModeType::GoldRush});
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(BattleModeSelectPopupTest, AFailingChoiceIsLoggedAndThePopupStillCloses) {
    engine::LogCapture log;
    auto* popup = OpenThroughThePage();
    popup->SetBattleModeSelectAction([](BattleModeType) { throw std::runtime_error("boom"); });
    popup->ModeButtonClickAction(22);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BattleModeSelectPopup] ModeButtonClickAction, Error= boom"));
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(BattleModeSelectPopupTest, ALockWithoutAValidSubStoryShowsNoNameAndALockTextReportsTheMissingRow) {
    EXPECT_EQ(krov::SubStoryNameOrEmpty(-1), "");
    EXPECT_EQ(krov::SubStoryNameOrEmpty(987654), "");
    engine::LogCapture log;
    EXPECT_EQ(krov::SubStoryLockText(807, 987654), "Locked until ");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 987654"));
}

TEST_F(BattleModeSelectPopupTest, WinCardEventsRunningComeEasiestFirstElseOnlyTheSoonestWaiting) {
    const double now = static_cast<double>(kNowMs);
    krov::PlunderEvent events;
    EXPECT_FALSE(events.GetCurrentPlunderBattleModeList(false));
    EXPECT_TRUE(events.GetCurrentPlunderBattleModeList(true)->empty());
    events.AddEvent({EventType::Hell, now + 9000, now + 20000, 0});
    events.AddEvent({EventType::Hard, now + 5000, now + 20000, 0});
    auto waiting = events.GetCurrentPlunderBattleModeList(false);
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting->size(), 1u);
    EXPECT_EQ(waiting->front().eventType(), EventType::Hard);
    EXPECT_FALSE(events.IsBattlePossible()) << "a waiting event allows no battle";
    events.AddEvent({EventType::Hard, now - 1000, now + 1000, 0});
    events.AddEvent({EventType::Normal, now - 1000, now + 1000, 0});
    events.AddEvent({EventType::GoldUp, now - 1000, now + 1000, 0});
    auto running = events.GetCurrentPlunderBattleModeList(false);
    ASSERT_TRUE(running);
    ASSERT_EQ(running->size(), 2u);
    EXPECT_EQ(running->at(0).eventType(), EventType::Normal);
    EXPECT_EQ(running->at(1).eventType(), EventType::Hard);
    EXPECT_TRUE(events.IsBattlePossible());
    EXPECT_EQ(events.GetCurrentPlunderBattleModeList(true)->size(), 4u);
}

}  // namespace

#include "modes/menu/BattleMenuFixture.h"

#include "engine/Log.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "modes/BattleModeDetailPart.h"
#include "modes/menu/BattleModeSelectTrans.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "tables/battle/StoryTables.h"
#include "tables/indexes/StoryIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/ServerTimeManager.h"

namespace battlemodeselecttranstest {

using krov::BattleModeType;
using krov::BattleModeSelectTrans;

constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

// The shipped mode selection over the shipped page.
class BattleModeSelectTransTest : public modestest::BattleMenuFixture {
protected:
    BattleModeSelectTransTest() {
        UseShippedData("UIPrefab/BattleModeSelectTrans.json");
        wallClock().SetUtcMs(kNowMs);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        me->SetTrophyUserDataLink(std::make_shared<krov::TrophyUserData>(777, 0, 0, 0));
        ReloadPage();
        trans = krov::ResourceLoader::CreatePrefab("UIPrefab/BattleModeSelectTrans", root, false)->GetComponent<BattleModeSelectTrans>();
    }
    ~BattleModeSelectTransTest() override { krov::TrophyDataManager::instance().ClearAllSchedules(); }

    void TrophySeason(int64_t startMs, int64_t endMs) {
        krov::TrophyDataManager::instance().SetTrophyScheduleDataDictionary(krov::HTTPResponse::Parse(
            R"([{"no": 1, "startTime": ")" + std::to_string(startMs) + R"(", "endTime": ")" + std::to_string(endMs) + R"("}])"));
    }
    // As the home view does: its menus follow the selection and its own
    // handling of the page's close runs first.
    void OpenFromHome() {
        if (!trans->isInitialized())
            trans->Initialize([this](bool isVisible) { homeVisible.push_back(isVisible); }, [this] { ++homeCloses; }, page);
        trans->OpenTrans();
    }
    bool Active(const std::string& path) { return trans->gameObject().Find(path)->activeSelf(); }
    engine::GameObject* CardObject(int mode) {
        for (engine::GameObject* card : trans->gameObject().Find("1_BattleModeParent")->children())
            if (card->name().rfind(std::to_string(mode) + "_", 0) == 0) return card;
        return nullptr;
    }

    BattleModeSelectTrans* trans = nullptr;
    std::vector<bool> homeVisible;
    int homeCloses = 0;
};

TEST_F(BattleModeSelectTransTest, ATimedCardCountsDownBeforeItsSeasonAndShowsTheStandingWhileItRuns) {
    TrophySeason(kNowMs + kHourMs, kNowMs + 2 * kHourMs);
    OpenFromHome();
    ASSERT_TRUE(trans->gameObject().activeSelf());
    ASSERT_TRUE(trans->isInitialized());
    EXPECT_EQ(trans->battleMenuPage(), page);
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/11_Timer"));
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/10_RunningState/1_Ready"));
    EXPECT_FALSE(Active("1_BattleModeParent/22_Trophy/20_TrophyUI"));
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/1_DisableBackground"));

    TrophySeason(kNowMs - kHourMs, kNowMs + kHourMs);
    trans->OpenTrans();
    EXPECT_FALSE(Active("1_BattleModeParent/22_Trophy/11_Timer"));
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/10_RunningState/2_Run"));
    EXPECT_FALSE(Active("1_BattleModeParent/22_Trophy/10_RunningState/1_Ready"));
    EXPECT_FALSE(Active("1_BattleModeParent/22_Trophy/1_DisableBackground"));
    EXPECT_EQ(trans->gameObject().Find("1_BattleModeParent/22_Trophy/20_TrophyUI/1_Score")->GetComponent<engine::UILabel>()->text(), "777");
    EXPECT_EQ(trans->gameObject().Find("1_BattleModeParent/22_Trophy/42_Stroke")->GetComponent<engine::UISprite>()->spriteName,
              BattleModeSelectTrans::ModePartBase::RED_ON);
    EXPECT_EQ(trans->gameObject().Find("1_BattleModeParent/14_GoldRush/42_Stroke")->GetComponent<engine::UISprite>()->spriteName,
              BattleModeSelectTrans::ModePartBase::BLUE_ON);

    krov::TrophyDataManager::instance().ClearAllSchedules();
    trans->OpenTrans();
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/50_NoSeason"));
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/1_DisableBackground"));
}

TEST_F(BattleModeSelectTransTest, ALockedCardRefusesAndAnOpenOneOpensThePageOnItsMode) {
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    OpenFromHome();
    auto* winCard = trans->modePart(2);
    ASSERT_NE(winCard, nullptr);
    ASSERT_TRUE(winCard->isTierLock());
    EXPECT_TRUE(Active("1_BattleModeParent/2_WinCard/2_Lock"));
    EXPECT_TRUE(Active("1_BattleModeParent/2_WinCard/43_OffStroke"));
    EXPECT_FALSE(Active("1_BattleModeParent/2_WinCard/42_Stroke"));
    EXPECT_TRUE(Active("1_BattleModeParent/2_WinCard/1_DisableBackground"));
    EXPECT_FALSE(Active("1_BattleModeParent/2_WinCard/3_NewMark"));
    EXPECT_FALSE(Active("1_BattleModeParent/2_WinCard/50_NoSeason"));
    CardObject(2)->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"Locked until " + krov::TableSubStory::GetSubStoryNameText(winCard->limitStoryNo())});
    EXPECT_FALSE(page->isOpen());

    const std::string lastMode = "LastEnteredBattleMode" + std::to_string(modestest::kUserNo);
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(lastMode, -5), -5);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
    trans->SetDetailPartWithLastBattleMode();
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(lastMode), 99) << "no stored mode chooses the story card";

    TrophySeason(kNowMs - kHourMs, kNowMs + kHourMs);
    trans->OpenTrans();
    CardObject(22)->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(lastMode), 22);
    ASSERT_TRUE(page->isOpen());
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Trophy);
    EXPECT_EQ(homeVisible, (std::vector<bool>{false, false})) << "each entry hides the home menus";

    page->ClosePage();
    EXPECT_EQ(homeCloses, 1);
    EXPECT_TRUE(trans->gameObject().activeSelf()) << "closing the page comes back to the selection";
}

TEST_F(BattleModeSelectTransTest, TheHostedPageIsReachedThroughThePanelAndTheParticlesFollowOneSwitch) {
    EXPECT_FALSE(trans->IsBattleModePageOpen()) << "no page hosted yet";
    EXPECT_FALSE(trans->IsArenaPassPageOpen());
    EXPECT_FALSE(trans->IsOtherPageOpen());
    trans->OpenBattleMenuPage();
    trans->CloseOtherOpendPage();

    OpenFromHome();
    EXPECT_EQ(BattleModeSelectTrans::ModePartBase::current, nullptr);
    trans->OpenBattleMenuPage();
    EXPECT_TRUE(trans->IsBattleModePageOpen());
    EXPECT_FALSE(trans->IsArenaPassPageOpen());
    trans->CloseBattleMenuPage();
    EXPECT_FALSE(trans->IsBattleModePageOpen());
    EXPECT_EQ(homeCloses, 1) << "the page's close reaches the host";

    std::vector<engine::GameObject*> particles;
    for (int mode : {22, 2, 20, 18}) particles.push_back(CardObject(mode)->Find("10_RunningState/3_ProcessResult/1_Particle"));
    trans->SetModeButtonsParticleParentsActive(false);
    for (engine::GameObject* particle : particles) EXPECT_FALSE(particle->activeSelf()) << particle->name();
    trans->SetModeButtonsParticleParentsActive(true);
    for (engine::GameObject* particle : particles) EXPECT_TRUE(particle->activeSelf());
}

// Once every world is cleared the story card has no world to show: it keeps
// its texts and tells the reporter which rows it missed.
TEST_F(BattleModeSelectTransTest, TheStoryCardOfAllWorldsClearedKeepsItsTextsAndToldTheReporter) {
    OpenFromHome();
    auto* stage = CardObject(99)->Find("10_StageTitle")->GetComponent<engine::UILabel>();
    const std::string shown = stage->text();
    ASSERT_FALSE(shown.empty()) << "the first world's stage";
    const auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::StoryData>(
        krov::TableCustomDataManager::kStoryData);
    ASSERT_TRUE(index);
    std::string cleared;
    for (const auto& [tier, mainNo] : index->GetSortedNormalMainStoryTableNoDictionary())
        cleared += std::string(cleared.empty() ? "" : ",") + R"({"userNo": 5, "storyNo": )" + std::to_string(mainNo) + "}";
    krov::StorageUser::instance().SetMainStoryData(krov::HTTPResponse::Parse("[" + cleared + "]"));

    engine::LogCapture log;
    trans->OpenTrans();
    EXPECT_EQ(stage->text(), shown);
    const bool isReporterOn = krov::QVConfigHandler::instance().IsReporterOn();
    EXPECT_EQ(log.Contains("[ModeDetailPartStory] SetSubStoryInfo, _mainStoryTableData is null."), isReporterOn);
    EXPECT_EQ(log.Contains("[StoryModePart] SetUI, _mainStoryTableData is null."), isReporterOn);
}

}  // namespace battlemodeselecttranstest

/*
 * Drives the lobby's trophy panel through the battle menu page and checks the season state, the
 * play button, the daily reward counter and the offer after a lost battle. A test first puts a
 * season and the player's entry flag into the shared records, then opens the page and reads the
 * outcome from the panel's button, scene objects, toasts, log and saved preferences. When records
 * change under an open panel, the tests mostly call SetUI or Active on it so that it reads them
 * again. Seasons and rules live in singletons, which the fixture empties when it is destroyed.
 */
#include "modes/menu/BattleMenuFixture.h"

#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "framework/TimeSpan.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "modes/trophy/TrophyMode.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/DisplayTexts.h"
#include "state/StorageEvent.h"
#include "state/StorageUser.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::BattleModeType;
using krov::TrophyState;
using RunningState = krov::KROVBattleScheduleTimer::RunningState;

// The server's present in milliseconds. Season times are written as offsets from it: minus one
// hour to plus one hour is running, plus one hour to plus two is still to come.
constexpr int64_t kTrophyNowMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

// The story lock wins over the timer with one exception, an entered player in a running season. So
// kRun with limited and entered gives kOpen, while kReady with the same two flags gives kLimit.
TEST(TrophyStateTest, EntryOpensARunningSeasonEvenWhenStoryLocked) {
    // The two flags follow the argument order of DecideTrophyState, the lock before the entry.
    // Both are bool, so swapping them would still compile.
    struct Case {
        RunningState timer;
        bool limited, entered;
        TrophyState state;
    };
    for (const Case& c : {Case{RunningState::kRun, true, true, TrophyState::kOpen},
                          Case{RunningState::kRun, false, true, TrophyState::kOpen},
                          Case{RunningState::kRun, false, false, TrophyState::kOpenNotEntry},
                          Case{RunningState::kRun, true, false, TrophyState::kLimit},
                          Case{RunningState::kReady, false, true, TrophyState::kReady},
                          Case{RunningState::kReady, true, true, TrophyState::kLimit},
                          Case{RunningState::kClose, false, true, TrophyState::kClose},
                          Case{RunningState::kProcessResult, true, true, TrophyState::kLimit}})
        EXPECT_EQ(krov::DecideTrophyState(c.timer, c.limited, c.entered), c.state)
            << static_cast<int>(c.timer) << c.limited << c.entered;
}

class TrophyModeTest : public modestest::BattleMenuFixture {
protected:
    // EXPECT is used here because gtest's ASSERT macros return from the function and cannot stand
    // in a constructor; a failed time setting is therefore reported while the test still runs.
    TrophyModeTest() {
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kTrophyNowMs)));
        // The first number, 1234, is the one the panel's trophy label has to show later.
        me->SetTrophyUserDataLink(std::make_shared<krov::TrophyUserData>(1234, 2000, 3, 5));
    }
    // Both managers outlive the fixture, so a season or rule left behind would reach the next test
    // of the same run.
    ~TrophyModeTest() override {
        krov::TrophyDataManager::instance().ClearAllData();
        krov::BattleRuleDataManager::instance().ClearData();
    }

    // Feeds one season, number 7, through the same parsing as a server reply. The times go in as
    // quoted text, not as JSON numbers.
    void Season(int64_t startMs, int64_t endMs) {
        krov::TrophyDataManager::instance().SetTrophyScheduleDataDictionary(krov::HTTPResponse::Parse(
            R"([{"no": 7, "startTime": ")" + std::to_string(startMs) + R"(", "endTime": ")" + std::to_string(endMs) +
            R"("}])"));
    }
    // Returns null after a non-fatal failure when the page shows some other panel, so a caller
    // that goes on has to check the result.
    krov::BattleMenuPageModeDetailComponentTrophy* Open() {
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Trophy);
        auto* panel = dynamic_cast<krov::BattleMenuPageModeDetailComponentTrophy*>(page->currentPanel());
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Passes a null panel through as a null button. That lets tests write Button(Open()) and
    // assert once on the result.
    krov::BattleButtonTrophy* Button(krov::BattleMenuPageModeDetailComponentTrophy* panel) {
        return panel ? dynamic_cast<krov::BattleButtonTrophy*>(panel->battleButtonBase()) : nullptr;
    }
    // The path is relative to the panel's battle button. Parts beside the button, such as
    // 10_NoSeason, need their full path through Find.
    engine::GameObject* ButtonPart(const std::string& path) {
        return Find("11_BattleMenuPageModeDetailParent/22_Trophy/1_BattleButton/" + path);
    }
    // Without the index table this gives -1, which the callers' check for a limit above 0 turns
    // into a clear failure instead of a test run against a meaningless lock.
    int LimitOf(BattleModeType mode) {
        auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        return index ? index->GetBattleModeLimitStory(mode, 0) : -1;
    }
    void Play() { Click("30_PlayButton/PlayButton"); }
};

// Two is the first request plus one repeat. A panel that asked again after each reply lacking the
// rule would never stop.
TEST_F(TrophyModeTest, AMissingRuleIsAskedForOnceMoreWhenTheReplyLacksItAndThenNoMore) {
    EXPECT_EQ(RuleRequestsWhenNoReplyHasTheRule(BattleModeType::Trophy), 2);
}

TEST_F(TrophyModeTest, AnEnteredPlayerBelowTheLadderLockIsOpenAndSeesThePoints) {
    const int limit = LimitOf(BattleModeType::Trophy);
    ASSERT_GT(limit, 0);
    // One step short of the lock, so the player counts as limited and the entry flag alone makes
    // the season open.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(limit - 1);
    me->setIsInTrophy(true);
    Season(kTrophyNowMs - kHourMs, kTrophyNowMs + kHourMs);
    auto* button = Button(Open());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentTrophyState(), TrophyState::kOpen);
    EXPECT_FALSE(ButtonPart("2_Lock")->activeSelf());
    EXPECT_FALSE(ButtonPart("1_DisableBackground")->activeSelf());
    EXPECT_EQ(ButtonPart("11_TrophyInfo/1_CurrentTrophyLabel")->GetComponent<engine::UILabel>()->text(), "1234");
    EXPECT_FALSE(ButtonPart("100_Timer")->activeSelf());
    EXPECT_EQ(button->timerPrefixText(), krov::TableUIString::GetUIString(284)) << "a running season counts to its end";
    // Opening the panel saves the season's start as text under a key that ends in the user number,
    // which keeps the values of two accounts apart.
    EXPECT_EQ(krov::QVPlayerPrefs::GetString("trophyBattleStartTime" + std::to_string(modestest::kUserNo)),
              std::to_string(kTrophyNowMs - kHourMs));

    // Season and story progress stay as they were. With the entry gone the lock counts again, so
    // the state drops to kLimit and not to kOpenNotEntry.
    me->setIsInTrophy(false);
    page->currentPanel()->SetUI();
    EXPECT_EQ(button->currentTrophyState(), TrophyState::kLimit);
    EXPECT_TRUE(ButtonPart("2_Lock")->activeSelf());
}

TEST_F(TrophyModeTest, PlayRefusesANotEnteredSeasonAndCountsDownToTheStart) {
    // Story progress is left as the fixture sets it, which must be past the lock: a limited player
    // without an entry would get kLimit here.
    Season(kTrophyNowMs - kHourMs, kTrophyNowMs + kHourMs);
    auto* button = Button(Open());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentTrophyState(), TrophyState::kOpenNotEntry);
    EXPECT_TRUE(Find("11_BattleMenuPageModeDetailParent/22_Trophy/10_NoSeason")->activeSelf());
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(84)});

    me->setIsInTrophy(true);
    // The start lies exactly 3,600,000 ms ahead, which the toast shows as one hour and zero
    // minutes.
    Season(kTrophyNowMs + kHourMs, kTrophyNowMs + 2 * kHourMs);
    page->currentPanel()->SetUI();
    EXPECT_EQ(button->currentTrophyState(), TrophyState::kReady);
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{"시작까지  1시간 0분"}) << "the shipped prefix, its own blank, a blank, the time";
}

// Shop item 8 counts the daily pack rewards; the shipped row grants none a
// day, so the test gives it three.
TEST_F(TrophyModeTest, AnOpenSeasonCountsTheDailyPackRewardsAndShowsItsCentreAddons) {
    // Cell 0 is the item's number and cell 6 the daily amount, the figure after the slash in the
    // label. Cells are text, hence the quoted 3.
    EditShippedSheet("tabledata/801_ShopItem", [](modestest::Cells& c) {
        if (c[0] == "8") c[6] = "3";
    });
    ReloadPage();
    // Mode 22 is the trophy mode. The rule's end is far beyond the test's present, so it has not
    // run out.
    krov::BattleRuleDataManager::instance().SetBattleRuleDatas(
        krov::HTTPResponse::Parse(R"([{"battleMode": 22, "battleRule": 2, "endTime": "4000000000000"}])"));
    me->setIsInTrophy(true);
    Season(kTrophyNowMs - kHourMs, kTrophyNowMs + kHourMs);
    const std::string panel = "11_BattleMenuPageModeDetailParent/22_Trophy/";
    ASSERT_NE(Open(), nullptr);
    // An empty limit list counts as 0 taken. The cover object appears once the count reaches the
    // amount: 2 of 3 leaves it off, 3 of 3 turns it on.
    struct Case {
        const char* limits;
        const char* label;
        bool full;
    } cases[] = {{"[]", "0 / 3", false},
                 {R"([{"userNo": 1, "tableNo": 8, "count": 2, "resetTime": "1000"}])", "2 / 3", false},
                 {R"([{"userNo": 1, "tableNo": 8, "count": 3, "resetTime": "1000"}])", "3 / 3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        krov::StorageUser::instance().SetShopItemLimitDataList(krov::HTTPResponse::Parse(c.limits));
        page->currentPanel()->SetUI();
        EXPECT_EQ(Find(panel + "40_RewardCountInfo/1_RewardCountLabel")->GetComponent<engine::UILabel>()->text(), c.label);
        EXPECT_EQ(Find(panel + "40_RewardCountInfo/2_DisableObject")->activeSelf(), c.full);
        EXPECT_TRUE(Find(panel + "40_RewardCountInfo")->activeSelf());
        EXPECT_FALSE(Find(panel + "10_NoSeason")->activeSelf());
        EXPECT_TRUE(Find("10_CenterAddon/7_UpdateImage")->activeSelf());
        EXPECT_TRUE(Find("10_CenterAddon/6_CrystalPack")->activeSelf());
    }

    me->setIsInTrophy(false);
    page->currentPanel()->SetUI();
    EXPECT_FALSE(Find(panel + "40_RewardCountInfo")->activeSelf()) << "not open: no counter";
    EXPECT_TRUE(Find(panel + "10_NoSeason")->activeSelf());
    EXPECT_FALSE(Find("10_CenterAddon/7_UpdateImage")->activeSelf());
    EXPECT_FALSE(Find("10_CenterAddon/6_CrystalPack")->activeSelf());
}

TEST_F(TrophyModeTest, TheStartWaitsForTheStoryUnlockThenGoesToMatchmaking) {
    const int storyLimit = LimitOf(BattleModeType::Story);
    ASSERT_GT(storyLimit, 0);
    me->setIsInTrophy(true);
    Season(kTrophyNowMs - kHourMs, kTrophyNowMs + kHourMs);
    // One step below the story lock. The season still shows as kOpen for the entered player, so
    // the refusal has to come from the press of the play button.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(storyLimit - 1);
    ASSERT_EQ(Button(Open())->currentTrophyState(), TrophyState::kOpen);
    toasts.clear();
    Play();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("Locked until ", 0), 0u) << toasts[0];

    // The panel is not redrawn here: the press itself has to read the new progress.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(storyLimit);
    toasts.clear();
    Play();
    // Without a matchmaking connection the request is refused with its own toast.
    const std::vector<std::string> started = toasts;
    toasts.clear();
    // The expected toast comes from making the same request directly, so the test does not depend
    // on its wording. The check for a non-empty list keeps two silent calls from passing as equal.
    krov::MatchmakingManager::instance()->RequestMatching(BattleModeType::Trophy);
    EXPECT_FALSE(started.empty());
    EXPECT_EQ(started, toasts);
}

TEST_F(TrophyModeTest, ALostLadderBattleSpendsOneOfferChancePerShowing) {
    me->setIsInTrophy(true);
    Season(kTrophyNowMs - kHourMs, kTrophyNowMs + kHourMs);
    auto& user = krov::StorageUser::instance();
    // Opening without a loss leaves the count at 2, a showing after a loss takes it to 1, and a
    // count of 0 stays 0 instead of going negative.
    user.SetTrophyLoseEventShopCount(2);
    user.SetLastTrophyBattleLose(false);
    Open();
    EXPECT_EQ(user.trophyLoseEventShopActivationCount(), 2);
    user.SetLastTrophyBattleLose(true);
    page->currentPanel()->Active();
    EXPECT_EQ(user.trophyLoseEventShopActivationCount(), 1) << "spent although nothing is on sale";
    user.SetTrophyLoseEventShopCount(0);
    page->currentPanel()->Active();
    EXPECT_EQ(user.trophyLoseEventShopActivationCount(), 0);
}

// The event shop popup of the lobby, registered under its number: opening is all it does here.
class StandInEventShopPopup : public krov::PopupBase {
protected:
    void OnInitialize() override {}
};

// Shipped shops 1 and 2 both sell packs that never sell out; only shop 1 is
// on the popup's plain list (shop 2 is for targeted players), so only shop 1
// running may offer that list after a loss.
TEST_F(TrophyModeTest, TheOfferAfterALossCountsOnlyTheShopsThePopupsPlainListShows) {
    // The layout below names the component by this text, so the type has to be registered before
    // the prefab is instantiated.
    engine::ComponentRegistry::Global().Register<StandInEventShopPopup>("StandInEventShopPopup");
    engine::Prefab popups("Popups", R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
        {"name":"701_EventShop","components":[{"type":"UIPanel"},{"type":"StandInEventShopPopup"}]}]})");
    krov::PopupBase::InitializePopupBase(engine().Instantiate(popups, root));
    me->setIsInTrophy(true);
    Season(kTrophyNowMs - kHourMs, kTrophyNowMs + kHourMs);
    auto& user = krov::StorageUser::instance();
    // With no chance left, opening the page spends nothing, and the loop starts with the popup
    // closed.
    user.SetTrophyLoseEventShopCount(0);
    user.SetLastTrophyBattleLose(true);
    Open();
    // The shop that must not open the popup comes first. In the other order the popup would still
    // be open from the first pass and the false case would fail.
    for (const auto& [running, opens] : std::vector<std::pair<int, bool>>{{2, false}, {1, true}}) {
        SCOPED_TRACE(running);
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
            R"([{"contentsType": 10, "eventType": 9, "startTime": "0", "endTime": ")" +
            std::to_string(kTrophyNowMs + kHourMs) + R"(", "increase": )" + std::to_string(running) + "}]"));
        // Each pass starts with one chance, and both passes spend it, whether or not the popup
        // opens.
        user.SetTrophyLoseEventShopCount(1);
        page->currentPanel()->Active();
        EXPECT_EQ(user.trophyLoseEventShopActivationCount(), 0);
        EXPECT_EQ(krov::PopupBase::FindPopup(krov::UIPopupNo::kEventShopPopup)->isOpen(), opens);
    }
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]"));
    krov::PopupBase::DestroyAllView();
}

TEST_F(TrophyModeTest, ASeasonOfAnotherNumberIsRefusedUnderTheLaddersOwnName) {
    engine::LogCapture log;
    krov::TrophyScheduleData held(7, "1", "2");
    // The held season has number 7 and the update number 8, so the update is logged and dropped,
    // and the old start time "1" remains.
    held.UpdateData(krov::TrophyScheduleData(8, "3", "4"));
    EXPECT_EQ(held.startTime(), "1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TrophyScheduleData] UpdateData, _no is not equal."));
}

// A season whose times are no numbers (or missing) is reported and shows
// as closed; the page still opens on the mode, saves it and stays marked
// open for the lobby's return from a battle.
TEST_F(TrophyModeTest, ASeasonWithoutReadableTimesIsReportedAndThePageStillOpens) {
    for (const char* season : {R"([{"no": 7, "startTime": "soon", "endTime": "later"}])", R"([{"no": 7}])"}) {
        SCOPED_TRACE(season);
        krov::TrophyDataManager::instance().SetTrophyScheduleDataDictionary(krov::HTTPResponse::Parse(season));
        me->setIsInTrophy(true);
        // This flag is static and may still be set from earlier, so it is cleared to prove that
        // this opening sets it.
        krov::BattleMenuPageBase::_isPageOpen = false;
        // The capture has to exist before the page opens, because the error is logged during the
        // opening.
        engine::LogCapture log;
        auto* button = Button(Open());
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BattleButtonTrophy] schedule time"));
        EXPECT_EQ(button->currentTrophyState(), TrophyState::kClose);
        EXPECT_TRUE(krov::BattleMenuPageBase::isPageOpen());
        EXPECT_EQ(krov::QVPlayerPrefs::GetInt("LastBattleMenuPage_" + std::to_string(modestest::kUserNo)), 22);
        // Closes the page so that the second season is met by a fresh opening.
        page->ClosePage();
    }
}

}  // namespace


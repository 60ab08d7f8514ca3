/*
 * Drives the battle mode selection panel, built from its shipped prefab, against schedules,
 * wallets, story records and clocks that each test sets itself. The fixture makes the page and the
 * panel, and OpenFromHome hands the panel two home callbacks and the page before opening it. Tests
 * change a shared manager or storage singleton, call OpenTrans so that the cards are drawn again,
 * then read the card objects by path. Table edits must come before the draw that is to see them.
 * The fixture's destructor empties the schedule, event and purchase lists it shares with other
 * tests.
 */
#include "modes/menu/BattleMenuFixture.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "framework/ContentsUIBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "modes/BattleModeDetailPart.h"
#include "modes/menu/BattleModeSelectTrans.h"
#include "state/SmallRecords.h"
#include "state/StorageEvent.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/indexes/StoryIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/ReplyMembers.h"
#include "wire/http/ServerTimeManager.h"

namespace battlemodeselecttranstest {

using krov::BattleModeType;
using krov::BattleModeSelectTrans;

// The wall clock and the lobby server time are both set to this instant, so a season is upcoming,
// running or over purely by how its start and end are offset from it.
constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

// The shipped mode selection over the shipped page.
class BattleModeSelectTransTest : public modestest::BattleMenuFixture {
protected:
    // The order matters: the shipped prefab data is registered before the page and the panel are
    // built from it, and both clocks are set before anything can read a season. The panel is
    // created here but not initialized, which lets a test look at it before it hosts a page.
    BattleModeSelectTransTest() {
        UseShippedData("UIPrefab/BattleModeSelectTrans.json");
        wallClock().SetUtcMs(kNowMs);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        // The first value, 777, is the score the trophy card is expected to show while its season
        // runs.
        me->SetTrophyUserDataLink(std::make_shared<krov::TrophyUserData>(777, 0, 0, 0));
        ReloadPage();
        trans = krov::ResourceLoader::CreatePrefab("UIPrefab/BattleModeSelectTrans", root, false)->GetComponent<BattleModeSelectTrans>();
    }
    // The managers and storages are singletons that outlive a test, so a season left in them would
    // open cards in the next one. Event and purchase data are emptied by setting an empty JSON
    // list.
    ~BattleModeSelectTransTest() override {
        krov::TrophyDataManager::instance().ClearAllData();
        krov::LeagueDataManager::instance().ClearAllData();
        krov::WorldRaidDataManager::instance().ClearAllData();
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]"));
        krov::StorageUser::instance().SetShopItemActLimitDataList(krov::HTTPResponse::Parse("[]"));
    }
    // A season of the schedule lists as the server sends it, running now.
    static std::string RunningSeason() {
        // The window runs from 1799996400000 to 1800003600000, one hour either side of now. The
        // times are sent as quoted strings, and the empty quest and reward lists let the same text
        // serve both the league and the world raid schedule.
        return R"([{"no": 1, "startTime": ")" + std::to_string(kNowMs - kHourMs) + R"(", "endTime": ")" +
               std::to_string(kNowMs + kHourMs) + R"(", "quests": [], "rewardLinks": []}])";
    }
    // The path is relative to the panel's own object and must lead to an object with a label,
    // because neither lookup result is checked before use.
    std::string Text(const std::string& path) { return trans->gameObject().Find(path)->GetComponent<engine::UILabel>()->text(); }

    // Replaces the trophy schedule with one season. The panel does not follow by itself in these
    // tests: OpenTrans has to be called afterwards for the card to show the new window.
    void TrophySeason(int64_t startMs, int64_t endMs) {
        krov::TrophyDataManager::instance().SetTrophyScheduleDataDictionary(krov::HTTPResponse::Parse(
            R"([{"no": 1, "startTime": ")" + std::to_string(startMs) + R"(", "endTime": ")" + std::to_string(endMs) + R"("}])"));
    }
    // As the home view does: its menus follow the selection and its own
    // handling of the page's close runs first.
    void OpenFromHome() {
        // Initialize runs on the first call only, so later calls just open the panel again with
        // the same callbacks. Both callbacks record into the fixture, where a test can count them.
        if (!trans->isInitialized())
            trans->Initialize([this](bool isVisible) { homeVisible.push_back(isVisible); }, [this] { ++homeCloses; }, page);
        trans->OpenTrans();
    }
    bool Active(const std::string& path) { return trans->gameObject().Find(path)->activeSelf(); }
    // Finds a card by the number that starts its object name. The underscore is part of the
    // prefix, so mode 2 matches 2_WinCard and not 22_Trophy. A mode without a card gives null.
    engine::GameObject* CardObject(int mode) {
        for (engine::GameObject* card : trans->gameObject().Find("1_BattleModeParent")->children())
            if (card->name().rfind(std::to_string(mode) + "_", 0) == 0) return card;
        return nullptr;
    }

    // The shipped sheet without the row of that number, read afresh.
    void WithoutRow(const std::string& sheet, const std::string& no) {
        // Copies the shipped sheet line by line, leaves out the line whose first tab-separated
        // cell equals the number, and writes the result into the test's data directory. The loaded
        // resources and the table singletons must then be dropped, or later lookups would still
        // answer from the rows read before.
        std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/" + sheet, std::ios::binary);
        std::string text;
        for (std::string line; std::getline(in, line);)
            if (line.substr(0, line.find('\t')) != no) text += line + "\n";
        dataDir().Write(sheet, text);
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableSingletonManager::ClearAllTableSingleton();
    }

    BattleModeSelectTrans* trans = nullptr;
    // Holds each value passed to the home menus' visibility callback, in call order, so a test can
    // check both how often and with what it was called.
    std::vector<bool> homeVisible;
    int homeCloses = 0;
};

TEST_F(BattleModeSelectTransTest, ATimedCardCountsDownBeforeItsSeasonAndShowsTheStandingWhileItRuns) {
    // The start is an hour ahead of now, so the card is in its waiting state: the countdown and
    // the ready mark show, while the standing stays hidden behind the disabled background.
    TrophySeason(kNowMs + kHourMs, kNowMs + 2 * kHourMs);
    OpenFromHome();
    ASSERT_TRUE(trans->gameObject().activeSelf());
    ASSERT_TRUE(trans->isInitialized());
    EXPECT_EQ(trans->battleMenuPage(), page);
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/11_Timer"));
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/10_RunningState/1_Ready"));
    EXPECT_FALSE(Active("1_BattleModeParent/22_Trophy/20_TrophyUI"));
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/1_DisableBackground"));

    // The same season number now has a window around the present. Opening the panel again is what
    // moves the card from waiting to running.
    TrophySeason(kNowMs - kHourMs, kNowMs + kHourMs);
    trans->OpenTrans();
    EXPECT_FALSE(Active("1_BattleModeParent/22_Trophy/11_Timer"));
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/10_RunningState/2_Run"));
    EXPECT_FALSE(Active("1_BattleModeParent/22_Trophy/10_RunningState/1_Ready"));
    EXPECT_FALSE(Active("1_BattleModeParent/22_Trophy/1_DisableBackground"));
    EXPECT_EQ(trans->gameObject().Find("1_BattleModeParent/22_Trophy/20_TrophyUI/1_Score")->GetComponent<engine::UILabel>()->text(), "777");
    EXPECT_EQ(trans->gameObject().Find("1_BattleModeParent/22_Trophy/42_Stroke")->GetComponent<engine::UISprite>()->spriteName,
              BattleModeSelectTrans::ModePartBase::RED_ON);
    // The gold rush card has had no season set, yet its stroke is lit. It carries the blue sprite
    // where the trophy card carries the red one.
    EXPECT_EQ(trans->gameObject().Find("1_BattleModeParent/14_GoldRush/42_Stroke")->GetComponent<engine::UISprite>()->spriteName,
              BattleModeSelectTrans::ModePartBase::BLUE_ON);

    // With no schedule at all the card shows the no-season mark, a state apart from the countdown
    // shown before a known start.
    krov::TrophyDataManager::instance().ClearAllData();
    trans->OpenTrans();
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/50_NoSeason"));
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/1_DisableBackground"));
}

TEST_F(BattleModeSelectTransTest, ALockedCardRefusesAndAnOpenOneOpensThePageOnItsMode) {
    // Stage number 1 is too low for the win card's story limit, while 100 further down is enough
    // to open it.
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
    // No event is set for this card's season, but the lock takes precedence and the no-season mark
    // stays hidden.
    EXPECT_FALSE(Active("1_BattleModeParent/2_WinCard/50_NoSeason"));
    // The refused click must leave no trace but the toast. The expected text is built from the
    // card's own limit, so it follows the tables.
    CardObject(2)->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"Locked until " + krov::TableSubStory::GetSubStoryNameText(winCard->limitStoryNo())});
    EXPECT_FALSE(page->isOpen());

    const std::string lastMode = "LastEnteredBattleMode" + std::to_string(modestest::kUserNo);
    // The default of -5 is no stored mode, so reading it back proves that the refused click wrote
    // nothing under this user's key.
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(lastMode, -5), -5);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
    // With nothing stored the call falls back to the story card and stores its number, 99, as the
    // last mode entered.
    trans->SetDetailPartWithLastBattleMode();
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(lastMode), 99) << "no stored mode chooses the story card";

    // The season is started and the panel drawn again before the click, so the card is pressed in
    // its running state.
    TrophySeason(kNowMs - kHourMs, kNowMs + kHourMs);
    trans->OpenTrans();
    CardObject(22)->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(lastMode), 22);
    ASSERT_TRUE(page->isOpen());
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Trophy);
    // The two values come from entering the last mode and from the click on the trophy card.
    // Opening the panel itself adds none.
    EXPECT_EQ(homeVisible, (std::vector<bool>{false, false})) << "each entry hides the home menus";

    page->ClosePage();
    EXPECT_EQ(homeCloses, 1);
    EXPECT_TRUE(trans->gameObject().activeSelf()) << "closing the page comes back to the selection";
}

TEST_F(BattleModeSelectTransTest, TheHostedPageIsReachedThroughThePanelAndTheParticlesFollowOneSwitch) {
    EXPECT_FALSE(trans->IsBattleModePageOpen()) << "no page hosted yet";
    EXPECT_FALSE(trans->IsArenaPassPageOpen());
    EXPECT_FALSE(trans->IsOtherPageOpen());
    // Neither call has an expectation of its own: without a hosted page both must simply return.
    trans->OpenBattleMenuPage();
    trans->CloseOtherOpendPage();

    OpenFromHome();
    // The current card is a static member shared by the cards. Opening the panel selects none, and
    // the page can still be opened through the panel in that state.
    EXPECT_EQ(BattleModeSelectTrans::ModePartBase::current, nullptr);
    trans->OpenBattleMenuPage();
    EXPECT_TRUE(trans->IsBattleModePageOpen());
    EXPECT_FALSE(trans->IsArenaPassPageOpen());
    // The close goes through the hosted page, whose close handling calls the home callback given
    // to Initialize. One close must therefore count exactly once.
    trans->CloseBattleMenuPage();
    EXPECT_FALSE(trans->IsBattleModePageOpen());
    EXPECT_EQ(homeCloses, 1) << "the page's close reaches the host";

    std::vector<engine::GameObject*> particles;
    // The objects are collected once, so the off and on checks look at the same four particles and
    // cannot be met by newly made ones.
    for (int mode : {22, 2, 20, 18}) particles.push_back(CardObject(mode)->Find("10_RunningState/3_ProcessResult/1_Particle"));
    trans->SetModeButtonsParticleParentsActive(false);
    for (engine::GameObject* particle : particles) EXPECT_FALSE(particle->activeSelf()) << particle->name();
    trans->SetModeButtonsParticleParentsActive(true);
    for (engine::GameObject* particle : particles) EXPECT_TRUE(particle->activeSelf());
}

// The page's new-mark query marks the open cards of the modes it names, never
// a locked one; the story card marks a stage clear reward still waiting.
TEST_F(BattleModeSelectTransTest, TheNewMarkFollowsThePagesQueryOnOpenCardsAndTheStoryCardsWaitingReward) {
    const std::vector<BattleModeType> marked{BattleModeType::Plunder, BattleModeType::Trophy};
    // The lambda holds its own copy of the list, so the query does not depend on the test's local
    // variable. It is set before the first opening because the marks are decided while the cards
    // are drawn.
    trans->SetBattleMenuPageHasNewMarkActivatedReasonOnlyOne(
        [marked](BattleModeType mode) { return std::find(marked.begin(), marked.end(), mode) != marked.end(); });
    auto& user = krov::StorageUser::instance();
    user.SetAvaliableSubStoryNo(100);
    OpenFromHome();
    struct Case {
        const char* card;
        bool marked;
    };
    // The Plunder entry answers for the 2_WinCard card. Gold rush is not in the list, and the
    // story card stays unmarked as no stage record holds an unclaimed reward yet.
    for (const Case& c : {Case{"22_Trophy", true}, Case{"2_WinCard", true}, Case{"14_GoldRush", false}, Case{"99_Story", false}})
        EXPECT_EQ(Active(std::string("1_BattleModeParent/") + c.card + "/3_NewMark"), c.marked) << c.card;

    const auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::StoryData>(
        krov::TableCustomDataManager::kStoryData);
    ASSERT_TRUE(index);
    // Takes the first stage of the first main story in the sorted index, so the record below names
    // a stage that exists whatever the tables hold.
    const int stage = index->GetSubStoryTableDataList(index->GetSortedNormalMainStoryTableNoDictionary().begin()->second)->at(0)->no();
    // All three conditions are met while isCleared is false. That combination is what the story
    // card reads as a reward still to be collected.
    user.SetSubStoryData(krov::HTTPResponse::Parse(R"([{"userNo": 5, "storyNo": )" + std::to_string(stage) +
                                                   R"(, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": false}])"));
    trans->OpenTrans();
    EXPECT_TRUE(Active("1_BattleModeParent/99_Story/3_NewMark")) << "a clear reward waits";

    // Only the story progress changes here. The query still names the trophy mode and the reward
    // still waits, so the marks can disappear only because of the lock.
    user.SetAvaliableSubStoryNo(1);
    trans->OpenTrans();
    ASSERT_TRUE(trans->modePart(22)->isTierLock());
    for (const char* card : {"22_Trophy", "99_Story"})
        EXPECT_FALSE(Active(std::string("1_BattleModeParent/") + card + "/3_NewMark")) << card << " locked";
}

// Once every world is cleared the story card has no world to show: it keeps
// its texts and tells the reporter which rows it missed.
TEST_F(BattleModeSelectTransTest, TheStoryCardOfAllWorldsClearedKeepsItsTextsAndToldTheReporter) {
    OpenFromHome();
    auto* stage = CardObject(99)->Find("10_StageTitle")->GetComponent<engine::UILabel>();
    // The text is remembered before any world is cleared, since the later draw is expected to
    // leave this very text in place.
    const std::string shown = stage->text();
    ASSERT_FALSE(shown.empty()) << "the first world's stage";
    const auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::StoryData>(
        krov::TableCustomDataManager::kStoryData);
    ASSERT_TRUE(index);
    std::string cleared;
    // Builds one record for each main story in the index, with a comma before all but the first,
    // so that no uncleared world remains for the card to find.
    for (const auto& [tier, mainNo] : index->GetSortedNormalMainStoryTableNoDictionary())
        cleared += std::string(cleared.empty() ? "" : ",") + R"({"userNo": 5, "storyNo": )" + std::to_string(mainNo) + "}";
    krov::StorageUser::instance().SetMainStoryData(krov::HTTPResponse::Parse("[" + cleared + "]"));

    // The capture starts after the first opening, so only messages from the draw with no world
    // left are looked at.
    engine::LogCapture log;
    trans->OpenTrans();
    EXPECT_EQ(stage->text(), shown);
    // The two messages are expected exactly when the reporter is switched on in the configuration.
    // Comparing with the setting makes the test hold for either value.
    const bool isReporterOn = krov::QVConfigHandler::instance().IsReporterOn();
    EXPECT_EQ(log.Contains("[ModeDetailPartStory] SetSubStoryInfo, _mainStoryTableData is null."), isReporterOn);
    EXPECT_EQ(log.Contains("[StoryModePart] SetUI, _mainStoryTableData is null."), isReporterOn);
}

// A card made while its story was not cleared opens once the player clears
// it: the panel lives as long as the lobby and is made only once.
TEST_F(BattleModeSelectTransTest, ACardLockedWhenMadeOpensOnceItsStoryIsCleared) {
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    OpenFromHome();
    ASSERT_TRUE(trans->modePart(2)->isTierLock());
    // Nothing is made anew between the two openings. The card can open only if OpenTrans works out
    // the lock again instead of keeping the answer from its creation.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
    trans->OpenTrans();
    EXPECT_FALSE(trans->modePart(2)->isTierLock());
    EXPECT_FALSE(Active("1_BattleModeParent/2_WinCard/2_Lock"));
    EXPECT_TRUE(Active("1_BattleModeParent/2_WinCard/42_Stroke"));
    EXPECT_FALSE(Active("1_BattleModeParent/2_WinCard/43_OffStroke"));
    // Earlier toasts are dropped so that an empty list proves this click was accepted. The stored
    // mode 2 confirms it from the other side.
    toasts.clear();
    CardObject(2)->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt("LastEnteredBattleMode" + std::to_string(modestest::kUserNo)), 2);
}

// Each card's standing or tries while its season runs, hidden out of season.
TEST_F(BattleModeSelectTransTest, EachCardShowsTheStandingOrTriesOfItsModeOnlyWhileInSeason) {
    auto& user = krov::StorageUser::instance();
    OpenFromHome();
    // This first pass runs before any schedule or event is set, which gives the hidden state that
    // the later checks are compared with.
    for (const char* path : {"2_WinCard/20_TrophyUI", "20_Wave/20_TierName", "20_Wave/22_TrophyUI", "18_WorldRaid/20_TryCount"})
        EXPECT_FALSE(Active(std::string("1_BattleModeParent/") + path)) << path << " out of season";
    EXPECT_EQ(Text("1_BattleModeParent/14_GoldRush/10_TryCount"), "-") << "no ticket record";

    const std::string season = RunningSeason();
    // The wave card takes its season from the league schedule, and the world raid card from a
    // schedule of its own. The win card's season comes from the event list set below.
    krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(season));
    krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(krov::HTTPResponse::Parse(season));
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
        R"([{"contentsType": 2, "eventType": 11, "startTime": ")" + std::to_string(kNowMs - kHourMs) + R"(", "endTime": ")" +
        std::to_string(kNowMs + kHourMs) + R"(", "increase": 0}])"));
    // The second value, 45, is the score expected on the win card.
    me->SetWinCardUserDataLink(std::make_shared<krov::WinCardUserData>(3, 45, 0, 0));
    user.SetUserWealth(krov::WealthType::ZorpGameCoin, 12345);
    user.SetUserWealth(krov::WealthType::WorldRaidTicket, 3);
    // Two purchase entries name the same item: one was reset an hour ago, the other resets in an
    // hour. Counted together they would make two, but the gold rush card is expected to read 1/2,
    // so just one of them may count.
    user.SetShopItemActLimitDataList(krov::HTTPResponse::Parse(
        R"([{"userNo": 5, "tableNo": 90, "count": 1, "resetTime": ")" + std::to_string(kNowMs - kHourMs) +
        R"("}, {"userNo": 5, "tableNo": 90, "count": 1, "resetTime": ")" + std::to_string(kNowMs + kHourMs) + R"("}])"));
    trans->OpenTrans();

    EXPECT_TRUE(Active("1_BattleModeParent/2_WinCard/10_RunningState/2_Run"));
    EXPECT_FALSE(Active("1_BattleModeParent/2_WinCard/1_DisableBackground"));
    EXPECT_EQ(Text("1_BattleModeParent/2_WinCard/20_TrophyUI/1_Score"), "45");
    EXPECT_EQ(Text("1_BattleModeParent/14_GoldRush/10_TryCount"), "1/2");
    EXPECT_EQ(Text("1_BattleModeParent/21_ZorpGame/10_CoinInfo"), krov::Util::GetPriceStringFromValue(int64_t{12345}));
    // Without a league record the wave card falls back to the unranked tier's name and a score of
    // 0, and does not stay empty.
    const auto* unranked = krov::TableLadderTier::GetData(static_cast<int>(krov::LadderTier::UnrankedLeague));
    ASSERT_NE(unranked, nullptr);
    EXPECT_EQ(Text("1_BattleModeParent/20_Wave/20_TierName"), unranked->tierNameStringText()) << "no league record: row 99";
    EXPECT_EQ(Text("1_BattleModeParent/20_Wave/22_TrophyUI/1_Score"), "0");
    EXPECT_TRUE(Active("1_BattleModeParent/18_WorldRaid/20_TryCount"));
    // Only the start is compared: the 3 is the ticket count set above, while the maximum after the
    // slash depends on the tables and the player's tier.
    const std::string tries = Text("1_BattleModeParent/18_WorldRaid/20_TryCount");
    EXPECT_EQ(tries.rfind("3/", 0), 0u) << tries;

    // A league record of tier 100 with a season score of 42. The other scores and tiers differ
    // from these, so a card that read the wrong member, such as maxSeasonScore 10, would fail.
    const krov::ReplyMembers arena = krov::HTTPResponse::Parse(
        R"({"leagueTier": 100, "currMaxLeagueTier": 100, "rank": 3, "seasonScore": 42, "prevLeagueTier": 99,
        "prevRank": 0, "achievedLeagueTier": 100, "maxLeagueTier": 100, "maxRank": 3, "maxSeasonScore": 10,
        "currLeagueNo": 1, "prevLeagueNo": 0, "lastRewardLeagueNo": 0, "ableToRequestReward": false,
        "winningStreakCount": 0, "maxWinningStreakCount": 0})").DecodeDic();
    me->SetLeagueUserDataLink(krov::ArenaUserData::ConvertToData(&arena));
    trans->OpenTrans();
    EXPECT_EQ(Text("1_BattleModeParent/20_Wave/20_TierName"),
              krov::TableLadderTier::GetData(static_cast<int>(krov::LadderTier::League1))->tierNameStringText());
    EXPECT_EQ(Text("1_BattleModeParent/20_Wave/22_TrophyUI/1_Score"), "42");
}

// A player tier the ticket item does not list has no ticket maximum: the
// card shows none rather than the lookup's negative answer.
TEST_F(BattleModeSelectTransTest, AWorldRaidTierWithoutATicketLinkShowsNoMaximumRatherThanANegativeOne) {
    krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(krov::HTTPResponse::Parse(RunningSeason()));
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::WorldRaidTicket, 3);
    // The tier is set before the panel opens, because the card looks up the ticket maximum while
    // it is drawn.
    me->SetTier(krov::LadderTier::UnrankedLeague);
    OpenFromHome();
    // Three tickets are held and the missing maximum is shown as 0. With no tickets either, the
    // card drops the fraction and shows a dash.
    EXPECT_EQ(Text("1_BattleModeParent/18_WorldRaid/20_TryCount"), "3/0");
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::WorldRaidTicket, 0);
    trans->OpenTrans();
    EXPECT_EQ(Text("1_BattleModeParent/18_WorldRaid/20_TryCount"), "-");
}

// The texts the cards and the guide ask of their tables: a row a table lacks
// is reported by the lookup and shows nothing, the -1 of a mode without a
// limit as well.
TEST_F(BattleModeSelectTransTest, TextsOfRowsTheTablesLackAreReportedAndShowNothing) {
    OpenFromHome();
    auto* goldRush = trans->modePart(14);
    ASSERT_NE(goldRush, nullptr);
    // Both numbers miss in the ladder table. A fresh capture in each pass ties the error to the
    // limit just set, for example the key 987 in the first.
    for (int limit : {987, -1}) {
        SCOPED_TRACE(limit);
        engine::LogCapture log;
        goldRush->SetTierLimit(limit);
        EXPECT_EQ(Text("1_BattleModeParent/14_GoldRush/2_Lock/1_Label"), "");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : " + std::to_string(limit)));
    }

    const std::string tier = std::to_string(static_cast<int>(me->tier()));
    // The guide has a name before the row is removed, so the empty text afterwards can be put down
    // to the missing row.
    ASSERT_NE(Text("31_GuideUnitName"), "");
    WithoutRow("tabledata/301_LadderTier.txt", tier);
    engine::LogCapture log;
    trans->OpenTrans();
    EXPECT_EQ(Text("31_GuideUnitName"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : " + tier)) << "a player tier the ladder lacks";
}

// A ticket item the shop item table lacks: the lookup of its tier link
// reports it, and the card shows no maximum.
TEST_F(BattleModeSelectTransTest, AWorldRaidTicketItemTheShopTableLacksIsReported) {
    const auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    ASSERT_TRUE(index);
    // The ticket item's number is read from the stage index before the sheet is edited, so the
    // test removes the very row the card will ask for.
    const int ticketItem = index->GetInitTicket(BattleModeType::WorldRaid, 0);
    WithoutRow("tabledata/801_ShopItem.txt", std::to_string(ticketItem));
    krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(krov::HTTPResponse::Parse(RunningSeason()));
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::WorldRaidTicket, 3);
    engine::LogCapture log;
    OpenFromHome();
    // The text is the same as for a tier without a link: the missing item costs only the maximum,
    // not the count of held tickets.
    EXPECT_EQ(Text("1_BattleModeParent/18_WorldRaid/20_TryCount"), "3/0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : " + std::to_string(ticketItem)));
    EXPECT_NE(Text("31_GuideUnitName"), "") << "the cards after it and the guide are still drawn";
}

// A season end the server sent unreadable is reported and reads as the
// epoch: the card's window is closed, and the panel still draws every card.
TEST_F(BattleModeSelectTransTest, AnUnreadableSeasonEndIsReportedAndLeavesTheWindowClosed) {
    krov::TrophyDataManager::instance().SetTrophyScheduleDataDictionary(krov::HTTPResponse::Parse(
        R"([{"no": 1, "startTime": ")" + std::to_string(kNowMs - kHourMs) + R"(", "endTime": "later"}])"));
    // The schedule must still be held as the current one. Otherwise the closed card could be
    // explained by a missing season and not by the unreadable end.
    ASSERT_NE(krov::TrophyDataManager::instance().GetCurrentTrophyScheduleData(), nullptr);
    engine::LogCapture log;
    OpenFromHome();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BattleModeSelectTrans schedule time, "));
    // The start lies an hour back, but an end of 0 is far below now at 1800000000000, so the card
    // is drawn as out of its window.
    EXPECT_TRUE(Active("1_BattleModeParent/22_Trophy/1_DisableBackground"));
    EXPECT_FALSE(Active("1_BattleModeParent/22_Trophy/20_TrophyUI"));
    EXPECT_NE(Text("31_GuideUnitName"), "") << "the cards after it and the guide are drawn";
}

TEST_F(BattleModeSelectTransTest, TheStoryCardShowsTheStageWhereTheWalkStoppedAndItsStars) {
    const auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::StoryData>(
        krov::TableCustomDataManager::kStoryData);
    ASSERT_TRUE(index);
    const auto* stages = index->GetSubStoryTableDataList(index->GetSortedNormalMainStoryTableNoDictionary().begin()->second);
    // Both stages are needed for the walk below: one complete, and one after it where the walk
    // stops.
    ASSERT_TRUE(stages && stages->size() >= 2) << "the first world has two stages";
    const int first = stages->at(0)->no(), second = stages->at(1)->no();
    // Each stage can give three stars, one for each condition, so a world of ten stages would end
    // in /30.
    const std::string total = "/" + std::to_string(stages->size() * 3);
    // Writes one stage record in the reply's form, with the three flags as its conditions.
    auto record = [](int no, bool a, bool b, bool c) {
        return R"({"userNo": 5, "storyNo": )" + std::to_string(no) + R"(, "firstCond": )" + (a ? "true" : "false") +
               R"(, "secondCond": )" + (b ? "true" : "false") + R"(, "thirdCond": )" + (c ? "true" : "false") + "}";
    };
    OpenFromHome();
    EXPECT_EQ(Text("1_BattleModeParent/99_Story/10_StageTitle"), stages->at(0)->subStoryNameText()) << "no record yet";
    EXPECT_EQ(Text("1_BattleModeParent/99_Story/11_StarProgress"), "0" + total);

    // A complete stage gives its three stars; the walk stops at the first
    // one not complete, which gives its met conditions.
    krov::StorageUser::instance().SetSubStoryData(
        krov::HTTPResponse::Parse("[" + record(first, true, true, true) + "," + record(second, false, true, false) + "]"));
    trans->OpenTrans();
    EXPECT_EQ(Text("1_BattleModeParent/99_Story/10_StageTitle"), stages->at(1)->subStoryNameText());
    // The complete first stage gives 3 and the second gives 1 for its single met condition, which
    // makes 4. The title moves on to the second stage.
    EXPECT_EQ(Text("1_BattleModeParent/99_Story/11_StarProgress"), "4" + total);

    // A locked story card shows neither label.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    trans->OpenTrans();
    ASSERT_TRUE(trans->modePart(99)->isTierLock());
    for (const char* label : {"10_StageTitle", "11_StarProgress"})
        EXPECT_FALSE(Active(std::string("1_BattleModeParent/99_Story/") + label)) << label;
}

// The mini-game view, for the card to open.
class MiniGameView : public krov::ContentsUIBase {
protected:
    // Nothing needs setting up, as the test watches only whether the view's object becomes active.
    void OnInitialize() override {}
};

// The mini-game card opens the mini-game view, not the battle menu page.
TEST_F(BattleModeSelectTransTest, TheMiniGameCardOpensItsViewAndLeavesThePageAndTheMenusAlone) {
    engine::GameObject* views = engine::GameObject::Create("Views");
    engine::GameObject* viewObject = engine::GameObject::Create("101_ZorpGameView");
    viewObject->SetParent(views);
    viewObject->AddComponent<MiniGameView>();
    // The view has to be registered here before the card is pressed, or the card would have no
    // view to open. It must also start inactive for the later check to mean anything.
    krov::ContentsUIBase::InitializeAllView(views);
    ASSERT_FALSE(viewObject->activeSelf());
    OpenFromHome();
    CardObject(21)->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(viewObject->activeSelf());
    EXPECT_FALSE(page->isOpen());
    // The home menus' callback was not called, unlike when a card enters the page. The mode is
    // still stored as the last one entered.
    EXPECT_TRUE(homeVisible.empty());
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt("LastEnteredBattleMode" + std::to_string(modestest::kUserNo)), 21);
}

}  // namespace battlemodeselecttranstest

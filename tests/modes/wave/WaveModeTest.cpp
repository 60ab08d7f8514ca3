/*
 * Drives the wave panel of the battle menu page end to end and checks what a player would notice:
 * the button's state, the visible blocks, the toasts and the request paths sent. Tests follow one
 * order: edit sheets or prefab data, call ReloadPage, set the season, league record, league
 * membership and story progress, then open the page or call SetUI so the panel works out its state
 * from them. The recorded toasts and paths add up over a test, so they are cleared just before the
 * action being checked. Season data lives in a singleton, which the fixture empties when a test
 * ends.
 */
#include "modes/menu/BattleMenuFixture.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include "cards/deck/DeckButtons.h"
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "engine/Resources.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/TimeSpan.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/ScreenEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "modes/league/LeagueInfoPage.h"
#include "modes/league/LeagueRewardDetailInfoTooltip.h"
#include "modes/menu/ArenaPassPageBase.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/wave/WaveMode.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/ShopBuyPopups.h"
#include "state/SmallRecords.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/WaveDeckData.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "support/SheetEdits.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"

namespace wavemodetest {

// The events area's arena pass page as the panel sees it.
class StubArenaPassPage : public krov::ArenaPassPageBase {
public:
    void OpenPage(std::shared_ptr<krov::LeagueScheduleData> season, std::shared_ptr<krov::LeagueArenaPassData>) override {
        // The season is kept before the base page opens so a test can compare it with the
        // manager's current season. The pass data argument is unnamed because no check here needs
        // it.
        shownSeason = std::move(season);
        PageBase::OpenPage();
    }
    void SetOnClose(std::function<void()> action) override { onClose = std::move(action); }
    // The callback is moved out of onClose before it runs, so it fires once for each SetOnClose,
    // even if it closes the page again itself. It runs whatever the base ClosePage returned, and
    // that result is still handed back to the caller.
    bool ClosePage() override {
        const bool closed = PageBase::ClosePage();
        if (auto action = std::exchange(onClose, nullptr)) action();
        return closed;
    }
    std::shared_ptr<krov::LeagueScheduleData> shownSeason;
    std::function<void()> onClose;
};

using krov::BattleModeType;
using State = krov::BattleButtonWave::WaveState;

// The fixed present of the fixture, in UTC milliseconds. Season times are given as offsets from
// it, so kNowMs - kHourMs is a season that began an hour ago, and the results do not depend on the
// machine's clock.
constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

// The shipped page with five wave deck slots at the most.
class WaveModeTest : public modestest::BattleMenuFixture {
protected:
    // The sheets are edited first and the page reloaded after, so the page is built from the
    // edited rows. A test that edits further sheets has to call ReloadPage again, because this
    // load has already happened.
    WaveModeTest() {
        EditShippedSheet("tabledata/807_WealthTypeLimit", [](modestest::Cells& c) {
            if (c[1] == "1500") c[2] = "5";
        });
        // The shipped league tier rows 99 to 120, each needing ten trophies per step.
        EditShippedSheet("tabledata/301_LadderTier", [](modestest::Cells& c) {
            int tier = 0;
            // from_chars leaves tier at 0 when the cell does not start with a number, so a heading
            // or other text row falls outside 99 to 120 and is left as it was.
            std::from_chars(c[0].data(), c[0].data() + c[0].size(), tier);
            // Tier 99 needs 0 trophies, tier 100 needs 10, tier 111 needs 120 and tier 112 needs
            // 130. The league tier page test expects these figures in its labels.
            if (tier >= 99 && tier <= 120) c[11] = std::to_string((tier - 99) * 10);
        });
        ReloadPage();
        wallClock().SetUtcMs(kNowMs);
        // The lobby server reports the same moment as the wall clock set above, so offsets from
        // kNowMs mean the same whichever of the two clocks the menu reads.
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
    }
    // The manager outlives the fixture. Without this, a season set by one test would still be
    // current in the next, and the test that needs no season at all would fail its precondition.
    ~WaveModeTest() override { krov::LeagueDataManager::instance().ClearAllData(); }
    // Replaces the schedule with a single season, number 2. The times go in as quoted millisecond
    // strings. rewardLinks is pasted between the brackets as it stands, so it must be
    // comma-separated JSON objects, and the default gives an empty list. No arena pass pack number
    // is written, which the arena pass test relies on.
    static void Season(int64_t startMs, int64_t endMs, const std::string& rewardLinks = "") {
        krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
            R"([{"no": 2, "startTime": ")" + std::to_string(startMs) + R"(", "endTime": ")" + std::to_string(endMs) +
            R"(", "quests": [], "rewardLinks": [)" + rewardLinks + "]}]"));
    }
    void LeagueRecord(bool rewardWaiting) { LinkLeagueRecord(rewardWaiting); }
    // Looked up through the page on each call, so the result stays right after ReloadPage has
    // built a new page. The cast gives null if the component for the mode is of another type, and
    // the callers use the result unchecked.
    krov::BattleMenuPageModeDetailComponentWave* Panel() {
        return dynamic_cast<krov::BattleMenuPageModeDetailComponentWave*>(
            page->GetBattleMenuPageModeDetailComponentBase(BattleModeType::Wave));
    }
    krov::BattleButtonWave* Button() { return dynamic_cast<krov::BattleButtonWave*>(Panel()->battleButtonBase()); }
    // The sub story number the mode asks for, read from the same index data the game uses, so the
    // tests follow the table. Limit() is the lowest progress that unlocks the mode, and Limit() -
    // 1 is the highest that leaves it locked.
    int Limit() {
        auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        return index->GetBattleModeLimitStory(BattleModeType::Wave, 0);
    }
    void Play() { Click("30_PlayButton/PlayButton"); }
    // Tabs are found by object name, where the number appears twice: 4 becomes "4_Slot4". The test
    // that renames a tab in the layout has to keep to this pattern for the lookup to work.
    engine::GameObject* SlotTab(int no) {
        return Find("11_BattleMenuPageModeDetailParent/20_Wave/21_WaveDeckParts/1_DeckSelectTabs/" + std::to_string(no) +
                    "_Slot" + std::to_string(no));
    }
    // The wave panel's deck part for an account owning that many slots, slot 1 selected.
    void ShowDeckPartOwning(int owned) {
        // Ownership and the selected slot are set before the page opens, as the tabs are drawn
        // from both. The callers set no season, so SetDeckPart is called directly instead of
        // counting on the panel's state to draw the deck part.
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::ArenaDeckSlot, owned);
        me->privateUserData()->waveDeckData()->SetSelectDeckSlotIdx(1);
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
        Panel()->SetDeckPart();
    }
    // Slot 1 with that many cards in each wave.
    void StoreSlot(const std::vector<int>& counts) {
        auto decks = me->privateUserData()->waveDeckData();
        decks->SetSelectDeckSlotIdx(1);
        // Card numbers run on across the waves, so no two cards of one call share a number: {2, 3,
        // 4} gives 500 and 501 to wave 1, 502 to 504 to wave 2 and 505 to 508 to wave 3. They
        // start at 500 again on the next call. Waves count from 1, hence counts[wave - 1].
        uint64_t next = 500;
        for (int wave = 1; wave <= static_cast<int>(counts.size()); ++wave)
            for (int i = 0; i < counts[wave - 1]; ++i)
                decks->AddDeckSlotIdxToWaveDeckData(
                    1, std::make_shared<krov::WaveDeckData>(next++, wave, krov::LineType::Top, i, krov::UnitSummonType::Unit));
    }
    // What a wave matchmaking request shows without a matchmaking connection.
    std::vector<std::string> MatchingToasts() {
        // The request writes into the same toasts list the tests inspect, so the list is set aside
        // and put back. Callers compare toasts with this function's result in one expression, and
        // without the restore they would compare the result with itself.
        const std::vector<std::string> before = toasts;
        toasts.clear();
        krov::MatchmakingManager::instance()->RequestMatching(BattleModeType::Wave);
        std::vector<std::string> matching = toasts;
        toasts = before;
        return matching;
    }
    // Popups that exist but are hidden are passed over, so null means no question is on screen.
    // Tests use both outcomes: a popup to answer, or null as proof that nothing was asked.
    static krov::MessagePopup* Question() {
        for (auto* message : engine::Engine::Current().FindObjectsOfType<krov::MessagePopup>())
            if (message->gameObject().activeInHierarchy()) return message;
        return nullptr;
    }
};

TEST_F(WaveModeTest, TheStateFollowsTheRewardThePhaseTheLeagueAndTheStory) {
    struct Case {
        const char* name;
        int64_t startOffset;
        bool reward, inLeague, limited;
        State state;
    };
    // With the two hour length used below, ready is a season from one to three hours ahead, run is
    // one from an hour ago to an hour ahead, and over is one that ended an hour ago.
    const int64_t run = -kHourMs, ready = kHourMs, over = -3 * kHourMs;
    // The rows fix which condition wins. A waiting reward beats the story limit. The limit beats
    // both a season still to come and a running season the player is outside of, but a running
    // season inside the league stays open despite it.
    for (const Case& c : {Case{"reward first", ready, true, false, true, State::kReward},
                          Case{"ready", ready, false, true, false, State::kReady},
                          Case{"ready, limited", ready, false, true, true, State::kLimit},
                          Case{"running in the league, limited", run, false, true, true, State::kOpen},
                          Case{"running outside the league", run, false, false, false, State::kClose},
                          Case{"running outside the league, limited", run, false, false, true, State::kLimit},
                          Case{"over", over, false, true, false, State::kClose}}) {
        SCOPED_TRACE(c.name);
        Season(kNowMs + c.startOffset, kNowMs + c.startOffset + 2 * kHourMs);
        LeagueRecord(c.reward);
        me->setIsInLeague(c.inLeague);
        krov::StorageUser::instance().SetAvaliableSubStoryNo(c.limited ? Limit() - 1 : Limit());
        // The state is read only after the page opens again, since opening is what makes the panel
        // take in the season, record, membership and story number set above.
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
        EXPECT_EQ(Button()->currentWaveStage(), c.state);
    }
}

TEST_F(WaveModeTest, EachRefusedStateHasItsToast) {
    LeagueRecord(false);
    me->setIsInLeague(true);
    Season(kNowMs + kHourMs, kNowMs + 2 * kHourMs);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{"시작까지  1시간 0분"}) << "the shipped prefix, its own blank, a blank, the time";
    me->setIsInLeague(false);
    Season(kNowMs - kHourMs, kNowMs + kHourMs);
    // The page is already open, so SetUI is enough to make the panel take in the changed season
    // and membership. The toasts are cleared after it so that only the tap's own toast is
    // compared.
    Panel()->SetUI();
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(84)});
    // Only the record changes here: the player is still outside the running season, which alone
    // would give toast 84. Toast 1301 shows that the waiting reward is considered first.
    LeagueRecord(true);
    Panel()->SetUI();
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(1301)});

    // An open season with a slot that has no placements cannot start.
    LeagueRecord(false);
    me->setIsInLeague(true);
    Panel()->SetUI();
    // Makes sure the refusal below comes from the deck check. In any other state the tap would be
    // turned down for the season or the reward before the deck mattered.
    ASSERT_EQ(Button()->currentWaveStage(), State::kOpen);
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(1350)});
}

// What the button draws in each state: the season score in an open season and while its results are
// processed (the figure itself only in an open one), the countdown with its own prefix unless the season is
// over or the mode is still locked, the processing and reward marks, the closed label; and the refusal of a
// tap in each state that cannot start.
TEST_F(WaveModeTest, EachStateDrawsItsOwnBlocksAndRefusesWithItsOwnToast) {
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& c) {
        // With 600 in this cell, a season ending in 300'000 ms counts as processing its results,
        // while one ending in an hour is still open. The "results processed" row below depends on
        // that split.
        if (c[0] == "20") c[14] = "600";
    });
    ReloadPage();
    struct Case {
        const char* name;
        int64_t startOffset, endOffset;
        bool reward, inLeague, limited;
        State state;
        bool score, figure, timer;
        int prefix;  // UI string starting the countdown, 0 when it is not checked
        int toast;   // UI string of the refusal, 0 for none checked here
    };
    const int64_t h = kHourMs;
    // Being limited acts differently by phase: a season to come turns into kLimit and loses its
    // countdown, while an open season stays kOpen with its score and loses only the countdown.
    // Rows with toast 0 are start or deck cases whose taps are checked in other tests.
    const Case cases[] = {
        {"ready", h, 2 * h, false, true, false, State::kReady, false, false, true, 283, 0},
        {"ready, limited", h, 2 * h, false, true, true, State::kLimit, false, false, false, 0, 807},
        {"open", -h, h, false, true, false, State::kOpen, true, true, true, 284, 0},
        {"open, limited", -h, h, false, true, true, State::kOpen, true, true, false, 0, 0},
        {"running outside the league", -h, h, false, false, false, State::kClose, false, false, true, 284, 84},
        {"results processed", -2 * h, 300'000, false, true, false, State::kProcessResult, true, false, true, 284, 1099},
        {"over", -3 * h, -h, false, true, false, State::kClose, false, false, false, 0, 84},
        {"reward waiting", -h, h, true, true, false, State::kReward, false, false, true, 0, 1301},
    };
    auto part = [this](const std::string& path) { return Find("11_BattleMenuPageModeDetailParent/20_Wave/1_BattleButton/" + path); };
    auto text = [&part](const std::string& path) { return part(path)->GetComponent<engine::UILabel>()->text(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Season(kNowMs + c.startOffset, kNowMs + c.endOffset);
        // 37 is an arbitrary season score, chosen by the test, that must turn up again in the
        // trophy label.
        LinkLeagueRecord(c.reward, 37);
        me->setIsInLeague(c.inLeague);
        krov::StorageUser::instance().SetAvaliableSubStoryNo(c.limited ? Limit() - 1 : Limit());
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
        ASSERT_EQ(Button()->currentWaveStage(), c.state);
        EXPECT_EQ(part("11_TotalTrophyInfo")->activeSelf(), c.score);
        EXPECT_EQ(part("11_TotalTrophyInfo/1_CurrentTrophyLabel")->activeSelf(), c.figure);
        // Checked wherever the score block shows, so also while results are processed. There the
        // figure's own object is hidden, but its text must still hold the season score.
        if (c.score) {
            EXPECT_EQ(text("11_TotalTrophyInfo/1_CurrentTrophyLabel"), "37") << "the league season score";
        }
        EXPECT_EQ(part("100_Timer")->activeSelf(), c.timer);
        if (c.prefix != 0) {
            // rfind with position 0 can match only at the very start, so a result of 0 means the
            // label begins with the prefix. The remaining time after it is not compared.
            EXPECT_EQ(text("100_Timer/2_TimerLabel").rfind(krov::TableUIString::GetUIString(c.prefix), 0), 0u)
                << text("100_Timer/2_TimerLabel");
        }
        EXPECT_EQ(part("120_ResultProcessing")->activeSelf(), c.state == State::kProcessResult);
        EXPECT_EQ(part("121_RewardReceivable")->activeSelf(), c.state == State::kReward);
        if (c.state == State::kClose) {
            EXPECT_EQ(text("2_Lock/1_Label"), krov::TableUIString::GetUIString(853));
        }
        toasts.clear();
        Play();
        // Text 807 has the required story filled in, so it is built with SubStoryLockText from the
        // same limit. The other refusals are plain UI strings.
        if (c.toast == 807) {
            EXPECT_EQ(toasts, std::vector<std::string>{krov::SubStoryLockText(807, Limit())});
        } else if (c.toast != 0) {
            EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(c.toast)});
        }
    }
}

TEST_F(WaveModeTest, AMissingRuleIsAskedForOnceMoreWhenTheReplyLacksItAndThenNoMore) {
    // Two is the first request plus the single repeat. A count of 1 would mean the rule was given
    // up on at once, and more than 2 that the menu keeps asking.
    EXPECT_EQ(RuleRequestsWhenNoReplyHasTheRule(BattleModeType::Wave), 2);
}

TEST_F(WaveModeTest, OwnedSlotsAndOneLockedSlotAreOffered) {
    // The fixture's limit is five slots, so owning three leaves two unowned. Only the first of
    // them, tab 4, is shown with a lock, and tab 5 stays hidden until the fourth is bought.
    ShowDeckPartOwning(3);
    for (int no : {1, 2, 3, 4}) EXPECT_TRUE(SlotTab(no)->activeSelf()) << no;
    EXPECT_FALSE(SlotTab(5)->activeSelf());
    EXPECT_TRUE(SlotTab(4)->Find("3_Lock")->activeSelf());
    EXPECT_FALSE(SlotTab(3)->Find("3_Lock")->activeSelf());

    auto* cards = Find("11_BattleMenuPageModeDetailParent/20_Wave/21_WaveDeckParts/2_DeckCardList")
                      ->GetComponent<engine::UIScrollView>();
    const engine::Vec3 start = cards->gameObject().localPosition();
    // The list is pushed 40 units away from its start, and the assertion proves it really moved.
    // Otherwise the check after the wave change would pass even if nothing was reset.
    cards->MoveRelative({40, 0, 0});
    ASSERT_NE(cards->gameObject().localPosition().x, start.x);
    Panel()->DeckWaveNoButtonClick(2);
    EXPECT_EQ(cards->gameObject().localPosition().x, start.x) << "another wave's cards start at the list's start";

    paths.clear();
    Panel()->DeckSelectButtonClick(1);
    EXPECT_TRUE(paths.empty()) << "the selected slot asks nothing";
    // Slot 2 is owned but not selected, so this click has to send the selection request. Comparing
    // the whole list also shows that the click sent nothing else.
    Panel()->DeckSelectButtonClick(2);
    EXPECT_EQ(paths, std::vector<std::string>{"wave/slot/idx/select"});
}

// A slot count without a limit (-1 in the limit sheet) is no limit at all,
// not a limit below the first slot.
TEST_F(WaveModeTest, WithoutASlotLimitTheOwnedSlotsAndOneLockedSlotAreOffered) {
    // This edit changes the limit cell the constructor had set to 5, and it takes effect only
    // through the reload below. The expected tabs are the same as with a limit of five: three
    // owned, the fourth locked, the fifth hidden.
    EditShippedSheet("tabledata/807_WealthTypeLimit", [](modestest::Cells& c) {
        if (c[1] == "1500") c[2] = "-1";
    });
    ReloadPage();
    ShowDeckPartOwning(3);
    for (int no : {1, 2, 3, 4}) EXPECT_TRUE(SlotTab(no)->activeSelf()) << no;
    EXPECT_TRUE(SlotTab(4)->Find("3_Lock")->activeSelf());
    EXPECT_FALSE(SlotTab(5)->activeSelf());
    paths.clear();
    Panel()->DeckSelectButtonClick(2);
    EXPECT_EQ(paths, std::vector<std::string>{"wave/slot/idx/select"});
}

TEST_F(WaveModeTest, TheLockedTabOfferedIsTheFirstPastTheOwnedOnesWhateverItsNumber) {
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/BattleMenuPage.json", layout));
    const size_t at = layout.find("\"4_Slot4\"");
    ASSERT_NE(at, std::string::npos);
    // The nine characters replaced are the name and its two quotes, so the file stays valid JSON.
    // The layout now has tabs 1, 2, 3, 5 and 7, and no tab 4.
    layout.replace(at, 9, "\"7_Slot7\"");
    dataDir().Write("UIPrefab/BattleMenuPage.json", layout);
    ReloadPage();
    ShowDeckPartOwning(3);
    // Three slots are owned, so a rule that looked for tab number owned + 1 would find no tab 4
    // and offer nothing. The tab to buy has to be the next one that exists, here tab 5.
    for (int no : {1, 2, 3, 5}) EXPECT_TRUE(SlotTab(no)->activeSelf()) << no;
    EXPECT_TRUE(SlotTab(5)->Find("3_Lock")->activeSelf()) << "slot 5 is the one to buy";
    EXPECT_FALSE(SlotTab(7)->activeSelf());
}

TEST_F(WaveModeTest, TheLeagueTierPageWalksRoundTheLeagueAndClampsThePlayersTier) {
    UseUITexts({{"1092", "{0} or more"}});
    for (const char* map : {"Diorama/arena_2.png", "Diorama/arena_3.png", "Diorama/arena_4.png"}) UseShippedData(map);
    ReloadPage();
    Season(kNowMs - kHourMs, kNowMs + kHourMs);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    krov::LeagueInfoPage* info = Panel()->leagueInfoPage();
    ASSERT_NE(info, nullptr);
    using krov::LadderTier;
    const auto start = krov::TableInitTable::GetStartLeague(1), end = krov::TableInitTable::GetEndLeague(1);
    // Puts the player in the given tier, opens the tier page afresh and returns the tier it shows.
    // The page is closed first because the button toggles it: pressed on an open page, it would
    // close it instead.
    auto openFor = [&](LadderTier mine) {
        LeagueRecord(false);
        const krov::ReplyMembers arena = krov::HTTPResponse::Parse(
            R"({"leagueTier": )" + std::to_string(static_cast<int>(mine)) + R"(, "currMaxLeagueTier": 100, "rank": 3,
            "seasonScore": 42, "prevLeagueTier": 99, "prevRank": 0, "achievedLeagueTier": 100, "maxLeagueTier": 100,
            "maxRank": 3, "maxSeasonScore": 10, "currLeagueNo": 2, "prevLeagueNo": 1, "lastRewardLeagueNo": 0,
            "ableToRequestReward": false, "winningStreakCount": 0, "maxWinningStreakCount": 0})")
                                                .DecodeDic();
        // The record made by LeagueRecord is replaced with the one parsed above, which carries the
        // tier under test. It is linked before the button is pressed, as the page picks its first
        // tier from the player's record.
        me->SetLeagueUserDataLink(krov::ArenaUserData::ConvertToData(&arena));
        info->ClosePage();
        Panel()->LeagueInfoButtonClick();
        return info->currentInfoTier();
    };
    EXPECT_EQ(openFor(end), end);
    EXPECT_TRUE(info->isOpen());
    info->ChangeToNextInfo();
    EXPECT_EQ(info->currentInfoTier(), start) << "past the last league tier comes the first";
    info->ChangeToPrevInfo();
    EXPECT_EQ(info->currentInfoTier(), end);
    // 121 and 98 lie just outside the league's range of tiers, one at each end. A record holding
    // such a value must open the page on the nearest valid tier.
    EXPECT_EQ(openFor(static_cast<LadderTier>(121)), LadderTier::EndLeague);
    EXPECT_EQ(openFor(static_cast<LadderTier>(98)), LadderTier::UnrankedLeague);

    // Each tier shows its name, the trophies it needs and its map, grey
    // while the player's league tier is below it.
    const std::string pagePath = "11_BattleMenuPageModeDetailParent/20_Wave/40_LeagueInfoPage/";
    auto* trophy = Find(pagePath + "11_Trophy")->GetComponent<krov::TrophyUIComponent>();
    auto* map = Find(pagePath + "13_MapDiorama")->GetComponent<engine::UITexture>();
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    // The trophy figures come from the edited ladder rows: tier 111 needs (111 - 99) * 10 = 120.
    // The last league tier is the odd one, without an icon and worded with UI text 1092. Only the
    // third row shows a tier above the player's own, so only it expects the grey map.
    const struct {
        LadderTier mine, shown;
        krov::TrophyScoreType icon;
        const char* trophies;
        const char* map;
        bool locked;
    } tiers[] = {
        {LadderTier::League12, LadderTier::League12, krov::TrophyScoreType::kLeagueTrophy, "120+", "arena_3", false},
        {LadderTier::League13, LadderTier::League13, krov::TrophyScoreType::kNone, "130 or more", "arena_4", false},
        {LadderTier::UnrankedLeague, LadderTier::League1, krov::TrophyScoreType::kLeagueTrophy, "10+", "arena_2", true},
        {LadderTier::League13, LadderTier::League12, krov::TrophyScoreType::kLeagueTrophy, "120+", "arena_3", false},
    };
    for (const auto& t : tiers) {
        SCOPED_TRACE(static_cast<int>(t.shown));
        openFor(t.mine);
        // The page opens on the player's own tier, and the rows keep the shown tier at most one
        // step from it, so a single step either way reaches it. The assertion after it catches a
        // row that breaks this.
        if (t.shown < t.mine) info->ChangeToPrevInfo();
        if (t.shown > t.mine) info->ChangeToNextInfo();
        ASSERT_EQ(info->currentInfoTier(), t.shown);
        EXPECT_EQ(Find(pagePath + "10_WorldName")->GetComponent<engine::UILabel>()->text(),
                  krov::KROVUtil::GetTierName(t.shown));
        EXPECT_EQ(trophy->trophyType(), t.icon);
        EXPECT_EQ(trophy->scoreLabel()->text(), t.trophies);
        EXPECT_TRUE(trophy->gameObject().activeSelf());
        ASSERT_NE(map->mainTexture, nullptr);
        EXPECT_EQ(map->mainTexture->name(), t.map);
        EXPECT_EQ(map->color == grey, t.locked);
    }

    // The loop leaves the page open from its last openFor, so one press is enough to close it.
    Panel()->LeagueInfoButtonClick();
    EXPECT_FALSE(info->isOpen()) << "a second press closes it";
}

// A page asked to draw without a season, or a tier the ladder table lacks,
// reports it and closes instead of showing the tier before.
TEST_F(WaveModeTest, TheLeagueTierPageClosesOnAMissingSeasonOrTierRow) {
    EditShippedSheet("tabledata/301_LadderTier", [](modestest::Cells& c) {
        // Renumbering the row leaves the ladder without tier 101 while tier 100 stays whole. The
        // page can therefore open normally on League1 and meets the gap on the first step forward.
        if (c[0] == "101") c[0] = "9101";
    });
    ReloadPage();
    Season(kNowMs - kHourMs, kNowMs + kHourMs);
    LeagueRecord(false);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    krov::LeagueInfoPage* info = Panel()->leagueInfoPage();
    ASSERT_NE(info, nullptr);
    const std::string nameLabel = "11_BattleMenuPageModeDetailParent/20_Wave/40_LeagueInfoPage/10_WorldName";

    engine::LogCapture log;
    Panel()->LeagueInfoButtonClick();
    ASSERT_TRUE(info->isOpen());
    ASSERT_EQ(info->currentInfoTier(), krov::LadderTier::League1);
    // The name is read while the valid tier is showing, so the check after the failed step can
    // tell a label left alone from one that was cleared or half redrawn.
    const std::string shown = Find(nameLabel)->GetComponent<engine::UILabel>()->text();
    info->ChangeToNextInfo();
    EXPECT_EQ(log.Count("[MapInfoPage] SetUI, ladderTierTableData is null. tableNo= 101"), 1);
    EXPECT_FALSE(info->isOpen());
    EXPECT_EQ(Find(nameLabel)->GetComponent<engine::UILabel>()->text(), shown) << "nothing of the missing tier is drawn";

    // The failed step closed the page, so it is opened again to show that the null season is what
    // closes it the second time.
    info->OpenPage();
    ASSERT_TRUE(info->isOpen());
    info->SetData(nullptr);
    EXPECT_EQ(log.Count("[LeagueInfoPage] SetUI, _infoLeagueScheduleData is null"), 1);
    EXPECT_FALSE(info->isOpen());
    // isOpen turns false as soon as the page closes, but its object is switched off only when the
    // shrinking ends. The steps give that animation time to finish.
    for (int frame = 0; frame < 30; ++frame) StepClocks();
    EXPECT_FALSE(info->gameObject().activeSelf()) << "the close shrinks the page away";
}

TEST_F(WaveModeTest, TheLeagueTierButtonWithoutASeasonRefusesAndLeavesThePageClosed) {
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    // States the precondition: no season was set here, and the fixture clears the manager after
    // each test. With a season left over, the button would open the page instead of refusing.
    ASSERT_EQ(krov::LeagueDataManager::instance().GetCurrentLeagueScheduleData(), nullptr);
    toasts.clear();
    Click("11_BattleMenuPageModeDetailParent/20_Wave/30_LeagueInfoButton");
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(1257)});
    EXPECT_FALSE(Panel()->leagueInfoPage()->isOpen());
}

// A player the server has not yet placed in the league has no league
// record: the page opens on the unranked league tier.
TEST_F(WaveModeTest, TheLeagueTierPageOfAPlayerWithoutALeagueRecordShowsTheUnrankedTier) {
    Season(kNowMs - kHourMs, kNowMs + kHourMs);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    // No LeagueRecord call is made in this test, and this assertion guards that. Were the fixture
    // to link a record by default, the tier shown would come from the record and the null case
    // would go untested.
    ASSERT_EQ(me->leagueUserData(), nullptr);
    krov::LeagueInfoPage* info = Panel()->leagueInfoPage();
    ASSERT_NE(info, nullptr);
    info->OpenPage();
    info->SetData(krov::LeagueDataManager::instance().GetCurrentLeagueScheduleData());
    EXPECT_TRUE(info->isOpen());
    EXPECT_EQ(info->currentInfoTier(), krov::LadderTier::UnrankedLeague);
    EXPECT_EQ(Find("11_BattleMenuPageModeDetailParent/20_Wave/40_LeagueInfoPage/10_WorldName")->GetComponent<engine::UILabel>()->text(),
              krov::KROVUtil::GetTierName(krov::LadderTier::UnrankedLeague));
}

TEST_F(WaveModeTest, TheTierRewardTooltipListsWhatThePacksOfItsItemBoxHold) {
    // Item box 1 pays two packs and gold.
    EditShippedSheet("tabledata/806_ItemBox", [](modestest::Cells& c) {
        // Only box 1 is changed. Its three rewards become pack 18, gold and pack 19, with the gold
        // in the middle, so the expected list shows both that gold is skipped and that the packs
        // keep their order.
        if (c[0] != "1") return;
        c[4] = "18";
        c[6] = "1";
        c[8] = "19";
    });
    UseShippedData("UIPrefab/LeagueRewardInfoTooltip.json");
    ReloadPage();
    LeagueRecord(false);
    // Three neighbouring tiers get three different cases: tier 100 links to box 1, tier 101 to a
    // number with no box row, and tier 102 to nothing at all. The steps at the end of the test
    // walk through them in that order.
    krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"no": 2, "startTime": ")" + std::to_string(kNowMs - kHourMs) + R"(", "endTime": ")" +
        std::to_string(kNowMs + kHourMs) + R"(", "quests": [], "rewardLinks": [{"tier": 100, "reward": 1}, {"tier": 101, "reward": 999999}]}])"));
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    Panel()->LeagueInfoButtonClick();
    krov::LeagueInfoPage* info = Panel()->leagueInfoPage();
    ASSERT_EQ(info->currentInfoTier(), krov::LadderTier::League1);
    const std::string pagePath = "11_BattleMenuPageModeDetailParent/20_Wave/40_LeagueInfoPage/";
    engine::GameObject* tooltipParent = Find(pagePath + "16_RewardTooltipParent");
    EXPECT_FALSE(tooltipParent->activeSelf());
    Click(pagePath + "14_RewardPack");
    EXPECT_TRUE(tooltipParent->activeSelf());

    krov::LeagueRewardDetailInfoTooltip* tooltip = info->rewardDetailInfoTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->gameObject().Find("1_PackName")->GetComponent<engine::UILabel>()->text(),
              krov::TableItemBox::GetData(1)->itemBoxStringText());
    // What a pack holds depends on the player's tier, so the expected links are looked up with the
    // same tier the page used, not with the tier being shown.
    const krov::LadderTier mine = me->tier();
    EXPECT_EQ(tooltip->gameObject().GetComponentInChildren<krov::LeagueRewardContainInfo>(true)->tierPackTableLinkList(),
              (std::vector<int>{krov::TableShopItem::GetTierLinkByTier(18, mine), krov::TableShopItem::GetTierLinkByTier(19, mine)}))
        << "the gold is no pack";

    engine::LogCapture log;
    tooltip->SetData(999999, mine);
    EXPECT_EQ(log.Count("[LeagueRewardDetailInfoTooltip] SetData, itemBoxTableData is null. tableNo= 999999"), 1);
    EXPECT_EQ(tooltip->gameObject().GetComponentInChildren<krov::LeagueRewardContainInfo>(true)->tierPackTableLinkList().size(), 2u)
        << "a missing item box keeps the contents";

    Click(pagePath + "16_RewardTooltipParent");
    EXPECT_FALSE(tooltipParent->activeSelf());

    // The next tier's box has no row, the one after it none named: no pack
    // of the tier before, and only the missing row is reported.
    EXPECT_TRUE(Find(pagePath + "14_RewardPack")->activeSelf());
    // The direct SetData call above has already logged the same message for 999999. Without
    // clearing, the count after the next step would be 2 instead of 1.
    log.Clear();
    info->ChangeToNextInfo();
    EXPECT_FALSE(Find(pagePath + "14_RewardPack")->activeSelf());
    EXPECT_EQ(log.Count("[LeagueRewardDetailInfoTooltip] SetData, itemBoxTableData is null. tableNo= 999999"), 1);
    info->ChangeToNextInfo();
    EXPECT_FALSE(Find(pagePath + "14_RewardPack")->activeSelf());
    EXPECT_EQ(log.Count("itemBoxTableData is null"), 1);
    // Two steps back lead from tier 102 past the missing box of tier 101 to tier 100. The pack
    // must come back there, which shows that hiding it for the other tiers was not permanent.
    info->ChangeToPrevInfo();
    info->ChangeToPrevInfo();
    EXPECT_TRUE(Find(pagePath + "14_RewardPack")->activeSelf());

    Click(pagePath + "14_RewardPack");
    info->ClosePage();
    EXPECT_FALSE(tooltipParent->activeSelf()) << "closing the page hides the tooltip";
}

// Each tier's pack picture is the picture of the box the season names for
// that tier: the box row's route and image name.
TEST_F(WaveModeTest, TheTierPagesPackShowsThePictureOfEachTiersSeasonBox) {
    LeagueRecord(false);
    Season(kNowMs - kHourMs, kNowMs + kHourMs, R"({"tier": 100, "reward": 1}, {"tier": 101, "reward": 2})");
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    Panel()->LeagueInfoButtonClick();
    krov::LeagueInfoPage* info = Panel()->leagueInfoPage();
    ASSERT_EQ(info->currentInfoTier(), krov::LadderTier::League1);
    auto* pack = Find("11_BattleMenuPageModeDetailParent/20_Wave/40_LeagueInfoPage/14_RewardPack")
                     ->GetComponent<krov::PackUIComponent>();
    ASSERT_NE(pack, nullptr);
    // The page starts on tier 100, which the season links to box 1, and the step at the end of
    // each pass moves on to tier 101 and box 2. The last pass steps once more, to a tier that is
    // not checked.
    for (const int box : {1, 2}) {
        SCOPED_TRACE(box);
        const krov::TableItemBoxData* row = krov::TableItemBox::GetData(box);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(pack->packImagePath(), row->itemBoxPackRoute() + row->itemBoxPackImageName());
        info->ChangeToNextInfo();
    }
}

// The shrinking of a close still under way when the page opens again must
// not hide the page it reopened.
TEST_F(WaveModeTest, TheLeagueTierPageOpenedAgainWhileItShrinksStaysOpen) {
    Season(kNowMs - kHourMs, kNowMs + kHourMs);
    LeagueRecord(false);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    krov::LeagueInfoPage* info = Panel()->leagueInfoPage();
    ASSERT_NE(info, nullptr);
    Panel()->LeagueInfoButtonClick();
    ASSERT_TRUE(info->isOpen());
    // The opening animation is left to finish first, so that the close below is the only shrinking
    // under way when the page opens again.
    for (int frame = 0; frame < 30; ++frame) StepClocks();
    info->ClosePage();
    // A tenth of a second leaves the shrinking part way through. The 30 steps after the reopening
    // would be enough for an old close to end and switch the page off, and the scale of 1 shows
    // that it stopped shrinking too.
    StepClocks(0.1);
    info->OpenPage();
    for (int frame = 0; frame < 30; ++frame) StepClocks();
    EXPECT_TRUE(info->isOpen());
    EXPECT_TRUE(info->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(info->gameObject().localScale().x, 1);
}

TEST_F(WaveModeTest, ALockedSlotTabOffersTheSlotPackInsteadOfSelecting) {
    UseShippedData("UIPrefab/ShopBuyPackagePopup.json");
    engine::GameObject* popups = engine::GameObject::Create("Popups");
    popups->AddComponent<engine::UIPanel>();
    // The popup is created and given its numbered name before InitializePopupBase receives the
    // parent, and GetPopup then finds it by its popup number.
    krov::ResourceLoader::CreatePrefab("UIPrefab/ShopBuyPackagePopup", popups, false)->SetName("34_ShopBuyPackageCommonPopup");
    krov::PopupBase::InitializePopupBase(popups);
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::ArenaDeckSlot, 3);
    me->privateUserData()->waveDeckData()->SetSelectDeckSlotIdx(1);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    paths.clear();
    Panel()->DeckSelectButtonClick(4);
    auto* shop = krov::PopupBase::GetPopup<krov::ShopBuyPackagePopup>(krov::UIPopupNo::kShopBuyPackageCommonPopup);
    EXPECT_TRUE(shop->isOpen());
    // The expected content is taken from the shop tables through the slot pack's key, not written
    // out here. The wealth type check confirms that the pack's first item really is a deck slot.
    const auto* pack = krov::TableShopItemPack::GetData(krov::QVConst::ARENA_DECK_SLOT_BUY_TABLE_KEY);
    ASSERT_NE(pack, nullptr) << "the sample shop sells the slot";
    const auto* slotItem = krov::TableShopItem::GetData(pack->shopItemLinkList().front());
    ASSERT_NE(slotItem, nullptr);
    EXPECT_EQ(slotItem->wealthType(), krov::WealthType::ArenaDeckSlot);
    EXPECT_EQ(shop->contentLines(), std::vector<std::string>{slotItem->nameText()}) << "the popup shows that pack";
    EXPECT_TRUE(paths.empty()) << "no slot selection for a slot not owned";
    // The popups were set up through static calls and are not part of the page, so the test takes
    // them down itself before the next one starts.
    krov::PopupBase::DestroyAllView();
}

// The bought slot is announced by its pack's name, and the deck part offers it at once.
TEST_F(WaveModeTest, ABoughtSlotIsAnnouncedByItsPackAndItsTabOpens) {
    UseUITexts({{"459", "{0} bought"}});
    ReloadPage();
    auto& user = krov::StorageUser::instance();
    user.SetUserWealth(krov::WealthType::ArenaDeckSlot, 3);
    user.SetUserWealth(krov::WealthType::Gold, 200);
    me->privateUserData()->waveDeckData()->SetSelectDeckSlotIdx(1);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    Panel()->SetDeckPart();
    // Shows that the fourth slot is locked before the purchase, so that its unlocking below can
    // only come from the reply.
    ASSERT_TRUE(SlotTab(4)->Find("3_Lock")->activeSelf());
    paths.clear();
    // The name "Slot pack" travels inside the item data and has to come back in the toast through
    // UI text 459. The price of 200 equals the gold the player was given above.
    Panel()->ShopBuyPackagePopupBuyButtonAction(
        krov::ShopBuyItemData(krov::QVConst::ARENA_DECK_SLOT_BUY_TABLE_KEY, "Slot pack", krov::WealthType::Gold, 200), false);
    // Checked before the reply is given, so that the answer below is known to go to the purchase
    // request and to no other.
    ASSERT_EQ(paths, std::vector<std::string>{"shop/buy"});
    // The reply adds one item of wealth type 1500, the deck slot, so the owned count goes from 3
    // to 4. The panel has to redraw on its own: the test does not call SetDeckPart again before it
    // looks at the tabs.
    Answer(R"({"products":[{"no":1,"wealthType":1500,"deltaQuantity":1}],"productsFromPack":[],"wealth":[]})");
    const auto& shown = krov::ToastMessage::requests();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().message, "Slot pack bought");
    EXPECT_FLOAT_EQ(shown.back().time, 0.75f);
    EXPECT_FALSE(SlotTab(4)->Find("3_Lock")->activeSelf()) << "the fourth slot is owned now";
    EXPECT_TRUE(SlotTab(5)->Find("3_Lock")->activeSelf()) << "and the fifth is the one to buy";
}

TEST_F(WaveModeTest, TheStartChecksTheStoryThenTheDeckAndAsksBeforeANotFullDeck) {
    LeagueRecord(false);
    me->setIsInLeague(true);
    Season(kNowMs - kHourMs, kNowMs + kHourMs);
    StoreSlot({2, 3, 4});
    // The deck stored above already has enough cards in each wave, so the story is the only thing
    // left to refuse the start. The button is still open in this state, which means the story is
    // checked at the tap.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(Limit() - 1);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    ASSERT_EQ(Button()->currentWaveStage(), State::kOpen);
    toasts.clear();
    Play();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("Locked until ", 0), 0u) << toasts[0];

    krov::StorageUser::instance().SetAvaliableSubStoryNo(Limit());
    toasts.clear();
    Play();
    krov::MessagePopup* question = Question();
    ASSERT_NE(question, nullptr) << "every wave at its least but not its most";
    auto text = [&](const char* part) { return question->gameObject().Find(part)->GetComponent<engine::UILabel>()->text(); };
    EXPECT_EQ(text("1_Title"), krov::TableUIString::GetUIString(404));
    EXPECT_EQ(text("2_Message"), krov::TableUIString::GetUIString(1349));
    EXPECT_EQ(question->okLabel()->text(), krov::TableUIString::GetUIString(260));
    EXPECT_TRUE(toasts.empty()) << "nothing started before the answer";
    question->OkButtonClick();
    // Guards the comparison that follows: two empty lists would be equal too, and would say
    // nothing about whether OK started the matchmaking.
    EXPECT_FALSE(toasts.empty());
    EXPECT_EQ(toasts, MatchingToasts());

    StoreSlot({4, 5, 6});
    // Lets a frame run after the answer, because Question() would count the first popup for as
    // long as it is still active.
    StepClocks();
    toasts.clear();
    Play();
    EXPECT_EQ(Question(), nullptr) << "a full deck starts at once";
    EXPECT_EQ(toasts, MatchingToasts());
}

TEST_F(WaveModeTest, TheArenaPassBlockShowsInAnOpenSeasonAndItsPageHidesThePreviewWhileOpen) {
    // The prefab written below names the component by this string, so the type has to be
    // registered before ReloadPage builds the page from that prefab.
    engine::ComponentRegistry::Global().Register<StubArenaPassPage>("StubArenaPassPage");
    dataDir().Write("UIPrefab/ArenaPassPage.json", R"({"name": "ArenaPassPage", "components": [{"type": "StubArenaPassPage"}]})");
    ReloadPage();
    LeagueRecord(false);
    me->setIsInLeague(true);
    // Written out instead of using Season() because this season also needs the number of its arena
    // pass pack, from which the preview is drawn.
    krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"no": 2, "startTime": ")" + std::to_string(kNowMs - kHourMs) + R"(", "endTime": ")" +
        std::to_string(kNowMs + kHourMs) + R"(", "quests": [], "rewardLinks": [], "arenaPassShopItemPackTableNo": 29}])"));
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    ASSERT_EQ(Button()->currentWaveStage(), State::kOpen);
    engine::GameObject* block = Find("11_BattleMenuPageModeDetailParent/20_Wave/11_ArenaPassInfo");
    engine::GameObject* preview = Find("10_CenterAddon/5_ArenaPassInformation");
    EXPECT_TRUE(block->activeSelf());
    EXPECT_FALSE(block->Find("2_NewMark")->activeSelf()) << "no pass quest to collect";
    EXPECT_TRUE(preview->activeSelf());

    Click("11_BattleMenuPageModeDetailParent/20_Wave/11_ArenaPassInfo/1_InfoButton");
    auto* passPage = Find("20_OtherPageParent/2_ArenaPassPage")->GetComponent<StubArenaPassPage>();
    ASSERT_TRUE(passPage->isOpen());
    EXPECT_EQ(passPage->shownSeason, krov::LeagueDataManager::instance().GetCurrentLeagueScheduleData());
    EXPECT_FALSE(preview->activeSelf()) << "the page covers the preview";
    // Closing runs the callback the panel left through SetOnClose, and that is what brings the
    // preview back. Without that callback, the preview would stay hidden after the page has gone.
    passPage->ClosePage();
    EXPECT_TRUE(preview->activeSelf()) << "and gives it back when it closes";

    me->setIsInLeague(false);
    Panel()->SetUI();
    EXPECT_FALSE(block->activeSelf()) << "no pass outside an open season";
    EXPECT_FALSE(preview->activeSelf());

    // An open season whose pass pack the shop does not sell has no pack to
    // preview: the preview goes rather than being drawn from a missing row.
    me->setIsInLeague(true);
    Panel()->SetUI();
    // The preview has to be visible again first, so that its disappearance below is due to the new
    // season and not left over from the time outside the league.
    ASSERT_TRUE(preview->activeSelf());
    // The same hours as before, but Season() writes no pass pack number. The season stays open, so
    // the block remains while the preview has nothing to draw.
    Season(kNowMs - kHourMs, kNowMs + kHourMs);
    Panel()->SetUI();
    ASSERT_EQ(Button()->currentWaveStage(), State::kOpen);
    EXPECT_TRUE(block->activeSelf());
    EXPECT_FALSE(preview->activeSelf());
}

// A season reward waiting from the last season leaves only its pack on the
// panel, drawn from the reward's item box; tapping it claims the reward.
TEST_F(WaveModeTest, AWaitingSeasonRewardShowsOnlyItsPackAndTheTapClaimsIt) {
    LeagueRecord(true);
    me->setIsInLeague(true);
    Season(kNowMs - kHourMs, kNowMs + kHourMs);
    // The waiting reward belongs to the season before, so the previous schedule is needed as well
    // as the current one. It links tier 99 to box 2, the number the button must report.
    krov::LeagueDataManager::instance().SetLeaguePrevScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"no": 1, "startTime": "0", "endTime": "1", "quests": [], "rewardLinks": [{"tier": 99, "reward": 2}]}])"));
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    ASSERT_EQ(Button()->currentWaveStage(), State::kReward);
    EXPECT_EQ(Button()->previousSeasonRewardItemBoxTableNo(), 2) << "the last season's reward of the tier reached";
    const std::string panel = "11_BattleMenuPageModeDetailParent/20_Wave/";
    EXPECT_TRUE(Find(panel + "13_RewardReceivable")->activeSelf());
    // The season is running and the player is in the league, so without the waiting reward the
    // panel would be in its open state. The reward has to hide those blocks all the same.
    for (const char* off : {"10_NoSeason", "11_ArenaPassInfo", "12_ResultProcessing", "21_WaveDeckParts"})
        EXPECT_FALSE(Find(panel + off)->activeSelf()) << off;
    EXPECT_FALSE(Find("10_CenterAddon/5_ArenaPassInformation")->activeSelf());
    const krov::TableItemBoxData* box = krov::TableItemBox::GetData(2);
    ASSERT_NE(box, nullptr);
    auto* pack = Find(panel + "13_RewardReceivable")->GetComponentInChildren<krov::PackUIComponent>(true);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->packImagePath(), box->itemBoxPackRoute() + box->itemBoxPackImageName());

    paths.clear();
    Panel()->WaveBattleRewardButtonClick();
    EXPECT_EQ(paths, std::vector<std::string>{"league/reward"});

    // A tier the last season names no reward for: no item box, both logged.
    krov::LeagueDataManager::instance().SetLeaguePrevScheduleDataDictionay(
        krov::HTTPResponse::Parse(R"([{"no": 1, "startTime": "0", "endTime": "1", "quests": [], "rewardLinks": []}])"));
    engine::LogCapture log;
    Panel()->SetUI();
    EXPECT_TRUE(log.Contains("[BattleMenuPageModeDetailComponentWave] SetWavePageUI, itemBoxTableData is null. TableNo= 0"));
    paths.clear();
    Panel()->WaveBattleRewardButtonClick();
    EXPECT_TRUE(log.Contains("[BattleMenuPageModeDetailComponentWave] WaveBattleRewardButtonClick, itemBoxTableData is null."));
    EXPECT_TRUE(paths.empty());
}

// The end of the battle window only redraws the panel; the end of the
// result processing asks for the next season.
TEST_F(WaveModeTest, OnlyTheEndOfTheResultProcessingAsksForTheNextSeason) {
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& c) {
        if (c[0] == "20") c[14] = "600";
    });
    ReloadPage();
    LeagueRecord(false);
    me->setIsInLeague(true);
    // The season ends in 660 seconds and the edited sheet keeps the last 600 for processing
    // results, so the battle window closes after 60 seconds.
    Season(kNowMs - kHourMs, kNowMs + 660'000);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    ASSERT_EQ(Button()->currentWaveStage(), State::kOpen);
    auto schedules = [this] { return std::count(paths.begin(), paths.end(), "league/schedule"); };
    paths.clear();
    // Three steps of 30 seconds pass the window's end at 60 and leave 570 seconds of result
    // processing. The panel has to redraw by itself here, as the test neither opens the page again
    // nor calls SetUI.
    for (int i = 0; i < 3; ++i) StepClocks(30);
    EXPECT_EQ(Button()->currentWaveStage(), State::kProcessResult) << "redrawn at the window's end";
    EXPECT_EQ(schedules(), 0);
    // The remaining 570 seconds take about 19 steps, and 25 is a cap so that a request that does
    // not come fails the test instead of looping forever. Stopping at the first request keeps the
    // count from taking in later ones.
    for (int i = 0; i < 25 && schedules() == 0; ++i) StepClocks(30);
    EXPECT_EQ(schedules(), 1) << "the result processing's end";
}

// An open season tries the wave guides in turn, one a showing.
TEST_F(WaveModeTest, AnOpenSeasonTriesTheWaveGuidesInTurn) {
    // Records each guide number the panel tries and reports it as shown only the first time. A
    // false return is what sends the panel on to the next guide, so the record reveals both the
    // order and the stopping point.
    class Guides : public krov::ModeSoftTutorial {
    public:
        bool ShowSoftTutorial(int tableNo, std::function<void()>) override {
            tried.push_back(tableNo);
            return seen.insert(tableNo).second;
        }
        std::vector<int> tried;
        std::set<int> seen;
    };
    auto guides = std::make_shared<Guides>();
    krov::ModeSoftTutorial::Install(guides);
    LeagueRecord(false);
    Season(kNowMs - kHourMs, kNowMs + kHourMs);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    EXPECT_TRUE(guides->tried.empty()) << "no guide outside the league";
    me->setIsInLeague(true);
    for (int showing = 0; showing < 4; ++showing) page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    // Four showings make nine tries: 21 is new and ends the first, 21 and 29 make the second, 21,
    // 29 and 31 the third. The fourth finds all three already seen and tries each of them in vain.
    EXPECT_EQ(guides->tried, (std::vector<int>{21, 21, 29, 21, 29, 31, 21, 29, 31}));
    // The installed guides are shared by the whole program, so they are taken out again. Otherwise
    // later tests would go on calling this recorder.
    krov::ModeSoftTutorial::Install(nullptr);
}

}  // namespace wavemodetest

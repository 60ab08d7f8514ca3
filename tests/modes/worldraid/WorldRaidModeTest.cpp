/*
 * Drives the world raid part of the battle menu page from the outside: the panel and its play
 * button, the add-ons for totals, rewards and rankings, the ranking popup and the trading page. A
 * test prepares sheets, schedule, clock and tickets, opens the raid panel, redraws or clicks, and
 * then reads states, labels, toasts and the paths of the requests sent. Replies are fed in by
 * hand, so what follows a request happens only once the test answers it. Schedule, rules and
 * balances sit in singletons that the page reads, so the order matters: sheet edits come before a
 * page reload, and a new clock or balance before the redraw that should show it.
 */
#include "modes/menu/BattleMenuFixture.h"

#include <algorithm>
#include <iterator>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/LayoutMisses.h"
#include "framework/MessagePopup.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "modes/worldraid/WorldRaidAddons.h"
#include "modes/worldraid/WorldRaidMode.h"
#include "framework/TREE.h"
#include "modes/worldraid/WorldRaidTradingPage.h"
#include "rules/DisplayTexts.h"
#include "rules/WealthRules.h"
#include "shop/ShopComponents.h"
#include "shop/ShopItemSlots.h"
#include "shop/ShopSaleType.h"
#include "tables/economy/TableShopItem.h"
#include "state/StorageShop.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/WorldRaidUserData.h"
#include "state/records/social/PlayerRankingData.h"
#include "support/SheetEdits.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/economy/TableWorldRaidRewardTable.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace worldraidmodetest {

using krov::BattleModeType;
using State = krov::BattleButtonWorldRaid::WorldRaidState;

// The raid's start on the server clock, in milliseconds. Each moment in the fixture is an offset
// from it, and the raid of the fixture ends 120 minutes later.
constexpr int64_t kTenOClockMs = 1'800'000'000'000;
constexpr int64_t kMinuteMs = 60'000;

TEST(RaidRewardNameTest, ARankAndAValueSplitAtTheAmpersand) {
    using Pieces = std::pair<std::string, std::string>;
    EXPECT_EQ(krov::SplitRaidRewardName("1~10&500"), (Pieces{"1~10", "500"}));
    // Anything but exactly one ampersand yields a pair of empty strings, not a partial split: no
    // text, a rank without a value, and three pieces are all turned down alike.
    for (const char* name : {"", "1~10", "1&2&3"}) EXPECT_EQ(krov::SplitRaidRewardName(name), Pieces{}) << name;
}

// The shipped page with the raid's result processing set to 600 s and the
// second raid trading entry pointing at no pack.
class WorldRaidModeTest : public modestest::BattleMenuFixture {
protected:
    WorldRaidModeTest() {
        krov::RegisterShopComponents();
        for (const char* path : {"SimpleInfo/RaidRankingSimpleInfo.json", "SimpleInfo/RaidRewardListItem.json",
                                 "ListItem/ShopProductItemForRaid.json", "UIPrefab/WorldRaidRankingPopup.json"})
            UseShippedData(path);
        // 600 s of result processing take the last 10 minutes of the 120 minute raid, so play is
        // open from minute 0 to minute 110. The timer figures in the tests follow from this.
        EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& c) {
            if (c[0] == "18") c[14] = "600";
        });
        EditShippedSheet("tabledata/826_Trading", [](modestest::Cells& c) {
            if (c[0] == "1") c[3] = "99999";
        });
        // The sheets are edited first, so that the page built here works with the changed rows.
        ReloadPage();
        krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(krov::HTTPResponse::Parse(
            R"([{"no": 3, "startTime": ")" + std::to_string(kTenOClockMs) + R"(", "endTime": ")" +
            std::to_string(kTenOClockMs + 120 * kMinuteMs) + R"("}])"));
        // The rule's end lies far beyond the raid's own times, so the rule stays in force at each
        // moment the tests move to, and a change of state comes from the schedule and not from an
        // expired rule.
        krov::BattleRuleDataManager::instance().SetBattleRuleDatas(
            krov::HTTPResponse::Parse(R"([{"battleMode": 18, "battleRule": 3, "endTime": "4000000000000"}])"));
        // The starting point of each test: entered in the raid, one ticket held, one hour before
        // the start. A test states only what differs from this.
        me->setIsInWorldRaid(true);
        SetTickets(1);
        At(-60 * kMinuteMs);
    }
    // The managers are singletons that outlive the fixture, so the schedule and the rules are
    // dropped here, or the next test would start with them.
    ~WorldRaidModeTest() override {
        krov::WorldRaidDataManager::instance().ClearAllData();
        krov::BattleRuleDataManager::instance().ClearData();
    }
    // The lobby clock relative to the raid's start.
    void At(int64_t offsetMs) {
        // The wall clock and the reported lobby time get the same moment, so the two agree
        // whichever of them a piece of code reads. Moving the clock does not redraw the panel: a
        // test calls SetUI or steps frames afterwards.
        wallClock().SetUtcMs(kTenOClockMs + offsetMs);
        ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby,
                                                                         std::to_string(kTenOClockMs + offsetMs)));
    }
    static void SetTickets(uint64_t count) { krov::StorageUser::instance().SetUserWealth(krov::WealthType::WorldRaidTicket, count); }
    // Opens the menu on the raid and hands back its battle button. The result is null when no
    // panel is open or the panel's button is of another type, so callers check it before use.
    krov::BattleButtonWorldRaid* Open() {
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::WorldRaid);
        auto* panel = page->currentPanel();
        return panel ? dynamic_cast<krov::BattleButtonWorldRaid*>(panel->battleButtonBase()) : nullptr;
    }
    engine::GameObject* PanelPart(const std::string& path) { return Find("11_BattleMenuPageModeDetailParent/18_WorldRaid/" + path); }
    std::string TimerText() { return PanelPart("1_BattleButton/100_Timer/2_TimerLabel")->GetComponent<engine::UILabel>()->text(); }
    // Builds the expected timer text from the same string table and time formatter as the game,
    // prefix and time joined without a blank, so the tests hold no copy of the shipped wording.
    static std::string Countdown(int uiString, int64_t ms) {
        return krov::TableUIString::GetUIString(uiString) +
               krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan::FromMilliseconds(ms));
    }
    void Play() { Click("30_PlayButton/PlayButton"); }
    // Counts exact matches among the paths recorded since the list was last cleared. Without a
    // clear, earlier requests still count, which some tests use to show that nothing more was
    // sent.
    long Sent(const std::string& path) { return std::count(paths.begin(), paths.end(), path); }
};

TEST_F(WorldRaidModeTest, TheRaidWindowGoesFromReadyToOpenToResultProcessing) {
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentWorldRaidState(), State::kReady);
    // The clock stands at minute -60, so the countdown to the start reads 60 minutes.
    EXPECT_EQ(TimerText(), Countdown(283, 60 * kMinuteMs));
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{"시작까지  1시간 0분"}) << "the shipped prefix, its own blank, a blank, the time";

    At(30 * kMinuteMs);
    // The state is worked out again on a redraw, so the button object from Open can be kept and
    // asked once more after each move of the clock.
    page->currentPanel()->SetUI();
    EXPECT_EQ(button->currentWorldRaidState(), State::kOpen);
    // At minute 30 the open window still has 110 - 30 = 80 minutes, not the 90 minutes left to the
    // raid's end.
    EXPECT_EQ(TimerText(), Countdown(284, 80 * kMinuteMs)) << "counts to the end less the result processing";
    EXPECT_FALSE(PanelPart("10_NoSeason")->activeSelf());
    EXPECT_TRUE(Find("10_CenterAddon/3_WorldRaidInformation")->activeSelf());
    EXPECT_TRUE(Find("10_CenterAddon/9_RaidReward")->activeSelf());

    At(115 * kMinuteMs);
    page->currentPanel()->SetUI();
    EXPECT_EQ(button->currentWorldRaidState(), State::kProcessResult);
    // During result processing the target is the raid's real end: 120 - 115 = 5 minutes. The
    // prefix stays that of the open raid.
    EXPECT_EQ(TimerText(), Countdown(284, 5 * kMinuteMs));
    EXPECT_TRUE(PanelPart("12_ResultProcessing")->activeSelf());
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(1099)});

    // The end of the raid drops the ranking and asks for the schedules again.
    paths.clear();
    At(121 * kMinuteMs);
    // No SetUI here: the frames themselves must notice that the raid is over. Three frames of one
    // second with one request in the end show that the schedules are asked for once and not again
    // each frame.
    for (int frame = 0; frame < 3; ++frame) Step(1.0);
    EXPECT_EQ(Sent("world/raid/schedule"), 1);
}

TEST_F(WorldRaidModeTest, TicketsEntryAndStoryDecideTheStart) {
    At(30 * kMinuteMs);
    SetTickets(0);
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentWorldRaidState(), State::kNotEnoughTicket);
    toasts.clear();
    Play();
    const std::string noTicket = krov::TableUIString::GetUIString(1311);
    // The same toast comes twice: once for the button's state and once from the start's own ticket
    // check, which also holds back the request. With a cost of -1 only the first of the two
    // appears.
    EXPECT_EQ(toasts, (std::vector<std::string>{noTicket, noTicket}));
    EXPECT_EQ(Sent("battle/start"), 0);

    SetTickets(1);
    page->currentPanel()->SetUI();
    ASSERT_EQ(button->currentWorldRaidState(), State::kOpen);
    Play();
    EXPECT_EQ(Sent("battle/start"), 1);

    // Enough tickets open the raid for a story-locked player; the start refuses.
    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    const int limit = index->GetBattleModeLimitStory(BattleModeType::WorldRaid, 0);
    // A limit of at least 1 is needed for the step below: limit - 1 must be a real story number
    // that falls just short of the lock.
    ASSERT_GT(limit, 0);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(limit - 1);
    page->currentPanel()->SetUI();
    EXPECT_EQ(button->currentWorldRaidState(), State::kOpen);
    toasts.clear();
    Play();
    ASSERT_EQ(toasts.size(), 1u);
    // A find that may match only at position 0, so this asks whether the toast begins with the
    // prefix. The rest of the text depends on the story and is left open.
    EXPECT_EQ(toasts[0].rfind("Locked until ", 0), 0u) << toasts[0];
    // Still the one request from the start that went through above, since the paths were not
    // cleared: the locked click added none.
    EXPECT_EQ(Sent("battle/start"), 1);

    krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
    me->setIsInWorldRaid(false);
    page->currentPanel()->SetUI();
    // The raid is running and a ticket is held, so only the missing entry can give this state. The
    // panel then shows its no-season part and closes the raid's add-ons.
    EXPECT_EQ(button->currentWorldRaidState(), State::kOpenNotEntry);
    EXPECT_TRUE(PanelPart("10_NoSeason")->activeSelf());
    for (const char* addon : {"3_WorldRaidInformation", "4_WorldRaidSimpleRanking", "9_RaidReward"})
        EXPECT_FALSE(Find(std::string("10_CenterAddon/") + addon)->activeSelf()) << addon;
    toasts.clear();
    Play();
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(84)});
}

// The raid opens only the add-ons of the raid: another add-on a layout puts
// under the reward table's number is left as the page set it.
TEST_F(WorldRaidModeTest, AnotherAddonUnderTheRewardTablesNumberIsLeftAlone) {
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/BattleMenuPage.json", layout));
    const std::string reward = R"("BattleMenuPageCenterAddonRaidReward")";
    const size_t at = layout.find(reward);
    ASSERT_NE(at, std::string::npos);
    // Only the component's name changes. The object keeps its number and its path, so the raid
    // meets a component of another type where it looks for the reward table.
    layout.replace(at, reward.size(), R"("BattleMenuPageCenterAddonUpdateImage")");
    // The changed layout goes into the test's data directory under the same relative path. The
    // source layout is only read.
    dataDir().Write("UIPrefab/BattleMenuPage.json", layout);
    ReloadPage();
    At(30 * kMinuteMs);
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->currentWorldRaidState(), State::kOpen);
    EXPECT_TRUE(Find("10_CenterAddon/3_WorldRaidInformation")->activeSelf());
    EXPECT_FALSE(Find("10_CenterAddon/9_RaidReward")->activeSelf());
}

// The cap is the ticket item's link for the tier as the lookup answers it:
// -2 for a tier the item does not list.
TEST_F(WorldRaidModeTest, ThePlayButtonShowsTheTicketCapTheLookupAnswers) {
    At(30 * kMinuteMs);
    me->SetTier(krov::LadderTier::League1);  // a tier the ticket item does not list
    Open();
    const std::string text = Find("30_PlayButton/PlayButton/1_Label")->GetComponent<engine::UILabel>()->text();
    // The 1 is the ticket the fixture grants, and -2 is the lookup's answer, shown as it is and
    // not clamped to zero.
    EXPECT_TRUE(text.ends_with(" (1 / -2)")) << text;
}

// Without a ticket item (-1, what the index answers without a raid rule) the
// tier lookup has no row to read and would throw out of the drawing of the
// whole battle menu page: the cap reads 0 and the page is drawn to its end.
TEST_F(WorldRaidModeTest, WithoutATicketItemTheCapReadsZeroAndThePageIsDrawn) {
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& c) {
        if (c[1] == "18") c[15] = "-1";
    });
    ReloadPage();
    At(30 * kMinuteMs);
    // Declared outside the assertion because the macro runs its statement in a block of its own,
    // and the button is needed after it.
    krov::BattleButtonWorldRaid* button = nullptr;
    ASSERT_NO_THROW(button = Open());
    ASSERT_NE(button, nullptr);
    const std::string text = Find("30_PlayButton/PlayButton/1_Label")->GetComponent<engine::UILabel>()->text();
    EXPECT_TRUE(text.ends_with(" (1 / 0)")) << text;
}

// A ticket cost of -1 (what the index answers without a mode row) is never
// enough for the panel's state, even with tickets held, so the button says
// so; the start itself asks for at least -1 and goes ahead.
TEST_F(WorldRaidModeTest, ACostOfMinusOneIsNeverEnoughForTheStateButStartsTheBattle) {
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& c) {
        if (c[1] == "18") c[17] = "-1";
    });
    ReloadPage();
    At(30 * kMinuteMs);
    // Zero tickets and three tickets must behave alike, which shows that the cost and not the
    // balance decides here.
    for (uint64_t tickets : {0u, 3u}) {
        SCOPED_TRACE(tickets);
        SetTickets(tickets);
        // Cleared in each round, so the single start expected below belongs to this ticket count.
        paths.clear();
        auto* button = Open();
        ASSERT_NE(button, nullptr);
        // Draws the panel again with this round's balance, in case it was already open from the
        // round before.
        page->currentPanel()->SetUI();
        EXPECT_EQ(button->currentWorldRaidState(), State::kNotEnoughTicket);
        toasts.clear();
        Play();
        EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(1311)});
        EXPECT_EQ(Sent("battle/start"), 1);
    }
}

TEST_F(WorldRaidModeTest, AServerRuleTheStageDataLacksStillFetchesTheRankingAndStartsUnderThatRule) {
    // The fixture's rule 3 is dropped first, so that the unknown rule 9999 is the only one held
    // for the raid.
    krov::BattleRuleDataManager::instance().ClearData();
    krov::BattleRuleDataManager::instance().SetBattleRuleDatas(
        krov::HTTPResponse::Parse(R"([{"battleMode": 18, "battleRule": 9999, "endTime": "4000000000000"}])"));
    At(30 * kMinuteMs);
    auto* button = Open();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->currentWorldRaidState(), State::kOpen);
    EXPECT_EQ(Sent("ranking/world/raid"), 1);
    // The state and the season part are decided apart: the schedule makes the raid open, while the
    // missing stage record still brings up the no-season part.
    EXPECT_TRUE(PanelPart("10_NoSeason")->activeSelf()) << "no stage record of the rule";
    paths.clear();
    Play();
    ASSERT_EQ(Sent("battle/start"), 1);
    // The start sends the server's rule number as it came and does not fall back to a rule the
    // stage data knows.
    EXPECT_NE(lastBody.find("\"battleRule\":9999"), std::string::npos) << lastBody;
}

TEST_F(WorldRaidModeTest, AWaitingRewardComesFirstAndANewRaidLightsTheMarkUntilShown) {
    // Kept in a named variable because the conversion below takes its address. The record
    // describes a raid played before, number 1, whose reward is item 26.
    const krov::ReplyMembers record = krov::HTTPResponse::Parse(
        R"({"prevRank":4,"prevWorldRaidNo":1,"currWorldRaidNo":2,"playPrev":true,"playCurr":false,"lastRewardNo":1,
            "rewardItemTableNo":26,"score":700})").DecodeDic();
    me->SetWorldRaidUserDataLink(krov::WorldRaidUserData::ConvertToData(&record));
    auto* panel = page->GetBattleMenuPageModeDetailComponentBase(BattleModeType::WorldRaid);
    ASSERT_NE(panel, nullptr);
    // Asked before the panel is opened, since opening it stores the raid's start as seen.
    EXPECT_TRUE(panel->HasNewMarkActivatedReason());
    auto* button = Open();
    EXPECT_EQ(button->currentWorldRaidState(), State::kReward);
    EXPECT_EQ(button->previousSeasonRewardShopItemTableNo(), 26);
    EXPECT_TRUE(PanelPart("13_RewardReceivable")->activeSelf());
    toasts.clear();
    Play();
    // A waiting reward outranks the rest: the play button only points to it with a toast, and the
    // reward is fetched through its own button below.
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(1301)});
    Click("11_BattleMenuPageModeDetailParent/18_WorldRaid/13_RewardReceivable/1_Reward");
    EXPECT_EQ(Sent("world/raid/reward"), 1);

    // With the reward record gone, an unseen raid is the only reason left for the mark, so the
    // next check speaks for the stored start alone.
    me->SetWorldRaidUserDataLink(nullptr);
    EXPECT_FALSE(panel->HasNewMarkActivatedReason()) << "the raid's start was stored when shown";
    // This raid starts at another time than the one stored when the panel was shown, so it counts
    // as new and lights the mark again.
    krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(
        krov::HTTPResponse::Parse(R"([{"no": 4, "startTime": "1900000000000", "endTime": "1900000001000"}])"));
    EXPECT_TRUE(panel->HasNewMarkActivatedReason());
}

TEST_F(WorldRaidModeTest, TheRewardTableAndTheRankingsShowTheirRows) {
    auto* rewards = Find("10_CenterAddon/9_RaidReward")->GetComponent<krov::BattleMenuPageCenterAddonRaidReward>();
    EXPECT_EQ(rewards->rewardItemList().size(), static_cast<size_t>(krov::TableWorldRaidRewardTable::GetTableCount()));

    At(30 * kMinuteMs);
    Open();
    // Opening the panel sends other requests too. Each round drops one path and answers one
    // request, which keeps the two lists in step, until the ranking request is the next to be
    // answered.
    while (!pending.empty() && paths.front() != "ranking/world/raid") {
        paths.erase(paths.begin());
        Answer();
    }
    ASSERT_FALSE(paths.empty());
    // One ranked player, and the player's own entry with rank 0. The own entry is drawn in a row
    // apart, so the list below holds one element and not two.
    Answer(R"({"rankings": [{"userNo": 9, "rank": 1, "score": 900, "nick": "Ace"}],
               "playerRanking": {"userNo": 5, "rank": 0, "score": 0, "nick": "Hero"}})");
    auto* simple = Find("10_CenterAddon/4_WorldRaidSimpleRanking")->GetComponent<krov::BattleMenuPageCenterAddonWorldRaidSimpleRanking>();
    EXPECT_EQ(simple->listViewerComponent()->dataList().size(), 1u);
    EXPECT_TRUE(Find("10_CenterAddon/4_WorldRaidSimpleRanking/2_MyRanking/MyRow")->activeSelf())
        << "the short ranking shows an unranked player";

    auto* popup = dynamic_cast<krov::WorldRaidRankingPopup*>(
        krov::ResourceLoader::CreatePrefab("UIPrefab/WorldRaidRankingPopup", root, false)
            ->GetComponent<krov::WorldRaidRankingPopup>());
    ASSERT_NE(popup, nullptr);
    engine::LogCapture log;
    // A missing list is turned down before the popup opens and leaves only a log line. An empty
    // list is another case and does open it.
    popup->OpenWithSetData(nullptr, nullptr);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[WorldRaidRankingPopup] OpenWithSetData, _playerRankingDataList is null."));
    auto* held = dynamic_cast<krov::BattleMenuPageModeDetailComponentWorldRaid*>(page->currentPanel());
    const auto unranked = krov::PlayerRankingData::ConvertToData(
        krov::HTTPResponse::Parse(R"({"userNo": 42, "rank": 0, "nick": "Newcomer"})"));
    const auto mine = std::make_shared<krov::NormalRankingSimpleInfoData>(*unranked);
    // Uses the list the panel kept from the answer above, together with an own entry that has no
    // rank.
    popup->OpenWithSetData(held->playerRankingDataList(), mine);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(popup->myRankingInfoItem()->gameObject().activeSelf()) << "rank 0 has no row in the popup";
    // Filled all the same, only hidden.
    EXPECT_EQ(popup->myRankingInfoItem()->infoData(), mine);
    EXPECT_EQ(popup->myRankingInfoItem()->gameObject().Find("7_UserNameLabel")->GetComponent<engine::UILabel>()->text(),
              "Newcomer");
}

TEST_F(WorldRaidModeTest, TradingStopsFillingAtAnEntryWithoutAPackAndBuysWithExactlyThePrice) {
    Open();
    auto* trading = dynamic_cast<krov::WorldRaidTradingPage*>(page->GetOtherPageBase(krov::OtherPageParts::kWorldRaidTradingPage));
    ASSERT_NE(trading, nullptr);
    trading->OpenPage();
    trading->SetPageItem(krov::TradingType::Raid);
    const auto& widgets = trading->shopItemList();
    // Widgets are keyed by slot number. Slot 0 takes the first entry, pack 21. The next entry has
    // no pack and the filling does not move past it, so no later slot gets a widget.
    ASSERT_EQ(widgets.size(), 1u) << "every slot after the first tries the entry without a pack again";
    ASSERT_EQ(widgets.count(0), 1u);
    EXPECT_EQ(widgets.at(0)->shopItemPackTableData()->no(), 21);
    const auto slots = krov::TREE::GetChildList<engine::GameObject>(trading->gameObject().Find("10_Slots"));
    // At least three slots are needed for the loop to mean something: it skips the filled first
    // slot and looks for empty ones behind it.
    ASSERT_GE(slots.size(), 3u);
    for (auto it = std::next(slots.begin()); it != slots.end(); ++it) EXPECT_TRUE(it->second->children().empty()) << it->first;

    // The balance is read again when the player agrees, and may have dropped since.
    auto& user = krov::StorageUser::instance();
    const auto* pack = widgets.at(0)->shopItemPackTableData();
    const auto price = static_cast<uint64_t>(pack->wealthValue());
    // Opens the question with the full price in hand, then changes the balance before agreeing.
    // This gets past the check made when the slot is clicked and reaches the second one behind the
    // OK button.
    auto buyWith = [&](uint64_t balance) {
        user.SetUserWealth(pack->wealthType(), price);
        trading->Refresh();
        trading->ShopItemCallBack(0);
        auto* confirm = engine::Engine::Current().FindObjectOfType<krov::MessagePopup>();
        // A failed assertion here leaves only the lambda. The test goes on with the checks after
        // the call.
        ASSERT_NE(confirm, nullptr) << "asks before buying";
        user.SetUserWealth(pack->wealthType(), balance);
        confirm->OkButtonClick();
    };
    toasts.clear();
    // One short of the price: the question was asked, but agreeing ends in a toast naming the
    // missing currency and sends no request.
    buyWith(price - 1);
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TextFormat::Format(krov::TableUIString::GetUIString(702),
                                                                        {krov::KROVUtil::GetWealthName(pack->wealthType())})});
    EXPECT_EQ(Sent("shop/buy"), 0);
    // A balance equal to the price is enough, so the comparison must not be a strict one.
    buyWith(price);
    EXPECT_EQ(Sent("shop/buy"), 1);
}

TEST_F(WorldRaidModeTest, ASlotsSaleTypeIsThePacksOwnKindElseWhatItsShopItemGives) {
    using krov::ShopSaleType;
    using krov::WealthType;
    // What a slot's sale type should be for each kind of thing its shop item gives. Experience and
    // raid points have no sale type of their own and must answer kNone.
    const std::pair<WealthType, ShopSaleType> byItem[] = {
        {WealthType::Gold, ShopSaleType::kGold},         {WealthType::Candy, ShopSaleType::kCandy},
        {WealthType::Card, ShopSaleType::kCardSlot},     {WealthType::Exp, ShopSaleType::kNone},
        {WealthType::Buff, ShopSaleType::kBuff},         {WealthType::Special, ShopSaleType::kSpecialCard},
        {WealthType::PlunderTicket, ShopSaleType::kCoupon}, {WealthType::WorldRaidPoint, ShopSaleType::kNone},
    };
    std::vector<std::function<void(modestest::Cells&)>> items;
    for (size_t i = 0; i < std::size(byItem); ++i)
        items.push_back([i, type = byItem[i].first](modestest::Cells& c) {
            c[0] = std::to_string(900 + i);
            c[1] = std::to_string(static_cast<int>(type));
        });
    // The shipped rows stay as they are, since the edit does nothing, and the functions in the
    // last argument add one row each.
    EditShippedSheet("tabledata/801_ShopItem", [](modestest::Cells&) {}, items);
    // A pack whose own kind is LegendPack. Paired with the same items as the raid pack, it shows
    // that the pack's kind wins over the item.
    EditShippedSheet("tabledata/802_ShopItemPack", [](modestest::Cells&) {}, {[](modestest::Cells& c) {
        c[0] = "990";
        c[8] = std::to_string(static_cast<int>(WealthType::LegendPack));
    }});
    ReloadPage();
    const auto* raidPack = krov::TableShopItemPack::GetData(21);
    const auto* legendPack = krov::TableShopItemPack::GetData(990);
    ASSERT_TRUE(raidPack && legendPack);
    for (size_t i = 0; i < std::size(byItem); ++i) {
        SCOPED_TRACE(i);
        const auto* item = krov::TableShopItem::GetData(static_cast<int>(900 + i));
        ASSERT_NE(item, nullptr);
        // For example, item 902 gives a card: in raid pack 21 it is sold as a card slot, in pack
        // 990 as a pack.
        EXPECT_EQ(krov::TradingShopSaleType(*raidPack, *item), byItem[i].second);
        EXPECT_EQ(krov::TradingShopSaleType(*legendPack, *item), ShopSaleType::kPack) << "a pack whatever its item gives";
    }
}

TEST_F(WorldRaidModeTest, ATradingSlotRefusesWithAToastOrBuysAndSaysSo) {
    Open();
    auto* trading = dynamic_cast<krov::WorldRaidTradingPage*>(page->GetOtherPageBase(krov::OtherPageParts::kWorldRaidTradingPage));
    ASSERT_NE(trading, nullptr);
    trading->OpenPage();
    auto& user = krov::StorageUser::instance();
    const auto* pack = krov::TableShopItemPack::GetData(21);
    ASSERT_NE(pack, nullptr);
    const auto price = static_cast<uint64_t>(pack->wealthValue());
    auto ui = [](int no, const std::string& value) {
        return krov::TextFormat::Format(krov::TableUIString::GetUIString(no), {value});
    };

    // Too few raid points: refused before any question.
    user.SetUserWealth(krov::WealthType::WorldRaidPoint, price - 1);
    trading->SetPageItem(krov::TradingType::Raid);
    toasts.clear();
    trading->ShopItemCallBack(0);
    trading->ShopItemCallBack(5);  // a slot without a widget: nothing
    // One toast for two calls: slot 0 is refused for lack of points, and slot 5 stays silent
    // because the filling stopped after the first entry.
    EXPECT_EQ(toasts, std::vector<std::string>{ui(453, krov::KROVUtil::GetWealthName(krov::WealthType::WorldRaidPoint))});
    EXPECT_EQ(engine::Engine::Current().FindObjectOfType<krov::MessagePopup>(), nullptr);

    // Bought: the slots are refilled and the toast names the pack.
    user.SetUserWealth(krov::WealthType::WorldRaidPoint, price);
    trading->Refresh();
    trading->ShopItemCallBack(0);
    auto* confirm = engine::Engine::Current().FindObjectOfType<krov::MessagePopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->titleText(), krov::TableUIString::GetUIString(1308));
    EXPECT_EQ(confirm->messageText(), ui(153, pack->packageNameText()));
    // Requests still waiting from opening the panel would be answered first, so they are dropped,
    // and the reply below reaches the purchase.
    pending.clear();  // the panel's own requests
    confirm->OkButtonClick();
    ASSERT_EQ(Sent("shop/buy"), 1);
    // The list of toast requests keeps growing, so the purchase is judged by one more entry than
    // before and by the last one.
    const size_t shown = krov::ToastMessage::requests().size();
    Answer(R"({"isDisabled": false, "products": [], "productsFromPack": [], "wealth": []})");
    ASSERT_EQ(krov::ToastMessage::requests().size(), shown + 1);
    EXPECT_EQ(krov::ToastMessage::requests().back().message, ui(459, pack->packageNameText()));
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().time, 0.75f);
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().delay, 0.0f);

    // Disabled by the server: a notice, whose OK refills the slots.
    trading->ShopItemCallBack(0);
    krov::MessagePopup::currentMessagePopup()->OkButtonClick();
    toasts.clear();
    Answer(R"({"isDisabled": true})");
    // A disabled item is not reported by a toast but by a popup with a title and a text of its
    // own.
    EXPECT_EQ(toasts, std::vector<std::string>{});
    auto* notice = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->titleText(), krov::TableUIString::GetUIString(405));
    EXPECT_EQ(notice->messageText(), krov::TableUIString::GetUIString(937));
    // The item is marked before OK is pressed, because that press refills the slots and the refill
    // is what picks the mark up. The next click then answers with a toast and asks nothing.
    krov::StorageShop::instance().SetShopDisableItem(21);
    notice->OkButtonClick();
    trading->ShopItemCallBack(0);
    EXPECT_EQ(toasts, std::vector<std::string>{krov::TableUIString::GetUIString(937)}) << "the refilled slot knows it";
}

// Each reward row shows its shop item's whole name as the rank text, "&"
// and all, and the item's amount; a row without a shop item shows nothing.
TEST_F(WorldRaidModeTest, ARewardRowShowsItsShopItemsWholeNameAndAmountOrNothing) {
    // Row 1 names the sample item whose name holds an ampersand.
    EditShippedSheet("tabledata/825_WorldRaidRewardTable",
                     [](modestest::Cells& c) {
                         if (c[0] == "1") c[4] = "26";
                     },
                     {[](modestest::Cells& c) { c = {"4", "0", "11", "20", "99999"}; }});
    ReloadPage();
    auto* rewards = Find("10_CenterAddon/9_RaidReward")->GetComponent<krov::BattleMenuPageCenterAddonRaidReward>();
    // The three shipped rows and the added one. The list is keyed by the row's number and not by
    // position, which is why the last row is read with at(4).
    ASSERT_EQ(rewards->rewardItemList().size(), 4u);
    auto labels = [](const krov::RaidRewardListItem* item) {
        return std::pair{item->gameObject().Find("1_Rank")->GetComponent<engine::UILabel>()->text(),
                         item->gameObject().Find("2_Reward")->GetComponent<engine::UILabel>()->text()};
    };
    const krov::TableShopItemData* shopItem = krov::TableShopItem::GetData(26);
    ASSERT_NE(shopItem, nullptr);
    // Guards the test's point: without an ampersand in the name, a whole name and a split one
    // could not be told apart.
    ASSERT_NE(shopItem->nameText().find('&'), std::string::npos) << "the sample name holds an ampersand";
    EXPECT_EQ(labels(rewards->rewardItemList().at(1).get()),
              (std::pair{shopItem->nameText(), std::to_string(shopItem->wealthValue())}));
    EXPECT_EQ(labels(rewards->rewardItemList().at(4).get()), (std::pair{std::string(), std::string()}));
}

// The reward table's grid is part of its layout: without it the table is
// a layout miss, not a quietly empty list.
TEST_F(WorldRaidModeTest, ARewardTableWithoutItsGridIsALayoutMiss) {
    std::vector<std::string> misses;
    // The collector writes into a local vector through a reference, so it must be taken off again
    // before the test ends. No assertion that could leave the test early stands between the two
    // calls.
    krov::LayoutMisses::SetCollector([&misses](const std::string& miss) { misses.push_back(miss); });
    engine::GameObject* addon = engine::GameObject::Create("9_RaidReward");
    // The list object is there but carries no grid, so the miss can only be about the component
    // and not about the child.
    engine::GameObject::Create("1_RewardList")->SetParent(addon);
    auto* rewards = addon->AddComponent<krov::BattleMenuPageCenterAddonRaidReward>();
    // Initialize still succeeds. The missing grid shows only in the reported miss, which names
    // both the component and the path, and in the empty list.
    EXPECT_TRUE(rewards->Initialize());
    krov::LayoutMisses::SetCollector(nullptr);
    EXPECT_TRUE(rewards->rewardItemList().empty());
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_NE(misses.front().find("UIGrid"), std::string::npos) << misses.front();
    EXPECT_NE(misses.front().find("9_RaidReward/1_RewardList"), std::string::npos) << misses.front();
}

// The raid's totals shortened, in the progress or the complete block; the
// before-entry mark never shows.
TEST_F(WorldRaidModeTest, TheTotalsAreShortenedInTheBlockOfTheRaidsState) {
    auto* info = Find("10_CenterAddon/3_WorldRaidInformation")->GetComponent<krov::BattleMenuPageCenterAddonWorldRaidInformation>();
    using UIType = krov::BattleMenuPageCenterAddonWorldRaidInformation::UIType;
    auto text = [this](const char* part) {
        return Find(std::string("10_CenterAddon/3_WorldRaidInformation/") + part)->GetComponent<engine::UILabel>()->text();
    };
    // Switched on by hand first, so that finding it off after SetData proves that SetData hides it
    // and that it was not simply off from the layout.
    Find("10_CenterAddon/3_WorldRaidInformation/20_BeforeEntry")->SetActive(true);
    info->SetData(UIType::kProgress, "1234567", "0");
    EXPECT_TRUE(Find("10_CenterAddon/3_WorldRaidInformation/1_Progress")->activeSelf());
    EXPECT_FALSE(Find("10_CenterAddon/3_WorldRaidInformation/2_Complete")->activeSelf());
    EXPECT_EQ(text("10_AttackCount"), krov::Util::ConvertToSIText("1234567"));
    // Without this line a conversion that returned its input unchanged would pass the check above.
    EXPECT_NE(text("10_AttackCount"), "1234567");
    EXPECT_EQ(text("11_AttackDamage"), "0");
    EXPECT_FALSE(Find("10_CenterAddon/3_WorldRaidInformation/20_BeforeEntry")->activeSelf());
    // The blocks change places, and empty totals stay empty and are not turned into a zero.
    info->SetData(UIType::kComplete, "", "");
    EXPECT_FALSE(Find("10_CenterAddon/3_WorldRaidInformation/1_Progress")->activeSelf());
    EXPECT_TRUE(Find("10_CenterAddon/3_WorldRaidInformation/2_Complete")->activeSelf());
    EXPECT_EQ(text("10_AttackCount"), "");
}

// An empty ranking opens the popup on its no-data mark.
TEST_F(WorldRaidModeTest, AnEmptyRankingOpensThePopupOnItsNoDataMark) {
    auto* popup = krov::ResourceLoader::CreatePrefab("UIPrefab/WorldRaidRankingPopup", root, false)
                      ->GetComponent<krov::WorldRaidRankingPopup>();
    ASSERT_NE(popup, nullptr);
    // The list exists but has no rows, unlike the null list that keeps the popup closed. Passing
    // no own entry hides the player's row as well.
    popup->OpenWithSetData(std::make_shared<krov::PlayerRankingList>(), nullptr);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(popup->gameObject().Find("998_NoData")->activeSelf());
    EXPECT_FALSE(popup->myRankingInfoItem()->gameObject().activeSelf()) << "no row of the player's own";
}

}  // namespace worldraidmodetest

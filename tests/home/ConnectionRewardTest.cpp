/*
 * Tests two parts of the lobby home: the connection reward button with its icon and countdown, and
 * the owned booster pack slots with the button that opens the pack page. The tests put a reward
 * record or packs into StorageUser, have the view redraw by a direct call, by opening it or by
 * closing a popup or page, and read the result from the scene's objects. Storing alone draws
 * nothing, so the redraw has to follow. The pack fixture builds on the reward fixture and empties
 * StorageUser when a test ends.
 */
#include "LobbyHomeFixture.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/DateTime.h"
#include "framework/PopupBase.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "home/ContentsMainView.h"
#include "state/records/shop/PackRecords.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::ContentsMainView;
using krov::UIViewNo;
using lobbytest::LobbyHomeFixture;

const std::string kButton = "3_ContentsView/99_ContentsMainView/200_WrappedUI/501_ConnectionReward/1_Button";

class ConnectionRewardTest : public LobbyHomeFixture {
protected:
    // The empty reply is given after the lobby has loaded and carries no reward, so a test starts
    // without a reward record unless it stored one itself.
    ContentsMainView* OpenHome() {
        LoadLobby();
        Answer("{}");
        return dynamic_cast<ContentsMainView*>(View(UIViewNo::kContentsMainView));
    }
    // Turns the lobby server's ticks into Unix milliseconds: the ticks of the epoch are taken off,
    // then the rest is divided by the ticks of a millisecond. Reward times built from it are thus
    // on the server's clock.
    static int64_t NowMs() {
        return (krov::ServerTimeManager::instance().GetServerTime(krov::ServerType::kLobby).ticks -
                krov::DateTime::kUnixEpochTicks) / krov::DateTime::kTicksPerMillisecond;
    }
    // Builds the record through the same parser as a server reply and replaces the one stored
    // before. Both times are absolute Unix milliseconds, not durations.
    static void GiveReward(bool allReceived, int64_t rewardTime, int64_t nextResetTime) {
        krov::StorageUser::instance().SetConnectionReward(krov::HTTPResponse::Parse(
            R"({"tableNo": 1, "hasReceivedAllRewards": )" + std::string(allReceived ? "true" : "false") +
            R"(, "rewardTime": )" + std::to_string(rewardTime) + R"(, "nextResetTime": )" + std::to_string(nextResetTime) + "}"));
    }
    // Without a child the button itself is asked. Only the object's own active flag counts, not
    // that of its parents.
    bool Shown(const std::string& child = "") { return Find(kButton + child)->activeSelf(); }
    std::string TimerText() { return Find(kButton + "/11_Timer")->GetComponent<engine::UILabel>()->text(); }
    bool IconPlays() { return Find(kButton + "/1_GetIcon")->GetComponent<engine::TweenScale>()->enabled(); }
    // The icon's tween plays once, from 1 to 1.1.
    float IconScale() { return Find(kButton + "/1_GetIcon")->localScale().x; }
};

TEST_F(ConnectionRewardTest, HiddenThenCountingDownThenCollectableThenCountingToTheReset) {
    ContentsMainView* home = OpenHome();
    EXPECT_FALSE(Shown()) << "no reward record";

    GiveReward(false, NowMs() + 90'000, NowMs() + 86'400'000);
    home->SetConnectionRewardButton();
    Step();
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Shown("/1_GetIcon"));
    EXPECT_FALSE(Find(kButton + "/1_GetIcon")->GetComponent<engine::TweenScale>()->enabled());
    EXPECT_TRUE(Shown("/11_Timer"));
    EXPECT_THAT(TimerText(), testing::HasSubstr("분")) << "a minute and a half to the reward counts in minutes";

    // One millisecond in the past is enough for the reward to be due, so the icon's tween runs and
    // the countdown gives way.
    GiveReward(false, NowMs() - 1, NowMs() + 86'400'000);
    home->SetConnectionRewardButton();
    EXPECT_TRUE(Find(kButton + "/1_GetIcon")->GetComponent<engine::TweenScale>()->enabled());
    EXPECT_FALSE(Shown("/11_Timer")) << "collectable: no timer";

    // That is 7,260,000 ms, two hours and a minute. The spare minute keeps the rest above two
    // hours while the frame below passes.
    GiveReward(true, NowMs() - 1, NowMs() + 2 * 3'600'000 + 60'000);
    home->SetConnectionRewardButton();
    Step();
    EXPECT_FALSE(Shown("/1_GetIcon"));
    EXPECT_TRUE(Shown("/11_Timer"));
    EXPECT_THAT(TimerText(), testing::HasSubstr("시간")) << "two hours to the reset count in hours";
}

TEST_F(ConnectionRewardTest, ACountdownThatIsOverShowsNoTimeLeftInsteadOfRestartingWithoutEnd) {
    ContentsMainView* home = OpenHome();
    // 61 seconds lie just above a minute: the label starts in minutes, and the loop below can run
    // past the end in 62 short turns.
    GiveReward(true, NowMs() - 1, NowMs() + 61'000);
    home->SetConnectionRewardButton();
    Step();
    EXPECT_THAT(TimerText(), testing::HasSubstr("분"));
    // The wall clock and the frame time move together, a second a turn. After 62 turns the reset
    // lies one second in the past, with no redraw asked for by the test.
    for (int second = 0; second < 62; ++second) {
        wallClock().AdvanceMs(1'000);
        Step(1);
    }
    EXPECT_TRUE(Shown("/11_Timer")) << "the reset passed while waiting in the lobby";
    EXPECT_THAT(TimerText(), testing::HasSubstr("초"));

    GiveReward(true, 0, NowMs() - 1);  // a reset time already over from the server
    home->SetConnectionRewardButton();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Shown("/1_GetIcon"));
    EXPECT_THAT(TimerText(), testing::HasSubstr("초"));
}

TEST_F(ConnectionRewardTest, TheCountdownsEndMakesTheRewardCollectable) {
    ContentsMainView* home = OpenHome();
    // The reward comes due after 61 seconds and the reset a day later, so the loop crosses only
    // the reward time.
    GiveReward(false, NowMs() + 61'000, NowMs() + 86'400'000);
    home->SetConnectionRewardButton();
    Step();
    ASSERT_TRUE(Shown("/11_Timer"));
    ASSERT_FALSE(IconPlays());
    ASSERT_FLOAT_EQ(IconScale(), 1.0f);
    // SetConnectionRewardButton is not called again after this loop, so the change to the icon has
    // to come from the countdown's own end.
    for (int second = 0; second < 62; ++second) {
        wallClock().AdvanceMs(1'000);
        Step(1);
    }
    EXPECT_TRUE(Shown("/1_GetIcon"));
    EXPECT_FLOAT_EQ(IconScale(), 1.1f) << "the reward time came while waiting in the lobby: the icon played";
    EXPECT_FALSE(Shown("/11_Timer"));
}

TEST_F(ConnectionRewardTest, TheRewardIsDueAtItsVeryMillisecond) {
    ContentsMainView* home = OpenHome();
    // No clock is advanced between the record and the redraw, so the reward time equals the
    // current time. This pins the comparison: due means at or before now, not strictly before.
    GiveReward(false, NowMs(), NowMs() + 86'400'000);
    home->SetConnectionRewardButton();
    EXPECT_TRUE(IconPlays());
    EXPECT_FALSE(Shown("/11_Timer"));

    GiveReward(true, NowMs(), NowMs() + 3 * 86'400'000);
    home->SetConnectionRewardButton();
    Step();
    EXPECT_FALSE(Shown("/1_GetIcon")) << "every reward received: whatever the reward time, no icon";
    EXPECT_TRUE(Shown("/11_Timer"));
    EXPECT_THAT(TimerText(), testing::HasSubstr("일")) << "three days to the reset count in days";
}

TEST_F(ConnectionRewardTest, TheButtonOpensTheRewardListWhoseCloseRedrawsTheButton) {
    // The layouts have to be in the test's data before OpenHome loads the lobby that uses them.
    for (const char* path : {"UIPrefab/ConnectionRewardInfoPopup.json", "ListItem/ConnectionRewardItem.json",
                             "UIPrefab/BoosterPackDetailInfoTooltip.json"})
        UseShippedData(path);
    // Stored before the lobby opens, so the opening itself draws the timer and no direct redraw
    // call is needed.
    GiveReward(false, NowMs() + 600'000, NowMs() + 86'400'000);
    OpenHome();
    auto* popup = krov::PopupBase::GetPopup(krov::UIPopupNo::kConnectionRewardInfoPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown("/11_Timer"));
    Find(kButton)->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(krov::PopupBase::current(), popup) << "not independent: the popup layer's current popup";
    GiveReward(false, NowMs() - 1, NowMs() + 86'400'000);  // collected meanwhile elsewhere, the next one due
    // The record changed while the popup was open and nothing has redrawn the button yet; closing
    // must do it. The second that follows gives the icon's tween time to reach its end.
    popup->ClosePopup();
    RunFor(1);
    EXPECT_FLOAT_EQ(IconScale(), 1.1f) << "the icon played";
    EXPECT_FALSE(Shown("/11_Timer"));
}

}  // namespace

namespace {

const std::string kBottomLeft = "3_ContentsView/99_ContentsMainView/200_WrappedUI/300_BottomLeft";

class PackSlotsTest : public ConnectionRewardTest {
protected:
    // StorageUser is shared by the whole test program. Without this the packs held here would show
    // up in the slots of later tests.
    void TearDown() override {
        krov::StorageUser::instance().DestroyAllData();
        ConnectionRewardTest::TearDown();
    }
    // Puts a pack of the given shop item into a slot. The first argument is 100 plus the slot, 102
    // for slot 2, so packs in different slots do not share it. The view shows the pack only after
    // a redraw.
    static void Hold(int slotNo, int shopItemNo) {
        krov::StorageUser::instance().SetBoosterPackData(std::make_shared<krov::BoosterData>(
            100 + slotNo, slotNo, shopItemNo, krov::LadderTier::Prologue, false, false, "0", false));
    }
    std::string Slot(int no) {
        return Find(kBottomLeft + "/11_OwnedPackInfo/" + std::to_string(no) + "_Slot")
            ->GetComponent<engine::UISprite>()->spriteName;
    }
    bool Action(const std::string& name) { return Find(kBottomLeft + "/5_BoosterPackPage/" + name)->activeSelf(); }
};

TEST_F(PackSlotsTest, EachSlotShowsItsPacksKindAndTheButtonWhetherAPackCanBeOpened) {
    ContentsMainView* home = OpenHome();
    EXPECT_TRUE(Action("1_Empty")) << "no pack at all";
    EXPECT_FALSE(Action("3_HasOpen"));

    Hold(1, 19);  // a silver pack
    Hold(2, 21);  // goods of a kind without a slot picture of its own
    Hold(3, 0);
    home->OpenView();
    EXPECT_EQ(Slot(1), "lobby_pack_silver_slot");
    EXPECT_EQ(Slot(2), "lobby_pack_free_slot");
    EXPECT_EQ(Slot(3), "lobby_pack_non_slot") << "table number 0 holds no pack";
    EXPECT_EQ(Slot(4), "lobby_pack_non_slot");
    EXPECT_EQ(Slot(5), "lobby_pack_non_slot") << "the advertisement slot is empty";
    EXPECT_TRUE(Action("3_HasOpen")) << "packs held and none unlocking";
    for (const char* hidden : {"1_Empty", "2_GetComplete", "4_BattleGet", "5_AttendanceGet"}) EXPECT_FALSE(Action(hidden));
}

TEST_F(PackSlotsTest, EachPackKindHasItsSlotPicture) {
    struct Case {
        int wealthType;
        const char* sprite;
    };
    // Case i becomes shop item 900 + i. Index 8 holds wealth type 112, so item 908 is the one
    // whose picture ends in "ultmate_slot".
    const Case cases[] = {
        {104, "lobby_pack_silver_slot"},  {105, "lobby_pack_silver_slot"},  {106, "lobby_pack_gold_slot"},
        {107, "lobby_pack_gold_slot"},    {108, "lobby_pack_diamond_slot"}, {109, "lobby_pack_diamond_slot"},
        {110, "lobby_pack_legend_slot"},  {111, "lobby_pack_hero_slot"},    {112, "lobby_pack_ultmate_slot"},
        {113, "lobby_pack_free_slot"},    {114, "lobby_pack_free_slot"},    {115, "lobby_pack_bronze_slot"},
        {116, "lobby_pack_bronze_slot"},  {102, "lobby_pack_free_slot"},  // a tile pack has no picture of its own
    };
    // Shop items 900 and on: copies of the silver pack, each of one wealth type.
    for (size_t i = 0; i < std::size(cases); ++i)
        CopySheetRow("801_ShopItem", 19, 900 + static_cast<int>(i), {{"wealthType", std::to_string(cases[i].wealthType)}});
    Hold(3, 908);  // the unique pack
    OpenHome();
    EXPECT_EQ(Slot(3), "lobby_pack_ultmate_slot") << "spelled so";
    for (size_t i = 0; i < std::size(cases); ++i) {
        // These packs never enter StorageUser: the name is worked out from the pack passed in and
        // its shop item row alone.
        const krov::BoosterData pack(1, 1, 900 + static_cast<int>(i), krov::LadderTier::Prologue, false, false, "0", false);
        EXPECT_EQ(ContentsMainView::GetOwnedPackSimpleImageName(&pack), cases[i].sprite) << cases[i].wealthType;
    }
    EXPECT_EQ(ContentsMainView::GetOwnedPackSimpleImageName(nullptr), "lobby_pack_non_slot");
}

TEST_F(PackSlotsTest, ClosingThePackPageRedrawsTheSlotsTheButtonAndTheDailyQuestMark) {
    OpenHome();
    Find(kBottomLeft + "/5_BoosterPackPage")->GetComponent<engine::UIButton>()->OnPointerClick();
    const std::string page = "3_ContentsView/99_ContentsMainView/7_BoosterPackPage";
    ASSERT_TRUE(Find(page)->activeSelf());
    // Held while the page is already open, so the slot picture can change only through the close
    // below.
    Hold(2, 20);  // a gold pack
    const std::string dailyMark = "3_ContentsView/99_ContentsMainView/200_WrappedUI/450_Bottom/15_DailyQuest/RewardMark";
    Find(dailyMark)->SetActive(true);  // no daily quest to claim: the close takes it away
    Find(page + "/99_Close")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(Find(page)->activeSelf());
    EXPECT_EQ(Slot(2), "lobby_pack_gold_slot");
    EXPECT_TRUE(Action("3_HasOpen"));
    EXPECT_FALSE(Find(dailyMark)->activeSelf()) << "the daily-quest mark is drawn again";
}

TEST_F(PackSlotsTest, ThePackCheckOpensThePageOnlyWhenAPackCanBeOpened) {
    ContentsMainView* home = OpenHome();
    const std::string page = "3_ContentsView/99_ContentsMainView/7_BoosterPackPage";
    // The same call is made twice, and only the pack held in between makes the difference.
    home->OpenBoosterPackWhenBoosterPackCheck();
    EXPECT_FALSE(Find(page)->activeSelf()) << "nothing to open";
    Hold(1, 19);
    home->OpenBoosterPackWhenBoosterPackCheck();
    EXPECT_TRUE(Find(page)->activeSelf());
}

}  // namespace

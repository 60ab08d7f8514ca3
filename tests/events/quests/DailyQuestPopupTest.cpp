/*
 * Exercises the daily quest popup and its cells against a loaded lobby. A test patches sheet rows,
 * writes quests into the shared StorageUser, opens the popup and presses buttons by calling their
 * handlers. Requests are not sent anywhere: their routes and bodies collect in paths and bodies,
 * and the test supplies the reply through Answer or Fail. Since many replies carry no quest or
 * wealth data, the new state is stored by hand before answering, and the popup works out gains
 * from the stored values. The cases cover ordering and countdown, rewards and their warnings,
 * advert refreshes, tooltips and the local push.
 */
#include <limits>

#include "cards/info/UserCardInfoPopup.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/quests/DailyQuestInfo.h"
#include "events/quests/DailyQuestPopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/KROVTimer.h"
#include "framework/LocalPushBase.h"
#include "framework/LocalPushManager.h"
#include "framework/Enum.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "platform/Device.h"
#include "rules/LocalAlarms.h"
#include "state/CardRecords.h"
#include "state/UserData.h"
#include "net/http/HTTPHandlerBase.h"
#include "framework/MessagePopup.h"
#include "framework/VideoAdsHelper.h"
#include "platform/RewardedVideoService.h"
#include "state/StorageUserHooks.h"
#include "state/records/events/QuestData.h"
#include "wire/http/ServerTimeManager.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/GainWealthUIDirecting.h"
#include "widgets/WealthInfoBar.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::DailyQuestPopup;
using krov::DailyQuestSimpleInfo;
using krov::QuestData;

// Daily quests 10.. over the shipped details (5: target 3, 3: target 100,
// 7: target 3, 2: target 5, 9: a copy of 1, target 2); gauge quest 20 on
// detail 4 (target 3).
// The register number of the daily quests' push (row 30).
constexpr int32_t kDailyQuestPushId = 1030;

// Shares the tables, the storage access and the cell lookup of the popup tests. Sheet rows and
// quests have to be set before the popup is opened or refreshed, because the cells are filled from
// them at that moment.
class DailyQuestPopupTest : public lobbytest::EventLobbyFixture {
protected:
    DailyQuestPopupTest() {
        krov::SignedInAccount::Install(std::make_shared<krov::AccountOfStorageUser>());
        for (const char* path : {"UIPrefab/DailyQuestPopup.json", "SimpleInfo/DailyQuestSimpleInfo.json",
                                 "UIPrefab/BoosterPackDetailInfoTooltip.json", "UIPrefab/MessagePopupWithDescription.json",
                                 "Directing/DailyQuestGainWealthUIDirectingObject.json", "Sound/Se/success_sound.clip"})
            UseShippedData(path);
        // Quest rows 10 to 14 are plain copies of row 2, while 20 is the same row with questType
        // 6, which makes it the gauge quest and keeps it out of the daily list.
        for (int no = 10; no < 15; ++no) CopySheetRow("601_Quest", 2, no, {});
        CopySheetRow("601_Quest", 2, 20, {{"questType", "6"}});
        CopySheetRow("602_QuestDetail", 1, 9, {});
    }
    // Storing a quest under a number already in use replaces it, which is how the tests play the
    // server's update. The default refresh time of 1e15 ms lies tens of thousands of years ahead,
    // so a countdown does not end by accident during a test.
    static void Quest(int tableNo, int detailNo, int count, bool done, double nextRefresh = 1e15) {
        krov::StorageUser::instance().SetQuestData(tableNo,
                                                   std::make_shared<QuestData>(tableNo, detailNo, count, done, nextRefresh));
    }
    // Only pending is emptied here, so that Answer meets the popup's own requests. The lobby's
    // routes stay in paths, and a test that compares the whole list has to clear it first or look
    // at the last entry.
    DailyQuestPopup* Open() {
        LoadLobby();
        pending.clear();  // the lobby's own requests
        auto* popup = krov::PopupBase::GetPopup<DailyQuestPopup>(krov::UIPopupNo::kDailyQuestPopup);
        popup->OpenDefaultPopup();
        return popup;
    }
    // The numbers come in the popup's own list order, so comparing them checks the sorting and the
    // set of quests at once.
    static std::vector<int> DetailOrder(const DailyQuestPopup& popup) {
        std::vector<int> order;
        for (const auto& quest : popup.dailyQuestDataList()) order.push_back(quest->detailTableNo());
        return order;
    }
    // Cells are told apart by detail number, so a test must not give two daily quests the same
    // one. Entries that are not daily quest cells are passed over, and nullptr comes back when no
    // cell matches.
    static DailyQuestSimpleInfo* CellOf(DailyQuestPopup& popup, int detailNo) {
        for (const auto& cell : popup.simpleInfoList())
            if (auto* daily = dynamic_cast<DailyQuestSimpleInfo*>(cell.get());
                daily && daily->questSimpleData()->questData()->detailTableNo() == detailNo)
                return daily;
        return nullptr;
    }
};

// Detail 5 has 3 of 3 and comes first. Details 9 and 3 are in progress and follow by refresh time,
// 500 before 2000. Details 2 and 7 are done and come last, again the earlier time first, 50 before
// 100, although 7 has the lower quest number.
TEST_F(DailyQuestPopupTest, ReceivableFirstThenInProgressThenDoneAndTheCountdownToTheEarliestOpenQuest) {
    Quest(10, 5, 3, false, 1'000);
    Quest(11, 9, 0, false, 500);
    Quest(12, 3, 0, false, 2'000);
    Quest(13, 7, 3, true, 100);
    Quest(14, 2, 5, true, 50);
    DailyQuestPopup* popup = Open();
    EXPECT_EQ(DetailOrder(*popup), (std::vector{5, 9, 3, 2, 7}));
    // The done quests refresh sooner, at 50 and 100, but they do not count while a quest is open:
    // the earliest of 1000, 500 and 2000 is taken.
    EXPECT_EQ(popup->remainingTime(), 500);
    ASSERT_NE(CellOf(*popup, 5), nullptr);
    EXPECT_TRUE(CellOf(*popup, 5)->gameObject().Find("21_Receive")->activeSelf());
    EXPECT_FALSE(CellOf(*popup, 9)->gameObject().Find("21_Receive")->activeSelf());
    EXPECT_TRUE(CellOf(*popup, 7)->gameObject().Find("50_NextQuestTimer")->activeSelf());
}

// A quest whose rows are missing is logged as information and left unfilled;
// a gauge reward whose shop item is missing is still asked for.
TEST_F(DailyQuestPopupTest, MissingRowsAreLoggedAndTheGaugeRewardIsAskedForWithoutItsShopItem) {
    // Detail 44 keeps the target of 3 from row 4, so a count of 3 fills the gauge and the reward
    // can be asked for, while its item code 999 has no shop item row.
    CopySheetRow("602_QuestDetail", 4, 44, {{"itemCode1", "999"}});
    Quest(10, 98, 0, false);
    Quest(20, 44, 3, false);
    engine::LogCapture log;
    DailyQuestPopup* popup = Open();
    // The number logged as tableNo is the quest's detail number, 98, and not its quest number, 10.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[DailyQuestSimpleInfo] OnSetSimpleInfo, questDetailData is null. tableNo= 98"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "OnSetSimpleInfo"));
    paths.clear();
    popup->DailyQuestGaugeReceiveRewardButtonClick();
    ASSERT_EQ(paths, std::vector<std::string>{"quest/reward"});
    EXPECT_EQ(bodies.back()["tableNo"], 20);
    Answer(R"({"wealth": [], "shopItemTableNos": [], "products": [], "productsFromPack": []})");
}

// An empty list gives -1. While a quest is open, only open ones count, so 700 wins over the done
// quest's earlier 100. When all are done, the earliest of them is taken.
TEST_F(DailyQuestPopupTest, RemainingTimeRules) {
    auto quest = [](bool done, double at) { return std::make_shared<QuestData>(1, 1, 0, done, at); };
    EXPECT_EQ(DailyQuestPopup::GetRemainingTime({}), -1);
    EXPECT_EQ(DailyQuestPopup::GetRemainingTime({quest(true, 300), quest(true, 100)}), 100) << "all done";
    EXPECT_EQ(DailyQuestPopup::GetRemainingTime({quest(true, 100), quest(false, 700)}), 700);
}

// The two conditions select one text between them: 1127 for the full gauge alone, 1126 for gold
// alone, 1128 for both together. Zero means that no question is asked and the request can go out
// directly.
TEST_F(DailyQuestPopupTest, WarningsBeforeAQuestReward) {
    struct Case {
        bool gaugeFull, goldOver;
        int warning;
    };
    for (const Case& c : {Case{true, false, 1127}, Case{true, true, 1128}, Case{false, true, 1126}, Case{false, false, 0}})
        EXPECT_EQ(DailyQuestPopup::GetRewardWarningUIString(c.gaugeFull, c.goldOver), c.warning);
    // Up to ten points there is an icon for each point. Beyond that the number does not simply
    // stay at ten: 11 points give 2 icons, and 200 points give 10.
    for (const auto& [delta, icons] : std::vector<std::pair<int, int>>{{200, 10}, {4, 4}, {10, 10}, {11, 2}})
        EXPECT_EQ(DailyQuestPopup::GetGaugeIconCount(delta), icons) << delta;
}

TEST_F(DailyQuestPopupTest, AFullGaugeAsksBeforeTheQuestRewardWhichFliesTheGaugePoints) {
    Quest(10, 5, 3, false);
    Quest(20, 4, 3, false);
    DailyQuestPopup* popup = Open();
    // The lobby's own requests are still in paths, so the test compares the length before and
    // after the tap instead of expecting an empty list.
    const size_t sent = paths.size();
    CellOf(*popup, 5)->ReceiveRewardButtonClick();
    auto messages = OpenMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(paths.size(), sent) << "nothing sent before the answer";
    // The label list includes inactive ones and is read by position: index 1 is the message text,
    // so another label placed before it in the prefab would break this check.
    EXPECT_EQ(messages[0]->gameObject().GetComponentsInChildren<engine::UILabel>(true).at(1)->text(),
              krov::TableUIString::GetUIString(1127));
    messages[0]->OkButtonClick();
    ASSERT_EQ(paths.back(), "quest/reward");
    EXPECT_EQ(bodies.back()["tableNo"], 10);

    // The new counts have to be in storage before the reply is delivered, since the reply itself
    // names no points. The gauge goes from 3 to 7, and the difference of 4 is what flies.
    Quest(10, 5, 3, true);
    Quest(20, 4, 7, false);  // the reply added 4 gauge points
    Answer(R"({"wealth": [], "items": [], "emoticons": [], "shopItemTableNos": [], "products": [], "productsFromPack": []})");
    auto* pool = Find("5_PopupView/900_DailyQuestPopup/10_DirectingPool")
                     ->GetComponent<krov::GainWealthUIDirectingPoolComponent>();
    ASSERT_NE(pool, nullptr);
    int flying = 0;
    for (auto* icon : pool->directionObjectList()) flying += icon->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(flying, 4);
    // Quest 20 is stored as well, but as the gauge quest it does not appear among the daily ones.
    EXPECT_EQ(DetailOrder(*popup), (std::vector{5})) << "the list was rebuilt";
    EXPECT_FALSE(CellOf(*popup, 5)->gameObject().Find("21_Receive")->activeSelf());
}

// Guards against a request loop. The stored time of 500 is past, so opening asks at once; the
// reply brings 600, which is past too. If a reply restarted the same countdown, the 3 s that
// follow would fill paths with further requests.
TEST_F(DailyQuestPopupTest, ACountdownEndAsksForTheQuestsOnceEvenWhenTheirRefreshTimeStaysPast) {
    Quest(10, 5, 0, false, 500);
    LoadLobby();
    pending.clear();
    // Cleared between loading the lobby and opening the popup, so that the request made by opening
    // is the only one in the list. Open() leaves the lobby's routes in place and would not do
    // here.
    paths.clear();
    auto* popup = krov::PopupBase::GetPopup<DailyQuestPopup>(krov::UIPopupNo::kDailyQuestPopup);
    popup->OpenDefaultPopup();
    ASSERT_EQ(paths, std::vector<std::string>{"user/quest"}) << "a refresh time already past ends the countdown at once";
    Answer(R"({"quests": [{"tableNo": 10, "detailTableNo": 5, "count": 1, "isComplete": false, "nextRefreshTime": "600"}]})");
    RunFor(3);
    EXPECT_EQ(paths, std::vector<std::string>{"user/quest"}) << "the reply's time is past too: no second request";
    EXPECT_EQ(popup->dailyQuestDataList().front()->count(), 1) << "the reply was shown";
    EXPECT_FALSE(popup->gameObject().Find("1_QuestBoard/10_RemainingTime")->activeSelf());
}

// A refresh time past the calendar's last day, or past what 64 bits of
// milliseconds hold, counts down to that last day, on opening and in a
// refresh's reply, and its push is set, on opening at the latest delay the
// alarm's 32 bits hold, where a wrapped delay would set it at any time at all.
TEST_F(DailyQuestPopupTest, ARefreshTimePastTheCalendarCountsDownToItsLastDay) {
    // Ticks are finer than milliseconds, so both sides of the later comparison are cut down to
    // whole milliseconds.
    const int64_t lastMs = krov::DateTime::FromUnixMilliseconds(krov::DateTime::kMaxUnixMilliseconds).ticks /
                           krov::DateTime::kTicksPerMillisecond;
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    auto* pushes = krov::LocalPushManager::instance();
    pushes->isLocalPushEnable(true);
    krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, "1800000000000");
    LoadLobby();
    auto* popup = krov::PopupBase::GetPopup<DailyQuestPopup>(krov::UIPopupNo::kDailyQuestPopup);
    // An ASSERT inside the lambda leaves only the lambda. The test goes on after a failure here,
    // so code that needs the pointers has to check them again.
    const auto countsToTheLastDay = [&] {
        auto* timer = popup->gameObject().GetComponent<krov::KROVTimer>();
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(popup->gameObject().Find("1_QuestBoard/10_RemainingTime")->activeSelf());
        EXPECT_TRUE(timer->isPlayTimer());
        EXPECT_EQ(timer->endTime().ticks / krov::DateTime::kTicksPerMillisecond, lastMs);
        EXPECT_NE(pushes->localPush()->GetPushInfo(kDailyQuestPushId), nullptr);
    };
    // 1e17 still fits a signed 64-bit integer, whose limit is about 9.2e18, but is past the
    // calendar. 1e20 and 1e300 do not fit at all, so the limit has to be applied before the double
    // is converted.
    for (const double at : {1e17, 1e20, 1e300}) {
        SCOPED_TRACE(at);
        Quest(10, 5, 0, false, at);
        pending.clear();
        paths.clear();
        popup->OpenDefaultPopup();
        countsToTheLastDay();
        // The due time is the device's, the delay the lobby clock's.
        const auto* alarm = pushes->localPush()->GetPushInfo(kDailyQuestPushId);
        // The lambda only expects the push to exist, so the pointer is asserted here before it is
        // dereferenced.
        ASSERT_NE(alarm, nullptr);
        // INT32_MAX milliseconds is a little under 25 days. The due time may be off by one second
        // at most, which leaves room for the time that passes while the popup opens.
        EXPECT_NEAR(static_cast<double>(*krov::LocalPushBase::DueUtcMs(*alarm) - engine().wallClock().UtcNowMs()),
                    INT32_MAX, 1000);
        EXPECT_EQ(paths, std::vector<std::string>{}) << "nothing to ask for yet";
        // The popup is closed and given a second before the next round, so that each value goes
        // through a fresh opening.
        popup->ClosePopup();
        RunFor(1);
    }
    // The second way in is the reply. A past time makes the popup ask, and the answer then carries
    // 1e20 as a string of digits, which must end in the same countdown as a stored value.
    Quest(10, 5, 0, false, 500);
    paths.clear();
    popup->OpenDefaultPopup();
    ASSERT_EQ(paths, std::vector<std::string>{"user/quest"});
    Answer(R"({"quests": [{"tableNo": 10, "detailTableNo": 5, "count": 1, "isComplete": false,
                           "nextRefreshTime": "100000000000000000000"}]})");
    RunFor(1);
    countsToTheLastDay();
    EXPECT_EQ(paths, std::vector<std::string>{"user/quest"});
    pushes->isLocalPushEnable(false);
}

// On the left half the tooltip opens at the button. On the right it moves left by a third of the
// screen, converted to world units: for a screen 900 pixels wide, a button at x = 100 gives 100 -
// 300 = -200 at one unit a pixel and 100 - 600 = -500 at two.
TEST_F(DailyQuestPopupTest, APackGaugeRewardsTooltipOpensAThirdOfTheScreenLeftOnTheRightHalf) {
    CopySheetRow("801_ShopItem", 1, 77, {{"wealthType", "106"}, {"itemFixedTier", "0"}});
    CopySheetRow("602_QuestDetail", 4, 4, {{"itemCode1", "77"}});
    Quest(20, 4, 0, false);
    DailyQuestPopup* popup = Open();
    RunFor(1);  // the board has scaled in
    const std::string board = "5_PopupView/900_DailyQuestPopup/1_QuestBoard/";
    engine::GameObject* button = Find(board + "1_GaugeReward/1_RewardDetail");
    engine::GameObject* holder = Find(board + "2_PackDetailTooltip");
    auto* click = button->GetComponent<engine::UIButton>();
    ASSERT_NE(click, nullptr);
    const float third = static_cast<float>(engine::Engine::Current().screen().width()) / 3.0f;
    // The screen point comes through the UI camera: a root of twice the screen's height draws two units a pixel.
    ASSERT_FALSE(engine::UIRoot::list().empty());
    engine::UIRoot* root = engine::UIRoot::list().front();
    for (float unitsPerPixel : {1.f, 2.f}) {
        if (unitsPerPixel != 1) {
            // Fitting to the width is switched off so that manualHeight alone sets the scale. The
            // assertion below confirms the new ratio before any position is judged by it.
            root->fitWidth = false;
            root->manualHeight = static_cast<int>(unitsPerPixel) * engine::Engine::Current().screen().height();
        }
        ASSERT_FLOAT_EQ(root->pixelSizeAdjustment(), unitsPerPixel);
        for (float x : {-100.f, 100.f}) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", units per pixel " << unitsPerPixel);
            button->SetPosition({x, 50, 0});
            click->OnPointerClick();
            EXPECT_TRUE(holder->activeSelf());
            EXPECT_NEAR(holder->position().x, x > 0 ? x - unitsPerPixel * third : x, 0.01f);
            EXPECT_NEAR(holder->position().y, 50, 0.01f);
            // Closed after each position, so that the next click has to open the tooltip again and
            // activeSelf is not left over from the round before.
            popup->ClosePackDetailTooltip();
        }
    }
}

// On a screen of an odd width its middle column is no more than half of it:
// the tooltip stays at a button there.
TEST_F(DailyQuestPopupTest, APackGaugeRewardsTooltipAtTheMiddleOfAnOddScreenStaysAtItsButton) {
    CopySheetRow("801_ShopItem", 1, 77, {{"wealthType", "106"}, {"itemFixedTier", "0"}});
    CopySheetRow("602_QuestDetail", 4, 4, {{"itemCode1", "77"}});
    Quest(20, 4, 0, false);
    engine::Screen& screen = engine::Engine::Current().screen();
    // Makes the width odd whatever it was: 720 becomes 721, and 721 stays 721.
    screen.SetResolution(screen.width() + 1 - screen.width() % 2, screen.height());
    Open();
    RunFor(1);
    const std::string board = "5_PopupView/900_DailyQuestPopup/1_QuestBoard/";
    engine::GameObject* button = Find(board + "1_GaugeReward/1_RewardDetail");
    engine::GameObject* holder = Find(board + "2_PackDetailTooltip");
    button->SetPosition({0, 50, 0});
    // On a width of 721 the button's screen x is 360.5, exactly half. Compared with an integer
    // half of 360 it would count as the right half, and the tooltip would move away from the
    // button.
    ASSERT_FLOAT_EQ(engine::UICamera::WorldToScreenPoint(button->position()).x, static_cast<float>(screen.width()) / 2);
    button->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_NEAR(holder->position().x, 0, 0.01f);
}

// A cell is ready for the refresh advert when the advert service has one and
// the advert's count is below its limit with a reset time the lobby clock has
// passed; the refresh button shows only while the quest is open.
TEST_F(DailyQuestPopupTest, AnAdvertRefreshIsRefusedUnlessReadyAndBelowItsDailyLimitAndThenConfirmed) {
    using platform::RewardedVideoService;
    // A gain count of 3 on shop item 79 is the advert's limit, which the cases below approach
    // through the stored number of uses.
    CopySheetRow("801_ShopItem", 1, 79, {{"ableToGainCount", "3"}});
    Quest(10, 5, 0, false);
    Quest(11, 3, 100, false);
    Quest(12, 7, 3, true);
    DailyQuestPopup* popup = Open();
    // The result is dropped: the call is made only so that the helper is there before the advert's
    // state is asked for.
    krov::VideoAdsHelper::instance();
    auto refreshShown = [&](int detailNo) { return CellOf(*popup, detailNo)->gameObject().Find("22_Refresh")->activeSelf(); };
    EXPECT_TRUE(refreshShown(5)) << "open";
    EXPECT_FALSE(refreshShown(3)) << "receivable";
    EXPECT_FALSE(refreshShown(7)) << "done";
    // Stores how often the advert has been used. The reset time of 1000 is one second after the
    // unix epoch, long past for the lobby clock, so in these cases only the count and the service
    // decide.
    auto used = [](int count) {
        krov::StorageUser::instance().SetShopItemLimitDataList(krov::HTTPResponse::Parse(
            R"([{"userNo": 1, "tableNo": 79, "count": )" + std::to_string(count) + R"(, "resetTime": "1000"}])"));
    };
    struct Case {
        bool serviceReady;
        int usedWhenDrawn;
        int usedWhenTapped;
        std::vector<std::string> toasts;
    };
    // Text 815 is shown when the cell was drawn as not ready, whether for the service or for the
    // count. Text 814 is shown when it was drawn ready but the limit has been reached by the time
    // of the tap. The accepted case has to stay last, because the code after the loop presses OK
    // on the confirmation it leaves open.
    for (const Case& c : std::vector<Case>{{false, 0, 0, {krov::TableUIString::GetUIString(815)}},
                                          {true, 3, 3, {krov::TableUIString::GetUIString(815)}},
                                          {true, 1, 3, {krov::TableUIString::GetUIString(814)}},
                                          {true, 1, 1, {}}}) {
        SCOPED_TRACE(testing::Message() << c.serviceReady << " " << c.usedWhenDrawn << " " << c.usedWhenTapped);
        RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, c.serviceReady);
        used(c.usedWhenDrawn);
        popup->RefreshUI(false);
        Step();
        DailyQuestSimpleInfo* cell = CellOf(*popup, 5);
        // Readiness belongs to the drawn cell, so it is checked before the count is changed behind
        // it. The handler has to look at the count again on the tap: with 1 use when drawn and 3
        // when tapped, the cell still says ready.
        EXPECT_EQ(cell->isAdReady(), c.serviceReady && c.usedWhenDrawn < 3);
        used(c.usedWhenTapped);
        toasts.clear();
        paths.clear();
        cell->RefreshButtonClick();
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_TRUE(paths.empty()) << "nothing sent before the player confirms";
    }
    auto* confirm = engine::Engine::Current().FindObjectOfType<krov::MessagePopupWithDescription>();
    ASSERT_NE(confirm, nullptr);
    confirm->OkButtonClick();
    ASSERT_EQ(paths, std::vector<std::string>{"ads/start"});
    EXPECT_EQ(bodies.back()["adsTableNo"], 79);
    EXPECT_TRUE(bodies.back().contains("questType"));
}

// The blocker goes up for the advert and must come down on each way out. The two rounds cover an
// answered and a refused reward, and the part after the loop covers a popup destroyed in between.
TEST_F(DailyQuestPopupTest, AWatchedAdvertHoldsTheBlockerUntilTheRewardIsInOrRefused) {
    using platform::RewardedVideoService;
    CopySheetRow("801_ShopItem", 1, 79, {{"ableToGainCount", "3"}});
    Quest(10, 5, 0, false);
    DailyQuestPopup* popup = Open();
    krov::VideoAdsHelper::instance();
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "answered");
        RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
        // Keys left from the round before are lowered first, so that a raised blocker later on
        // belongs to this advert. The list is copied because lowering a key changes the list that
        // is being walked.
        for (int32_t key : std::vector<int32_t>(blocker->blockKeyList())) blocker->SetEventBlocker(false, key);
        pending.clear();
        krov::StorageUser::instance().SetShopItemLimitDataList(krov::HTTPResponse::Parse(
            R"([{"userNo": 1, "tableNo": 79, "count": 0, "resetTime": "1000"}])"));
        popup->RefreshUI(false);
        Step();
        DailyQuestSimpleInfo* cell = CellOf(*popup, 5);
        ASSERT_TRUE(cell->isAdReady());
        popup->DailyQuestSimpleInfoRefreshButtonClick(cell);
        engine::Engine::Current().FindObjectOfType<krov::MessagePopupWithDescription>()->OkButtonClick();
        // This reply is for ads/start. Only after it is the advert shown, so FinishShow would have
        // nothing to finish if it came earlier.
        Answer("{}");
        ASSERT_TRUE(RewardedVideoService::Current().FinishShow(RewardedVideoService::ShowResult::Finished));
        ASSERT_EQ(paths.back(), "ads/reward");
        EXPECT_EQ(bodies.back()["adsTableNo"], 79);
        EXPECT_TRUE(blocker->isBlocked()) << "up until the reward is in";
        if (refused) {
            // Fails the pending request through the fixture; it is not the test framework's FAIL
            // macro and does not end the test.
            Fail();
            EXPECT_TRUE(blocker->isBlocked()) << "a refused request is not called back";
            // The game handler lowers its own key on the refused reply, which
            // takes the unkeyed raise down with it.
            blocker->SetBlocker(false, krov::EventBlockType::None, krov::HTTPHandlerBase::HTTP_BLOCK_KEY);
        } else {
            Answer(R"({"products":[],"productsFromPack":[]})");
        }
        EXPECT_FALSE(blocker->isBlocked());
    }
    // A popup closed for good while the reward is asked for leaves no blocker up behind it.
    RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
    popup->RefreshUI(false);
    Step();
    popup->DailyQuestSimpleInfoRefreshButtonClick(CellOf(*popup, 5));
    engine::Engine::Current().FindObjectOfType<krov::MessagePopupWithDescription>()->OkButtonClick();
    Answer("{}");
    ASSERT_TRUE(RewardedVideoService::Current().FinishShow(RewardedVideoService::ShowResult::Finished));
    ASSERT_EQ(paths.back(), "ads/reward");
    // The popup goes while ads/reward is still pending, so the reply arrives with no popup left to
    // handle it. The blocker is shared and outlives the popup, and would stay up if lowering it
    // depended on the popup's own callback.
    engine().DestroyImmediate(&popup->gameObject());
    Answer(R"({"products":[],"productsFromPack":[]})");
    EXPECT_FALSE(blocker->isBlocked());
}

// Skipped and Failed are handled alike: the blocker comes down and the last request remains
// ads/start. The player can then try again, which the second round does on the same popup.
TEST_F(DailyQuestPopupTest, AnAdvertEndedUnwatchedLowersTheBlockerAndAsksForNoReward) {
    using platform::RewardedVideoService;
    CopySheetRow("801_ShopItem", 1, 79, {{"ableToGainCount", "3"}});
    Quest(10, 5, 0, false);
    DailyQuestPopup* popup = Open();
    krov::VideoAdsHelper::instance();
    RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
    krov::StorageUser::instance().SetShopItemLimitDataList(
        krov::HTTPResponse::Parse(R"([{"userNo": 1, "tableNo": 79, "count": 0, "resetTime": "1000"}])"));
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    for (auto result : {RewardedVideoService::ShowResult::Skipped, RewardedVideoService::ShowResult::Failed}) {
        SCOPED_TRACE(static_cast<int>(result));
        for (int32_t key : std::vector<int32_t>(blocker->blockKeyList())) blocker->SetEventBlocker(false, key);
        popup->RefreshUI(false);
        Step();
        popup->DailyQuestSimpleInfoRefreshButtonClick(CellOf(*popup, 5));
        engine::Engine::Current().FindObjectOfType<krov::MessagePopupWithDescription>()->OkButtonClick();
        Answer("{}");
        ASSERT_TRUE(blocker->isBlocked());
        // Capturing starts just before the advert ends, so the check at the end concerns only what
        // the ending logs: it must not be taken for a lack of adverts.
        engine::LogCapture log;
        ASSERT_TRUE(RewardedVideoService::Current().FinishShow(result));
        EXPECT_FALSE(blocker->isBlocked()) << "the popup is usable again";
        EXPECT_EQ(paths.back(), "ads/start") << "no reward";
        EXPECT_FALSE(log.Contains("[DailyQuestPopup] CallbackNoMoreAds, No More Ads"));
    }
}

// A reset time from the server that is no unix time: the popup is drawn whole, the advert not ready.
TEST_F(DailyQuestPopupTest, AResetTimeThatIsNoUnixTimeLeavesTheAdvertNotReady) {
    CopySheetRow("801_ShopItem", 1, 79, {{"ableToGainCount", "3"}});
    Quest(10, 5, 0, false);
    Quest(11, 7, 3, true);
    // The value is a valid number but far outside the range of a time. It is stored before the
    // popup opens, so the first drawing meets it as well as the explicit refresh.
    krov::StorageUser::instance().SetShopItemLimitDataList(
        krov::HTTPResponse::Parse(R"([{"userNo": 1, "tableNo": 79, "count": 0, "resetTime": "1e300"}])"));
    engine::LogCapture log;
    DailyQuestPopup* popup = Open();
    krov::VideoAdsHelper::instance();
    platform::RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
    EXPECT_NO_THROW(popup->RefreshUI(false));
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AdManager] AbleToShowAd, resetTime is not a unix time. tableNo= "));
    // The bad time is met while a cell is being filled. An exception let out there would cut the
    // drawing short and leave fewer than two cells.
    ASSERT_EQ(popup->simpleInfoList().size(), 2u) << "every quest drawn";
    EXPECT_FALSE(CellOf(*popup, 5)->isAdReady());
    // The refresh button depends on the quest being open and not on the advert, so it is shown
    // although the advert is not ready.
    EXPECT_TRUE(CellOf(*popup, 5)->gameObject().Find("22_Refresh")->activeSelf());
}

// In the first case quest 11 has the latest time, 900, but is not done, so quest 12 wins with 700
// over quest 10 with 300. In the second none is done, and the latest of all, 900, is taken.
TEST_F(DailyQuestPopupTest, TheLastRefreshingQuestIsTheLatestDoneOneElseTheLatestOfAll) {
    struct Case {
        std::vector<std::tuple<int, bool, double>> quests;  // table number, done, next refresh
        int last;                                           // 0: none
    };
    DailyQuestPopup* popup = Open();
    for (const Case& c : std::vector<Case>{{{{10, true, 300}, {11, false, 900}, {12, true, 700}}, 12},
                                          {{{10, false, 300}, {11, false, 900}}, 11},
                                          {{}, 0}}) {
        // Storage keeps quests from one case to the next, so it is emptied first; otherwise the
        // last case would not be without quests.
        krov::StorageUser::instance().DestroyAllData();
        for (const auto& [no, done, refresh] : c.quests) Quest(no, 5, 0, done, refresh);
        const auto last = popup->GetLastRefreshDailyQuest();
        // The result is null when there are no quests, and is turned into 0 so that all cases
        // compare as plain numbers.
        EXPECT_EQ(last ? last->tableNo() : 0, c.last) << c.quests.size() << " quests";
    }
}

// Entries are matched to quests by position. A done quest keeps its place and its entry is hidden,
// so quest 12 does not move up into the second entry but is left out, since the list has only two.
TEST_F(DailyQuestPopupTest, TheProgressListShowsTheQuestsNotDoneAsFarAsItHasEntriesAndReportsTaps) {
    Quest(10, 5, 1, false);
    Quest(11, 3, 40, true);
    Quest(12, 7, 3, false);
    LoadLobby();
    std::string entries;
    for (int i = 0; i < 2; ++i)
        entries += std::string(i ? "," : "") + R"({"name":"Entry)" + std::to_string(i) + R"(","components":[{"type":"UIButton"}],
            "children":[{"name":"1_Title","components":[{"type":"UILabel"}]},{"name":"2_Count","components":[{"type":"UILabel"}]},
            {"name":"3_Slider","components":[{"type":"UIProgressBar"}]}]})";
    // The object is built from text here, so its child names and component types have to agree
    // with what DailyQuestInfo looks up. The number of entries under the grid sets how many quests
    // it can show.
    engine::Prefab prefab("Test", R"({"name":"Info","components":[{"type":"DailyQuestInfo"}],"children":[
        {"name":"1_List","components":[{"type":"UIGrid"}],"children":[)" + entries + "]}]}");
    auto* info = engine().Instantiate(prefab, nullptr)->GetComponent<krov::DailyQuestInfo>();
    int taps = 0;
    info->SetData([&taps] { ++taps; });
    const auto& items = info->infoItems();
    ASSERT_EQ(items.size(), 2u) << "two entries for three quests";
    const auto quests = krov::StorageUser::instance().GetDailyQuestDataList();
    for (size_t i = 0; i < items.size(); ++i) {
        const auto* step = krov::TableQuestDetail::GetData(quests[i]->detailTableNo());
        EXPECT_EQ(items[i].count->text(), std::to_string(quests[i]->count()) + " / " + std::to_string(step->questCount()));
        // The text is filled in even for the hidden entry, so both are checked against their
        // quest, and only visibility depends on completion.
        EXPECT_EQ(items[i].object->activeSelf(), !quests[i]->isComplete());
    }
    EXPECT_FALSE(items[1].object->activeSelf()) << "a done quest's entry is hidden";
    items[0].button->onClick.Execute();
    EXPECT_EQ(taps, 1);
}

// The reward's shop item chooses the top bar's flight from the cell's reward
// icon; the gauge points fly from its gauge icon, one icon a frame for a big
// gain; then the success sound and the push of the next change.
TEST_F(DailyQuestPopupTest, AQuestRewardsReplyFliesItsGoldOrCandyAndItsGaugePointsThenSoundsAndSetsThePush) {
    CopySheetRow("602_QuestDetail", 5, 31, {{"itemCode1", "1"}});  // 100 gold
    CopySheetRow("602_QuestDetail", 5, 32, {{"itemCode1", "4"}});  // 10 candy
    CopySheetRow("602_QuestDetail", 5, 33, {{"itemCode1", "7"}});  // a card
    Quest(10, 31, 3, false);
    Quest(11, 32, 3, false);
    Quest(12, 33, 3, false);
    CopySheetRow("602_QuestDetail", 4, 40, {{"questCount", "1000"}});  // a gauge these gains never fill
    Quest(20, 40, 0, false);
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    auto* pushes = krov::LocalPushManager::instance();
    pushes->isLocalPushEnable(true);
    DailyQuestPopup* popup = Open();
    RunFor(1);
    krov::FixedUI* topBar = krov::FixedUI::instance();
    auto& store = krov::StorageUser::instance();
    // Returns the number of icons in flight and the texts of the visible amount labels. Pooled
    // objects stay in their lists when idle, so the active flag is what tells a running flight
    // from a free object.
    auto activeOf = [](krov::GainWealthUIDirectingPoolComponent* pool) {
        int icons = 0;
        for (auto* icon : pool->directionObjectList()) icons += icon->gameObject().activeSelf() ? 1 : 0;
        std::vector<std::string> labels;
        for (auto* label : pool->deltaValueDirectionObjectList())
            if (label->gameObject().activeSelf()) labels.push_back(label->gameObject().GetComponent<engine::UILabel>()->text());
        return std::pair{icons, labels};
    };
    auto* gaugePool = Find("5_PopupView/900_DailyQuestPopup/10_DirectingPool")
                          ->GetComponent<krov::GainWealthUIDirectingPoolComponent>();
    // Counts how often the success sound has been started since the engine began recording. Stop
    // and pause events name a clip as well and would otherwise be counted as plays.
    auto successes = [this] {
        int plays = 0;
        for (const auto& event : engine().audio().events())
            plays += event.kind != engine::AudioEvent::Stop && event.kind != engine::AudioEvent::Pause &&
                     event.clip.ends_with("success_sound") ? 1 : 0;
        return plays;
    };
    // One reward and what it should set in motion: the amount on the top bar, the gauge icons, and
    // whether those start together or one by one.
    struct Case {
        int detailNo;
        krov::WealthType wealth;
        int gain;  // of the reward's wealth
        int gaugePoints;
        std::vector<std::string> topBarLabels;
        int gaugeIcons;
        bool oneIconAFrame;
    };
    int gauge = 0;
    // 4 gauge points fly as 4 icons at once, and 200 as 10 icons spread over frames. The card adds
    // neither wealth nor points, so nothing flies, yet the sound and the push are still expected.
    for (const Case& c : std::vector<Case>{{31, krov::WealthType::Gold, 100, 4, {"+100"}, 4, false},
                                          {32, krov::WealthType::Candy, 10, 200, {"+10"}, 10, true},
                                          {33, krov::WealthType::Gold, 0, 0, {}, 0, false}}) {
        SCOPED_TRACE(c.detailNo);
        // The push was already set when the popup opened. It is removed so that finding it after
        // the reply shows that the reply set it again.
        krov::KROVUtil::RemoveLocalPushData(DailyQuestPopup::kPushNotificationTableNo);
        ASSERT_EQ(pushes->localPush()->GetPushInfo(kDailyQuestPushId), nullptr);
        const int played = successes();
        CellOf(*popup, c.detailNo)->ReceiveRewardButtonClick();
        ASSERT_EQ(paths.back(), "quest/reward");
        // Wealth and gauge are raised in storage before the reply, whose lists are empty. The
        // gauge is a running total, 0, then 4, then 204, so the points flown must be the
        // difference from the last state and not the total.
        store.SetUserWealth(c.wealth, store.GetUserWealthQuantity(c.wealth) + static_cast<uint64_t>(c.gain));
        gauge += c.gaugePoints;
        Quest(20, 40, gauge, false);
        Answer(R"({"wealth": [], "shopItemTableNos": [], "products": [], "productsFromPack": []})");
        EXPECT_EQ(activeOf(topBar->directingPool()).second, c.topBarLabels);
        // The reply's own frame may already have started the next icon.
        int flying = activeOf(gaugePool).first;
        if (c.oneIconAFrame) {
            EXPECT_LE(flying, 2);
            while (flying < c.gaugeIcons) {
                Step();
                // Each frame must add exactly one icon: a jump of two, or a frame without a new
                // one, fails here at the frame where it happens.
                ASSERT_EQ(activeOf(gaugePool).first, flying + 1) << "one more a frame";
                ++flying;
            }
            // One frame more than needed, so that the count below also shows that no further icon
            // starts after the last.
            Step();
        }
        EXPECT_EQ(activeOf(gaugePool).first, c.gaugeIcons);
        if (c.gaugePoints) {
            // The label names the whole gain, +200, and not the 10 icons that stand for it.
            EXPECT_EQ(activeOf(gaugePool).second, std::vector<std::string>{"+" + std::to_string(c.gaugePoints)});
        }
        wallClock().AdvanceMs(50);  // the effect sounds play on the device clock
        Step();
        EXPECT_EQ(successes(), played + 1);
        EXPECT_NE(pushes->localPush()->GetPushInfo(kDailyQuestPushId), nullptr) << "the next change's push is set again";
        // Lets this round's icons and labels finish, since the next round counts active objects in
        // the same pools.
        RunFor(3);
    }
    RunFor(3);
    pushes->isLocalPushEnable(false);
}

// The gauge reward asks first only when gold is over its limit; its reply's
// grant is directed from the reward's picture, and once shown the top bar is drawn again.
TEST_F(DailyQuestPopupTest, TheGaugeRewardAsksWhenGoldIsOverItsLimitAndDirectsItsGrant) {
    CopySheetRow("801_ShopItem", 1, 77, {{"wealthType", "106"}, {"imageName", "pack_gauge"}, {"soundName", "sfx_gauge"}});
    CopySheetRow("602_QuestDetail", 4, 4, {{"itemCode1", "77"}});
    Quest(10, 5, 0, false);
    DailyQuestPopup* popup = Open();
    RunFor(1);
    auto& store = krov::StorageUser::instance();
    const std::string box = "5_PopupView/900_DailyQuestPopup/1_QuestBoard/1_GaugeReward/";
    for (const bool goldOver : {false, true}) {
        SCOPED_TRACE(goldOver ? "gold over its limit" : "gold below its limit");
        Quest(20, 4, 3, false);
        // The largest 32-bit unsigned value stands for gold over the limit, and 10 for gold well
        // below it.
        store.SetUserWealth(krov::WealthType::Gold, goldOver ? std::numeric_limits<uint32_t>::max() : 10);
        popup->RefreshUI(false);
        ASSERT_TRUE(Find(box + "20_Receive")->activeSelf()) << "a full gauge";
        paths.clear();
        popup->DailyQuestGaugeReceiveRewardButtonClick();
        if (goldOver) {
            auto messages = OpenMessages();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(paths.empty()) << "nothing sent before the answer";
            EXPECT_EQ(messages[0]->gameObject().GetComponentsInChildren<engine::UILabel>(true).at(1)->text(),
                      krov::TableUIString::GetUIString(1126));
            messages[0]->OkButtonClick();
        } else {
            EXPECT_TRUE(OpenMessages().empty());
        }
        ASSERT_EQ(paths, std::vector<std::string>{"quest/reward"});
        EXPECT_EQ(bodies.back()["tableNo"], 20);
        Quest(20, 4, 0, true);
        // Gold is changed in storage only. The top bar can show 1,234 only if it is drawn again
        // after the grant, which is what the check further down relies on.
        store.SetUserWealth(krov::WealthType::Gold, 1234);
        Answer(R"({"wealth": [], "shopItemTableNos": [77], "products": [], "productsFromPack": []})");
        EXPECT_FALSE(Find(box + "20_Receive")->activeSelf()) << "the box was drawn again";
        RunFor(2);
        EXPECT_EQ(krov::FixedUI::instance()->GetWealthInfoBar(krov::FixedUI::InfoType::kGold)->valueLabel()->text(),
                  "1,234")
            << "nothing to show: the directing ended at once and the top bar was drawn again";
        RunFor(3);
    }
}

// A card reward's details open the card's information without buttons; the
// pack tooltip gets the item's own tier, or the player's when it has none.
TEST_F(DailyQuestPopupTest, TheGaugeRewardsDetailsShowACardOrThePackForItsTier) {
    CopySheetRow("801_ShopItem", 7, 78, {});  // card 101
    // Items 79 and 80 differ only in itemFixedTier. With 0 the item has no tier of its own and the
    // player's is used; with 200 that value is used even though it is no tier the pack lists.
    CopySheetRow("801_ShopItem", 20, 79, {{"itemFixedTier", "0"}, {"tier1", "3"}, {"tier2", "-1"}});
    CopySheetRow("801_ShopItem", 20, 80, {{"itemFixedTier", "200"}, {"tier1", "3"}, {"tier2", "-1"}});
    CopySheetRow("602_QuestDetail", 4, 41, {{"itemCode1", "78"}});
    CopySheetRow("602_QuestDetail", 4, 42, {{"itemCode1", "79"}});
    CopySheetRow("602_QuestDetail", 4, 43, {{"itemCode1", "80"}});
    Quest(20, 41, 0, false);
    UseShippedData("UIPrefab/UserCardInfoPopupWithoutButton.json");
    DailyQuestPopup* popup = Open();
    RunFor(1);
    popup->RewardDetailButtonClick();
    // The popup is searched for by its number, which only finds it; the cast then checks that it
    // is the card popup and gives null for any other type.
    auto* card = dynamic_cast<krov::UserCardInfoPopup*>(
        krov::PopupBase::FindPopup(krov::UIPopupNo::kUserCardInfoPopupWithoutButton));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject().activeInHierarchy());
    ASSERT_NE(card->cardData(), nullptr);
    EXPECT_EQ(card->cardData()->tableNo(), 101);
    EXPECT_EQ(card->cardData()->level(), 1);
    EXPECT_EQ(card->currentItemType(), krov::DeckInfoItem::CardInfoItemType::kInfo);

    // Either pack lists only tier 3: the tier asked for is named when it is not that one.
    for (const auto& [detailNo, tier] : std::vector<std::pair<int, krov::LadderTier>>{
             {42, krov::StorageUser::instance().userData()->tier()}, {43, static_cast<krov::LadderTier>(200)}}) {
        SCOPED_TRACE(detailNo);
        // Quest 20 is pointed at another detail row and the popup redrawn, so one open popup
        // serves both packs.
        Quest(20, detailNo, 0, false);
        popup->RefreshUI(false);
        // Capturing begins after the redraw, so the message must come from the click. The tier
        // handed to the tooltip is not visible directly and is read from this error text.
        engine::LogCapture log;
        popup->RewardDetailButtonClick();
        EXPECT_TRUE(log.Contains("Invalid tier : " + krov::EnumName(tier)));
    }
}

}  // namespace

/*
 * Checks when a rewarded advert may be shown and what follows when it ends, then does the same for
 * the offerwall. The advert tests fill two maps, gain-limit records and row limits, which hooks on
 * a stubbed game read on demand. AdManager consults those hooks and the fake video service, and
 * the tests compare its answer, the next time it reports and its log lines. The offerwall tests
 * drive TapjoyHelper with fake service notifications and hold back the wealth replies, so that a
 * test decides when a reward may be paid.
 */
#include <gmock/gmock.h>

#include <map>

#include "support/PlatformGameStub.h"
#include "engine/Log.h"
#include "framework/AdManager.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/PlatformGameHooks.h"
#include "framework/TapjoyHelper.h"
#include "framework/VideoAdsHelper.h"
#include "platform/OfferwallService.h"
#include "platform/RewardedVideoService.h"
#include "support/EngineFixture.h"

namespace {

using krov::AdManager;
using krov::DateTime;
using krov::ShopItemLimitInfo;
using platform::OfferwallService;
using platform::RewardedVideoService;

constexpr int64_t kNowMs = 1'700'000'000'000;  // device and lobby clock
constexpr int kDaily = AdManager::AD_DAILY_TOTAL_LIMIT_TABLE_NO;
constexpr int kFreePackAd = 75;

DateTime Ms(int64_t ms) { return DateTime::FromUnixMilliseconds(ms); }

// The server's gain-limit records and the shop item rows' limits.
class AdManagerTest : public testsupport::EngineFixture {
protected:
    // Members are initialised before this body runs, so the stub is installed when the hooks are
    // set. The hooks look the maps up at the time of the call, which lets a test change a record
    // or a limit after construction.
    AdManagerTest() {
        wallClock().SetUtcMs(kNowMs);
        hooks->shopItemLimit = [this](int32_t no) -> std::optional<ShopItemLimitInfo> {
            auto it = records_.find(no);
            return it == records_.end() ? std::nullopt : std::optional(it->second);
        };
        hooks->shopItemAbleToGainCount = [this](int32_t no) -> std::optional<int32_t> {
            auto it = limits_.find(no);
            return it == limits_.end() ? std::nullopt : std::optional(it->second);
        };
        // The gap is read at call time. Moving it leaves the device clock at kNowMs, so a test can
        // tell which of the two clocks a rule follows.
        hooks->lobbyServerTime = [this] { return Ms(kNowMs + lobbyGapMs_); };
        limits_ = {{kDaily, 10}, {kFreePackAd, 3}};
        RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
    }
    // Reset times are text holding unix milliseconds. A second call for the same row replaces the
    // first record.
    void Record(int no, int count, int64_t resetMs) { records_[no] = {count, std::to_string(resetMs)}; }

    std::shared_ptr<testsupport::PlatformGameStub> hooks = testsupport::PlatformGameStub::Install();
    std::map<int, ShopItemLimitInfo> records_;
    std::map<int, int32_t> limits_;
    int64_t lobbyGapMs_ = 0;
};

TEST_F(AdManagerTest, WithoutADailyRecordTheTotalIsOpenUntilTheLobbyMidnight) {
    lobbyGapMs_ = 3'600'000;
    DateTime next;
    EXPECT_TRUE(AdManager::IsRemainingDailyTotalAd(next));
    EXPECT_EQ(next, krov::StartOfNextDay(Ms(kNowMs + 3'600'000)));
    // The total was just found open, so this refusal comes from the advert's own row: a missing
    // record leaves the daily total open but closes a single advert.
    EXPECT_FALSE(AdManager::AbleToShowAd(kFreePackAd, next)) << "no record for the advert's own row";
}

TEST_F(AdManagerTest, AReachedDailyTotalRefusesEveryAdvertUntilItsReset) {
    // 10 of 10 is already used up. The time reported is then the record's own reset time, five
    // seconds ahead, and not the lobby midnight.
    Record(kDaily, 10, kNowMs + 5'000);
    DateTime next;
    EXPECT_FALSE(AdManager::IsRemainingDailyTotalAd(next));
    EXPECT_EQ(next, Ms(kNowMs + 5'000));
    for (int advert : {68, 71, 72, kFreePackAd, 79}) {
        SCOPED_TRACE(advert);
        // The advert gets a state that would pass by itself, 0 of 3 with its reset time gone, so
        // that the daily total is what refuses it.
        limits_[advert] = 3;
        Record(advert, 0, kNowMs - 1);
        next = {};
        EXPECT_FALSE(AdManager::AbleToShowAd(advert, next));
        EXPECT_EQ(next, Ms(kNowMs + 5'000));
    }
}

TEST_F(AdManagerTest, PerAdvertRules) {
    // Each refused row breaks one condition and keeps the others good. With a limit of 3, count 2
    // passes and count 3 does not; a reset time of 0 refuses even though no advert has been taken.
    struct Case {
        const char* what;
        int count;
        std::string resetTime;
        bool ready;
        bool able;
    } cases[] = {
        {"below the limit with a reset time", 2, std::to_string(kNowMs - 1), true, true},
        {"at the limit", 3, std::to_string(kNowMs - 1), true, false},
        {"reset time 0", 0, "0", true, false},
        {"no advert ready", 0, std::to_string(kNowMs - 1), false, false},
    };
    Record(kDaily, 0, kNowMs + 86'400'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records_[kFreePackAd] = {c.count, c.resetTime};
        RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, c.ready);
        DateTime next;
        EXPECT_EQ(AdManager::AbleToShowAd(kFreePackAd, next), c.able);
    }
}

TEST_F(AdManagerTest, AMissingShopItemRowIsLoggedAndRefused) {
    engine::LogCapture log;
    Record(kDaily, 0, kNowMs);
    Record(kFreePackAd, 0, kNowMs);
    // The record stays while the limit goes, so the row lookup is what fails. The log must name
    // the row: 75 here, and 73 once the daily row is gone as well.
    limits_.erase(kFreePackAd);
    DateTime next;
    EXPECT_FALSE(AdManager::AbleToShowAd(kFreePackAd, next));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AdManager] AbleToShowAd, shopItemTableData is null. tableNo= \t additionalData= 75"));
    limits_.erase(kDaily);
    EXPECT_FALSE(AdManager::IsRemainingDailyTotalAd(next));
    EXPECT_TRUE(log.Contains("additionalData= 73"));
}

TEST_F(AdManagerTest, TheButtonWaitsForTheLobbyClockToReachTheResetTime) {
    Record(kDaily, 0, kNowMs + 86'400'000);
    Record(kFreePackAd, 1, kNowMs + 60'000);
    bool able = false;
    DateTime next;
    // There are two answers. The able flag says whether the rules permit the advert, here with 1
    // of 3 used, while the return value also needs the reset time to have come. A minute early the
    // button is off although able is true.
    EXPECT_FALSE(AdManager::IsAdsAbleUI(kFreePackAd, able, next));
    EXPECT_TRUE(able);
    EXPECT_EQ(next, Ms(kNowMs + 60'000));
    // The lobby clock now stands exactly at the reset time, and that is enough. The device clock
    // has not moved, so it plays no part in the change.
    lobbyGapMs_ = 60'000;
    EXPECT_TRUE(AdManager::IsAdsAbleUI(kFreePackAd, able, next));
}

// Each end of a shown advert calls one action and logs one line; the helper
// itself takes down no blocker.
TEST_F(AdManagerTest, ARewardOnlyForAnAdvertWatchedToTheEnd) {
    using Result = RewardedVideoService::ShowResult;
    // A show that ends as Failed counts as unwatched and not as a failure, since it had already
    // begun.
    struct Case {
        Result result;
        engine::LogLevel level;
        const char* line;
        int rewards, unwatched;
    } cases[] = {
        {Result::Skipped, engine::LogLevel::Info, "[VideoAdsHelper] HandlerShowResult, The ad was skipped before reaching the end.", 0, 1},
        {Result::Failed, engine::LogLevel::Error, "[VideoAdsHelper] HandlerShowResult, The ad failed to be shown.", 0, 1},
        {Result::Finished, engine::LogLevel::Info, "[VideoAdsHelper] HandlerShowResult, The ad was successfully shown.", 1, 0},
    };
    auto& service = RewardedVideoService::Current();
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::LogCapture log;
        int rewards = 0, failures = 0, unwatched = 0;
        blocker->SetEventBlocker(true);
        AdManager::ShowRewardedAd([&] { ++rewards; }, [&] { ++failures; }, [&] { ++unwatched; });
        // True means that a show was waiting for its end, which proves that the call above started
        // one.
        EXPECT_TRUE(service.FinishShow(c.result));
        EXPECT_TRUE(log.Contains(c.level, c.line));
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(unwatched, c.unwatched);
        EXPECT_EQ(failures, 0) << "the failure callback is only for no advert ready";
        EXPECT_TRUE(blocker->isBlocked()) << "a blocker is its caller's to lower";
        blocker->CloseBlocker();
    }
    EXPECT_EQ(service.gameId(), krov::VideoAdsHelper::kDefaultAndroidGameId);
    EXPECT_FALSE(service.testMode());

    int failures = 0, others = 0;
    // With readiness withdrawn no show begins: the failure comes inside the call, and the
    // FinishShow below finds nothing to end. The success and unwatched callbacks share one counter
    // because neither may run.
    service.SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, false);
    AdManager::ShowRewardedAd([&] { ++others; }, [&] { ++failures; }, [&] { ++others; });
    EXPECT_EQ(failures, 1) << "no advert ready: the failure at once";
    EXPECT_FALSE(service.FinishShow(RewardedVideoService::ShowResult::Finished));
    EXPECT_EQ(others, 0);
}

// A success callback that starts the next advert replaces the callbacks it is called from.
TEST_F(AdManagerTest, ARewardMayStartTheNextAdvert) {
    auto& service = RewardedVideoService::Current();
    std::vector<std::string> calls;
    // The inner call stores new callbacks while the outer one is still running. The helper must
    // not clear its stored callbacks after calling one, or the second reward would be lost.
    AdManager::ShowRewardedAd(
        [&] {
            calls.push_back("first reward");
            AdManager::ShowRewardedAd([&] { calls.push_back("second reward"); }, {});
        },
        {});
    ASSERT_TRUE(service.FinishShow(RewardedVideoService::ShowResult::Finished));
    ASSERT_TRUE(service.FinishShow(RewardedVideoService::ShowResult::Finished));
    EXPECT_EQ(calls, (std::vector<std::string>{"first reward", "second reward"}));
}

// While the application quits there is no helper: every advert is refused
// and a show reports its failure instead of reaching for the helper.
TEST_F(AdManagerTest, WhileQuittingAdvertsAreRefused) {
    Record(kDaily, 0, kNowMs + 86'400'000);
    Record(kFreePackAd, 0, kNowMs - 1);
    DateTime next;
    // Shows that the advert passes before the quit, so that the refusal afterwards can be put down
    // to quitting.
    ASSERT_TRUE(AdManager::AbleToShowAd(kFreePackAd, next));
    engine().Quit();
    EXPECT_FALSE(AdManager::AbleToShowAd(kFreePackAd, next));
    int failures = 0;
    AdManager::ShowRewardedAd({}, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
}

// A reset time the server sent that is no unix time refuses the advert with
// the row in the log; it never reaches the views.
TEST_F(AdManagerTest, AResetTimeThatIsNoUnixTimeIsLoggedAndRefused) {
    const char* kLine = "[AdManager] AbleToShowAd, resetTime is not a unix time. tableNo= \t additionalData= ";
    // Both rows are tried with text that is no number and with a number such as 1e300, which no
    // 64-bit millisecond count can hold. Either way the same log line must follow.
    struct Case {
        const char* what;
        int row;
        std::string resetTime;
    } cases[] = {
        {"own row, no number", kFreePackAd, "soon"},
        {"own row, out of range", kFreePackAd, "1e300"},
        {"daily row, no number", kDaily, ""},
        {"daily row, out of range", kDaily, "-1e300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both rows are made good again before one of them is spoiled, so that a bad value from
        // the previous case does not linger.
        Record(kDaily, 0, kNowMs + 86'400'000);
        Record(kFreePackAd, 0, kNowMs - 1);
        records_[c.row].resetTime = c.resetTime;
        engine::LogCapture log;
        DateTime next;
        // Starts as true so that the false expected below has to be written by the call.
        bool able = true;
        EXPECT_NO_THROW(EXPECT_FALSE(AdManager::IsAdsAbleUI(kFreePackAd, able, next)));
        EXPECT_FALSE(able);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(kLine) + std::to_string(c.row)));
        if (c.row == kDaily) {
            EXPECT_FALSE(AdManager::IsRemainingDailyTotalAd(next));
            EXPECT_EQ(next, krov::StartOfNextDay(Ms(kNowMs))) << "the daily total waits for the lobby midnight";
        }
    }
}

TEST_F(AdManagerTest, TheGameIdIsABuildSetting) {
    dataDir().Write("qvconfig.txt", "DEVMODE\t5\nADS_GAME_ID_ANDROID\t1234567\n");
    RestartEngine();
    // Fetching the helper is enough to pass the id to the service; no advert has to be shown.
    krov::VideoAdsHelper::instance();
    EXPECT_EQ(RewardedVideoService::Current().gameId(), "1234567");
}

class OfferwallTest : public testsupport::EngineFixture {
protected:
    static constexpr const char* kLobby = krov::TapjoyHelper::DEFAULT_PLACEMENT_NAME;
    OfferwallTest() {
        hooks->signedInUserNo = [] { return uint64_t{4200}; };
        // The callback is stored and not called, so a test can look at the state between the close
        // of the offerwall and the reply, then play the reply by index.
        hooks->requestUserWealthInfo = [this](std::function<void()> applied) { wealthReplies_.push_back(std::move(applied)); };
    }
    krov::TapjoyHelper& helper() { return *krov::TapjoyHelper::instance(); }
    OfferwallService& service() { return OfferwallService::Current(); }

    std::shared_ptr<testsupport::PlatformGameStub> hooks = testsupport::PlatformGameStub::Install();
    std::vector<std::function<void()>> wealthReplies_;
};

TEST_F(OfferwallTest, InitTwiceSubscribesOnceAndCallsTheStartCallbackOnce) {
    int firstStarts = 0, secondStarts = 0;
    helper().Init([&] { ++firstStarts; });
    // The second Init takes over the start callback and requests content again, but adds no
    // listener and creates no placement. A second listener would handle each notification twice.
    helper().Init([&] { ++secondStarts; });
    EXPECT_EQ(service().userId(), "4200");
    EXPECT_EQ(service().listenerCount(), 1);
    EXPECT_THAT(service().createdPlacements(), ::testing::ElementsAre(kLobby)) << "created once, by name";
    EXPECT_THAT(service().contentRequests(), ::testing::ElementsAre(kLobby, kLobby));

    service().NotifyRequestSuccess(kLobby);
    EXPECT_FALSE(helper().isAbleTapjoy()) << "a success without content";
    service().SetContentAvailable(kLobby, true);
    service().NotifyRequestSuccess(kLobby);
    service().NotifyRequestSuccess(kLobby);
    EXPECT_TRUE(helper().isAbleTapjoy());
    EXPECT_EQ(firstStarts, 0) << "replaced by the second Init";
    EXPECT_EQ(secondStarts, 1);

    // A failure closes an offerwall that was open, and content becoming ready opens it again
    // without another success.
    service().NotifyRequestFailure(kLobby, "timeout");
    EXPECT_FALSE(helper().isAbleTapjoy());
    service().NotifyContentReady(kLobby);
    EXPECT_TRUE(helper().isAbleTapjoy());
}

TEST_F(OfferwallTest, ClosingPaysOnceAndOnlyAfterTheWealthReply) {
    helper().Init(nullptr);
    int rewards = 0;
    helper().StartPlacement([&] { ++rewards; }, "Unknown Placement");
    EXPECT_TRUE(service().shownPlacements().empty());
    helper().StartPlacement([&] { ++rewards; }, kLobby);
    EXPECT_THAT(service().shownPlacements(), ::testing::ElementsAre(kLobby));

    service().NotifyContentDismiss(kLobby);
    // This is a second close without a second show. Content requests come to 3, one from Init and
    // one for each close, and there are two wealth requests, but the reward belongs to the single
    // show and is paid once.
    service().NotifyContentDismiss(kLobby);
    EXPECT_EQ(service().contentRequests().size(), 3u) << "fresh content after each close";
    ASSERT_EQ(wealthReplies_.size(), 2u);
    EXPECT_EQ(rewards, 0) << "nothing before the reply";
    wealthReplies_[0]();
    wealthReplies_[1]();
    EXPECT_EQ(rewards, 1);
}

TEST_F(OfferwallTest, EachNotificationIsLogged) {
    helper().Init(nullptr);
    // The rows run in order on one helper: the first needs a placement still without content, and
    // the second then makes content available.
    struct Case {
        std::function<void()> notify;
        const char* line;
    } cases[] = {
        {[&] { service().NotifyRequestSuccess(kLobby); }, "[TapjoyPlacement] OnRequestSuccess: But disabled contents. Lobby Offerwall"},
        {[&] {
             service().SetContentAvailable(kLobby, true);
             service().NotifyRequestSuccess(kLobby);
         },
         "[TapjoyPlacement] OnRequestSuccess Available : Lobby Offerwall"},
        {[&] { service().NotifyRequestFailure(kLobby, "no fill"); }, "[TapjoyPlacement] OnRequestFailure: Lobby Offerwall no fill"},
        {[&] { service().NotifyContentReady(kLobby); }, "[TapjoyPlacement] OnContentReady: Lobby Offerwall index 0"},
        {[&] { service().NotifyContentDismiss(kLobby); }, "[TapjoyPlacement] OnContentDismiss: Lobby Offerwall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::LogCapture log;
        c.notify();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.line));
    }
}

}  // namespace

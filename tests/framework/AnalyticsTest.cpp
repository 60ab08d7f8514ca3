/*
 * Follows game events from AnalyticsManager to two analytics back-ends, and ladder events to the
 * attribution service, using fakes that record what they receive. StartRun brings up a LIVE run:
 * settings, game hooks, both back-ends, the dependency check, then attribution. A test sends
 * events and reads the records, or restarts the engine to see what the player prefs remember. The
 * gates under test are the build mode, the readiness of a back-end, the signed-in account and the
 * marks left by once-only events.
 */
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "support/PlatformGameStub.h"
#include "engine/Log.h"
#include "framework/AnalyticsManager.h"
#include "framework/AppsFlyerManager.h"
#include "framework/EngineAnalyticsManager.h"
#include "framework/FirebaseController.h"
#include "framework/PlatformGameHooks.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/WealthType.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/MessagingService.h"
#include "platform/MobileAnalyticsService.h"
#include "support/EngineFixture.h"

namespace {

using krov::AnalyticsManager;
using krov::BattleModeType;
using krov::LadderTier;
using platform::AnalyticsEvent;
using platform::DependencyStatus;
using ::testing::ElementsAre;
using ::testing::Pair;

// The last three digits show the rounding: the engine back-end reports whole seconds, 1700000123,
// and drops the 456 ms.
constexpr int64_t kAnalyticsNowMs = 1'700'000'123'456;
constexpr const char* kDevKey = "abcdefghijklmnopqrstuv";

// Keeps the order of sending, so that tests can compare whole sequences.
std::vector<std::string> Names(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

// A LIVE build whose two back-ends and attribution service started as in
// the logo scene.
class AnalyticsTest : public testsupport::EngineFixture {
protected:
    AnalyticsTest() { StartRun(); }

    // Tests call this again after RestartEngine, which leaves no back-end listed. The values of
    // userNo_ and hasUser_ belong to the fixture and outlive the restart. Passing false leaves the
    // key line out of the settings.
    void StartRun(bool withDevKey = true) {
        wallClock().SetUtcMs(kAnalyticsNowMs);
        dataDir().Write("qvconfig.txt", withDevKey ? std::string("DEVMODE\t6\nATTRIBUTION_DEV_KEY\t") + kDevKey + "\n"
                                                   : std::string("DEVMODE\t6\n"));
        // The mode is set on the live config object as well, so the run is LIVE whether or not the
        // file has been read by now.
        krov::QVConfigHandler::instance().configData().devMode = 6;
        hooks = testsupport::PlatformGameStub::Install();
        // The hooks read the fixture's members when they are called, so a test changes the account
        // by assigning userNo_ or hasUser_.
        hooks->signedInUserNo = [this] { return userNo_; };
        // Clearing hasUser_ switches off this hook and not the one above, so an account number can
        // exist without user details.
        hooks->signedInUser = [this]() -> std::optional<krov::SignedInUserInfo> {
            if (!hasUser_) return std::nullopt;
            return krov::SignedInUserInfo{userNo_, 12, LadderTier::Show3};
        };
        // Pack 1 costs cash and has a store product id; pack 2 costs 300 of another wealth type
        // and has none. Other numbers are packs that do not exist.
        hooks->shopItemPack = [](int32_t no) -> std::optional<krov::ShopItemPackPrice> {
            if (no == 1) return krov::ShopItemPackPrice{krov::WealthType::Cash, 1200, "krov.pack.starter"};
            if (no == 2) return krov::ShopItemPackPrice{krov::WealthType{2}, 300, ""};
            return std::nullopt;
        };
        krov::FirebaseController::instance().FirebaseInitialize();
        krov::EngineAnalyticsManager::instance().Initialize();
        // The mobile back-end is not ready until this call, and an event sent to it earlier is
        // lost.
        platform::MobileAnalyticsService::Current().CompleteDependencyCheck(DependencyStatus::Available);
        krov::AppsFlyerManager::instance().Initialize();
    }
    AnalyticsManager& analytics() { return AnalyticsManager::instance(); }
    // Returned by value: a saved list is a snapshot, and a test has to call again to see later
    // events.
    std::vector<AnalyticsEvent> mobile() { return platform::MobileAnalyticsService::Current().loggedEvents(); }
    std::vector<AnalyticsEvent> engineEvents() { return platform::AnalyticsService::Current().sentEvents(); }

    std::shared_ptr<testsupport::PlatformGameStub> hooks;
    uint64_t userNo_ = 1001;
    bool hasUser_ = true;
};

TEST_F(AnalyticsTest, OnlyLiveBuildsSend) {
    // The debug flag is varied for modes 6 and 5 to show that it has no say; the build mode
    // decides.
    struct Case {
        int devMode;
        bool debugMode;
        bool sends;
    } cases[] = {{6, false, true}, {6, true, true}, {5, false, false}, {5, true, false}, {10, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devMode);
        ++userNo_;  // a fresh account: once-only events are open
        RestartEngine();
        StartRun();
        auto& config = krov::QVConfigHandler::instance().configData();
        // StartRun has just set mode 6, so the mode of the case must be written after it.
        config.devMode = c.devMode;
        config.debugMode = c.debugMode;
        analytics().SendForceResync();
        analytics().SendFirstBattleTryOnce();
        krov::AppsFlyerManager::instance().SendMaxTierTrackingSubData(3);
        // Both analytics events reach both back-ends, hence 2 in each, while the ladder event goes
        // to attribution alone, hence 1 there.
        EXPECT_EQ(mobile().size(), c.sends ? 2u : 0u);
        EXPECT_EQ(engineEvents().size(), c.sends ? 2u : 0u);
        EXPECT_EQ(platform::AttributionService::Current().sentEvents().size(), c.sends ? 1u : 0u);
    }
}

TEST_F(AnalyticsTest, ARepeatedOnceOnlyEventIsDroppedWithALocalError) {
    krov::QVConfigHandler::instance().configData().devMode = 5;  // the local error line shows outside LIVE
    engine::LogCapture log;
    // Calling SendAnalytics directly gets through in mode 5, where SendForceResync and
    // SendFirstBattleTryOnce send nothing. The count of 1 below therefore measures the repeat
    // check and not the build mode.
    analytics().SendAnalytics(std::string("QUADDLELog_OnlyOne_Custom"));
    analytics().SendAnalytics(std::string("QUADDLELog_OnlyOne_Custom"));
    EXPECT_EQ(mobile().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AnalyticsManager] SendAnalytics, ALREADY SEND"));
    EXPECT_TRUE(log.Contains("[AnalyticsManager] SendAnalytics, QUADDLELog_OnlyOne_Custom, to FirebaseAnalyticsManager"));
}

TEST_F(AnalyticsTest, EventsGoToEachReadyBackEndWithTheirParameters) {
    analytics().SendShopBuyLog(801);
    ASSERT_EQ(mobile().size(), 1u);
    EXPECT_EQ(mobile()[0].name, "QUADDLELog_ShopBuy");
    EXPECT_THAT(mobile()[0].parameters, ElementsAre(Pair("ShopItemPackTableNo", "801")));
    ASSERT_EQ(engineEvents().size(), 1u);
    // The mobile back-end gets the event's own parameters, while this one appends the user's
    // number, level and tier and then the time. The order is part of the check.
    EXPECT_THAT(engineEvents()[0].parameters,
                ElementsAre(Pair("ShopItemPackTableNo", "801"), Pair("userNo", "1001"), Pair("userLevel", "12"),
                            Pair("userTier", "Show3"), Pair("unixTime", std::to_string(kAnalyticsNowMs / 1000))));
}

TEST_F(AnalyticsTest, TheEngineBackEndReportsZerosWithoutAUser) {
    // The account number hook would still answer 1001. The 0 expected below shows that the
    // back-end takes the number from the user details, which are now absent.
    hasUser_ = false;
    analytics().SendForceResync();
    ASSERT_EQ(engineEvents().size(), 1u);
    EXPECT_EQ(engineEvents()[0].parameters.at("userNo"), "0");
    EXPECT_EQ(engineEvents()[0].parameters.at("userLevel"), "0");
    EXPECT_EQ(engineEvents()[0].parameters.at("userTier"), krov::EnumName(LadderTier{0}));
}

TEST_F(AnalyticsTest, EventNames) {
    // The stage number is part of the event name for a try and a first clear, but a parameter for
    // a repeated try.
    analytics().SendStageTry(1203);
    analytics().SendStageFirstClear(1203, 4);
    analytics().SendRepeatStageTry(1203);
    // The wealth type goes into the event name. The price parameter is the store product id for
    // the cash pack, krov.pack.starter, and the amount for the other one, 300.
    analytics().SendShopBuyWithLog(1);
    analytics().SendShopBuyWithLog(2);
    analytics().SendShopBuyWithLog(99);  // no such pack: nothing
    analytics().SendFirebaseLevelUp_UserLevel(7);
    auto events = mobile();
    // Seven calls give six events, and the indexes below follow this order.
    EXPECT_THAT(Names(events), ElementsAre("QUADDLELog_StageTry1203", "QUADDLELog_StageFirstClear1203",
                                           "QUADDLELog_RepeatStageTry", "ShopBuyWithCash",
                                           "ShopBuyWith" + krov::EnumName(krov::WealthType{2}), "level_up"));
    EXPECT_TRUE(events[0].parameters.empty());
    EXPECT_THAT(events[1].parameters, ElementsAre(Pair("count", "4")));
    EXPECT_THAT(events[2].parameters, ElementsAre(Pair("stage", "1203")));
    EXPECT_THAT(events[3].parameters, ElementsAre(Pair("price", "krov.pack.starter"), Pair("tableNo", "1")));
    EXPECT_THAT(events[4].parameters, ElementsAre(Pair("price", "300"), Pair("tableNo", "2")));
    EXPECT_THAT(events[5].parameters, ElementsAre(Pair("level", "7"), Pair("character", "user")));
}

TEST_F(AnalyticsTest, BattleEventAddsTheSimpleEventsOnceTheUserExists) {
    hasUser_ = false;
    // Without user details there is no tier to report, so the plain battle event goes out alone.
    analytics().SendBattleLog(BattleModeType{1}, 2.5f);
    EXPECT_THAT(Names(mobile()), ElementsAre("QUADDLELog_Battle"));
    hasUser_ = true;
    analytics().SendBattleLog(BattleModeType{1}, 2.5f);
    const std::string mode = krov::EnumName(BattleModeType{1});
    auto events = mobile();
    EXPECT_THAT(Names(events), ElementsAre("QUADDLELog_Battle", "QUADDLELog_Battle", "QUADDLELog_BattleSimple_" + mode,
                                           "QUADDLELog_BattleSimple_Show3"));
    // Index 0 is still the battle sent without a user, so the second battle starts at 1. Its two
    // simple events mirror each other: one has the mode in its name and the tier as a parameter,
    // the other the reverse.
    EXPECT_THAT(events[1].parameters, ElementsAre(Pair("BattleModeType", mode), Pair("MatchingTime", "2.5")));
    EXPECT_THAT(events[2].parameters, ElementsAre(Pair("tier", "Show3")));
    EXPECT_THAT(events[3].parameters, ElementsAre(Pair("mode", mode)));
}

TEST_F(AnalyticsTest, BattleCardListPutsACommaAfterEveryPresentCardButTheListsLastEntry) {
    // The comma depends on the position in the list, not on whether another card follows. Card 205
    // is third of four entries and gets one, then the absent fourth adds nothing. In the two-card
    // list below, 205 is the last entry and gets none.
    analytics().SendBattleCardLog(BattleModeType{1}, {101, std::nullopt, 205, std::nullopt});
    analytics().SendBattleCardLog(BattleModeType{1}, {std::nullopt});
    analytics().SendBattleCardLog(BattleModeType{1}, {101, 205});
    auto events = mobile();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].parameters.at("DeckCardTableNos"), "[101,205,]") << "the absent last entry leaves the comma";
    EXPECT_EQ(events[1].parameters.at("DeckCardTableNos"), "[]");
    EXPECT_EQ(events[2].parameters.at("DeckCardTableNos"), "[101,205]");
}

TEST_F(AnalyticsTest, OnceOnlyEventsGoOutOncePerAccountAcrossRestarts) {
    analytics().SendBundleDownloadStartOnce();
    analytics().SendBundleDownloadStartOnce();
    EXPECT_EQ(mobile().size(), 1u);
    // The key joins a prefix, the event name and the account number, so each account has a mark of
    // its own.
    EXPECT_TRUE(krov::QVPlayerPrefs::GetBool("Analytics_QUADDLELog_OnlyOne_BundleDownloadStart1001"));
    // The restart empties the fakes' records while the prefs remain, so whatever is seen
    // afterwards was sent in the new run.
    RestartEngine();
    StartRun();
    analytics().SendBundleDownloadStartOnce();
    EXPECT_TRUE(mobile().empty()) << "remembered across restarts";
    // No restart is needed for the new account, since the key is built at the time of sending and
    // there is no mark ending in 1002.
    userNo_ = 1002;
    analytics().SendBundleDownloadStartOnce();
    EXPECT_THAT(Names(mobile()), ElementsAre("QUADDLELog_OnlyOne_BundleDownloadStart"));
}

TEST_F(AnalyticsTest, AOnceOnlyEventIsMarkedOnceABackEndIsListedEvenIfNoneIsReady) {
    RestartEngine();  // a fresh start: no account yet
    krov::QVConfigHandler::instance().configData().devMode = 6;
    analytics().SendWelcomeBattleTryOnce();  // no back-end listed: nothing happens
    // With no back-end listed no mark is written, so the event stays open for a later call.
    EXPECT_FALSE(krov::QVPlayerPrefs::HasKey("Analytics_QUADDLELog_OnlyOne_WelcomeBattleTry0"));
    krov::FirebaseController::instance().FirebaseInitialize();  // listed, but its check has not completed
    analytics().SendWelcomeBattleTryOnce();
    // The mark depends on a back-end being listed and not on delivery. The key ends in 0, the
    // account number used while nobody is signed in.
    EXPECT_TRUE(krov::QVPlayerPrefs::GetBool("Analytics_QUADDLELog_OnlyOne_WelcomeBattleTry0"));
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(DependencyStatus::Available);
    analytics().SendWelcomeBattleTryOnce();
    EXPECT_TRUE(mobile().empty()) << "already counted as sent while no back-end was ready";
}

TEST_F(AnalyticsTest, NewUserDownloadEventsOnlyForANewAccountOncePerRun) {
    // Until a registration has been reported in this run, the download events are dropped.
    analytics().SendNewUserBundleDownloadStart();
    EXPECT_TRUE(mobile().empty());
    analytics().SendNewUserRegister(krov::LoginPlatformType{1});
    analytics().SendNewUserBundleDownloadStart();
    // Repeated on purpose: the list below holds a single Start, and the End still goes out after
    // it.
    analytics().SendNewUserBundleDownloadStart();
    analytics().SendNewUserBundleDownloadEnd();
    const std::string platformName = krov::EnumName(krov::LoginPlatformType{1});
    EXPECT_THAT(Names(mobile()), ElementsAre("QUADDLELog_NewUserRegister", "QUADDLELog_NewUserRegisterSimple_" + platformName,
                                             "QUADDLELog_NewUserBundleDownloadStart", "QUADDLELog_NewUserBundleDownloadEnd"));
    EXPECT_THAT(mobile()[0].parameters, ElementsAre(Pair("loginPlatformType", platformName)));
    EXPECT_TRUE(mobile()[1].parameters.empty());
}

TEST_F(AnalyticsTest, AFailedDependencyCheckLeavesTheServiceAndMessagingIdle) {
    // The constructor's run has already passed its dependency check, so a failing check needs a
    // new run.
    RestartEngine();
    krov::QVConfigHandler::instance().configData().devMode = 5;  // QA: the error stays in the engine log
    engine::LogCapture log;
    auto& firebase = krov::FirebaseController::instance();
    firebase.FirebaseInitialize();
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[FirebaseController] FirebaseInitialize, Could not resolve all Firebase dependencies\t "
                             "additionalData= UnavailableMissing"));
    EXPECT_FALSE(firebase.analyticksMng().IsAnalyticsReady());
    // Messaging begins after a good check. Without one there is no token listener, so no token can
    // arrive and topic calls go nowhere.
    EXPECT_EQ(platform::MessagingService::Current().tokenListenerCount(), 0);
    firebase.notificationMng().SubscribeTopic("KOREAN");
    EXPECT_TRUE(platform::MessagingService::Current().topicCalls().empty());
    EXPECT_EQ(firebase.notificationMng().GetToken(), "");
}

TEST_F(AnalyticsTest, TheTokenArrivesOnAnotherThreadAndOpensTheTopics) {
    auto& notifications = krov::FirebaseController::instance().notificationMng();
    EXPECT_EQ(notifications.GetToken(), "");
    // A topic requested before the token is dropped and not kept for later: KOREAN is missing from
    // the calls even after the token arrives.
    notifications.SubscribeTopic("KOREAN");
    // The join waits until the delivery has finished, so the read below cannot run ahead of it.
    std::thread([] { platform::MessagingService::Current().DeliverToken("token-1"); }).join();
    EXPECT_EQ(notifications.GetToken(), "token-1");
    notifications.SubscribeTopic("ENGLISH");
    notifications.UnSubscribeTopic("ENGLISH");
    EXPECT_THAT(platform::MessagingService::Current().topicCalls(), ElementsAre("+ENGLISH", "-ENGLISH"));
}

TEST_F(AnalyticsTest, AFailedMessagingSubscriptionIsLogged) {
    RestartEngine();
    engine::LogCapture log;
    // Must be set before the dependency check completes, because that is when messaging
    // subscribes.
    platform::MessagingService::Current().FailSubscriptionsWith("no play services");
    krov::FirebaseController::instance().FirebaseInitialize();
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(DependencyStatus::Available);
    // The exception ends in the log with its text as additionalData; it does not escape from the
    // completion call.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[FirebaseNotificationManager] FirebaseMessagingInitialize, Exception.\t additionalData= no play services"));
    EXPECT_TRUE(log.Contains("[FirebaseNotificationManager] FirebaseMessagingInitialize, Call."));
}

TEST_F(AnalyticsTest, LadderProgressReachesAttribution) {
    auto& appsFlyer = krov::AppsFlyerManager::instance();
    // StartRun has done this already; a second Initialize must leave the service started with the
    // same key and app id.
    appsFlyer.Initialize();
    auto& attribution = platform::AttributionService::Current();
    EXPECT_EQ(attribution.devKey(), kDevKey);
    EXPECT_EQ(attribution.appId(), krov::AppsFlyerManager::kDefaultAppId);
    EXPECT_TRUE(attribution.started());
    // This call goes to the mobile back-end and the next two go to attribution. Tier 4 is part of
    // the event name in the first and third, and a value beside the score 12 in the second.
    krov::FirebaseController::instance().analyticksMng().LadderMaxTier(4);
    appsFlyer.SendMaxTierTrackingData(4, 12);
    appsFlyer.SendMaxTierTrackingSubData(4);
    EXPECT_THAT(Names(mobile()), ElementsAre("quaddle_user_info_ladder_max_tier_4"));
    auto sent = attribution.sentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "af_level_achieved");
    EXPECT_THAT(sent[0].values, ElementsAre(Pair("af_level", "4"), Pair("af_score", "12")));
    EXPECT_EQ(sent[1].name, "appsflyer_ladder_max_tier_4");
    EXPECT_TRUE(sent[1].values.empty());
}

TEST_F(AnalyticsTest, AttributionKeysAreBuildSettings) {
    dataDir().Write("qvconfig.txt", "DEVMODE\t6\nATTRIBUTION_DEV_KEY\tabcdefghijklmnopqrstuv\nATTRIBUTION_APP_ID\tid123\n");
    RestartEngine();
    // StartRun is not used here because it would write its own settings over these.
    krov::AppsFlyerManager::instance().Initialize();
    EXPECT_EQ(platform::AttributionService::Current().devKey(), "abcdefghijklmnopqrstuv");
    EXPECT_EQ(platform::AttributionService::Current().appId(), "id123");
}

TEST_F(AnalyticsTest, WithoutADevKeyTheAttributionServiceIsNotStarted) {
    // The constructor's run has already started attribution with a key, so a new run is needed to
    // see a start without one.
    RestartEngine();
    dataDir().Write("qvconfig.txt", "DEVMODE\t5\n");
    krov::QVConfigHandler::instance().configData().devMode = 5;  // QA, as shipped: the line reaches the engine log
    engine::LogCapture log;
    krov::AppsFlyerManager::instance().Initialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, krov::AppsFlyerManager::kNoDevKeyLog));
    auto& attribution = platform::AttributionService::Current();
    EXPECT_FALSE(attribution.started());
    EXPECT_EQ(attribution.devKey(), "") << "no built-in key reaches the service";
    StartRun(false);  // LIVE now, and the logo scene's start again: still no key
    krov::AppsFlyerManager::instance().SendMaxTierTrackingData(4, 12);
    // LIVE mode alone lets nothing through: ladder data is dropped while the service is not
    // started.
    EXPECT_TRUE(attribution.sentEvents().empty());
    analytics().SendForceResync();
    EXPECT_EQ(mobile().size(), 1u) << "the analytics back-ends do not depend on the attribution key";
}

TEST_F(AnalyticsTest, EventRowsNameTheirEventAndAddTheirParametersInOrder) {
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // Enum texts come from EnumName, so the table checks which value is passed on and not how it
    // is spelled.
    const std::string mode = krov::EnumName(BattleModeType{2});
    const std::string gem = krov::EnumName(krov::WealthType{2});
    // Cards and the user share the level_up event; the character parameter tells them apart, 305
    // for this card against the word user. The earned amount of 18000000000 does not fit in 32
    // bits, so a narrower type on the way would change the text.
    struct Case {
        std::function<void(AnalyticsManager&)> send;
        std::string name;
        Parameters parameters;
    } cases[] = {
        {[](AnalyticsManager& a) { a.SendBattleCancelLog(BattleModeType{2}, 4.5f); }, "QUADDLELog_BattleCancel",
         {{"BattleModeType", mode}, {"MatchingTime", "4.5"}}},
        {[](AnalyticsManager& a) { a.SendIndivisualCardDonateLog(305); }, "QUADDLELog_IndivisualCardDonate",
         {{"CardTableNo", "305"}}},
        {[](AnalyticsManager& a) { a.SendIndivisualCardDonationRequestLog(306); },
         "QUADDLELog_IndivisualCardDonationRequest", {{"CardTableNo", "306"}}},
        {[](AnalyticsManager& a) { a.SendTutorialCompleteLog(12); }, "QUADDLELog_TutorialComplete", {{"tutorial", "12"}}},
        {[](AnalyticsManager& a) { a.SendFirstPVPBattleResult(krov::GameResult{1}); }, "QUADDLELog_FirstPVPBattleResult",
         {{"result", krov::EnumName(krov::GameResult{1})}}},
        {[](AnalyticsManager& a) { a.SendTemporaryPackOpen(41, 250); }, "QUADDLELog_TemporaryPackOpen",
         {{"pack", "41"}, {"candy", "250"}}},
        {[](AnalyticsManager& a) { a.SendTemporaryPackThrowAway(42, 30); }, "QUADDLELog_TemporaryPackThrowAway",
         {{"pack", "42"}, {"candy", "30"}}},
        {[](AnalyticsManager& a) { a.SendPackOpen(krov::WealthType{2}); }, "QUADDLELog_PackOpen", {{"wealthType", gem}}},
        {[](AnalyticsManager& a) { a.SendRepeatStageClear(1204); }, "QUADDLELog_RepeatStageClear", {{"stage", "1204"}}},
        {[](AnalyticsManager& a) { a.SendFirebaseLevelUp_Card(305, 9); }, "level_up", {{"level", "9"}, {"character", "305"}}},
        {[](AnalyticsManager& a) { a.SendFirebaseEarnVirtualCurrency(krov::WealthType{2}, 18'000'000'000ull); },
         "earn_virtual_currency", {{"virtual_currency_name", gem}, {"value", "18000000000"}}},
        {[](AnalyticsManager& a) { a.SendFirebaseSpendVirtualCurrency("slot", krov::WealthType{2}, 7); },
         "spend_virtual_currency", {{"item_name", "slot"}, {"virtual_currency_name", gem}, {"value", "7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one run and the record keeps growing, so each row is measured from the
        // length before its call: one event more, found at the back.
        const size_t earlier = mobile().size();
        c.send(analytics());
        const auto events = mobile();
        ASSERT_EQ(events.size(), earlier + 1);
        EXPECT_EQ(events.back().name, c.name);
        // Copied into a vector of pairs so that the order counts as well as the content.
        EXPECT_EQ(Parameters(events.back().parameters.begin(), events.back().parameters.end()), c.parameters);
    }
}

TEST_F(AnalyticsTest, ACategorisedEventCarriesOneTextParameterOnceTheServiceIsReady) {
    auto& firebase = krov::FirebaseController::instance().analyticksMng();
    // The second argument becomes the parameter's name and the third its value.
    firebase.LogEvent("shop_open", "screen", "crystal");
    ASSERT_EQ(mobile().size(), 1u);
    EXPECT_EQ(mobile()[0].name, "shop_open");
    EXPECT_THAT(mobile()[0].parameters, ElementsAre(Pair("screen", "crystal")));
    RestartEngine();  // the dependency check has not completed: not ready
    krov::FirebaseController::instance().FirebaseInitialize();
    // The controller is fetched again because the reference above was taken before the restart.
    krov::FirebaseController::instance().analyticksMng().LogEvent("shop_open", "screen", "crystal");
    EXPECT_TRUE(mobile().empty());
}

}  // namespace

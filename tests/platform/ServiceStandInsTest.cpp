/*
 * Pins down how the platform services behave when a test plays the part of the device. Most tests
 * share one pattern: take the current service, tell it how to answer, make a request with a
 * callback, then step the engine and look at what the callback collected. Answers come in a later
 * frame and not within the request, so the tests check both before and after a step. Restarting
 * the engine discards state, which keeps one run from leaking into the next. The locale cases at
 * the end need no engine and call a pure lookup.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/AttributionService.h"
#include "platform/Device.h"
#include "platform/MessagingService.h"
#include "platform/MobileAnalyticsService.h"
#include "platform/NativePlugins.h"
#include "platform/OfferwallService.h"
#include "platform/RewardedVideoService.h"
#include "support/EngineFixture.h"

namespace {

using platform::NativeValue;

class ServiceStandInsTest : public testsupport::EngineFixture {};

TEST_F(ServiceStandInsTest, EachNewRunStartsFromAFreshService) {
    // Every service is first given some state, so that anything surviving the restart fails its
    // check below.
    platform::AttributionService::Current().SendEvent("e", {});
    platform::MobileAnalyticsService::Current().LogEvent("e", {});
    platform::MessagingService::Current().SubscribeTopic("t");
    platform::RewardedVideoService::Current().SetReady("rewardedVideo", true);
    platform::OfferwallService::Current().RequestContent("p");
    platform::NativePlugins::Current().AddClass("c");
    // Android differs from the LinuxPlayer expected after the restart, so the check proves a
    // reset.
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    RestartEngine();
    EXPECT_TRUE(platform::AttributionService::Current().sentEvents().empty());
    EXPECT_TRUE(platform::MobileAnalyticsService::Current().loggedEvents().empty());
    EXPECT_TRUE(platform::MessagingService::Current().topicCalls().empty());
    EXPECT_FALSE(platform::RewardedVideoService::Current().IsReady("rewardedVideo"));
    EXPECT_TRUE(platform::OfferwallService::Current().contentRequests().empty());
    EXPECT_FALSE(platform::NativePlugins::Current().HasClass("c"));
    EXPECT_EQ(platform::Device::platform(), platform::RuntimePlatform::LinuxPlayer);
}

TEST_F(ServiceStandInsTest, NativeCallsOfAMissingClassAnswerNoneAndAreNotRecorded) {
    auto& plugins = platform::NativePlugins::Current();
    EXPECT_EQ(plugins.CallStatic("com.example.Missing", "anything"), NativeValue{});
    EXPECT_EQ(plugins.NewObject("com.example.Missing"), 0);
    // 0 is what NewObject just returned for the missing class, so this is a call on an object that
    // was never made.
    EXPECT_EQ(plugins.Call(0, "anything"), NativeValue{});
    EXPECT_TRUE(plugins.calls().empty());
    EXPECT_FALSE(platform::NativePlugins::SendToObject("nobody", "OnAllow"));
}

TEST_F(ServiceStandInsTest, ADependencyCheckCompletesOnce) {
    auto& analytics = platform::MobileAnalyticsService::Current();
    int completions = 0;
    analytics.CheckAndFixDependenciesAsync([&](platform::DependencyStatus) { ++completions; });
    EXPECT_TRUE(analytics.CompleteDependencyCheck(platform::DependencyStatus::Available));
    // The first completion used up the waiting callback; with none left the call reports false and
    // the count stays at 1.
    EXPECT_FALSE(analytics.CompleteDependencyCheck(platform::DependencyStatus::Available));
    EXPECT_EQ(completions, 1);
}

// Told how the device answers, the check completes by itself in the next frame, once.
TEST_F(ServiceStandInsTest, AnAnsweringDeviceCompletesTheDependencyCheckInTheNextFrame) {
    auto& analytics = platform::MobileAnalyticsService::Current();
    std::vector<platform::DependencyStatus> heard;
    analytics.AnswerChecksWith(platform::DependencyStatus::UnavailableMissing);
    analytics.CheckAndFixDependenciesAsync([&](platform::DependencyStatus status) { heard.push_back(status); });
    EXPECT_TRUE(heard.empty()) << "answered later, not within the call";
    Step();
    EXPECT_EQ(heard, std::vector<platform::DependencyStatus>{platform::DependencyStatus::UnavailableMissing});
    // The automatic answer consumed the check, so completing it by hand finds nothing waiting.
    EXPECT_FALSE(analytics.CompleteDependencyCheck(platform::DependencyStatus::Available));
}

TEST_F(ServiceStandInsTest, FailingMessagingSubscriptionsThrowAndKeepNoListener) {
    auto& messaging = platform::MessagingService::Current();
    messaging.FailSubscriptionsWith("no play services");
    EXPECT_THROW(messaging.AddTokenReceived([](const std::string&) {}), platform::MessagingError);
    // The refusal must leave no trace: a listener kept despite the exception would be counted
    // here.
    EXPECT_EQ(messaging.tokenListenerCount(), 0);
}

}  // namespace

// A shown advert that plays by itself ends once, with its result, when its time on the real clock is up; a
// test's own ending comes first and stops it.
TEST_F(ServiceStandInsTest, APlayedAdvertEndsByItselfOnceItsTimeIsUp) {
    using platform::RewardedVideoService;
    auto& adverts = RewardedVideoService::Current();
    adverts.SetReady("rewardedVideo", true);
    EXPECT_TRUE(adverts.IsReady("rewardedVideo"));
    EXPECT_FALSE(adverts.IsReady("other"));
    adverts.PlayBy(2, RewardedVideoService::ShowResult::Finished);
    std::vector<RewardedVideoService::ShowResult> results;
    adverts.Show("rewardedVideo", [&](RewardedVideoService::ShowResult result) { results.push_back(result); });
    // The advert lasts 2 s: after 1.9 s it is still running, and the further 0.2 s brings the
    // total to 2.1 s, past its end.
    Step(1.9);
    EXPECT_TRUE(results.empty()) << "still playing";
    Step(0.2);
    EXPECT_EQ(results, std::vector{RewardedVideoService::ShowResult::Finished});
    // Longer than another full playing time, so an ending that repeated would add a second result.
    RunFor(3);
    EXPECT_EQ(results.size(), 1u) << "ended once";
    EXPECT_FALSE(adverts.FinishShow(RewardedVideoService::ShowResult::Finished)) << "nothing is shown any more";

    // PlayBy still applies to this second showing. The test ends it at once, and the 3 s that
    // follow outlast the 2 s, so an automatic ending left running would add a third result.
    adverts.Show("rewardedVideo", [&](RewardedVideoService::ShowResult result) { results.push_back(result); });
    EXPECT_TRUE(adverts.FinishShow(RewardedVideoService::ShowResult::Skipped));
    RunFor(3);
    EXPECT_EQ(results, (std::vector{RewardedVideoService::ShowResult::Finished, RewardedVideoService::ShowResult::Skipped}));
}

// A service that answers by itself succeeds each content request in the next frame and closes shown content
// after its time; unasked, it raises nothing.
TEST_F(ServiceStandInsTest, AnAnsweringOfferwallSucceedsRequestsAndClosesShownContent) {
    auto& offerwall = platform::OfferwallService::Current();
    std::vector<std::string> heard;
    // The first handler hears success and the last hears dismissal; the two between are left
    // empty.
    offerwall.AddListener({[&](const std::string& p) { heard.push_back("success " + p); }, {}, {},
                           [&](const std::string& p) { heard.push_back("dismiss " + p); }});
    offerwall.RequestContent("Lobby Offerwall");
    RunFor(1);
    EXPECT_TRUE(heard.empty()) << "a service told nothing answers nothing";
    // Applies to requests made from now on: the one made earlier stays unanswered, so just one
    // success is heard below.
    offerwall.AnswerBy(2);
    offerwall.RequestContent("Lobby Offerwall");
    EXPECT_TRUE(heard.empty()) << "answered later, not within the request";
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"success Lobby Offerwall"});
    offerwall.ShowContent("Lobby Offerwall");
    // The 2 s count from showing the content, not from the request: nothing new at 1.9 s,
    // dismissed by 2.1 s.
    Step(1.9);
    EXPECT_EQ(heard.size(), 1u);
    Step(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"success Lobby Offerwall", "dismiss Lobby Offerwall"}));
}

// The device language a locale sets: LC_ALL before LC_MESSAGES before LANG,
// an empty one as unset, and the C locale naming none.
TEST(DeviceLocaleLanguage, TheFirstSetLocaleVariableNamesTheLanguage) {
    // A null pointer stands for a variable that is not set, and an empty tag for a locale that
    // names no language.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::optional<std::string> tag;
    } cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", "ko-KR"},
        {nullptr, nullptr, "ru", "ru"},
        {"", "", "de_DE@euro", "de-DE"},
        {"ja_JP.UTF-8", "fr_FR", "ko_KR", "ja-JP"},
        {nullptr, "fr_FR.UTF-8", "ko_KR", "fr-FR"},
        {nullptr, nullptr, "zh_TW.UTF-8", "zh-Hant-TW"},
        {nullptr, nullptr, "zh_HK", "zh-Hant-HK"},
        {nullptr, nullptr, "zh_CN.UTF-8", "zh-CN"},
        {nullptr, nullptr, "C.UTF-8", std::nullopt},
        {"POSIX", nullptr, "ko_KR", std::nullopt},
        {nullptr, nullptr, nullptr, std::nullopt},
    };
    // For {"", "", "de_DE@euro"} the two empty values are passed over, "@euro" is dropped and the
    // underscore becomes a hyphen, giving de-DE. "POSIX" in LC_ALL is taken as set, so the ko_KR
    // in LANG is not consulted and the result is no language. The message prints "-" for null,
    // since streaming a null char pointer is undefined.
    for (const Case& c : cases)
        EXPECT_EQ(platform::Device::LocaleLanguageTag(c.lcAll, c.lcMessages, c.lang), c.tag)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

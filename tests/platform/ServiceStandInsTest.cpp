#include <gtest/gtest.h>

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
    platform::AttributionService::Current().SendEvent("e", {});
    platform::MobileAnalyticsService::Current().LogEvent("e", {});
    platform::MessagingService::Current().SubscribeTopic("t");
    platform::RewardedVideoService::Current().SetReady("rewardedVideo", true);
    platform::OfferwallService::Current().RequestContent("p");
    platform::NativePlugins::Current().AddClass("c");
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
    EXPECT_EQ(plugins.Call(0, "anything"), NativeValue{});
    EXPECT_TRUE(plugins.calls().empty());
    EXPECT_FALSE(platform::NativePlugins::SendToObject("nobody", "OnAllow"));
}

TEST_F(ServiceStandInsTest, ADependencyCheckCompletesOnce) {
    auto& analytics = platform::MobileAnalyticsService::Current();
    int completions = 0;
    analytics.CheckAndFixDependenciesAsync([&](platform::DependencyStatus) { ++completions; });
    EXPECT_TRUE(analytics.CompleteDependencyCheck(platform::DependencyStatus::Available));
    EXPECT_FALSE(analytics.CompleteDependencyCheck(platform::DependencyStatus::Available));
    EXPECT_EQ(completions, 1);
}

TEST_F(ServiceStandInsTest, FailingMessagingSubscriptionsThrowAndKeepNoListener) {
    auto& messaging = platform::MessagingService::Current();
    messaging.FailSubscriptionsWith("no play services");
    EXPECT_THROW(messaging.AddTokenReceived([](const std::string&) {}), platform::MessagingError);
    EXPECT_EQ(messaging.tokenListenerCount(), 0);
}

}  // namespace

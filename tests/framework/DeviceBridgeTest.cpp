/*
 * Checks the code that faces the device: the bridge to the Android plugin, the choice of operating
 * system and market, and the permission checker. The tests register a plugin class with
 * NativePlugins, script its answers, and read the recorded calls to see what was asked and how
 * often. Replies to a permission request come back through SendToObject, which finds its receiver
 * by object name, so the name a checker passes at Initialize ties it to its answers. The market
 * tests use no plugin; they set the platform and the shared configuration and compare the result.
 */
#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/FenwoldAndroidPermissionChecker.h"
#include "framework/PlatformBridge.h"
#include "framework/PlatformInfoManager.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/ServiceEnums.h"
#include "platform/Device.h"
#include "platform/NativePlugins.h"
#include "support/EngineFixture.h"

namespace {

using krov::AndroidPermission;
using krov::MarketType;
using krov::OSType;
using krov::PlatformBridge;
using platform::NativePlugins;
using platform::NativeValue;
using platform::RuntimePlatform;

constexpr const char* kPlugin = "com.fenwold.platform.Plugin";

class PlatformBridgeTest : public testsupport::EngineFixture {};

// No class is added to NativePlugins here, so version queries fall back to empty text and zero,
// and the clipboard call ends without a recorded call.
TEST_F(PlatformBridgeTest, WithoutThePluginAnswersEmptyAndCopiesNothing) {
    auto& bridge = PlatformBridge::instance();
    EXPECT_EQ(bridge.QVGetAppVersion(), "");
    EXPECT_EQ(bridge.QVGetAppVersionCode(), 0);
    bridge.QVCopyToClipboard("user 42");
    EXPECT_TRUE(NativePlugins::Current().calls().empty());
    // The identifier matches the engine's own, so it holds without a plugin.
    EXPECT_EQ(bridge.QVGetApplicationIdentifier(), engine().appIdentifier());
}

// A zero version code counts as no answer yet and is not kept. Reads one and two both reach the
// plugin, read three gets 10203 and keeps it, and read four is served from the cache, so four
// reads make three calls.
TEST_F(PlatformBridgeTest, AnswersAreCachedOnlyOnceTheyAreReal) {
    auto& plugins = NativePlugins::Current();
    plugins.AddClass(kPlugin);
    plugins.SetAnswer(kPlugin, "getAppVersionCode", NativeValue{int64_t{0}});
    plugins.SetAnswer(kPlugin, "getAppVersionName", NativeValue{std::string("1.2.3")});
    auto& bridge = PlatformBridge::instance();
    EXPECT_EQ(bridge.QVGetAppVersionCode(), 0);
    EXPECT_EQ(bridge.QVGetAppVersionCode(), 0);
    EXPECT_EQ(plugins.CallCount("getAppVersionCode"), 2) << "a zero answer is asked again";
    plugins.SetAnswer(kPlugin, "getAppVersionCode", NativeValue{int64_t{10203}});
    EXPECT_EQ(bridge.QVGetAppVersionCode(), 10203);
    EXPECT_EQ(bridge.QVGetAppVersionCode(), 10203);
    EXPECT_EQ(plugins.CallCount("getAppVersionCode"), 3);
    EXPECT_EQ(bridge.QVGetAppVersion(), "1.2.3");
    EXPECT_EQ(bridge.QVGetAppVersion(), "1.2.3");
    EXPECT_EQ(plugins.CallCount("getAppVersionName"), 1);
    bridge.QVCopyToClipboard("KROV#12");
    // ElementsAre also fixes the number of arguments: the text and nothing else goes to the
    // plugin.
    EXPECT_THAT(plugins.calls().back().args, ::testing::ElementsAre(NativeValue{std::string("KROV#12")}));
}

class PlatformInfoTest : public testsupport::EngineFixture {
protected:
    // Sets all three inputs of the market choice each time, so a case in a loop cannot inherit a
    // store setting from the one before it.
    void Configure(RuntimePlatform p, int storeChannel, int androidStore = 0) {
        platform::Device::SetPlatform(p);
        auto& config = krov::QVConfigHandler::instance().configData();
        config.iapModule = storeChannel;
        config.iapTargetAndroidStore = androidStore;
    }
};

TEST_F(PlatformInfoTest, OperatingSystemOfEachPlatform) {
    // The Windows and OSX editors count as IOS, but the Linux editor has no operating system,
    // unlike the Linux player, which is PC.
    const std::pair<RuntimePlatform, OSType> cases[] = {
        {RuntimePlatform::Android, OSType::Android},      {RuntimePlatform::IPhonePlayer, OSType::IOS},
        {RuntimePlatform::WindowsEditor, OSType::IOS},    {RuntimePlatform::OSXEditor, OSType::IOS},
        {RuntimePlatform::LinuxPlayer, OSType::PC},       {RuntimePlatform::WindowsPlayer, OSType::PC},
        {RuntimePlatform::LinuxEditor, OSType::NONE},     {RuntimePlatform::WebGLPlayer, OSType::NONE},
    };
    for (auto [p, os] : cases) {
        platform::Device::SetPlatform(p);
        EXPECT_EQ(krov::PlatformInfoManager::GetCurrentOSType(), os) << static_cast<int>(p);
    }
}

// Channel 0 leaves the choice to the platform, and on Android to androidStore: 0 gives PlayStore
// and 1 gives GalaxyStore. Channel 1 is OneStore even on an iPhone, and channel 2 gives NONE even
// on Android.
TEST_F(PlatformInfoTest, MarketFollowsTheStoreChannelThenThePlatform) {
    struct Case {
        RuntimePlatform platform;
        int storeChannel, androidStore;
        MarketType market;
    } cases[] = {
        {RuntimePlatform::WindowsEditor, 0, 0, MarketType::Apple}, {RuntimePlatform::IPhonePlayer, 0, 0, MarketType::Apple},
        {RuntimePlatform::Android, 0, 0, MarketType::PlayStore},   {RuntimePlatform::Android, 0, 1, MarketType::GalaxyStore},
        {RuntimePlatform::LinuxPlayer, 0, 0, MarketType::NONE},    {RuntimePlatform::Android, 1, 0, MarketType::OneStore},
        {RuntimePlatform::IPhonePlayer, 1, 0, MarketType::OneStore}, {RuntimePlatform::Android, 2, 0, MarketType::NONE},
    };
    for (const Case& c : cases) {
        Configure(c.platform, c.storeChannel, c.androidStore);
        EXPECT_EQ(krov::PlatformInfoManager::GetCurrentMarketType(), c.market)
            << static_cast<int>(c.platform) << " channel " << c.storeChannel;
    }
}

class PermissionCheckerTest : public testsupport::EngineFixture {
protected:
    static constexpr const char* kChecker = krov::FenwoldAndroidPermissionChecker::kPluginClass;
    // Leaves Initialize to the test, so the refusal before it can be checked too. The object's
    // name matters: replies are sent to "LoginView".
    krov::FenwoldAndroidPermissionChecker* MakeChecker() {
        return engine::GameObject::Create("LoginView")->AddComponent<krov::FenwoldAndroidPermissionChecker>();
    }
};

TEST_F(PermissionCheckerTest, PermissionStringsAreTheAndroidNames) {
    EXPECT_EQ(krov::FenwoldAndroidPermissionChecker::GetPermissionString(AndroidPermission::WRITE_EXTERNAL_STORAGE),
              "android.permission.WRITE_EXTERNAL_STORAGE");
    // Zero is a real permission, not an empty value, so an AndroidPermission that was merely
    // zeroed names coarse location.
    EXPECT_EQ(krov::FenwoldAndroidPermissionChecker::GetPermissionString(static_cast<AndroidPermission>(0)),
              "android.permission.ACCESS_COARSE_LOCATION");
}

TEST_F(PermissionCheckerTest, BeforeInitialiseItRefusesThroughTheEngineLog) {
    krov::QVConfigHandler::instance().configData().devMode = 6;  // LIVE: the engine log still gets it
    engine::LogCapture log;
    auto* checker = MakeChecker();
    EXPECT_FALSE(checker->IsPermitted(AndroidPermission::CAMERA));
    checker->RequestPermission(AndroidPermission::CAMERA);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[FenwoldAndroidPermissionChecker] IsPermitted, Need to initialize"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[FenwoldAndroidPermissionChecker] RequestPermission, Need to initialize"));
}

TEST_F(PermissionCheckerTest, AsksThePluginAndRunsTheActionOfItsAnswer) {
    auto& plugins = NativePlugins::Current();
    plugins.AddClass(kChecker);
    // Says yes to the camera string only, so the two IsPermitted results below differ just by the
    // permission name the checker passes on.
    plugins.SetHandler(kChecker, "HasPermission", [](const std::vector<NativeValue>& args) {
        return NativeValue{args.at(0) == NativeValue{std::string("android.permission.CAMERA")}};
    });
    auto* checker = MakeChecker();
    checker->Initialize();
    EXPECT_THAT(plugins.calls().at(0).args, ::testing::ElementsAre(NativeValue{std::string("LoginView")}));
    EXPECT_TRUE(checker->IsPermitted(AndroidPermission::CAMERA));
    EXPECT_FALSE(checker->IsPermitted(AndroidPermission::WRITE_EXTERNAL_STORAGE));

    std::vector<std::string> answers;
    // The arguments are the allow, deny and never-ask-again actions, in that order. A null one is
    // allowed: its message is still delivered and simply runs nothing.
    checker->SetAction([&] { answers.push_back("allow"); }, nullptr, [&] { answers.push_back("never"); });
    // The request only goes out here; no action runs until a message comes back.
    checker->RequestPermission(AndroidPermission::WRITE_EXTERNAL_STORAGE);
    EXPECT_EQ(plugins.CallCount("RequestPermission"), 1);
    EXPECT_TRUE(NativePlugins::SendToObject("LoginView", "OnDeny")) << "no deny action: nothing runs";
    EXPECT_TRUE(NativePlugins::SendToObject("LoginView", "OnDenyAndNeverAskAgain"));
    EXPECT_TRUE(NativePlugins::SendToObject("LoginView", "OnAllow"));
    // One request was followed by three replies and both set actions ran, so a reply does not use
    // up the actions. They run in the order of the messages, not of SetAction's arguments.
    EXPECT_THAT(answers, ::testing::ElementsAre("never", "allow"));
}

TEST_F(PermissionCheckerTest, InitialiseNamesItsObjectToThePluginOnceAndSaysSo) {
    auto& plugins = NativePlugins::Current();
    plugins.AddClass(kChecker);
    engine::LogCapture log;
    auto* checker = MakeChecker();
    checker->Initialize();
    checker->Initialize();
    EXPECT_EQ(plugins.CallCount("Initialize"), 1) << "a second call changes nothing";
    EXPECT_TRUE(log.Contains("[FenwoldAndroidPermissionChecker] Initialize, name= LoginView"));
    EXPECT_TRUE(log.Contains("[FenwoldAndroidPermissionChecker] Initialize, Call"));
}

}  // namespace

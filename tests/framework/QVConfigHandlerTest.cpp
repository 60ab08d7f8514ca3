/*
 * Checks how the tab-separated configuration is read, written and turned into mode queries and
 * server addresses. Most tests either write a file into the fixture's data folder and initialise
 * the shared handler from it, or set fields of its record directly. The mode number decides nearly
 * everything: which queries are true, which scheme and port an address gets, whether the device is
 * reported and whether a manual address counts. Addresses are cached, so a changed mode shows in
 * them only after ServerAddressResetting.
 */
#include <gmock/gmock.h>
#include "support/SourcePaths.h"

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/LogViewer.h"
#include "engine/ui/Widgets.h"
#include "framework/QVConfigHandler.h"
#include "platform/NativePlugins.h"
#include "support/EngineFixture.h"

namespace {

using krov::QVConfigHandler;

class QVConfigHandlerTest : public testsupport::EngineFixture {
protected:
    // The file has to be written before Initialize, because the handler reads its configuration
    // once and later calls leave it as it is.
    QVConfigHandler& Load(const std::string& text) {
        dataDir().Write("qvconfig.txt", text);
        QVConfigHandler::instance().Initialize();
        return QVConfigHandler::instance();
    }
    // The on-screen log's template, as the client ships it.
    void ShipTheLogViewer() {
        std::string viewer;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/ReporterPrefab/QVReporter.json", viewer));
        dataDir().Write("ReporterPrefab/QVReporter.json", viewer);
    }
};

TEST_F(QVConfigHandlerTest, ReadsEveryKeyWithFlagsInAnyCase) {
    // The lines end in a carriage return and a newline. The return must not stay in the value,
    // since a number followed by anything else is rejected, as "1x" is further down. The unknown
    // key is passed over.
    auto& config = Load(
        "DEVMODE\t5\r\nIAPMODULE\t1\r\nIAPTARGETANDROIDSTORE\t1\r\nDOWNLOAD\ttrue\r\nDEBUGMODE\tTRUE\r\n"
        "TUTORIALUSE\tFaLsE\r\nUNUSED\tx\r\n");
    const auto& data = config.configData();
    EXPECT_EQ(data.devMode, 5);
    EXPECT_EQ(data.iapModule, 1);
    EXPECT_EQ(data.iapTargetAndroidStore, 1);
    EXPECT_TRUE(data.downloadBundle);
    EXPECT_TRUE(data.debugMode);
    EXPECT_FALSE(data.tutorialUse);
    EXPECT_EQ(config.GetCurrentIAPModule(), 1);
}

TEST_F(QVConfigHandlerTest, ManualAddressIsTakenOnlyInManualBuilds) {
    struct Case {
        const char* text;
        const char* manualIP;
    } cases[] = {
        {"IP\t10.1.2.3\nDEVMODE\t7", "10.1.2.3"},
        {"DEVMODE\t7\nIP\t10.1.2.3\n", "10.1.2.3"},
        {"DEVMODE\t5\nIP\t10.1.2.3\n", ""},
        {"IP\t10.1.2.3\n", ""},
    };
    for (const auto& c : cases) {
        auto map = QVConfigHandler::ParseConfigText(c.text);
        krov::QVConfigData data;
        data.SetDataForDictionary(map);
        EXPECT_EQ(data.manualIP, c.manualIP) << c.text;
    }
}

TEST_F(QVConfigHandlerTest, LinesWithoutTabsAndTrailingNewlinesChangeNothing) {
    auto withNewline = QVConfigHandler::ParseConfigText("DEVMODE\t6\nDEBUGMODE\n");
    auto without = QVConfigHandler::ParseConfigText("DEVMODE\t6\nDEBUGMODE");
    EXPECT_EQ(withNewline.at("DEVMODE"), "6");
    EXPECT_EQ(without.at("DEVMODE"), "6");
    // A key without a tab is kept with an empty value, not dropped.
    EXPECT_EQ(withNewline.at("DEBUGMODE"), "");
    EXPECT_EQ(without.at("DEBUGMODE"), "");
    // Text after a second tab is ignored.
    EXPECT_EQ(QVConfigHandler::ParseConfigText("A\tb\tc").at("A"), "b");
}

TEST_F(QVConfigHandlerTest, UnreadableValuesKeepTheirDefaultsAndAreReported) {
    engine::LogCapture log;
    auto& config = Load("DEVMODE\tfive\nDOWNLOAD\tyes\nIAPMODULE\t1x\n");
    EXPECT_EQ(config.configData().devMode, 0);
    EXPECT_FALSE(config.configData().downloadBundle);
    // "1x" leaves the default 0; the leading 1 is not used.
    EXPECT_EQ(config.configData().iapModule, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QVConfigHandler] LoadConfig, invalid value for DEVMODE"));
}

TEST_F(QVConfigHandlerTest, WithoutAConfigurationEveryQueryAnswersTheDefaultRecord) {
    auto& config = QVConfigHandler::instance();
    // No configuration was written for this test, so the record keeps its defaults with mode 0.
    // The addresses are then empty and just the port and slash remain, as in ":8181/".
    config.Initialize();
    EXPECT_EQ(config.configData().devMode, 0);
    EXPECT_TRUE(config.IsReporterOn());
    EXPECT_FALSE(config.IsCheatOn());
    EXPECT_EQ(config.LoginServerURL(), ":8181/");
    EXPECT_EQ(config.GameServerURL(), ":8184/");
    EXPECT_EQ(config.CouponServerURL(), ":8700/");
}

TEST_F(QVConfigHandlerTest, InitialiseReadsTheConfigurationOnlyOnce) {
    auto& config = Load("DEVMODE\t5\n");
    dataDir().Write("qvconfig.txt", "DEVMODE\t6\n");
    config.Initialize();
    EXPECT_EQ(config.configData().devMode, 5);
}

TEST_F(QVConfigHandlerTest, OutsideLiveTheDeviceIsReportedAndTheLogShownOnScreen) {
    // Has to come before Load, because initialising is what puts the viewer on screen and it needs
    // the template by then.
    ShipTheLogViewer();
    engine::LogCapture log;
    Load("DEVMODE\t5\n");
    // Most of these labels stop before the value, which depends on the machine running the test.
    for (const char* label : {"deviceModel : Headless", "deviceName : ", "deviceType : Desktop", "systemMemorySize : ",
                              "operatingSystem : Linux", "systemLanguage : en"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, label)) << label;
    auto* shown = engine().FindObjectOfType<engine::LogViewer>();
    ASSERT_NE(shown, nullptr);
    engine::Log::Error("something broke");
    // The viewer gets a frame to bring the new line into its label.
    engine().Tick();
    const std::string& text = shown->gameObject().GetComponent<engine::UILabel>()->text();
    EXPECT_NE(text.find("[Error] something broke"), std::string::npos) << text;
}

TEST_F(QVConfigHandlerTest, ALiveBuildReportsNoDeviceAndShowsNoLog) {
    ShipTheLogViewer();
    engine::LogCapture log;
    // The template is shipped here too, so the missing viewer is due to the mode and not to a
    // missing file.
    Load("DEVMODE\t6\n");
    EXPECT_FALSE(log.Contains("deviceModel : "));
    EXPECT_EQ(engine().FindObjectOfType<engine::LogViewer>(), nullptr);
}

TEST_F(QVConfigHandlerTest, ModeQueriesPerBuildMode) {
    struct Case {
        int mode;
        bool debugMode, live, qa, review, liveDebug, debug, reporter, cheat;
    } cases[] = {
        {5, true, false, true, false, false, true, true, true},
        {5, false, false, true, false, false, false, true, true},
        {6, true, true, false, false, false, false, false, false},
        {7, true, false, false, false, false, true, true, true},
        {8, false, false, false, false, false, false, true, true},
        {9, false, false, false, true, false, false, true, true},
        {10, true, false, false, false, true, true, true, false},
        {0, false, false, false, false, false, false, true, false},
    };
    auto& config = QVConfigHandler::instance();
    // The debug flag counts in modes 5, 7 and 10 but not in 6, where debug stays off although the
    // flag is set. Cheats are off in 6, 10 and 0, while the reporter is off in 6 alone.
    for (const auto& c : cases) {
        config.configData().devMode = c.mode;
        config.configData().debugMode = c.debugMode;
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(config.IsLive(), c.live);
        EXPECT_EQ(config.IsQA(), c.qa);
        EXPECT_EQ(config.IsReview(), c.review);
        EXPECT_EQ(config.IsLiveDebug(), c.liveDebug);
        EXPECT_EQ(config.IsDebug(), c.debug);
        EXPECT_EQ(config.IsReporterOn(), c.reporter);
        EXPECT_EQ(config.IsCheatOn(), c.cheat);
    }
}

TEST_F(QVConfigHandlerTest, ServerUrlsFollowTheModesSchemesAndPorts) {
    struct Case {
        int mode;
        const char* loginPrefix;
        const char* loginSuffix;
        const char* gamePrefix;
        const char* gameSuffix;
        const char* couponPrefix;
        const char* couponSuffix;
    } cases[] = {
        {5, "http://", ":8181/", "http://", ":8184/", "http://", ":8700/"},
        {7, "http://10.9.8.7", ":8181/", "http://10.9.8.7", ":8184/", "http://10.9.8.7", ":8700/"},
        {8, "http://", ":8181/", "http://", ":8184/", "http://", ":8700/"},
        {9, "https://", ":443/", "https://", ":443/", "http://", ":8700/"},
        {6, "https://", ":443/", "https://", ":443/", "https://", ":8700/"},
        {10, "https://", ":443/", "https://", ":443/", "https://", ":8700/"},
    };
    auto& config = QVConfigHandler::instance();
    config.configData().manualIP = "10.9.8.7";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        config.configData().devMode = c.mode;
        // Without this each row after the first would still see the addresses cached for an
        // earlier mode.
        config.ServerAddressResetting();
        EXPECT_THAT(config.LoginServerURL(), ::testing::StartsWith(c.loginPrefix));
        EXPECT_THAT(config.LoginServerURL(), ::testing::EndsWith(c.loginSuffix));
        EXPECT_THAT(config.GameServerURL(), ::testing::StartsWith(c.gamePrefix));
        EXPECT_THAT(config.GameServerURL(), ::testing::EndsWith(c.gameSuffix));
        EXPECT_THAT(config.CouponServerURL(), ::testing::StartsWith(c.couponPrefix));
        EXPECT_THAT(config.CouponServerURL(), ::testing::EndsWith(c.couponSuffix));
    }
    config.configData().devMode = 10;
    config.ServerAddressResetting();
    // Held as a copy, because the handler's own address is rebuilt by the reset below.
    const std::string liveLogin = config.LoginServerURL();
    config.configData().devMode = 6;
    config.ServerAddressResetting();
    EXPECT_EQ(config.LoginServerURL(), liveLogin) << "LIVE_DEBUG talks to the live servers";
}

TEST_F(QVConfigHandlerTest, UrlsStayCachedUntilReset) {
    auto& config = Load("DEVMODE\t5\n");
    const std::string qaLogin = config.LoginServerURL();
    const std::string qaGame = config.GameServerURL();
    // The record is changed behind the cache's back, so both addresses must stay those of mode 5.
    config.configData().devMode = 6;
    EXPECT_EQ(config.LoginServerURL(), qaLogin);
    EXPECT_EQ(config.GameServerURL(), qaGame);
    // Opened after Load, which logs the device in mode 5; the capture then holds nothing but what
    // the reset writes.
    engine::LogCapture log;
    config.ServerAddressResetting();
    EXPECT_NE(config.LoginServerURL(), qaLogin);
    EXPECT_THAT(config.LoginServerURL(), ::testing::StartsWith("https://"));
    EXPECT_TRUE(log.Lines().empty()) << "LIVE writes no developer log";
}

TEST_F(QVConfigHandlerTest, ResetLogsEachNewUrlOutsideLive) {
    auto& config = Load("DEVMODE\t5\n");
    // Again opened late, so the lines found come from the reset or from the address queries that
    // follow, not from initialising.
    engine::LogCapture log;
    config.ServerAddressResetting();
    EXPECT_TRUE(log.Contains("[QVConfigHandler] LoginServerURL, " + config.LoginServerURL()));
    EXPECT_TRUE(log.Contains("[QVConfigHandler] ServerAddressRestting, LoginServerURL" + config.LoginServerURL()));
    EXPECT_TRUE(log.Contains("[QVConfigHandler] ServerAddressRestting, GameServerURL" + config.GameServerURL()));
    EXPECT_TRUE(log.Contains("[QVConfigHandler] ServerAddressRestting, CouponServerURL" + config.CouponServerURL()));
}

// The low-memory handler logs and lets go of every loaded asset nothing holds.
TEST_F(QVConfigHandlerTest, ALowMemoryWarningReleasesTheAssetsNothingHolds) {
    dataDir().Write("held.txt", "kept");
    dataDir().Write("loose.txt", "dropped");
    // This pointer keeps the asset in use for the whole test. The one loaded on the next line is a
    // temporary that ends with its statement, so after it the cache alone knows that asset.
    auto held = engine().resources().Load<engine::TextAsset>("held");
    ASSERT_NE(engine().resources().Load<engine::TextAsset>("loose"), nullptr);
    // The count is compared with itself, since the cache may hold assets besides these two.
    const auto cached = engine().resources().cachedCount();
    engine::LogCapture log;
    QVConfigHandler::instance().ReceivedMemoryWarning("memory low");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[QV Config Handler] Low Memory Manager RECEIVED LOW MEMORY WARNING! "));
    EXPECT_EQ(engine().resources().cachedCount(), cached - 1) << "only the asset nothing holds goes";
    // Getting the same object back shows that it stayed cached and was not read again.
    EXPECT_EQ(engine().resources().Load<engine::TextAsset>("held"), held);
}

TEST_F(QVConfigHandlerTest, VersionTextIsTheBridgesVersionNameEndingWithQaOnlyInQa) {
    auto& natives = platform::NativePlugins::Current();
    // The version name comes over the native bridge, so the test supplies the class and its answer
    // before asking.
    natives.AddClass("com.fenwold.platform.Plugin");
    natives.SetAnswer("com.fenwold.platform.Plugin", "getAppVersionName", std::string("1.2.3"));
    auto& config = QVConfigHandler::instance();
    const std::string version = "1.2.3";
    for (int mode : {5, 6, 7, 8, 9, 10}) {
        config.configData().devMode = mode;
        // Mode 5 gives "Ver. 1.2.3 QA" and mode 6 "Ver. 1.2.3".
        EXPECT_EQ(config.GetVersionStr(), "Ver. " + version + (mode == 5 ? " QA" : "")) << mode;
    }
}

TEST_F(QVConfigHandlerTest, WrittenConfigurationReadsBackTheSame) {
    krov::QVConfigData data;
    // Mode 7 is needed for the round trip: in another mode the address would be written out but
    // not taken when read back.
    data.devMode = 7;
    data.manualIP = "10.0.0.1";
    data.debugMode = true;
    data.iapTargetAndroidStore = 1;
    QVConfigHandler::WriteSaveConfigFile(data);
    const auto read = QVConfigHandler::LoadConfig();
    EXPECT_EQ(read.devMode, 7);
    EXPECT_EQ(read.manualIP, "10.0.0.1");
    EXPECT_TRUE(read.debugMode);
    EXPECT_FALSE(read.downloadBundle);
    EXPECT_EQ(read.iapTargetAndroidStore, 1);
}

TEST_F(QVConfigHandlerTest, TheWrittenFileIsTheSevenKeysInTheirFixedOrder) {
    krov::QVConfigData data;
    data.devMode = 7;
    data.iapModule = 1;
    data.downloadBundle = true;
    data.manualIP = "10.0.0.1";
    QVConfigHandler::WriteSaveConfigFile(data);
    std::string text;
    ASSERT_TRUE(engine::ReadFile(QVConfigHandler::CONFIG_PATH(), text));
    // Flags are written as True and False, numbers in plain digits, one key to a line with a
    // newline after the last. The reader accepts flags in any case, so this exact form matters to
    // the file and not to reading it.
    EXPECT_EQ(text,
              "DEVMODE\t7\nIAPMODULE\t1\nIAPTARGETANDROIDSTORE\t0\nDOWNLOAD\tTrue\nDEBUGMODE\tFalse\n"
              "TUTORIALUSE\tFalse\nIP\t10.0.0.1\n");
}

TEST_F(QVConfigHandlerTest, TheSampleConfigurationIsAQaDeveloperBuild) {
    std::string text;
    // Reads the sample from the source tree, not from the fixture's data folder, so a change to
    // that file can fail this test.
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/qvconfig.txt", text));
    krov::QVConfigData data;
    data.SetDataForDictionary(QVConfigHandler::ParseConfigText(text));
    EXPECT_EQ(data.devMode, 5);
    EXPECT_TRUE(data.debugMode);
}

TEST_F(QVConfigHandlerTest, ConfigComponentReadsTheConfigurationWhenCreated) {
    dataDir().Write("qvconfig.txt", "DEVMODE\t8\n");
    // Adding the component is all it takes; the test never calls Initialize.
    engine::GameObject::Create("config")->AddComponent<krov::QVConfig>();
    EXPECT_EQ(QVConfigHandler::instance().configData().devMode, 8);
}

}  // namespace

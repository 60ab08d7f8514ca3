/*
 * Tests the two gates ahead of signing in: whether this build is the one under review, and whether
 * maintenance is in progress. Both fetch a small file from the resource server, here a loopback
 * one, and answer through a callback. The helpers start a check, run frames until the callback has
 * come or the frame limit is reached, and return an optional, so an answer of false is kept apart
 * from no answer. Tests also read the request list and the log to see which file was asked for and
 * why a check was refused.
 */
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "LoginFixture.h"
#include "framework/GlobalMessagePopup.h"
#include "platform/Device.h"

namespace {

using logintest::PopupTexts;
using platform::RuntimePlatform;

// The review and maintenance checks on their own, over the loopback resource
// server, in a release build (the fixture's) of application version 1.0.0.
class LoginChecksTest : public logintest::LoginFixture {
protected:
    // One review check; the answer, or none.
    std::optional<bool> CheckReview(const std::string& reviewFile) {
        // Replaces the review file of an earlier case, so one test can go through several
        // versions.
        server.ServeBody("/res/review.txt", reviewFile);
        return AskReview();
    }
    // An empty result means that the callback did not come within the frames allowed.
    std::optional<bool> AskReview(int frames = 120) {
        std::optional<bool> answer;
        review().CheckReviewState([&](bool isReview) { answer = isReview; });
        Run([&] { return answer.has_value(); }, frames);
        return answer;
    }
    std::optional<bool> AskMaintenance(int frames = 120) {
        std::optional<bool> answer;
        krov::MaintenaceManager::instance()->CheckMaintenance({}, [&](bool inProgress) { answer = inProgress; });
        Run([&] { return answer.has_value(); }, frames);
        return answer;
    }
    // The component is created on first use and kept for the rest of the test, so successive
    // checks also show that it is ready again after an answer.
    krov::ReviewStateCheckComponent& review() {
        if (!_review) _review = engine::GameObject::Create("login view")->AddComponent<krov::ReviewStateCheckComponent>();
        return *_review;
    }
    // Frames until `done` or `frames` have run, waiting for the server while a request is out.
    void Run(const std::function<bool()>& done, int frames) {
        // Running out of frames is not a failure here, unlike in RunUntil: some tests expect no
        // answer and judge the result themselves.
        for (int i = 0; i < frames && !done(); ++i) {
            engine().web().WaitForActivity(engine().web().pendingCount() > 0 ? 50 : 5);
            Step();
        }
    }
    // The targets keep their query part, which the fixture's Bodies and Count cut off.
    std::vector<std::string> Targets() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.target);
        return out;
    }

private:
    krov::ReviewStateCheckComponent* _review = nullptr;
};

TEST_F(LoginChecksTest, TheReviewBuildIsTheOneWhoseCommonVersionComponentsAllMatch) {
    const struct {
        const char* file;
        bool isReview;
    } cases[] = {
        {"1.0", true},       // only the components both have are compared
        {"1.0.0", true},     //
        {"1.0.0\n", true},   // a file ending its line
        {"1.0.0.7", true},   //
        {"1.0.1", false},    // a newer build is under review: the maintenance check follows
        {"0.9.9", false},    //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(CheckReview(c.file), std::optional<bool>(c.isReview));
        EXPECT_FALSE(review().isCheckingReviewState()) << "idle again after the answer";
    }
    // Each request asks for the file with "?hash=" and UTC now's hour, minute, second and millisecond.
    ASSERT_FALSE(Targets().empty());
    // Two digits each for hour, minute and second and three for the millisecond make nine:
    // 09:05:07.042 gives 090507042.
    EXPECT_THAT(Targets().front(), testing::MatchesRegex("/res/review\\.txt\\?hash=[0-9]{9}"));
    EXPECT_TRUE(log.Contains("[ReviewStateCheckManager] CheckReviewState, Check OSType.PC."));
}

// A review file that names no version would leave the login waiting for an
// answer that never comes; it ends the application like a failed download.
TEST_F(LoginChecksTest, AReviewFileThatNamesNoVersionEndsTheApplicationThroughThePopup) {
    // The second component is not a number, so the file cannot be read as a version and the
    // callback stays uncalled.
    EXPECT_EQ(CheckReview("1.x"), std::nullopt);
    EXPECT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    EXPECT_THAT(PopupTexts(), testing::HasSubstr("UI736"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[ReviewStateCheckManager] DownloadReviewStateData, www has error. error= unreadable review file"));
    EXPECT_TRUE(review().isCheckingReviewState()) << "the application quits from the popup";
}

TEST_F(LoginChecksTest, TheReviewFileFollowsTheOperatingSystemAndTheMarket) {
    const struct {
        RuntimePlatform platform;
        int androidStore;
        const char* log;
        const char* file;  // none: answered false without a request
    } cases[] = {
        {RuntimePlatform::Android, 0, "[ReviewStateCheckManager] CheckReviewState, Check OSType.Android.", "/res/review.txt"},
        {RuntimePlatform::Android, 1, "[ReviewStateCheckManager] CheckReviewState, Check OSType.Android.",
         "/res/review_galaxystore.txt"},
        {RuntimePlatform::IPhonePlayer, 0, "[ReviewStateCheckManager] CheckReviewState, Check OSType.IOS.", "/res/review.txt"},
        {RuntimePlatform::WindowsPlayer, 0, "[ReviewStateCheckManager] CheckReviewState, Check OSType.PC.", "/res/review.txt"},
        {RuntimePlatform::WebGLPlayer, 0,
         "[ReviewStateCheckManager] CheckReviewState, Not supported check reviwe state OSType.NONE", nullptr},
    };
    // The common file names this build and the store's file another one, so the answer also tells
    // which of the two was read.
    server.ServeBody("/res/review.txt", "1.0.0");
    server.ServeBody("/res/review_galaxystore.txt", "2.0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        platform::Device::SetPlatform(c.platform);
        krov::QVConfigHandler::instance().configData().iapTargetAndroidStore = c.androidStore;
        // Requests add up over the cases, so each one is measured against the count before it.
        const size_t before = server.requests().size();
        const std::optional<bool> answer = AskReview();
        EXPECT_TRUE(log.Contains(c.log));
        if (!c.file) {
            EXPECT_EQ(answer, std::optional<bool>(false));
            // An unsupported platform is answered false without the server being asked.
            EXPECT_EQ(server.requests().size(), before);
            continue;
        }
        ASSERT_EQ(server.requests().size(), before + 1);
        const std::string target = server.requests().back().target;
        // The part from the question mark on changes with the time and is cut off before
        // comparing.
        EXPECT_EQ(target.substr(0, target.find('?')), c.file);
        EXPECT_EQ(answer, std::optional<bool>(c.androidStore == 0)) << "the galaxy store's file names another build";
    }
    // The platform and the store setting live outside the fixture and are not reset by it, so they
    // are put back for later tests.
    platform::Device::SetPlatform(RuntimePlatform::LinuxPlayer);
    krov::QVConfigHandler::instance().configData().iapTargetAndroidStore = 0;
}

TEST_F(LoginChecksTest, ChecksAskedTwiceOrWithoutACallbackAreRefusedAndDevelopmentBuildsAskNoFile) {
    // A reply that never comes keeps the first check open, so the second call meets a check in
    // progress.
    server.Route("/res/review.txt", [](const logintest::HttpTestServer::Request&) {
        return logintest::HttpTestServer::Response::Hanging();
    });
    bool answered = false;
    review().CheckReviewState([&](bool) { answered = true; });
    review().CheckReviewState([&](bool) { answered = true; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[ReviewStateCheckManager] CheckReviewState, Already checking review state."));
    // A second, idle component, so that the missing callback is the reason for the refusal and not
    // a running check.
    krov::ReviewStateCheckComponent* other =
        engine::GameObject::Create("another view")->AddComponent<krov::ReviewStateCheckComponent>();
    other->CheckReviewState(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReviewStateCheckManager] CheckReviewState, checkEndAction is null."));
    krov::MaintenaceManager::instance()->CheckMaintenance({}, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MaintenanceManager] CheckMaintenance, checkEndAction is null."));
    EXPECT_FALSE(answered);

    SetConfig(5, true);  // a development build
    const size_t before = server.requests().size();
    EXPECT_EQ(AskMaintenance(1), std::optional<bool>(false));
    std::optional<bool> reviewAnswer;
    // Asked on the idle component, as the first one is still waiting for its reply. No frame runs
    // before the answer is read, so the callback has to come within the call itself.
    other->CheckReviewState([&](bool isReview) { reviewAnswer = isReview; });
    EXPECT_EQ(reviewAnswer, std::optional<bool>(false)) << "at once";
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(LoginChecksTest, AMaintenanceRunsFromItsStartUpToItsEndOnTheDevicesClock) {
    // 2026-03-01, 10:00 to 12:00 UTC.
    constexpr int64_t kStart = 1772359200000;
    constexpr int64_t kEnd = 1772366400000;
    // The times are sent as strings of Unix milliseconds.
    server.ServeBody("/res/maintenance_ENG.json", R"({"startDate":")" + std::to_string(kStart) + R"(","endDate":")" +
                                                      std::to_string(kEnd) + R"(","title":"Works","mention":"Soon"})");
    // The start belongs to the maintenance and the end does not: one millisecond before the end it
    // still runs, at the end it is over.
    const struct {
        int64_t now;
        bool inProgress;
        const char* logged;
    } cases[] = {
        {kStart - 1000, false, "False"},  // 09:59:59
        {kStart, true, "True"},           // 10:00:00
        {kEnd - 1, true, "True"},
        {kEnd, false, "False"},           // 12:00:00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        wallClock().SetUtcMs(c.now);
        // The same log line can come up in several cases, so earlier ones are removed before each
        // check.
        log.Clear();
        EXPECT_EQ(AskMaintenance(), std::optional<bool>(c.inProgress));
        EXPECT_TRUE(log.Contains(std::string("[Maintenance] CheckMaintenanceTime, isProgressMaintenance= ") + c.logged));
        const krov::MaintenaceManager& maintenance = *krov::MaintenaceManager::instance();
        EXPECT_FALSE(maintenance.isCheckingMaintenance());
        EXPECT_EQ(maintenance.maintenanceStartTime(), krov::DateTime::FromUnixMilliseconds(kStart));
        EXPECT_EQ(maintenance.maintenanceEndTime(), krov::DateTime::FromUnixMilliseconds(kEnd));
        EXPECT_EQ(maintenance.maintenanceTitle(), "Works");
        EXPECT_EQ(maintenance.maintenanceMention(), "Soon");
    }
}

// The client cannot tell whether it may sign in: the popup's one button ends it.
TEST_F(LoginChecksTest, AMaintenanceFileThatCannotBeFetchedEndsTheApplicationThroughThePopup) {
    server.Route("/res/maintenance_ENG.json", [](const logintest::HttpTestServer::Request&) {
        return logintest::HttpTestServer::Response::Status(503);
    });
    bool answered = false;
    krov::MaintenaceManager::instance()->CheckMaintenance({}, [&](bool) { answered = true; });
    // The popup is what ends the wait, since a failed download does not call the callback.
    Run([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); }, 120);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[MaintenaceManager] DownloadMaintenanceData, www has error. error= HTTP 503"));
    EXPECT_THAT(PopupTexts(), testing::AllOf(testing::StartsWith("UI405|UI736|"), testing::HasSubstr("UI311")));
    EXPECT_TRUE(krov::MaintenaceManager::instance()->isCheckingMaintenance()) << "no answer, and no second check";
    // The next line dereferences the popup, so the test has to stop here if there is none.
    ASSERT_NE(logintest::FirstPopup(), nullptr);
    logintest::FirstPopup()->OkButtonClick();
    EXPECT_TRUE(engine().quitting());
}

TEST_F(LoginChecksTest, TheMaintenanceFileIsTheCurrentLanguages) {
    // The window is the first second of 1970, long past on the clock, so the answer is false.
    server.ServeBody("/res/maintenance_KOR.json", R"({"startDate":"0","endDate":"1000","title":"","mention":""})");
    // The fixture starts in English; the language has to change before the check, which takes the
    // file's name from it.
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::KOR);
    EXPECT_EQ(AskMaintenance(), std::optional<bool>(false));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_THAT(server.requests().front().target, testing::MatchesRegex("/res/maintenance_KOR\\.json\\?hash=[0-9]{9}"));
}

}  // namespace

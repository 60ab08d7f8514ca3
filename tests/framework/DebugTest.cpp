/*
 * Checks where Debug sends its lines for each devMode: to the engine log outside LIVE, and as
 * analytics events for errors in LIVE. Each test that depends on the mode writes it into the
 * shared configuration first, logs, and then reads the captured log, the sent events or the play
 * log folder. Further tests cover the scopes that silence a thread, the play log kept in memory
 * and exported to a file, and the separate list of QVLog.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "platform/AnalyticsService.h"
#include "support/EngineFixture.h"

namespace {

using krov::Debug;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr int kQA = 5;
constexpr int kLive = 6;
// Behaves like the modes outside LIVE here: lines reach the engine log and no event is sent.
constexpr int kLiveDebug = 10;

class DebugTest : public testsupport::EngineFixture {
protected:
    void SetMode(int mode) { krov::QVConfigHandler::instance().configData().devMode = mode; }
    std::vector<platform::AnalyticsEvent> Sent() { return platform::AnalyticsService::Current().sentEvents(); }
    std::vector<std::string> PlayLogFiles() {
        std::vector<std::string> names;
        std::error_code ec;
        // The error code overload yields an empty range for a folder that does not exist, so a
        // missing folder gives no names and throws nothing.
        for (auto& entry : std::filesystem::directory_iterator(Debug::PlayLogFolder(), ec))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // One call of each kind. Outside LIVE that makes five engine log lines; in LIVE it makes two
    // events, as neither the info, the warning nor the local error is sent.
    void LogEveryKind() {
        Debug::Log("info");
        Debug::LogWarning("warning");
        Debug::LogError("error");
        Debug::LogErrorOnLocal("local error");
        Debug::LogErrorWithAdditionalData("detailed error", "extra");
    }
};

TEST_F(DebugTest, OutsideLiveEveryLineReachesTheEngineLogAndNothingIsSent) {
    for (int mode : {0, kQA, kLiveDebug}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        engine::LogCapture log;
        LogEveryKind();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "info"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "warning"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "local error"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "detailed error\t additionalData= extra"));
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(DebugTest, InLiveOnlyErrorsLeaveAsAnalyticsEvents) {
    SetMode(kLive);
    engine::LogCapture log;
    LogEveryKind();
    EXPECT_TRUE(log.Lines().empty());
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "QUADDLELogError");
    // The message is used as a parameter name with the additional data as its value, empty when
    // there is none. The second parameter repeats the message under a fixed name.
    EXPECT_THAT(sent[0].parameters, ElementsAre(Pair("error", ""), Pair("QUADDLELogError_Total", "error")));
    EXPECT_EQ(sent[1].name, "QUADDLELogError");
    EXPECT_THAT(sent[1].parameters,
                ElementsAre(Pair("detailed error", "extra"), Pair("QUADDLELogError_Total", "detailed error")));
}

TEST_F(DebugTest, ALiveErrorCarriesItsContextObject) {
    SetMode(kLive);
    auto* object = engine::GameObject::Create("Lobby");
    Debug::LogError("[LobbyMain] Init, failed", object);
    // The name of the context object takes the place of the additional data.
    EXPECT_THAT(Sent().at(0).parameters, ::testing::Contains(Pair("[LobbyMain] Init, failed", "Lobby")));
}

TEST_F(DebugTest, ErrorsFromSeveralThreadsNeverMixTheirParameters) {
    SetMode(kLive);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) Debug::LogError("e" + std::to_string(t) + "_" + std::to_string(i));
        });
    for (auto& thread : threads) thread.join();
    auto sent = Sent();
    // Four threads with 50 errors each. An event whose total and message key came from different
    // calls would fail the count below, and one with leftovers from another call would not have
    // exactly two parameters.
    ASSERT_EQ(sent.size(), 200u);
    for (const auto& event : sent) {
        ASSERT_EQ(event.parameters.size(), 2u);
        const std::string& message = event.parameters.at("QUADDLELogError_Total");
        EXPECT_EQ(event.parameters.count(message), 1u);
    }
}

TEST_F(DebugTest, AQuietScopeDropsOnlyItsOwnThreadsLinesAndOnlyWhileItLives) {
    for (int mode : {kQA, kLive}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        // The service is shared by both passes, so its events are cleared to let each mode count
        // from zero.
        platform::AnalyticsService::Current().Clear();
        engine::LogCapture log;
        {
            const Debug::QuietScope quiet;
            LogEveryKind();
            EXPECT_FALSE(Debug::Logs());
            // Joined at once, so the line is written while the quiet scope of this thread is still
            // alive.
            std::thread([] { Debug::LogError("other thread"); }).join();
            {
                // Work done once for the process writes its lines even here, and only it.
                const Debug::LoudScope loud;
                Debug::LogError("built once");
            }
            // The loud scope has ended and the quiet one around it applies again, so this line is
            // dropped.
            Debug::LogError("quiet again");
        }
        const bool live = mode == kLive;
        EXPECT_EQ(log.Lines().size(), live ? 0u : 2u) << "only the other thread's line and the loud one";
        EXPECT_EQ(log.Count("other thread"), live ? 0 : 1);
        EXPECT_EQ(log.Count("built once"), live ? 0 : 1);
        EXPECT_EQ(Sent().size(), live ? 2u : 0u) << "only the other thread's event and the loud one";
        LogEveryKind();
        // The two lines from before plus the five of LogEveryKind. In LIVE the same sum for events
        // is 2 + 2 = 4.
        EXPECT_EQ(log.Lines().size(), live ? 0u : 7u) << "every line again once the scope has ended";
        EXPECT_EQ(Sent().size(), live ? 4u : 0u);
    }
}

TEST_F(DebugTest, ExceptionsReachTheEngineLogInEveryMode) {
    for (int mode : {kQA, kLive}) {
        SetMode(mode);
        engine::LogCapture log;
        // An exception goes to the engine log in LIVE too, where LogError leaves that log empty.
        Debug::LogException(std::runtime_error("boom"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom")) << mode;
    }
}

TEST_F(DebugTest, AssertRaisesOnAFalseCondition) {
    EXPECT_NO_THROW(Debug::Assert(true));
    EXPECT_THROW(Debug::Assert(false), krov::AssertionFailed);
}

TEST_F(DebugTest, ExportWritesThePlayLogUnderTheLocalTimeAndEmptiesIt) {
    SetMode(kQA);
    // 2023-11-14 22:13:20 UTC, shown at UTC+9.
    wallClock().SetUtcMs(1'700'000'000'000LL);
    wallClock().SetLocalOffsetMs(9 * 3600 * 1000LL);
    Debug::LogSave("step 1");
    Debug::LogSave("step 2");
    Debug::ExportSaveLog("winner_Kim");
    EXPECT_TRUE(Debug::saveLogList().empty());
    std::string text;
    // 22:13:20 plus nine hours passes midnight, so the name carries the 15th and 07:13:20.
    ASSERT_TRUE(engine::ReadFile(userDir().path() + "/play_log/20231115_07_13_20_winner_Kim", text));
    EXPECT_EQ(text, "step 1\nstep 2\n");
}

TEST_F(DebugTest, ASecondExportInTheSameSecondReplacesTheFirst) {
    SetMode(kQA);
    Debug::LogSave("first");
    Debug::ExportSaveLog("winner_");
    Debug::LogSave("second");
    // No clock is moved between the exports and the name is precise to the second, so both write
    // to one path. The file is replaced, not appended to.
    Debug::ExportSaveLog("winner_");
    auto files = PlayLogFiles();
    ASSERT_EQ(files.size(), 1u);
    std::string text;
    engine::ReadFile(Debug::PlayLogFolder() + "/" + files[0], text);
    EXPECT_EQ(text, "second\n");
}

TEST_F(DebugTest, AnExportThatCannotBeWrittenSaysSo) {
    SetMode(kQA);
    // A file where the folder should be: neither the folder nor the log can be made.
    std::filesystem::create_directories(userDir().path());
    ASSERT_TRUE(engine::WriteFile(Debug::PlayLogFolder(), "in the way"));
    engine::LogCapture log;
    Debug::LogSave("step");
    Debug::ExportSaveLog("winner_Kim");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Debug] ExportSaveLog, could not write "));
    // The lines are dropped even though the write failed, so they do not turn up in the next
    // export.
    EXPECT_TRUE(Debug::saveLogList().empty());
}

TEST_F(DebugTest, InLiveNothingIsKeptAndNoFileIsWritten) {
    SetMode(kLive);
    Debug::LogSave("kept?");
    EXPECT_TRUE(Debug::saveLogList().empty());
    Debug::ExportSaveLog("winner_x");
    EXPECT_FALSE(std::filesystem::exists(Debug::PlayLogFolder()));
}

TEST_F(DebugTest, ARunThatKeepsNoPlayLogDropsItsLinesUntilItKeepsItAgain) {
    SetMode(kQA);
    // The list is static, so it is emptied first to keep lines of an earlier test out of the
    // checks.
    Debug::ClearLogSave();
    Debug::SetPlayLogKept(false);
    EXPECT_FALSE(Debug::KeepsPlayLog());
    Debug::LogSave("dropped");
    EXPECT_TRUE(Debug::saveLogList().empty());
    // Also puts the process-wide switch back for the tests that follow.
    Debug::SetPlayLogKept(true);
    EXPECT_TRUE(Debug::KeepsPlayLog());
    Debug::LogSave("kept");
    EXPECT_THAT(Debug::saveLogList(), ElementsAre("kept"));
    SetMode(kLive);
    EXPECT_FALSE(Debug::KeepsPlayLog()) << "a LIVE build keeps none either way";
}

TEST_F(DebugTest, AnotherPlayersNicknameCannotSteerTheFileOutOfThePlayLogFolder) {
    SetMode(kQA);
    const std::string longName(200, 'a');
    // Dots, slashes, backslashes, colons and asterisks each become one underscore: the six
    // characters of "../../" give six, after the one already in "winner_". Multi-byte UTF-8
    // letters stay as they are, and 200 letters are cut to 64.
    struct Case {
        std::string name;
        std::string expectedSuffix;
    } cases[] = {
        {"winner_../../etc/passwd", "winner_______etc_passwd"},
        {"winner_a\\b:c*d", "winner_a_b_c_d"},
        {"winner_\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98", "winner_\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98"},
        {longName, std::string(64, 'a')},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty folder, since the files of earlier cases would break the
        // count of one.
        std::filesystem::remove_all(Debug::PlayLogFolder());
        Debug::LogSave("x");
        Debug::ExportSaveLog(c.name);
        auto files = PlayLogFiles();
        ASSERT_EQ(files.size(), 1u) << c.name;
        EXPECT_THAT(files[0], ::testing::EndsWith("_" + c.expectedSuffix)) << c.name;
        // The time stamp part is 18 characters long. Comparing the whole length rules out extra
        // text between it and the suffix, which EndsWith alone would accept.
        EXPECT_EQ(files[0].size(), std::string("yyyyMMdd_HH_mm_ss_").size() + c.expectedSuffix.size());
    }
}

TEST_F(DebugTest, QVLogKeepsLinesInMemoryUntilCleared) {
    krov::QVLog::AddLog("a");
    krov::QVLog::AddLog("b");
    EXPECT_THAT(krov::QVLog::logMessages(), ElementsAre("a", "b"));
    // Empties the list held in memory, which is what the check after it reads.
    krov::QVLog::ClearLogFile();
    EXPECT_TRUE(krov::QVLog::logMessages().empty());
}

}  // namespace

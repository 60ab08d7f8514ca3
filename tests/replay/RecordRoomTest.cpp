/*
 * Checks which addresses a replay may be fetched from, what a download stores, logs and calls
 * back, and how record replies and a few record-room texts are worked out. A download test starts
 * the manager's routine, steps the engine until the returned handle is done, and then looks at the
 * callback's flag, the user's saved list in the player preferences, the file on disk and the
 * captured log. Where a server is needed, a local https one stands in as the replay host. Its
 * certificate has to be trusted and qvconfig.txt has to name it as REPLAYHOST before the download
 * starts. Tests of plain static functions run without the engine fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/web/WebRequest.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleModeType.h"
#include "net/http/ReplayRequests.h"
#include "replay/RecordRoomView.h"
#include "replay/RecordSimpleInfo.h"
#include "replay/ReplayNetManager.h"
#include "replay/RequestReplaySharePopup.h"
#include "state/StorageReplay.h"
#include "state/StorageReplayFile.h"
#include "state/records/replay/ReplayData.h"
#include "support/EngineFixture.h"
#include "support/HttpTestServer.h"
#include "support/SelfSignedCertificate.h"
#include "support/ReplayRecordJson.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace {

using krov::ReplayNetManager;

// The configured name has to equal the whole host of the address, ignoring case; a port or a
// missing path makes no difference. Finding the name somewhere in the text is not enough: it may
// be the start of a longer host, the user part before an "@" (the host there is evil.example), or
// a piece of the path.
TEST(ReplayDownloadAddress, OnlyHttpsOnTheReplayHostIsFetched) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://replay.krov.example/u/room-1.dat", true},
        {"https://REPLAY.krov.example:8443/room-1.dat", true},
        {"https://replay.krov.example", true},
        {"http://replay.krov.example/room-1.dat", false},
        {"https://replay.krov.example.evil.example/room-1.dat", false},
        {"https://replay.krov.example@evil.example/room-1.dat", false},
        {"https://evil.example/replay.krov.example/room-1.dat", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplayNetManager::IsAllowedAddress(c.url, "replay.krov.example"), c.allowed) << c.url;
    // An empty configured host matches no address, so a client without a REPLAYHOST value fetches
    // nothing instead of everything.
    EXPECT_FALSE(ReplayNetManager::IsAllowedAddress("https://replay.krov.example/x", "")) << "no host configured";
}

// Adds nothing to the engine fixture; it gives the tests that need an engine but no download a
// suite of their own.
class ReplayEngineTest : public testsupport::EngineFixture {};

// A download as the record room starts it: its routine on the manager.
class ReplayDownloadTest : public testsupport::EngineFixture {
protected:
    // The callback keeps a reference to `stored`, so the caller's flag has to live until the
    // routine is done. The callback is the one place that sets the flag, which makes it the proof
    // that the manager reported a finished download. The returned handle is what the tests poll
    // with IsDone.
    static engine::RoutineHandle StartDownload(uint64_t userNo, std::string token, std::string url, bool& stored) {
        ReplayNetManager* manager = ReplayNetManager::instance();
        return manager->StartRoutine(
            manager->DownloadReplayDataSequence(userNo, std::move(token), std::move(url), [&stored] { stored = true; }),
            ReplayNetManager::kDownloadRoutine);
    }
    // An https replay host, as the record room's is, whose certificate the client trusts.
    std::unique_ptr<testsupport::HttpTestServer> TrustedHost() {
        // Both files go into the fixture's data directory and have to be written before the next
        // steps, since the client and the server are each given paths, not contents.
        const std::string certificate = dataDir().path() + "/cert.pem", key = dataDir().path() + "/key.pem";
        // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(testsupport::WriteSelfSignedCertificate(certificate, key));
        EXPECT_TRUE(engine().web().TrustAlso(certificate));
        return std::make_unique<testsupport::HttpTestServer>(testsupport::HttpTestServer::Tls{certificate, key});
    }
};

// The first two cases vary the token and the last two the address. The token matters as much as
// the address because it becomes the name of the stored file.
TEST_F(ReplayDownloadTest, UnsafeNamesAndAddressesStoreNothingAndCallNobodyBack) {
    constexpr uint64_t kUserNo = 5;
    const struct {
        const char* token;
        const char* url;
    } cases[] = {
        {"../x", "https://replay.krov.example/x.dat"},
        {"a/b", "https://replay.krov.example/b.dat"},
        {"room-1", "http://replay.krov.example/room-1.dat"},
        {"room-1", "https://elsewhere.example/room-1.dat"},
    };
    for (const auto& c : cases) {
        bool stored = false;
        const engine::RoutineHandle download = StartDownload(kUserNo, c.token, c.url, stored);
        // A single frame is enough, as a refusal has no reply to wait for; the tests that reach a
        // server need a polling loop instead.
        Step();
        EXPECT_TRUE(download.IsDone()) << c.token << " " << c.url;
        EXPECT_FALSE(stored) << c.token << " " << c.url;
    }
    // The cases share one user number, so a single look at the end catches an entry left by
    // whichever case made it.
    EXPECT_TRUE(krov::QVPlayerPrefs::GetList(krov::StorageReplay::SavedListKey(kUserNo)).empty());
}

TEST_F(ReplayDownloadTest, AFailedDownloadLeavesTheStoredListUnchanged) {
    constexpr uint64_t kUserNo = 6;
    dataDir().Write("qvconfig.txt", "REPLAYHOST\t127.0.0.1\n");
    bool stored = false;
    // Port 9 (discard) has no listener, or none that answers a TLS handshake.
    const engine::RoutineHandle download = StartDownload(kUserNo, "room-1", "https://127.0.0.1:9/room-1.dat", stored);
    // The bound keeps a routine that does not finish from hanging the test: after 500 frames the
    // loop ends and the IsDone check reports it. WaitForActivity lets the web layer make progress
    // between the engine's frames.
    for (int frame = 0; frame < 500 && !download.IsDone(); ++frame) {
        engine().web().WaitForActivity(10);
        Step();
    }
    EXPECT_TRUE(download.IsDone());
    EXPECT_FALSE(stored);
    EXPECT_TRUE(krov::QVPlayerPrefs::GetList(krov::StorageReplay::SavedListKey(kUserNo)).empty());
}

// The replay host is trusted and answers over https, as the record room's is.
// The manager sets no time-out of its own: a reply that never ends runs to
// the web request's own limit. What arrives within the cap is stored as it
// came, whatever it holds: it is read when it is watched.
TEST_F(ReplayDownloadTest, AReplyPastTheCapOrTooSlowStoresNothingAndSaysWhyAndAnyOtherIsStoredAsItCame) {
    constexpr uint64_t kUserNo = 7;
    const auto trusted = TrustedHost();
    testsupport::HttpTestServer& host = *trusted;
    // Registers one reply. The handler copies its values with [=] because it runs long after this
    // call has returned. A declared length above the body's size promises bytes that are not sent.
    const auto serve = [&](const std::string& path, std::string body, std::optional<std::size_t> declared,
                           bool endless) {
        host.Route(path, [=](const testsupport::HttpTestServer::Request&) {
            testsupport::HttpTestServer::Response out;
            out.body = body;
            out.declaredLength = declared;
            out.endless = endless;
            return out;
        });
    };
    // 64 KiB, far below the cap of 4194304 bytes, so one filler is not refused for its own size.
    const std::string filler(64 * 1024, 'x');
    // Has no declared length to judge by, so it can be refused only once the bytes that arrived
    // pass the cap.
    serve("/endless", filler, std::nullopt, true);
    // Declares 1073741824 bytes and is refused for that number, although the body itself is just
    // 64 KiB.
    serve("/declared", filler, std::size_t{1} << 30, false);
    // Declares 1048576 bytes, which the cap allows, but sends 65536 of them. The client goes on
    // waiting for the rest until its time-out.
    serve("/slow", filler, 1 << 20, false);
    // A battle without its room (seed 7, stage 1), under a token with a dot.
    const std::vector<uint8_t> roomless = krov::replayfile::Gzip({0x08, 0x07, 0x10, 0x01});
    serve("/a.b", std::string(roomless.begin(), roomless.end()), std::nullopt, false);
    // No replay battle file: a battle's encoding without its gzip, and what
    // "krov --record" keeps (the battle inside a whole replay with its record).
    Replay::ReplayTask task;
    Replay::ReplayRecord& record = task.Record.emplace();
    record.Nick = record.DownloadURL = record.Comment = "";
    record.RoomToken = "task";
    task.Battle.emplace().RoomToken = "task";
    const std::vector<uint8_t> raw = Replay::ReplayBattle::SerializeToBytes(*task.Battle);
    const std::vector<uint8_t> recorded = krov::replayfile::Gzip(Replay::ReplayTask::SerializeToBytes(task));
    // The expected file contents by token. The same map supplies the replies for "raw" and "task",
    // so what is served and what is compared later cannot drift apart.
    const std::map<std::string, std::string> bodies = {{"a.b", std::string(roomless.begin(), roomless.end())},
                                                       {"raw", std::string(raw.begin(), raw.end())},
                                                       {"task", std::string(recorded.begin(), recorded.end())}};
    for (const char* name : {"raw", "task"}) serve(std::string("/") + name, bodies.at(name), std::nullopt, false);
    dataDir().Write("qvconfig.txt", "REPLAYHOST\t127.0.0.1\n");
    const struct {
        const char* path;
        double frameSeconds;  // the slow body meets its time-out on the engine clock
        std::string log;      // empty: the download is stored
        // A lower bound in engine seconds. It shows that the slow reply ran to the request's own
        // limit and was not given up earlier; 0 asks for nothing.
        double atLeastSeconds;
    } cases[] = {
        {"/endless", 1.0 / 30, "error: Reply body refused past 4194304 bytes", 0},
        {"/declared", 1.0 / 30, "error: Reply of 1073741824 bytes refused: more than the 4194304 bytes allowed", 0},
        {"/slow", 1, "error: Request timeout", engine::WebRequest::kDefaultTimeoutSeconds},
        {"/a.b", 1.0 / 30, "", 0},
        {"/raw", 1.0 / 30, "", 0},
        {"/task", 1.0 / 30, "", 0},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        bool stored = false;
        // The token is the path without its slash, so "/a.b" is stored and listed as "a.b".
        const std::string token = std::string(c.path).substr(1);
        const engine::RoutineHandle download = StartDownload(kUserNo, token, host.Url(c.path), stored);
        double seconds = 0;
        // 500 frames of 1/30 s cover about 17 engine seconds, while the slow case's frames of 1 s
        // cover up to 500, which lets it reach its time-out within the same bound.
        for (int frame = 0; frame < 500 && !download.IsDone(); ++frame) {
            engine().web().WaitForActivity(10);
            Step(c.frameSeconds);
            seconds += c.frameSeconds;
        }
        EXPECT_TRUE(download.IsDone()) << c.path;
        EXPECT_EQ(stored, c.log.empty()) << c.path;
        EXPECT_GE(seconds, c.atLeastSeconds) << c.path;
        // A refused download has to name its reason behind the manager's prefix, and a stored one
        // may not log an error at all.
        if (!c.log.empty())
            EXPECT_TRUE(log.Contains("[ReplayNetManager] DownloadReplayDataSequence, " + c.log)) << c.path;
        else
            EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << c.path;
    }
    // The three stored tokens stand in the order of their downloads. The three refused ones ran
    // earlier for the same user and left no entry.
    EXPECT_EQ(krov::QVPlayerPrefs::GetList(krov::StorageReplay::SavedListKey(kUserNo)),
              (std::vector<std::string>{"a.b", "raw", "task"}));
    // Compares byte for byte, which shows that the reply is neither unpacked nor packed again
    // before it is written: "raw" is not even gzip and is still kept as it came.
    for (const auto& [name, body] : bodies) {
        std::string stored;
        EXPECT_TRUE(engine::ReadFile(krov::replayfile::FilePath(kUserNo, name).string(), stored)) << name;
        EXPECT_EQ(stored, body) << name;
    }
    // Reads one stored file back through the path a watch uses: the dot in the token does no harm,
    // and a battle without its room still yields its seed of 7.
    EXPECT_EQ(krov::StorageReplay::instance().LoadReplayBattleDataLocal(kUserNo, "a.b")->SuffleSeedID, 7u);
}

// The replay host answers, but not with the file: an error page, a redirect
// (which would fetch from an address nobody checked) or a file for a name
// that is no plain file name. None is stored or listed, so a later watch
// downloads again instead of reading an error page, and nobody is called back.
TEST_F(ReplayDownloadTest, AnErrorStatusARedirectOrAnUnsafeNameStoresNothingAndCallsNobodyBack) {
    constexpr uint64_t kUserNo = 8;
    const auto trusted = TrustedHost();
    testsupport::HttpTestServer& host = *trusted;
    // The same battle that the test above stores successfully. The redirect and the odd name both
    // lead to it, so their refusal cannot come from the contents.
    const std::vector<uint8_t> battle = krov::replayfile::Gzip({0x08, 0x07, 0x10, 0x01});
    host.ServeBody("/file", std::string(battle.begin(), battle.end()));
    host.Route("/missing", [](const testsupport::HttpTestServer::Request&) {
        return testsupport::HttpTestServer::Response::Status(404, "<html>Not Found</html>");
    });
    // The handler refers to `host`, which `trusted` keeps alive for the whole test. The target is
    // a good file on the same host, so following the redirect would succeed; the expected "status
    // 302" shows that it is not followed.
    host.Route("/moved", [&host](const testsupport::HttpTestServer::Request&) {
        return testsupport::HttpTestServer::Response::Redirect(host.Url("/file"));
    });
    dataDir().Write("qvconfig.txt", "REPLAYHOST\t127.0.0.1\n");
    const struct {
        const char* token;
        const char* path;
        const char* log;
    } cases[] = {
        {"missing", "/missing", "error: status 404"},
        {"moved", "/moved", "error: status 302"},
        {"../file", "/file", "not a plain file name: ../file"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message logged by an earlier case cannot satisfy a
        // later one.
        engine::LogCapture log;
        bool calledBack = false;
        const engine::RoutineHandle download = StartDownload(kUserNo, c.token, host.Url(c.path), calledBack);
        for (int frame = 0; frame < 500 && !download.IsDone(); ++frame) {
            engine().web().WaitForActivity(10);
            Step();
        }
        EXPECT_TRUE(download.IsDone()) << c.token;
        EXPECT_FALSE(calledBack) << c.token;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("[ReplayNetManager] DownloadReplayDataSequence, ") + c.log))
            << c.token;
    }
    EXPECT_TRUE(krov::QVPlayerPrefs::GetList(krov::StorageReplay::SavedListKey(kUserNo)).empty());
    // The saved list and the folder are separate stores, so an error page left on disk without a
    // list entry would go unnoticed by the check above.
    for (const char* name : {"missing", "moved"}) EXPECT_FALSE(std::filesystem::exists(krov::replayfile::FilePath(kUserNo, name))) << name;
}

// Every listed record is built, in order, however many participants it names.
TEST_F(ReplayEngineTest, EveryListedRecordIsBuiltInOrder) {
    // Nine users joined by commas, the first without one in front, which keeps the array valid
    // JSON.
    std::string users;
    for (std::size_t i = 0; i < 9; ++i)
        users += std::string(i ? "," : "") + R"({"userNo": )" + std::to_string(i + 1) + R"(, "teamColor": 1})";
    engine::LogCapture log;
    const auto records = krov::ReplayRequests::GetReplayRecordDecodeToDataList(krov::HTTPResponse::Parse(
        R"({"records": [{"roomToken": "many", "users": [)" + users + R"(]}, {"roomToken": "two", "users": [)" +
        R"({"userNo": 1, "teamColor": 1}, {"userNo": 2, "teamColor": 2}]}]})"));
    // Has to stop the test when it fails, since the lines below index both records.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].roomToken(), "many");
    EXPECT_EQ(records[0].userList().size(), 9u);
    EXPECT_EQ(records[1].roomToken(), "two");
}

// The limit is inclusive: four units pass a limit of 4 and five do not.
TEST(ReplayShareComment, TheLimitCountsUtf16UnitsAndNothingElse) {
    using krov::RequestReplaySharePopup;
    EXPECT_TRUE(RequestReplaySharePopup::IsAcceptableComment("abcd", 4));
    EXPECT_FALSE(RequestReplaySharePopup::IsAcceptableComment("abcde", 4));
    // Each four-byte UTF-8 sequence is one character that takes two UTF-16 units. The text is 8
    // bytes and 2 characters but 4 units, so it just fits; a count of bytes would refuse it.
    EXPECT_TRUE(RequestReplaySharePopup::IsAcceptableComment("\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4)) << "two pairs";
    // The literal is split before "a" because a hex escape takes in every hex digit that follows,
    // and "a" is one.
    EXPECT_FALSE(RequestReplaySharePopup::IsAcceptableComment("\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "a", 4));
    EXPECT_TRUE(RequestReplaySharePopup::IsAcceptableComment("", 4));
    // The text is 17 characters long. It gets no special treatment as a phrase code: it passes at
    // 17 and fails at 16 like other text.
    EXPECT_TRUE(RequestReplaySharePopup::IsAcceptableComment("###FixedChat&5001", 17)) << "a typed phrase text too";
    EXPECT_FALSE(RequestReplaySharePopup::IsAcceptableComment("###FixedChat&5001", 16));
}

TEST(RecordRoomTexts, GainsAndProhibitedWords) {
    // A sign is added to gains alone: 12 becomes "+12", zero stays bare, and a loss already
    // carries its minus.
    EXPECT_EQ(krov::RecordSimpleInfo::AcquiredPointText(12), "+12");
    EXPECT_EQ(krov::RecordSimpleInfo::AcquiredPointText(0), "0");
    EXPECT_EQ(krov::RecordSimpleInfo::AcquiredPointText(-3), "-3");
    using Mode = krov::BattleModeType;
    // The expected sprite and text number of each mode. The two friendship battles share a sprite
    // and differ in their text (96 and 95). KingdomTeamBattle has no look of its own and yields an
    // empty sprite and 0.
    const struct {
        Mode mode;
        std::string sprite;
        int uiString;
    } looks[] = {{Mode::PlunderLegend, "win_game_img", 93}, {Mode::KingdomBattle, "kingdom_img", 94},
                 {Mode::KingdomFriendshipBattle, "friendly_game_img", 96}, {Mode::FriendshipBattle, "friendly_game_img", 95},
                 {Mode::Wave, "league_img", 1330}, {Mode::Trophy, "normal_game_img", 92}, {Mode::KingdomTeamBattle, "", 0}};
    for (const auto& look : looks) {
        EXPECT_EQ(krov::RecordSimpleInfo::ModeLookOf(look.mode).sprite, look.sprite) << krov::ToInt(look.mode);
        EXPECT_EQ(krov::RecordSimpleInfo::ModeLookOf(look.mode).uiString, look.uiString) << krov::ToInt(look.mode);
    }
}

TEST_F(ReplayEngineTest, ARecordExpiryBelowOneNeverExpiresAndAPastOneHas) {
    EXPECT_EQ(krov::RecordData().expireTime(), -1) << "a record no reply dated, such as a pushed one, never expires";
    // Expiry times are milliseconds since 1970, so "1" lies far in the past although it is the
    // smallest value that can expire. The last value does not fit in 32 bits and would be misread
    // if it were narrowed.
    const struct {
        const char* expireTime;
        bool expired;
    } cases[] = {{"-1", false}, {"0", false}, {"1", true}, {"4102444800000", false}};  // the last in 2100
    for (const auto& c : cases)
        EXPECT_EQ(testsupport::RecordFromJson(std::string(R"({"expireTime": )") + c.expireTime + "}").IsExpire(),
                  c.expired)
            << c.expireTime;
}

TEST(ReplayUserWaves, ACardsWaveIsTheFirstHoldingItAndZeroOutsideEveryWave) {
    // Card 5 is in waves 2 and 3, card 7 in wave 2 alone. The same reply is read once for each
    // mode, so a difference between the two users comes from the mode.
    const auto user = [](krov::BattleModeType mode) {
        return krov::ReplayUserData(
            krov::HTTPResponse::Parse(R"({"waves": [{"waveNo": 2, "cardNos": [7, 5]}, {"waveNo": 3, "cardNos": [5]}]})"),
            mode);
    };
    const krov::ReplayUserData wave = user(krov::BattleModeType::Wave);
    // Both waves hold card 5, and the earlier one in the list wins.
    EXPECT_EQ(wave.GetCardWaveNo(5), 2);
    EXPECT_EQ(wave.GetCardWaveNo(9), 0);
    const krov::ReplayUserData ladder = user(krov::BattleModeType::Ladder);
    EXPECT_FALSE(ladder.waveInfoList()) << "waves are read in wave battles only";
    // With no wave list to search, the lookup answers 0 just as it does for a card that no wave
    // holds.
    EXPECT_EQ(ladder.GetCardWaveNo(5), 0);
}

}  // namespace

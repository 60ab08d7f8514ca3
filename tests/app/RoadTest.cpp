// The road a player walks through the real krov executable, against the
// local peers of tests/peers/road: each run is played from an input script
// and judged by its scene changes, its log and the user's files afterwards.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/QVPlayerPrefs.h"
#include "lobby/login/LoginView.h"
#include "support/SelfSignedCertificate.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"

namespace krov::testpaths {
const char* KrovExecutable();
const char* NodeExecutable();
const char* PeersDir();
}  // namespace krov::testpaths

namespace {

namespace fs = std::filesystem;

struct RoadRun {
    int exitCode = -1;
    std::string output;
    std::string userData;
    std::string peersLog;

    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(prefix)) out.push_back(line);
        return out;
    }
    bool Has(const std::string& text) const { return output.find(text) != std::string::npos; }
    // Whether one object of a logged reply holds these pieces in this order, nothing nested and no line
    // between them: members the server writes apart are still read as members of one object.
    bool HasInOneObject(const std::vector<std::string>& pieces) const {
        for (size_t at = output.find(pieces[0]); at != std::string::npos; at = output.find(pieces[0], at + 1)) {
            size_t end = at + pieces[0].size();
            size_t i = 1;
            for (; i < pieces.size(); ++i) {
                const size_t next = output.find(pieces[i], end);
                if (next == std::string::npos || output.find_first_of("{}[]\n", end) < next) break;
                end = next + pieces[i].size();
            }
            if (i == pieces.size()) return true;
        }
        return false;
    }
    // How many times the peers logged `line`.
    size_t PeerLines(const std::string& line) const {
        size_t count = 0;
        for (size_t at = 0; (at = peersLog.find(line, at)) != std::string::npos; ++at) ++count;
        return count;
    }
    // The tutorial rows the client went through, in order.
    std::vector<std::string> TutorialSteps() const {
        std::vector<std::string> steps;
        for (const std::string& line : Lines("[Info] [TutorialProcessInfo] SetTutorialData, currentTutorialNo = "))
            steps.push_back(line.substr(line.rfind(' ') + 1));
        return steps;
    }
};

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!*krov::testpaths::NodeExecutable() ||
            !fs::exists(std::string(krov::testpaths::PeersDir()) + "/socketio/node_modules/socket.io"))
            GTEST_SKIP() << "the Node peers are not installed (scripts/setup --test-peers)";
    }

    // Starts the peers (one failing as `fail` says, with `peerOptions`), then krov with the script and `krovOptions`.
    RoadRun Walk(const std::string& script, const std::string& fail = "", const std::string& peerOptions = "",
                 const std::string& krovOptions = "") {
        const std::string out = place_.path() + "/road";
        std::string command = std::string("'") + krov::testpaths::NodeExecutable() + "' '" + krov::testpaths::PeersDir() +
                              "/road/start.js' --out '" + out + "'" + (fail.empty() ? "" : " --fail " + fail) +
                              (peerOptions.empty() ? "" : " " + peerOptions) +
                              " -- '" + krov::testpaths::KrovExecutable() + "' --input '" + script + "'" +
                              (krovOptions.empty() ? "" : " " + krovOptions) + " > '" +
                              place_.path() + "/run.log' 2>&1";
        const int status = std::system(command.c_str());
        RoadRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        engine::ReadFile(place_.path() + "/run.log", run.output);
        engine::ReadFile(out + "/peers.log", run.peersLog);
        run.userData = out + "/user-data";
        EXPECT_EQ(run.Lines("[Warning] [Layout]"), std::vector<std::string>{}) << "every layout lookup resolves";
        EXPECT_EQ(LookupMisses(run), std::vector<std::string>{})
            << "every table row and server list the screens look up is in the shipped data or the peers' replies";
        EXPECT_EQ(run.Lines("[Info] [ResourceLoader] PlayEffectSoundFullPath, AudioClip Null"), std::vector<std::string>{})
            << "every effect sound the client plays is in the data";
        EXPECT_EQ(RepeatedWithinASecond(out + "/requests.tsv"), std::vector<std::string>{})
            << "a screen left alone asks the game server for the same thing at most once a second";
        EXPECT_EQ(run.peersLog.find("battle frame refused"), std::string::npos)
            << "every frame the client writes has its header area as the battle server reads it";
        if (HasFailure() || run.exitCode != expected_) std::fprintf(stderr, "%s\n", run.output.c_str());
        return run;
    }
    // The lines of a lookup that found nothing in the shipped tables or the peers' replies: a battle mode
    // without its row leaves the field without tiles, a card rank without its trophy row leaves the result's
    // gauge empty, a lobby without the running kingdom season cannot tell the kingdom's news.
    static std::vector<std::string> LookupMisses(const RoadRun& run) {
        static const char* const kMisses[] = {
            "[BattleFieldRootBase] RenderSummonEffectObj, no tile.",
            "[LeagueInfoItem] no card arena trophy row for rank ",
            "[BattleRuleData] BattleRuleData, _battleModeTableData is null",
            "[BattleRuleData] BattleRuleData, _battleRuleTableData is null",
            "_kingdomScheduleDataListDictionary not contain type. type= Season",
        };
        std::vector<std::string> misses;
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);)
            for (const char* miss : kMisses)
                if (line.find(miss) != std::string::npos) misses.push_back(line);
        return misses;
    }
    // The game server's routes asked for again less than a second after the last time, from the peers'
    // "requests.tsv" (milliseconds, a tab, the server, method and route).
    static std::vector<std::string> RepeatedWithinASecond(const std::string& requestsFile) {
        std::string text;
        engine::ReadFile(requestsFile, text);
        std::map<std::string, long> lastAt;
        std::vector<std::string> repeated;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || line.compare(tab + 1, 5, "game ") != 0) continue;
            const long at = std::stol(line.substr(0, tab));
            const std::string route = line.substr(tab + 1);
            const auto last = lastAt.find(route);
            if (last != lastAt.end() && at - last->second < 1000)
                repeated.push_back(route + " after " + std::to_string(at - last->second) + " ms");
            lastAt[route] = at;
        }
        return repeated;
    }
    static std::string Script(const std::string& name) { return std::string(KROV_TEST_SOURCE_DIR) + "/road/" + name; }
    // Walks `script` with a training battle krov recorded listed in the record room, downloaded over https
    // from the replay host, whose certificate the client trusts besides the system's.
    RoadRun WalkTheRecordRoom(const std::string& script) {
        const std::string replay = place_.path() + "/recorded.dat", certificate = place_.path() + "/cert.pem",
                          key = place_.path() + "/key.pem";
        EXPECT_TRUE(testsupport::WriteSelfSignedCertificate(certificate, key));
        const std::string record = std::string("'") + krov::testpaths::KrovExecutable() + "' --data '" +
                                   KROV_SOURCE_DATA_DIR + "' --user-data '" + place_.path() +
                                   "/recorder' --battle training --record '" + replay + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(record.c_str()), 0);
        return Walk(script, "", "--replay '" + replay + "' --tls-cert '" + certificate + "' --tls-key '" + key + "'",
                    "--trust '" + certificate + "'");
    }

    // Reads the user's preferences as the next start of the client would.
    template <class Read>
    void WithUserFiles(const RoadRun& run, Read read) {
        engine::EngineOptions options;
        options.dataDir = KROV_SOURCE_DATA_DIR;
        options.persistentDataDir = run.userData;
        engine::Engine engine(options);
        krov::LoginUIRoot::InstallPreferenceKeys();
        read();
    }

    int expected_ = 0;
    testsupport::TempDir place_;
};

TEST_F(RoadTest, TheRoadSignsInAGuestDownloadsTheBundlesPlaysATrainingAndReturnsToTheLobby) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Road.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("scene "),
              (std::vector<std::string>{"scene Logo", "scene Login", "scene StartUp", "scene Loading", "scene Lobby",
                                        "scene Loading", "scene SingleInGame", "scene Loading", "scene Lobby"}));
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    const std::string quit = "popup Notice | Do you want to quit the game? | OK | Cancel";
    const std::string guest = "popup Notice | A guest account is kept only on this device and is lost if the game is "
                              "removed. Sign in as a guest? | OK | Cancel";
    EXPECT_EQ(run.Lines("popup "), (std::vector<std::string>{quit, guest, guest}))
        << "the back key asks to quit at the login and answers the guest warning";
    EXPECT_FALSE(run.Lines("summon ").empty());
    ASSERT_EQ(run.Lines("result ").size(), 1u);
    EXPECT_NE(run.Lines("result ")[0].find(" at "), std::string::npos) << run.Lines("result ")[0];
    EXPECT_NE(run.peersLog.find("GET /res/bundles/tabledata bytes= 0-1 -> answered"), std::string::npos)
        << "the size probe before the consent";
    for (const char* bundle : {"AssetBundle", "tablekey", "tabledata"})
        EXPECT_NE(run.peersLog.find(std::string("GET /res/bundles/") + bundle + " -> answered"), std::string::npos) << bundle;
    EXPECT_NE(run.peersLog.find("game POST /user/info -> answered"), std::string::npos) << "the lobby's entry chain";
    EXPECT_NE(run.peersLog.find("game POST /quest/done -> answered"), std::string::npos) << "the training's start";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << "every request the road makes is served";
    EXPECT_TRUE(std::regex_search(run.peersLog, std::regex(R"(message \{"ev":"joinAnswered","id":"[^"]*","target":2,)")))
        << "the message server answers the world chat's join";
    ASSERT_TRUE(fs::exists(run.userData + "/QVPF.dat"));
    WithUserFiles(run, [] {
        EXPECT_TRUE(krov::QVPlayerPrefs::GetBool("AgreeTerms", false));
        EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("LOGIN_PLATFORM"), "Guest");
        EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("LOGIN_GUEST_ID"), "road-guest-1");
    });
}

// The hand of a training battle as a player touches it: the option menu, a
// held card's unit information, the swap to the card put into its slot in the
// deck view and back (the script checks the name the card shows), an emoticon
// and a card held over a tile (its script waits for the mark on the enemy that
// could attack it there), then let go onto it, each reached by the touch; then
// a second training from the deck view's training button, and a third left
// by the hand's exit button.
TEST_F(RoadTest, ABattlesHandAnswersItsOptionsAHeldCardAnEmoticonAndAPlacement) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/BattleHand.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_FALSE(run.Has("did not arrive")) << "every touch reached its object";
    // The card let go over the player's first middle tile is summoned there, ahead of the auto-play.
    EXPECT_EQ(run.Lines("[Info] [NormalBattleFiledRoot] UseCardAndDirection, _curSelectedTile != null").size(), 1u);
    const std::vector<std::string> summons = run.Lines("summon ");
    const auto mine = std::find_if(summons.begin(), summons.end(),
                                   [](const std::string& line) { return line.find(" player ") != std::string::npos; });
    ASSERT_NE(mine, summons.end());
    EXPECT_NE(mine->find(" player card 102 line Middle tile 1"), std::string::npos) << *mine;
    ASSERT_FALSE(run.Lines("scene ").empty());
    EXPECT_EQ(run.Lines("scene ").back(), "scene Lobby");
    // The second and third trainings start from the deck view's own button, each through its quest step; the
    // third is left by the exit button, without a result.
    EXPECT_EQ(run.Lines("result ").size(), 2u);
    EXPECT_EQ(run.PeerLines("game POST /quest/done -> answered"), 3u);
    EXPECT_EQ(run.Lines("scene SingleInGame").size(), 3u);
}

// An account on the story's first stage is warned off the middle lane: its two cards let go there in the
// battle's first seconds, while every enemy camp and guardian stands, each raise the warning (the script waits
// for one of its pictures and for it to go again).
TEST_F(RoadTest, ATrainingOfAnAccountEarlyInTheStoryWarnsOfEachCardSentDownTheMiddleLane) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/SummonWarning.txt", "", "--story-reached 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    std::vector<std::string> mine;
    for (const std::string& line : run.Lines("summon "))
        if (line.find(" player ") != std::string::npos) mine.push_back(line);
    ASSERT_EQ(mine.size(), 2u) << run.output;
    for (const std::string& line : mine) EXPECT_NE(line.find(" line Middle tile 1"), std::string::npos) << line;
}

// Each failure shows the client's own answer and leaves the account's files readable.
struct PeerFailure {
    const char* fail;
    const char* script;
    const char* logLine;
    const char* popupLine;  // as the client prints the popup it opens, in English
};
void PrintTo(const PeerFailure& c, std::ostream* os) { *os << c.fail; }

class RoadPeerFailureTest : public RoadTest, public ::testing::WithParamInterface<PeerFailure> {};

TEST_P(RoadPeerFailureTest, EndsInTheClientsPopupOrRetryNotACrashOrAHang) {
    const PeerFailure& c = GetParam();
    const RoadRun run = Walk(Script(c.script), c.fail);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has(c.logLine));
    const std::vector<std::string> popups = run.Lines("popup ");
    EXPECT_NE(std::find(popups.begin(), popups.end(), c.popupLine), popups.end()) << run.output;
    WithUserFiles(run, [] { EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("LOGIN_GUEST_ID"), "road-guest-1"); });
}

// Each failure walks the road on its own, so the runs go side by side.
INSTANTIATE_TEST_SUITE_P(Peers, RoadPeerFailureTest,
                         ::testing::Values(PeerFailure{"get_user", "GetUserFails.txt", "/get_user, Json Parse Error=",
                                                       "popup Error | The connection to the server was lost. Please try "
                                                       "again. | OK"},
                                           PeerFailure{"bundle_hash", "BundleHashFails.txt",
                                                       "[AssetBundleLoader] LoadAssetBundle, Download Asset Bundle is null",
                                                       "popup Error | The game data could not be downloaded. Please check "
                                                       "your connection and start the game again. | OK"}),
                         [](const ::testing::TestParamInfo<PeerFailure>& info) { return std::string(info.param.fail); });

// The player's answer to the retry popup of a login request the game server leaves unanswered, and the
// scenes the client goes through after the popup.
struct TimedOutLoginAnswer {
    const char* script;
    std::vector<std::string> scenesAfter;
};
void PrintTo(const TimedOutLoginAnswer& c, std::ostream* os) { *os << c.script; }

class RoadTimedOutLoginTest : public RoadTest, public ::testing::WithParamInterface<TimedOutLoginAnswer> {};

// The retry popup lies over the login's own blocker, which the sign-in holds until its reply: either button
// takes the touch, and the guest reaches the start-up.
TEST_P(RoadTimedOutLoginTest, TheRetryPopupIsAnsweredOverTheLoginsBlocker) {
    const TimedOutLoginAnswer& c = GetParam();
    const RoadRun run = Walk(Script(c.script), "", "--alter login/guest::silent:1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("popup Error"),
              std::vector<std::string>{"popup Error | The server did not answer. Try again? | OK | Cancel"});
    std::vector<std::string> scenesAfter;
    std::istringstream after(run.output.substr(std::min(run.output.find("popup Error"), run.output.size())));
    for (std::string line; std::getline(after, line);)
        if (line.starts_with("scene ")) scenesAfter.push_back(line);
    EXPECT_EQ(scenesAfter, c.scenesAfter);
    EXPECT_EQ(run.PeerLines("login POST /login/guest -> answered"), 2u) << "the unanswered request and the next";
}

INSTANTIATE_TEST_SUITE_P(Answers, RoadTimedOutLoginTest,
                         ::testing::Values(TimedOutLoginAnswer{"LoginTimedOutRetried.txt", {"scene StartUp"}},
                                           TimedOutLoginAnswer{"LoginTimedOutCancelled.txt",
                                                               {"scene Loading", "scene Login", "scene StartUp"}}),
                         [](const ::testing::TestParamInfo<TimedOutLoginAnswer>& info) {
                             return std::string(info.param.script).substr(0, std::string(info.param.script).find('.'));
                         });

// The static files the sign-in asks before the version: a review file the resource server fails ends the
// application from its popup; a maintenance under way holds the player in its popup until its end, then the
// sign-in goes on; a version the client is below ends it at the store.
TEST_F(RoadTest, TheSignInsCheckFilesEndTheApplicationOrHoldItForTheMaintenance) {
    const RoadRun failed = Walk(Script("ReviewFileFails.txt"), "review_file");
    EXPECT_EQ(failed.exitCode, 0) << failed.output;
    EXPECT_TRUE(failed.Has("[ReviewStateCheckManager] DownloadReviewStateData, www has error. error= HTTP 500"));
    EXPECT_EQ(failed.Lines("popup "), std::vector<std::string>{"popup Error | Could not connect to the server. | OK"});
    EXPECT_EQ(failed.PeerLines("login POST /version"), 0u) << "the sign-in stops at the check";

    const RoadRun held = Walk(Script("Maintenance.txt"), "maintenance");
    EXPECT_EQ(held.exitCode, 0) << held.output;
    EXPECT_EQ(held.Lines("popup "),
              std::vector<std::string>{"popup Maintenance | The arena opens again in a moment. | Notice | OK"});
    EXPECT_EQ(held.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(held.PeerLines("login POST /version"), 1u) << "asked once the maintenance is over";

    // A client older than the login server allows is sent to the store and ends there.
    const RoadRun outdated = Walk(Script("OutdatedClient.txt"), "old_client");
    EXPECT_EQ(outdated.exitCode, 0) << outdated.output;
    EXPECT_EQ(outdated.Lines("popup "),
              std::vector<std::string>{"popup Notice | A new version is out. Please update the game. | Update"});
    EXPECT_EQ(outdated.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_TRUE(outdated.Has("[SystemBrowser] Open, https://store.example/krov")) << "the store page of the reply";
    EXPECT_EQ(outdated.PeerLines("login POST /login/"), 0u) << "no sign-in";
    EXPECT_EQ(outdated.PeerLines("login POST /signin/"), 0u) << "no sign-in";
}

// A battle still running at sign-in is rejoined from the start-up scene instead of going on to the lobby; the
// battle server no longer holds its room and refuses, and the player comes to the lobby.
TEST_F(RoadTest, ABattleTheBattleServerNoLongerHoldsIsRefusedAndTheSignInGoesToTheLobby) {
    const RoadRun run = Walk(Script("ResumeRefused.txt"), "", "--resume 1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.PeerLines("battle matching of 70000001 refused: no such room"), 1u) << "the start-up asked to rejoin";
    EXPECT_EQ(run.Lines("scene "), (std::vector<std::string>{"scene Logo", "scene Login", "scene StartUp",
                                                             "scene Loading", "scene Lobby"}));
    EXPECT_EQ(run.PeerLines("game POST /user/info"), 1u) << "the lobby after the refusal";
}

// A battle of each mode through the battle menu, to its result and back to the lobby, with every request served.
// A networked battle lasts as long as the peers say; the client prints the result line of the battles it judges.
struct ModeRoad {
    const char* mode;
    const char* script;
    const char* battleScene;
    const char* resultLine;
    const char* peerOptions = "";
    size_t battles = 1;
    // What the peers log once of each step the road itself checks.
    std::vector<const char*> peerLines = {};
    // The quest counts each battle's result carries, as the peers log them.
    const char* questCounts = nullptr;
};
void PrintTo(const ModeRoad& c, std::ostream* os) { *os << c.mode; }

class RoadModeTest : public RoadTest, public ::testing::WithParamInterface<ModeRoad> {};

TEST_P(RoadModeTest, PlaysABattleToItsResultAndReturnsToTheLobby) {
    const ModeRoad& c = GetParam();
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/" + c.script, "", c.peerOptions);
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> scenes = run.Lines("scene ");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), std::string("scene ") + c.battleScene), scenes.end());
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "scene Lobby");
    if (*c.resultLine) {
        EXPECT_EQ(run.Lines(c.resultLine).size(), c.battles);
    }
    for (const char* side : {" player card ", " opponent card "})
        EXPECT_TRUE(std::ranges::any_of(run.Lines("summon "), [&](const std::string& line) {
            return line.find(side) != std::string::npos;
        })) << "both sides play cards:" << side;
    for (const char* line : c.peerLines) EXPECT_EQ(run.PeerLines(line), 1u) << line << "\n" << run.peersLog;
    if (c.questCounts) {
        const std::regex sent(c.questCounts);
        EXPECT_EQ(static_cast<size_t>(std::distance(std::sregex_iterator(run.peersLog.begin(), run.peersLog.end(), sent),
                                                    std::sregex_iterator())),
                  c.battles)
            << c.questCounts << "\n" << run.peersLog;
    }
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The gold rush with an ended rule: the panel's rule request, made in the frame of its ranking request, is
// dropped by the one-request handler, so the first press finds no running rule, is told so and asks again; the
// second press starts the battle under the server's new rule, or is told so again when the server has none.
TEST_F(RoadTest, AGoldRushPressWithAnEndedRuleIsToldSoAndAsksForTheRulesAgain) {
    const RoadRun renewed = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/GoldRushRuleEnded.txt", "",
                                 "--alter user/info:battleRuleList.8.endTime:zero:1");
    EXPECT_EQ(renewed.exitCode, 0) << renewed.output;
    EXPECT_TRUE(renewed.Has("Already requesting for=RequestPlayerRanking RequestCallback failed!=RequestBattleRule"));
    const std::vector<std::string> renewedScenes = renewed.Lines("scene ");
    EXPECT_NE(std::ranges::find(renewedScenes, "scene SingleInGame"), renewedScenes.end());
    EXPECT_NE(renewed.peersLog.find("matchmaking 70000001 asks for mode"), std::string::npos) << renewed.peersLog;

    const RoadRun ended = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/GoldRushNoRule.txt", "",
                               "--clock-edges endTime=past-second");
    EXPECT_EQ(ended.exitCode, 0) << ended.output;
    const std::vector<std::string> scenes = ended.Lines("scene ");
    EXPECT_EQ(std::ranges::find(scenes, "scene SingleInGame"), scenes.end()) << "no battle without a running rule";
    EXPECT_EQ(ended.peersLog.find("matchmaking 70000001 asks for mode"), std::string::npos) << ended.peersLog;
}

// A battle the player leaves for three seconds: the paused application stops
// the battle clock and freezes the battle on the server, whose clock stops too;
// the server's answer to the resume carries the time frozen, and the field's
// clock, which leaves it out, reports on the room's clock to the end.
TEST_F(RoadTest, ABattlePausedForAWhileKeepsItsClockOnTheRooms) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/PausedBattle.txt", "",
                             "--battle-seconds 40 --freeze-clock 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.PeerLines(": 70000001 freezes the battle at "), 1u) << run.peersLog;
    const std::smatch resumed = [&] {
        std::smatch match;
        std::regex_search(run.peersLog, match, std::regex(R"(70000001 resumes the battle at \d+ ms, (\d+) ms frozen in all)"));
        return match;
    }();
    ASSERT_FALSE(resumed.empty()) << run.peersLog;
    EXPECT_GE(std::stoi(resumed[1].str()), 2'500) << "about the three seconds of the pause";
    EXPECT_EQ(run.PeerLines("the room's at"), 0u) << "the field's clock kept to the room's: " << run.peersLog;
    EXPECT_EQ(run.Lines("battle result ").size(), 1u);
    ASSERT_FALSE(run.Lines("scene ").empty());
    EXPECT_EQ(run.Lines("scene ").back(), "scene Lobby");
}

// A game the battle server calls off before it starts: the client closes its battle link and goes back to
// the lobby through the loading scene, and no battle is played.
TEST_F(RoadTest, ACancelledGameStartReturnsToTheLobby) {
    const RoadRun run = Walk(Script("GameStartCancelled.txt"), "game_start");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.PeerLines("battle room 1001 cancelled"), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("battle room 1001: 70000001 lost its link"), 1u) << run.peersLog;
    const std::vector<std::string> scenes = run.Lines("scene ");
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 3, scenes.end()),
              (std::vector<std::string>{"scene MultiInGame", "scene Loading", "scene Lobby"}));
    EXPECT_TRUE(run.Lines("summon ").empty());
    EXPECT_TRUE(run.Lines("battle result ").empty());
}

// The battle server's answers to a matching: one kept waiting holds the wait until its room answers and then
// plays, one called off ends the wait in the lobby; each asked the matchmaking server once.
TEST_F(RoadTest, AMatchingKeptWaitingPlaysAndOneCalledOffEndsInTheLobby) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/MatchingAnswers.txt", "",
                             "--battle-seconds 20 --matching-answers wait,cancel");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.PeerLines("battle room 1001: matching of 70000001 kept waiting"), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("battle room 1002: matching of 70000001 cancelled"), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("matchmaking 70000001 asks for mode 12 rule "), 2u) << run.peersLog;
    EXPECT_EQ(run.Lines("[Warning] [MatchmakingManager] ResponseMatching, responseData.Matching.Status= "),
              (std::vector<std::string>{"[Warning] [MatchmakingManager] ResponseMatching, responseData.Matching.Status= WAIT",
                                        "[Warning] [MatchmakingManager] ResponseMatching, responseData.Matching.Status= SUCCEED",
                                        "[Warning] [MatchmakingManager] ResponseMatching, responseData.Matching.Status= CANCEL"}));
    EXPECT_EQ(run.Lines("battle result ").size(), 1u) << "only the matching kept waiting is played";
    ASSERT_FALSE(run.Lines("scene ").empty());
    EXPECT_EQ(run.Lines("scene ").back(), "scene Lobby");
}

// The raid point shop, opened from the world raid panel after the raid, sells its cheapest pack.
constexpr const char* kRaidPointPackBought = "game POST /shop/buy -> answered";
// A battle won when the server's opponent drops out.
constexpr const char* kWonBattle = "--battle-seconds 40 --vanish-at 15";
// The win-card battle is won so; the winner buys the flip of the offered cards, and the server's answer (the
// coins left) is what the pick view then shows. Its script checks the result's gold with the hot time's buff
// and the tier's crystal points.
constexpr const char* kFlipBought = ": 70000001 flips the offered cards (grade 1) for 1, 4 coins left";
// The league battle's result is doubted: its script checks the exception draw, which gains nothing. Before it,
// the previous season's waiting reward is collected on the wave panel: its box shows what it gave.
constexpr const char* kDoubtedBattle = "--battle-seconds 40 --doubt 1 --league-reward 1";
constexpr const char* kLeagueRewardCollected = "game POST /league/reward -> answered";
constexpr const char* kGainedNothing = ": 70000001 gains gold 0, products none, card trophies none";
// The wave battle is won so too, the opponent dropping out later, once the player's cards have scored: its
// script checks the trophies the first wave's card earned on the trophy page and the best card on the damage page.
constexpr const char* kWonWaveBattle = "--battle-seconds 60 --vanish-at 35";
constexpr const char* kWaveGains = ": 70000001 gains gold 20, products 1/0:20 1/4:4 11/0:30, card trophies 1001:30 ";

// The quest counts of the battles against the computer, in the order of their target types: a gold rush battle
// sends its cards by rarity, emoticons and returned mana; a world raid its cards by rarity only; a story battle
// always its challenge, its guardians' survival, its time and the select-card entry of card 0 beside the cards
// played, with whatever else it counted.
constexpr const char* kGoldRushQuests = R"(in mode 14 brings quest counts (3[3-8]|41):\d+/0( (3[3-8]|41):\d+/0)*\n)";
constexpr const char* kWorldRaidQuests = R"(in mode 18 brings quest counts 13[5-9]:[1-9]\d*/0( 13[5-9]:[1-9]\d*/0)*\n)";
constexpr const char* kStoryQuests = R"(in mode 1\d\d brings quest counts 94:1/0( (9[5-9]|1[01]\d):-?\d+/0)* )"
                                     R"(141:(2|-[1-9]\d*)/0 142:\d+/0 143:0/0( 143:[1-9]\d*/[1-9]\d*)+\n)";

// The league panel's play asks the matchmaking server for a league battle.
constexpr const char* kLeagueRequested = "matchmaking 70000001 asks for mode 12 rule ";

INSTANTIATE_TEST_SUITE_P(Modes, RoadModeTest,
                         ::testing::Values(ModeRoad{"GoldRush", "GoldRush.txt", "SingleInGame", "result ", "", 1, {}, kGoldRushQuests},
                                           ModeRoad{"League", "League.txt", "MultiInGame", "battle result ", kDoubtedBattle,
                                                    1, {kGainedNothing, kLeagueRequested, kLeagueRewardCollected}},
                                           ModeRoad{"WinCard", "WinCard.txt", "MultiInGame", "battle result ", kWonBattle,
                                                    1, {kFlipBought}},
                                           ModeRoad{"Wave", "Wave.txt", "WaveInGame", "", kWonWaveBattle, 1, {kWaveGains}},
                                           ModeRoad{"WorldRaid", "WorldRaid.txt", "WorldRaidInGame", "", "", 1, {kRaidPointPackBought},
                                                    kWorldRaidQuests},
                                           ModeRoad{"Story", "Story.txt", "SingleInGame", "result ", "", 2, {}, kStoryQuests}),
                         [](const ::testing::TestParamInfo<ModeRoad>& info) { return std::string(info.param.mode); });

// The higher win-card difficulties in the shipped data: at the fourth rank tier the hell and hero pages guide with
// their points, a hero battle is matched on its rule and won, its flip costs the hero mode's price, and the win's
// fifth tier opens the legend page, whose play asks for the legend card the account lacks.
TEST_F(RoadTest, TheHeroDifficultyIsPlayedAndItsWinOpensTheLegendOne) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/WinCardHero.txt", "",
                             "--battle-seconds 40 --vanish-at 15 --wincard-level 4 --wincard-events 11,13,18,19");
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> scenes = run.Lines("scene ");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "scene MultiInGame"), scenes.end());
    EXPECT_EQ(run.Lines("battle result ").size(), 1u);
    for (const char* line : {"matchmaking 70000001 asks for mode 16 rule 3",
                             ": 70000001 flips the offered cards (grade 3) for 2, 3 coins left",
                             "win-card level of 70000001 raised to 5"})
        EXPECT_EQ(run.PeerLines(line), 1u) << line << "\n" << run.peersLog;
    EXPECT_EQ(run.Lines("popup Notice | You need more copies"),
              std::vector<std::string>{"popup Notice | You need more copies of a card to play this difficulty.  Only "
                                       "legends play here, and legends are at stake.  Open your deck to see your "
                                       "cards? | OK | Cancel"});
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The kingdom room's open requests come with its join: the lobby shows who gave to the account's own, the
// account gives a copy to a member's, then asks for a card itself.
TEST_F(RoadTest, AKingdomMemberSeesWhoGaveGivesACopyAndAsksForACard) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/KingdomDonation.txt", "", "--donations 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_TRUE(std::regex_search(run.peersLog, std::regex(R"("joinAnswered","id":"[^"]*","target":3,"no":55,"donations":2,"online":1\})")))
        << "the kingdom room's join lists its open requests";
    EXPECT_NE(run.peersLog.find("game POST /kingdom/individual_donation/donate -> answered"), std::string::npos);
    EXPECT_NE(run.peersLog.find("game POST /kingdom/individual_donation/register -> answered"), std::string::npos);
    EXPECT_NE(run.peersLog.find("\"ev\":\"kingdomChatSent\""), std::string::npos) << run.peersLog;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// A kingdom's friendly battle through the chat: the account's own invitation opened and taken back with the
// wait widget's cancel, then another member's invitation accepted and played to its result.
TEST_F(RoadTest, AKingdomFriendlyBattleIsOpenedTakenBackAndAnotherMembersIsAcceptedAndPlayed) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/KingdomFriendlyBattle.txt", "",
                             "--kingdom-invitation 1 --battle-seconds 40");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* step : {"matchmaking 70000001 opens custom match", "matchmaking 70000001 closes custom match",
                             "matchmaking 70000001 attends custom match"})
        EXPECT_NE(run.peersLog.find(step), std::string::npos) << step;
    const std::vector<std::string> scenes = run.Lines("scene ");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "scene MultiInGame"), scenes.end());
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "scene Lobby");
    EXPECT_EQ(run.Lines("battle result ").size(), 1u);
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The application's ending (a pause, then the quit) while the account's own invitation waits takes it back:
// the close reaches the matchmaking server before the connection ends.
TEST_F(RoadTest, QuittingWhileAnInvitationWaitsClosesItOnTheServer) {
    const RoadRun run = Walk(Script("QuitWhileInvited.txt"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.peersLog.find("matchmaking 70000001 opens custom match"), std::string::npos) << run.peersLog;
    EXPECT_NE(run.peersLog.find("matchmaking 70000001 closes custom match"), std::string::npos) << run.peersLog;
}

// The wave mode's pass information opens the season's arena pass page with its two tracks' rewards; the free
// track's first reward is claimed.
TEST_F(RoadTest, TheWaveModesPassInformationOpensTheArenaPassPageWhereAFreeRewardIsClaimed) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/ArenaPass.txt", "", "--arena-pass-claim 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.PeerLines("game POST /quest/reward -> answered"), 1u) << run.peersLog;
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The king of the account's kingdom promotes one knight and expels the other through their profiles, accepts the
// player waiting to join, then opens its settings with the emblem setting, where it buys a part of the second
// page, saves them, and opens its search.
TEST_F(RoadTest, TheKingManagesTheMembersAndOpensTheKingdomsSettingsEmblemAndSearch) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Kingdom.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.Lines("popup Kingdom"), (std::vector<std::string>{"popup Kingdom | Promote Moss? | OK | Cancel",
                                                                     "popup Kingdom | Banish Kite from the kingdom? | OK | Cancel"}));
    for (const char* path : {"/get_another_user", "/kingdom/member/set_type", "/kingdom/banish", "/kingdom/join/accept",
                             "/kingdom/mark/buy", "/kingdom/words/validation", "/kingdom/change_setting", "/kingdom/list",
                             "/kingdom/search"})
        EXPECT_NE(run.peersLog.find(std::string("game POST ") + path + " -> answered"), std::string::npos) << path;
    // The message server tells the kingdom room of both, and the client files each as a line of its kingdom chat.
    EXPECT_NE(run.peersLog.find(R"("ev":"kingdomActionSent","kind":"KingdomMemberPromote")"), std::string::npos)
        << run.peersLog;
    EXPECT_TRUE(run.Has("ProcessBinaryData, Response Packet= kingdomMemberPromote"));
    EXPECT_TRUE(run.Has("ProcessBinaryData, Response Packet= kingdomBanish"));
    // The kingdom room's presence: its join lists Kite logged on, Moss logs on after it, and Kite, banished, goes
    // off the room; the client takes both notices.
    EXPECT_NE(run.peersLog.find(R"("target":3,"no":55,"donations":0,"online":1})"), std::string::npos) << run.peersLog;
    EXPECT_EQ(run.PeerLines(R"("ev":"loginSent")"), 1u) << run.peersLog;
    EXPECT_NE(run.peersLog.find(R"("ev":"logoutSent","id")"), std::string::npos) << run.peersLog;
    EXPECT_TRUE(run.Has("ProcessBinaryData, Response Packet= login"));
    EXPECT_TRUE(run.Has("ProcessBinaryData, Response Packet= logout"));
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// An account in no kingdom leaves the kingdom's entry view by its back button and its search, whose recommended
// kingdom's row opens that kingdom's page (asked of the server by its number), then opens the founding view from it: a missing name is refused before the server is asked, a taken one by the server's
// check, and a free one founds the kingdom at the options' list positions for the founding price, whose view
// then opens.
TEST_F(RoadTest, AnAccountInNoKingdomFoundsOneAndItsViewOpens) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/KingdomCreate.txt", "", "--kingdomless 1 --gold 1500");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("game POST /kingdom/words/validation -> answered"), 2u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /kingdom/create -> answered"), 1u) << "only the free name founds";
    EXPECT_EQ(run.PeerLines("game POST /kingdom/info -> answered"), 1u) << "the tapped row's kingdom" << run.peersLog;
    EXPECT_TRUE(run.Has(R"({"nameDuplicated":true})"));
    EXPECT_TRUE(run.HasInOneObject({R"("kingdomNo":56,)", R"("joinType":0,"joinConditionLV":0,"joinConditionTier":0,)"}))
        << "the options travel as positions: the join type turned back to its first, ...";
    EXPECT_TRUE(run.Has(R"("maxMemberCount":0,)")) << "... the member limit wrapped from its last to its first";
    EXPECT_TRUE(run.Has(R"("wealth":[{"tableNo":1,"quantity":500})")) << "1,000 of the 1,500 gold are paid";
    EXPECT_TRUE(run.Has("[Warning] kingdomData.kingdomNo : 56"));
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The message server's battle records in the kingdom room: a kingdom friendly battle as a replay item, a shared
// league draw with its mode and comment, whose watch is refused for its older tables, and whose information popup
// shows both sides.
TEST_F(RoadTest, KingdomReplaysShowInTheKingdomChatWithTheirInformation) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/KingdomReplay.txt", "", "--kingdom-replays 1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines(R"("ev":"kingdomReplaySent")"), 2u) << run.peersLog;
    EXPECT_EQ(run.peersLog.find("/quest/replay/view"), std::string::npos) << "nothing is watched" << run.peersLog;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The home view's friends button lists the game server's friends; a friend's menu opens the friend's profile; the
// top bar's emoticon opens the account's own profile, whose emoticon button opens the emoticon choice, where the
// owned basic set is put in use; an emoticon and a fixed phrase sent to the kingdom chat come back as the account's
// own, and the chat's kingdom button opens the account's kingdom.
TEST_F(RoadTest, TheFriendsListLeadsToAFriendsProfile) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Friends.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_NE(run.peersLog.find("game POST /friend -> answered"), std::string::npos) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /get_another_user -> answered"), 2u) << "the friend's profile, then the account's own"
                                                                            << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /emoticon/use -> answered"), 1u) << "the owned basic set is put in use" << run.peersLog;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The ranking hub shows the account's places and opens each ranking it lists; the kingdom ranking shows its top
// kingdom, whose page a tap opens, and its previous season too.
TEST_F(RoadTest, TheRankingHubOpensEachRankingWithTheAccountsPlace) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Rankings.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    for (const char* path : {"/ranking/user", "/ranking/plunder", "/ranking/kingdom", "/ranking/kingdom/prev", "/ranking/story"})
        EXPECT_NE(run.peersLog.find(std::string("game POST ") + path + " -> answered"), std::string::npos) << path;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The achievements (the reached step claimed, the achievement moved on to its next), the daily quests (a finished
// quest's reward, then the gauge's pack in detail and taken), the connection reward (its due step received, the next
// step's time then counted), the event quest's done step (received on the event popup's page), the weekly event (its done weekly quest claimed by
// itself into the weekly gauge), four more events' strip, step-button, calendar and seven-day pages over one chain, a
// league event's step claimed once the account's league meets it, an arena event's locked claim refused, a trophy
// event's count, a friends event's step claimed, a referral refused for an empty, a too short and an unknown nickname
// and made with the friend's, a battle event's countdown, a plunder event's step claimed into its countdown, locked
// claims of event trophies, gold rush battles and a gift, and a coupon code redeemed, then refused as used over the
// coupon popup, which keeps it, open from the lobby; on entry the reward of a coupon used before is collected through
// its notice, and the renewal reward is received after the event shop of the day.
TEST_F(RoadTest, TheLobbysQuestAndRewardScreensOpenAndClose) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Events.txt", "", "--coupons 1 --renewal-reward 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), (std::vector<std::string>{"[Error] HTTP/1.1 400 Error",
                                                             "[Error] [HTTPHandlerBase] WaitForRequest, errorCode= 8001",
                                                             "[Error] HTTP/1.1 400 Error",
                                                             "[Error] [HTTPHandlerBase] WaitForRequest, errorCode= 9003"}))
        << "the server's refusals of the unknown nickname and of the used coupon code, and nothing else";
    EXPECT_EQ(run.PeerLines("game POST /coupon/reward -> answered"), 2u)
        << "the coupon used before is collected on entry, the redeemed one after its code";
    EXPECT_EQ(run.PeerLines("game POST /coupon/use -> answered"), 2u) << "the code accepted, then refused as used";
    EXPECT_TRUE(run.Has("popup Error | This coupon has already been used.")) << run.output;
    EXPECT_EQ(run.PeerLines("game POST /coupon/list/unprovided -> answered"), 1u) << "once in the lobby scene";
    EXPECT_TRUE(run.Has("popup Notice | You have coupon rewards to collect.")) << run.output;
    EXPECT_EQ(run.PeerLines("game POST /season1/reward -> answered"), 1u) << "the renewal reward is received once";
    EXPECT_EQ(run.PeerLines("game POST /quest/reward -> answered"), 9u)
        << "the achievement's, the quest's reward, then the gauge's, then the event quest's, then the weekly quest's, "
           "then the league quest's, the friends quest's, the referral's and the plunders' first step's, never the "
           "refused claims of the arena, gold rush and gift quests";
    EXPECT_EQ(run.PeerLines("game POST /quest/referral/nickname -> answered"), 2u)
        << "an unknown nickname and the friend's; an empty or too short one sends nothing";
    EXPECT_TRUE(run.HasInOneObject({R"("isComplete":true,)", R"("detailTableNo":24,"count":1})"})) << "the referral quest is done";
    EXPECT_TRUE(run.HasInOneObject({R"("isComplete":true,)", R"("detailTableNo":28,"count":3})"})) << "the plunders' first step is received";
    EXPECT_TRUE(run.HasInOneObject({R"("isComplete":true,)", R"("detailTableNo":20,"count":1})"})) << "the league quest is done";
    EXPECT_TRUE(run.HasInOneObject({R"("isComplete":true,)", R"("detailTableNo":23,"count":3})"})) << "the friends quest is done";
    EXPECT_FALSE(run.HasInOneObject({R"("isComplete":true,)", R"("detailTableNo":21,"count":0})"})) << "the arena quest stays open";
    EXPECT_TRUE(run.HasInOneObject({R"("isComplete":false,)", R"("detailTableNo":2,"count":0})"})) << "the achievement's second step";
    EXPECT_TRUE(run.HasInOneObject({R"("isComplete":true,)", R"("detailTableNo":7,"count":3})"})) << "the event quest is done" << run.output;
    EXPECT_TRUE(run.HasInOneObject({R"("isComplete":false,)", R"("detailTableNo":13,"count":35})"})) << "the weekly quest's 30 points fill the weekly gauge";
    EXPECT_EQ(run.PeerLines("game POST /user/quest -> answered"), 0u) << "the countdown runs to tomorrow's change";
    EXPECT_TRUE(run.HasInOneObject({R"("isComplete":false,)", R"("detailTableNo":12,"count":20})"})) << "the quest's points fill the gauge";
    EXPECT_TRUE(run.Has(R"("wealth":[{"tableNo":1,"quantity":130})")) << "and its 30 gold are paid";
    EXPECT_NE(run.peersLog.find("game POST /login/reward -> answered"), std::string::npos) << "the due step is received";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// A game server whose clock runs three hours behind the device's: the sign-in measures the gap, and the daily
// quests' countdown follows the server's clock.
TEST_F(RoadTest, TheDailyQuestsCountdownFollowsAServerClockBehindTheDevices) {
    const RoadRun run = Walk(Script("ServerClockBehind.txt"), "", "--server-clock-offset -10800000");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_TRUE(run.Has("[ServerTimeUnitData] SetServerTimeGap, Gap(ms)= -108")) << "three hours behind";
}

// The pack page's watch-ad slot: the advert is asked for, plays to its end and its reward, granted by the
// game server, opens the slot; the shop's offerwall has content, and closing it asks for the wealth again;
// the open daily quest's refresh advert is asked for and rewarded in turn.
TEST_F(RoadTest, AWatchedAdvertOpensTheWatchAdSlotAndTheShopsOfferwallOpensAndCloses) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Advert.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    const size_t start = run.peersLog.find("game POST /ads/start -> answered");
    const size_t reward = run.peersLog.find("game POST /ads/reward -> answered");
    ASSERT_NE(start, std::string::npos) << run.peersLog;
    ASSERT_NE(reward, std::string::npos) << run.peersLog;
    EXPECT_LT(start, reward);
    EXPECT_TRUE(run.Has("[VideoAdsHelper] HandlerShowResult, The ad was successfully shown."));
    EXPECT_TRUE(run.Has("[TapjoyPlacement] OnRequestSuccess Available : Lobby Offerwall"));
    EXPECT_TRUE(run.Has("[TapjoyPlacement] OnContentDismiss: Lobby Offerwall"));
    EXPECT_NE(run.peersLog.find("game POST /user/wealth -> answered", reward), std::string::npos) << run.peersLog;
    const size_t questAdvert = run.peersLog.find("game POST /ads/start -> answered", reward);
    ASSERT_NE(questAdvert, std::string::npos) << "the daily quest's refresh advert is asked for";
    EXPECT_NE(run.peersLog.find("game POST /ads/reward -> answered", questAdvert), std::string::npos) << "and rewarded";
    EXPECT_TRUE(run.HasInOneObject({R"("quests":[{)", R"("detailTableNo":5,"count":0})"})) << "the reward brings the quest's fresh step";
    EXPECT_EQ(run.PeerLines("game POST /pack/free/huge/open -> answered"), 1u) << "the huge free pack is opened";
    EXPECT_EQ(run.PeerLines("game POST /pack/unlock -> answered"), 1u) << "and a slot's locked pack unlocked";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

TEST_F(RoadTest, EveryTopLevelScreenOfTheLobbyOpensAndClosesWithEveryRequestServed) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Screens.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    ASSERT_FALSE(run.Lines("scene ").empty());
    EXPECT_EQ(run.Lines("scene ").back(), "scene Lobby") << "no screen leaves the lobby";
    ASSERT_FALSE(run.Lines("popup ").empty());
    EXPECT_EQ(run.Lines("popup ").back(), "popup Notice | Do you want to quit the game? | OK | Cancel")
        << "the back key on the bare lobby asks whether to quit";
    EXPECT_TRUE(run.Has("the application ended")) << "and its OK quits";
    EXPECT_TRUE(run.Has("popup Notice | You are too young to play. | OK")) << "an age below 14 is refused";
    EXPECT_NE(run.peersLog.find("\"ev\":\"chatAnswered\",\"id\""), std::string::npos) << "the typed chat line is sent";
    EXPECT_NE(run.peersLog.find("\"message\":\"Hello, kingdom\""), std::string::npos) << run.peersLog;
    EXPECT_NE(run.peersLog.find("\"ev\":\"chatRefused\""), std::string::npos)
        << "the line refused as chatting too often comes back as the server's error";
    EXPECT_EQ(run.PeerLines("game POST /cheat/wealth -> answered"), 1u) << "the typed command goes to the game server";
    EXPECT_EQ(run.peersLog.find("\"message\":\"//GetWealth"), std::string::npos) << "and not to the chat";
    EXPECT_TRUE(run.Has(R"({"wealth":[{"tableNo":1,"quantity":600},)")) << "its 500 gold are given";
    for (const char* path : {"cheat/level", "cheat/ladder_point/change", "cheat/emoticon/add/all", "cheat/pack"})
        EXPECT_EQ(run.PeerLines(std::string("game POST /") + path + " -> answered"), 1u)
            << "each later command once, the pack command naming gold never: " << path;
    EXPECT_TRUE(run.Has(R"({"level":3,"exp":0})")) << "the level set, its exp begun anew";
    EXPECT_TRUE(run.Has(R"({"player":{"tier":3,"ladderPoint":150}})")) << "the ladder points set, the tier kept";
    EXPECT_TRUE(run.Has(R"({"pack":{"no":503,"idx":3,)")) << "the silver pack in the first empty slot";
    EXPECT_NE(run.peersLog.find("game POST /set_card -> answered"), std::string::npos) << "the dragged card is placed";
    EXPECT_EQ(run.PeerLines("game POST /card/unique/equip -> answered"), 1u) << "the middle lane's new castle is saved";
    EXPECT_EQ(run.PeerLines("game POST /select_deck -> answered"), 2u) << "a second deck tab chosen, then the first again";
    EXPECT_EQ(run.PeerLines("game POST /card/slot/equip -> answered"), 2u) << "a card slot filled, then released";
    EXPECT_TRUE(run.Has(R"({"cardSlots":[{"baseCardNo":1004,"equipedCardNo":1101}]})")) << run.output;
    EXPECT_NE(run.peersLog.find("game POST /ranking/league/prev -> answered"), std::string::npos)
        << "the league ranking's previous season";
    EXPECT_EQ(run.PeerLines("game POST /user/push -> answered"), 2u) << "push switched on, then off";
    EXPECT_EQ(run.PeerLines("game POST /pack/unlock -> answered"), 1u) << "a held slot pack's opening started";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The win-card event ends while its panel is open: the timer's end asks the game server which contents and
// events run, each answer's switched-on contents are logged as they are taken, and the ended event's button
// stays away.
TEST_F(RoadTest, AWinCardEventEndingOnItsPanelAsksWhichContentsRun) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/WinCardEnd.txt", "", "--wincard-ends-in 60");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("game POST /contents -> answered"), 1u) << run.peersLog;
    EXPECT_EQ(run.Lines("[Warning] \t\ttempEventType : Plunder").size(), 3u)
        << "the sign-in, the lobby's user information and the contents answer";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The wave deck setting from the wave panel: a placed card taken out and put on another tile, the second
// wave filled by the automatic setting, the building tab, and the save, whose reply the panel then shows;
// then a second slot bought for candy, chosen, and the first chosen again.
TEST_F(RoadTest, TheWaveDeckIsEditedSavedAndShownByThePanelAsTheServerTookIt) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/WaveDeck.txt", "", "--buff-shop 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("game POST /wave/set -> answered"), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /shop/buy -> answered"), 1u) << "the second slot's pack";
    EXPECT_EQ(run.PeerLines("game POST /wave/slot/idx/select -> answered"), 2u) << "the second slot, then the first";
    // The card moved to the bottom lane's second tile of the first wave, and the second wave as the
    // automatic setting fills it: the cheapest unit first, then the dearer ones from the cheapest.
    for (const char* placement :
         {R"({"userNo":70000001,"slotIdx":1,"waveNo":1,"idx":0,"lineIdx":2,"tileIdx":1,"cardNo":1001,"unitSummonType":1})",
          R"({"userNo":70000001,"slotIdx":1,"waveNo":2,"idx":0,"lineIdx":0,"tileIdx":1,"cardNo":1102,"unitSummonType":1})",
          R"({"userNo":70000001,"slotIdx":1,"waveNo":2,"idx":0,"lineIdx":1,"tileIdx":1,"cardNo":1101,"unitSummonType":1})",
          R"({"userNo":70000001,"slotIdx":1,"waveNo":2,"idx":0,"lineIdx":2,"tileIdx":1,"cardNo":1103,"unitSummonType":1})"})
        EXPECT_TRUE(run.Has(placement)) << placement;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The trophy panel's crystal pack opens once the account has its tier's crystal points and the pack's wait is
// over; its twelve steps, the gold for a card's excess copies among them, and two result pages are walked. The
// timer's reset package is bought once. The panel's reward page then shows the victory gold and the packs of the
// account's world and of the next one.
TEST_F(RoadTest, TheCrystalPackOfTheTrophyPanelOpensAndWaitsAgain) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Crystal.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_NE(run.peersLog.find("game POST /pack/free/open -> answered"), std::string::npos) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /shop/buy -> answered"), 1u) << "the timer's reset\n" << run.peersLog;
    EXPECT_TRUE(run.Has("_transitioningBGM : bgm/booster_bgm")) << "the pack's opening plays";
    EXPECT_TRUE(run.Has("[PackOpenItem] SetDirectionWealth, CardGainQuantity= 6")) << "30 gold for six copies";
}

// The booster page's packs: the first slot's pack, whose opening time has passed, walks its twelve steps and
// two result pages and leaves the slot empty; the second slot's, unlocked, is opened at once for candy; the star
// and arena packs, due with the points they ask, open to their tier's contents and count down to their next day;
// the advert slot's pack, unlocked, is opened at once for candy and leaves the slot closed.
TEST_F(RoadTest, TheBoosterPagesSlotStarArenaAndAdvertSlotPacksOpen) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Packs.txt", "", "--packs-due 1 --ads-pack 19");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("game POST /pack/open -> answered"), 2u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /pack/unlock -> answered"), 1u) << run.peersLog;
    const size_t unlock = run.peersLog.find("game POST /ads/pack/unlock -> answered");
    ASSERT_NE(unlock, std::string::npos) << "the advert slot's pack is unlocked\n" << run.peersLog;
    EXPECT_NE(run.peersLog.find("game POST /ads/pack/open -> answered", unlock), std::string::npos)
        << "and then opened\n" << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /ads/pack/open -> answered"), 1u) << run.peersLog;
    for (const char* route : {"/pack/winner/open", "/pack/arena/open"})
        EXPECT_EQ(run.PeerLines(std::string("game POST ") + route + " -> answered"), 1u) << route << "\n" << run.peersLog;
    EXPECT_TRUE(run.Has("[PackOpenItem] SetDirectionWealth, CardGainQuantity= 6")) << "30 gold for six copies";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// A temporary pack held on entering the lobby is offered by the home view's overlay and opened for free.
TEST_F(RoadTest, TheLobbyOffersTheHeldTemporaryPackAndOpensIt) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/TemporaryPack.txt", "", "--temp-pack 19");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("game POST /pack/temp/open -> answered"), 1u) << run.peersLog;
    EXPECT_TRUE(run.Has("_transitioningBGM : bgm/booster_bgm")) << "the pack's opening plays";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// With the temporary pack's advert offered, the open button waits behind its lock and the pack opens after the
// advert, as watched.
TEST_F(RoadTest, TheLobbyOffersTheTemporaryPacksAdvertAndOpensThePackAsWatched) {
    const RoadRun run =
        Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/TemporaryPackAd.txt", "", "--temp-pack 19 --temp-pack-ad 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    const size_t start = run.peersLog.find("game POST /ads/start -> answered");
    ASSERT_NE(start, std::string::npos) << run.peersLog;
    EXPECT_NE(run.peersLog.find("game POST /pack/temp/open -> answered", start), std::string::npos) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /pack/temp/open -> answered"), 1u) << run.peersLog;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// A costume draw bought in the costume shop opens the gacha opening: the character waits for the swipe, the
// draw's costume is turned and announced, and the draw is offered again at its price; bought again, it plays
// in the same opening before OK closes it. The ten-draw's results are all turned by the skip button, which
// waits at each costume's announcement; the coins its copies give back pay for another ten-draw. The trading
// page then trades the Footman's costume for costume coins.
TEST_F(RoadTest, ACostumeDrawOpensTheGachaOpeningThatTurnsTheDrawAndOffersItAgain) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Gacha.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    const size_t purchases = run.PeerLines("game POST /shop/buy -> answered");
    EXPECT_EQ(purchases, 4u) << "the draw, its re-buy, the ten-draw and the traded costume\n" << run.peersLog;
    EXPECT_TRUE(run.Has(R"({"tableNo":3001,"quantity":30})")) << "the trade takes 10 of the 40 costume coins left\n"
                                                                << run.output;
    EXPECT_TRUE(run.Has("_transitioningBGM : bgm/costume_shop_bgm")) << "the opening plays its music";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The event shop of the day's candy pack is bought through the package popup, then a card's costume sold for
// gold is bought from the card's specials popup: each sends one "shop/buy", the costume's reply carries the
// special, the announcement plays, and the popup lists the costume as owned (its script waits for the apply
// button in place of the price). The costume the card already held is then worn through "costume/use": the
// server keeps it in use and the list marks it so; the fusion tab then shows the fusion page in its place.
TEST_F(RoadTest, ACostumeBoughtFromTheCardsSpecialsIsListedAsOwned) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/SpecialPurchase.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    const size_t purchases = run.PeerLines("game POST /shop/buy -> answered");
    EXPECT_EQ(purchases, 2u) << "the event shop's pack, then the costume\n" << run.peersLog;
    EXPECT_TRUE(run.Has(R"({"tableNo":1,"quantity":200},{"tableNo":2,"quantity":15})"))
        << "the pack's ten candies paid and its 100 gold gained\n" << run.output;
    EXPECT_TRUE(run.Has(R"("products":[{"no":803,"wealthType":6,"directionType":0,"subValue":170,"deltaQuantity":1}])"));
    EXPECT_NE(run.peersLog.find("game POST /costume/use -> answered"), std::string::npos) << "the held costume worn";
    EXPECT_TRUE(run.Has(R"({"no":801,"tableNo":101,"cardTableNo":115,"slotIdx":0,"used":true})"))
        << "the reply lists it in use\n" << run.output;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// A buff bought from the profile's buff list: the package popup buys it for candy through "shop/buy", the
// reply's item carries its expiry, the buff is announced, and the list filled again shows its time left.
// The candy buff bought next is offered on the home view and collected once through "item/use".
TEST_F(RoadTest, ABuffBoughtFromTheProfilesBuffListShowsItsTimeLeft) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/BuffPurchase.txt", "", "--buff-shop 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("game POST /shop/buy -> answered"), 2u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /item/use -> answered"), 1u) << run.peersLog;
    EXPECT_TRUE(run.HasInOneObject({R"("items":[{)", R"("expireTime":")"})) << "the reply carries the bought buff";
    EXPECT_FALSE(run.Has("SetProductDataList, No process")) << "the buff is an item of the reply, never a product";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// Past the tutorial's first naming, the options pick the lobby music, keep the language and rename the
// account: the game server checks and sets the name, and the client goes back to the sign-in. Signed in
// again, the account renames itself once more, now for the price the popup shows (500 of the 600 gold it
// holds), which the server's reply takes away.
TEST_F(RoadTest, TheOptionsGiveTheAccountANewNicknameAndSignInAgain) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Nickname.txt", "", "--gold 600");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("game POST /user/nick/validation -> answered"), 2u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /user/nick/change -> answered"), 2u) << run.peersLog;
    EXPECT_TRUE(run.Has(R"({"nick":"RoadHero","wealth":[{"tableNo":1,"quantity":600})")) << "the first change is free";
    EXPECT_TRUE(run.Has(R"({"nick":"RoadQueen","wealth":[{"tableNo":1,"quantity":100})")) << "the second is paid";
    // Back at the sign-in, the earlier sign-in's matchmaking and message links end before the gate asks
    // anything, and the account signs in again with its stored guest platform, with no panel.
    const size_t renamed = run.peersLog.find("game POST /user/nick/change");
    ASSERT_NE(renamed, std::string::npos);
    const size_t gate = run.peersLog.find("resource GET /res/review.txt", renamed);
    EXPECT_LT(run.peersLog.find("matchmaking disconnect", renamed), gate) << run.peersLog;
    EXPECT_LT(run.peersLog.find(R"(message {"ev":"disconnect")", renamed), gate) << run.peersLog;
    EXPECT_EQ(run.PeerLines("login POST /signin/guest"), 1u) << "the second sign-in needs no new guest";
    ASSERT_FALSE(run.Lines("scene ").empty());
    EXPECT_EQ(run.Lines("scene ").back(), "scene Login");
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
    // On the way the options' music list plays the song picked there, and once confirmed it is the music
    // of the next sign-in's lobby; the locked song played nothing.
    EXPECT_EQ(run.Lines("[Warning] \t\t_transitioningBGM : bgm/bgm_lobby_02").size(), 2u);
    EXPECT_FALSE(run.Has("bgm/bgm_lobby_03"));
}

// The options' language list changes the language: the question asks in the language in use, and its change
// stores the choice and restarts the client at the logo, which applies it, so the next lobby's screens are made
// in Korean. From there English is asked for in Korean, and the client restarts in English.
TEST_F(RoadTest, TheOptionsChangeTheLanguageAndTheClientRestartsInIt) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Language.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.Lines("popup "),
              (std::vector<std::string>{
                  "popup Notice | A guest account is kept only on this device and is lost if the game is removed. "
                  "Sign in as a guest? | OK | Cancel",
                  "popup Notice | Change the language? The game restarts in the chosen language. | Change | Cancel",
                  "popup 알림 | 언어를 변경하시겠습니까? 선택한 언어로 게임이 다시 시작됩니다. | 변경 | 취소"}));
    EXPECT_EQ(run.Lines("scene Logo").size(), 3u) << "each change restarts the client at the logo";
    std::string prefs;
    engine::ReadFile(run.userData + "/playerprefs.json", prefs);
    EXPECT_TRUE(std::regex_search(prefs, std::regex(R"("LANGUAGE": \{\s*"t": "i",\s*"v": 2\s*\})"))) << prefs;
}

// The tutorial's naming step, the last of the normal track: after its speech the name popup opens as the free
// first change, whose close asks first; the name is set with no new sign-in and the top bar shows it. Past the
// track's end the options' nickname button opens the popup again, now with the price.
TEST_F(RoadTest, TheTutorialsNamingStepRenamesTheAccountForFreeInTheLobby) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/FirstRename.txt", "", "--tutorial-done 915");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.TutorialSteps(), std::vector<std::string>{"950"});
    EXPECT_EQ(run.PeerLines("game POST /tutorial/complete -> answered"), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /user/nick/change -> answered"), 1u) << run.peersLog;
    EXPECT_TRUE(run.Has(R"({"nick":"FirstHero")"));
    EXPECT_EQ(run.Lines("scene Login").size(), 1u) << "no new sign-in";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// A new account whose login asks for a nickname checks one with the game server, sets it and goes on.
TEST_F(RoadTest, ANewAccountChoosesItsFirstNicknameBeforeStartUp) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/FirstNickname.txt", "", "--first-nick 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_NE(run.peersLog.find("game POST /user/nick/validation -> answered"), std::string::npos) << run.peersLog;
    EXPECT_NE(run.peersLog.find("game POST /user/nick/set -> answered"), std::string::npos) << run.peersLog;
    ASSERT_FALSE(run.Lines("scene ").empty());
    EXPECT_EQ(run.Lines("scene ").back(), "scene StartUp");
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The shipped build configuration is a development build: its login screen's server choice takes the typed
// address of the local servers, and the player signs in by nickname alone, with no version check and no
// platform, and reaches the lobby; the choice, the address and the nickname are kept for the next start.
TEST_F(RoadTest, TheShippedDevelopmentBuildSignsInByNicknameOnTheServerTypedOnItsLoginScreen) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/DeveloperLogin.txt", "", "--developer 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.Lines("scene "), (std::vector<std::string>{"scene Logo", "scene Login", "scene StartUp", "scene Loading",
                                                             "scene Lobby"}));
    EXPECT_NE(run.peersLog.find("developer \"DevHero\" signed in as 70000001"), std::string::npos) << run.peersLog;
    for (const char* skipped : {"login POST /version ->", "/signin/guest", "/login/guest"})
        EXPECT_EQ(run.peersLog.find(skipped), std::string::npos) << skipped;
    EXPECT_NE(run.peersLog.find("game POST /user/info -> answered"), std::string::npos) << run.peersLog;
    std::string addresses;
    ASSERT_TRUE(engine::ReadFile(place_.path() + "/road/peers.json", addresses));
    std::smatch login;
    ASSERT_TRUE(std::regex_search(addresses, login, std::regex(R"re("login": "([^"]+)")re")));
    WithUserFiles(run, [address = login[1].str()] {
        EXPECT_EQ(krov::EncryptedPlayerPrefs::GetInt("DevMode", 0), 7);
        EXPECT_EQ("http://" + krov::EncryptedPlayerPrefs::GetString("ManualIP") + ":8181/", address);
        EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("LOGIN_DEVELOPMENT_NICKNAME"), "DevHero");
        EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("LOGIN_PLATFORM"), "NONE");
    });
}

// The road account's lobby opens what its progress and the server's events give: the script waits for the
// connection reward, the server event shop and the unlocked costume shop, then presses the server event shop's
// button, which opens its first-purchase offer with the pack's contents as tiles and whose new mark is gone
// once its popup closes.
TEST_F(RoadTest, TheRoadAccountsLobbyOpensItsRewardsAndShops) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Unlocks.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// An account whose lobby reply names a higher top tier than it signed in with has reached a new world: the
// lobby plays that world's synopsis, then greets the world, before its other entry popups.
TEST_F(RoadTest, TheLobbyOfAnAccountInANewWorldPlaysItsSynopsisThenGreetsIt) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Promotion.txt", "", "--top-tier 4");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_TRUE(run.Has("[SynopsisControlComponent] NextCut, animationName : cut_03_0")) << "the fourth world's story";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The Prologue watched again from the map page plays in the synopsis scene, a tap skipping a cut, to its end;
// leaving marks it seen for the account. The next world's story in the lobby's popup is tapped on, plays its
// animation's sound and is ended by its animation.
TEST_F(RoadTest, TheProloguePlaysInItsSceneToItsEndAndTheNextWorldsStoryEndsFromItsAnimation) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Prologue.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    const std::vector<std::string> scenes = run.Lines("scene ");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "scene Synopsis"), scenes.end());
    for (const char* cut : {"scene_00_1", "cut_01_1"})
        EXPECT_TRUE(run.Has(std::string("[SynopsisControlComponent] NextCut, animationName : ") + cut)) << cut;
    EXPECT_FALSE(run.Has("' has no receiver on '")) << "the story's sound and its end reach the synopsis object";
    WithUserFiles(run, [] { EXPECT_TRUE(krov::QVPlayerPrefs::GetBool("70000001_SYNOPSIS_INTRO", false)); });
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// A lone trophy matching waits in the matching view until the player cancels it; the server's answer to the
// cancel ends the matching.
TEST_F(RoadTest, ALoneTrophyMatchingIsCancelledAndTheServersAnswerEndsIt) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/TrophyCancel.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_TRUE(run.Has("ProcessResponseData, PacketType.cancelOfficialMatch"));
}

// With the peers' computer opponent for a lone trophy matching, the recommendation warns that the battle counts
// trophies, and the battle opens with that warning; played to its end, its result goes to the game server,
// whose reply's trophies and gold the result screen shows. The win is the account's last daily gold and its first
// daily pack: the server counts both, and the next battle asks first (the script sees the counts and the question).
// The result carries the battle's quest counts of this mode only: the auto-play's cards by rarity (normal ones
// always), its emoticons and returned mana, whose counts follow how long the battle ran on the real clock; no
// wins, kills or time.
TEST_F(RoadTest, AComputerLadderBattleOpensWithItsWarningAndShowsTheTrophiesTheServerGives) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/LadderAI.txt", "", "--ladder-ai 1 --daily-gold 9");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("matchmaking 70000001 is offered scripted opponent 2 in mode 13"), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /battle/end -> answered"), 1u) << run.peersLog;
    EXPECT_TRUE(std::regex_search(run.peersLog, std::regex("battle end of 70000001 in mode 13 brings quest counts "
                                                           R"(42:[1-9]\d*/0( 43:\d+/0)?( 44:\d+/0)?( 47:\d+/0)?( 50:\d+/0)?\n)")))
        << run.peersLog;
    EXPECT_EQ(run.PeerLines("daily reward 1 of 70000001 counted 10 times"), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("daily reward 8 of 70000001 counted 1 times"), 1u) << run.peersLog;
    EXPECT_EQ(run.Lines("popup Notice | The battle has not reset yet. Play anyway? | OK | Cancel").size(), 1u);
    EXPECT_EQ(run.Lines("result player (CastleWin)").size(), 1u);
    ASSERT_FALSE(run.Lines("scene ").empty());
    EXPECT_EQ(run.Lines("scene ").back(), "scene Lobby");
}

// A server error the matchmaking handler does not take itself opens the generic popup with the error table's text.
TEST_F(RoadTest, AServerErrorNoHandlerTakesOpensTheGenericErrorPopup) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/ServerError.txt", "", "--server-error 2");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("matchmaking refuses 70000001 with server error 2"), 1u) << run.peersLog;
}

// Answers that carry an error code in battle: a refused summon is a toast of the error's text and ends the placement,
// the card staying in the hand for a summon that succeeds; a refused tile change is a toast and changes nothing; a
// room closed for unusual activity ends the battle in the system dialog with the error's text, whose OK goes back to
// the login with the battle cleared. Every such answer is logged with its code.
TEST_F(RoadTest, ABattleServersErrorCodesShowAToastThenEndTheBattleInTheErrorDialog) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/BattleErrors.txt", "",
                             "--battle-seconds 40 --battle-errors-at 5");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.PeerLines(": a summon of 70000001 refused at "), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines(": a tile change of 70000001 refused at "), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines(": closed for 70000001 after unusual activity at "), 1u) << run.peersLog;
    EXPECT_EQ(run.Lines("[Error] [TCPHandler] ProcessReceivedMessage"),
              (std::vector<std::string>{
                  "[Error] [TCPHandler] ProcessReceivedMessage, received.PacketType= UnitSummon, errorCode= SUMMON_NOT_ENOUGH_MANA",
                  "[Error] [TCPHandler] ProcessReceivedMessage, received.PacketType= TileChange, errorCode= TILECHANGE_FAILED",
                  "[Error] [TCPHandler] ProcessReceivedMessage, received.PacketType= UnitSummon, errorCode= CLOSE_BY_ANORMAL_ACTIVITY"}));
    const std::vector<std::string> summons = run.Lines("summon ");
    EXPECT_EQ(std::count_if(summons.begin(), summons.end(),
                            [](const std::string& line) { return line.find(" player card ") != std::string::npos; }),
              1)
        << "the card let go again after the refusal";
    EXPECT_EQ(run.Lines("dialog "), std::vector<std::string>{"dialog Error | The battle was closed after unusual activity. | OK"});
    EXPECT_TRUE(run.Has("[Info] [KROVUtil] ResetInGameData."));
    EXPECT_TRUE(run.Lines("battle result ").empty()) << "the closed battle has no result";
    const std::vector<std::string> scenes = run.Lines("scene ");
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 3, scenes.end()),
              (std::vector<std::string>{"scene MultiInGame", "scene Loading", "scene Login"}));
}

// A duplicate login the matchmaking server reports is shown in the system dialog, once; its OK returns to the login,
// where the kept account signs in again.
TEST_F(RoadTest, ADuplicateLoginIsShownInTheSystemDialogWhoseOkReturnsToTheLogin) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/DuplicateLogin.txt", "", "--server-error 55000");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("matchmaking refuses 70000001 with server error 55000"), 1u) << run.peersLog;
    EXPECT_EQ(run.Lines("dialog "), std::vector<std::string>{"dialog Error | You signed in on another device. | OK"});
    EXPECT_EQ(run.Lines("popup Error"), std::vector<std::string>{}) << "not the in-game popup";
    const std::vector<std::string> scenes = run.Lines("scene ");
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "scene Login"), 2) << "back to the login once";
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "scene Lobby") << "signed in again";
}

// A screen of another size but the same whole-number proportion changes nothing; turned to portrait, the
// application ends by itself with the screen manager's error line.
TEST_F(RoadTest, TurningTheScreenToPortraitEndsTheApplication) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/ScreenTurn.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{"[Error] [ScreenManager] ScreenSizeChanged"});
    EXPECT_TRUE(run.Has("the application ended")) << run.output;
}

// A new account is led from the lobby into the story mode, where the tutorial opens the starter card choice;
// the choice is sent and the tutorial goes on past it, to the battle rules and the Prologue's tutorial stage,
// whose battle plays the section of its own: the tutorial picks the player's cards and summons them on the
// bottom lane's tiles 9 and 10, each step saved with the game server. The battle's section ends on 220, the
// first row of the next section, which the story mode plays back in the lobby; its section end points on to
// 901, which the home view starts once the battle menu is closed.
TEST_F(RoadTest, TheTutorialsStarterCardChoiceSendsTheChoiceAndGoesOn) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/StarterCard.txt", "", "--tutorial-done 1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    const std::vector<std::string> steps = run.TutorialSteps();
    EXPECT_EQ(steps, (std::vector<std::string>{"2", "100", "105", "106", "200", "207", "208", "217", "218", "220", "901"}));
    // Every step but the last, which still speaks when the road quits, is saved.
    EXPECT_EQ(run.PeerLines("game POST /tutorial/complete -> answered"), steps.size() - 1) << run.peersLog;
    EXPECT_TRUE(run.Has("[StorageBattle] SetBattleModeAndRule, Mode= StoryWorld1, SubStoryNo= 100, BattleRule= 100"));
    std::vector<std::string> played;
    for (const std::string& line : run.Lines("summon "))
        if (line.find(" player card ") != std::string::npos && played.size() < 2)
            played.push_back(line.substr(line.find(" line ")));
    EXPECT_EQ(played, (std::vector<std::string>{" line Bottom tile 9", " line Bottom tile 10"}))
        << "the player's first two cards are the tutorial's";
    EXPECT_EQ(run.Lines("result player ").size(), 1u);
    EXPECT_NE(run.peersLog.find("game POST /product/select -> answered"), std::string::npos) << run.peersLog;
    // The second choice is package 13, sent before the fixed package 58; the reply grants its card (107).
    EXPECT_TRUE(run.Has("\"selectedRewards\":[{\"tableNo\":13},{\"tableNo\":58}]")) << run.output;
    EXPECT_TRUE(run.Has(R"("cards":[{"no":1301,"tableNo":107,"level":1,"quantity":1,"rank":1,"trophy":0}])"))
        << run.output;
}

// An account partway through the tutorial is led from the lobby into the deck view, where the steps put the
// tutorial's card into the deck's first slot, open its information and level it up, and show the Prologue's
// cleared stages against the lessons' goal, each step saved. Back in the lobby the naming step begins, its
// speech still up as the road ends, so it is not saved yet.
TEST_F(RoadTest, TheDeckViewTutorialPlacesOpensAndLevelsUpTheNewCard) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/DeckTutorial.txt", "", "--tutorial-done 901");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    const std::vector<std::string> steps = run.TutorialSteps();
    EXPECT_EQ(steps,
              (std::vector<std::string>{"902", "903", "904", "905", "906", "911", "912", "913", "914", "915", "950"}));
    EXPECT_TRUE(run.Has(R"({"deckIdx":1,"cardIdx":1,"cardNo":1108})")) << "the card goes into the first slot of deck 1";
    size_t saves = 0;
    for (size_t at = 0; (at = run.peersLog.find("game POST /tutorial/complete -> answered", at)) != std::string::npos; ++at)
        ++saves;
    EXPECT_EQ(saves, steps.size() - 1) << run.peersLog;
    EXPECT_NE(run.peersLog.find("game POST /card_level_up -> answered"), std::string::npos) << run.peersLog;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// An account past the tutorial with its Prologue cleared opens the Prologue's special offer from the story panel,
// sees the pack's name, price and contents and buys it through the shop.
TEST_F(RoadTest, TheStoryPanelsSpecialOfferShowsTheWorldsClearPackAndBuysIt) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/StoryOffer.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_NE(run.peersLog.find("game POST /shop/buy -> answered"), std::string::npos) << run.peersLog;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// A story stage the account has not played, won: the server's result completes it, and the panel's notice of its
// waiting first-clear reward claims the reward from the server, whose pack's gold reaches the top bar. Played and
// won again, the stage is a repeat battle, whose server pays the day's first story pack.
TEST_F(RoadTest, AWonStoryStagesFirstClearRewardIsClaimedFromThePanelsNotice) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/StoryClear.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_TRUE(run.Has("[StorageBattle] SetBattleModeAndRule, Mode= StoryWorld1, SubStoryNo= 3, BattleRule= 3"));
    EXPECT_EQ(run.Lines("result player (CastleWin)").size(), 2u) << "the stage is won twice";
    EXPECT_EQ(run.PeerLines("game POST /story/clear -> answered"), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("daily reward 7 of 70000001 counted 1 times"), 1u) << run.peersLog;
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// A battle krov recorded, listed in the record room and downloaded over https from the replay host, whose
// certificate the client trusts besides the system's; watched to its result and back to the lobby.
TEST_F(RoadTest, TheRecordRoomDownloadsAReplayOverHttpsAndPlaysItToItsResult) {
    const RoadRun run = WalkTheRecordRoom(std::string(KROV_SOURCE_DATA_DIR) + "/road/Replay.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.Has("GetCardGaugeMaxValue")) << "the training opponent's short deck leaves positions with no card";
    const std::vector<std::string> scenes = run.Lines("scene ");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "scene ReplayInGame"), scenes.end());
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "scene Lobby");
    EXPECT_NE(run.peersLog.find("replay GET /replays/road-replay-1 -> answered"), std::string::npos) << run.peersLog;
    EXPECT_NE(run.peersLog.find(R"("ev":"kingdomReplaySent")"), std::string::npos)
        << "the shared battle is posted to the kingdom room, whose chat shows its line";
    EXPECT_NE(run.peersLog.find("game POST /get_another_user -> answered"), std::string::npos)
        << "the row's rival menu asks for the rival's profile\n" << run.peersLog;
    const std::string download = run.userData + "/ReplayBattle/70000001/road-replay-1.dat";
    EXPECT_TRUE(fs::exists(download)) << "the download is kept";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
    // The download is the battle alone, its record being the server's: the command line says so and leaves it.
    const std::string play = std::string("'") + krov::testpaths::KrovExecutable() + "' --data '" + KROV_SOURCE_DATA_DIR +
                             "' --user-data '" + run.userData + "' --replay '" + download + "' > '" + place_.path() +
                             "/play.log' 2>&1";
    const int status = std::system(play.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    std::string said;
    engine::ReadFile(place_.path() + "/play.log", said);
    EXPECT_NE(said.find("road-replay-1.dat': a recorded battle without its record, as the record room keeps it"),
              std::string::npos) << said;
    EXPECT_TRUE(fs::exists(download));
}

// The record room's Wave row is watched: its battle downloads once, plays on the wave interface to the
// recorded result with each side's score (the script checks them and the damage page), and the result's
// replay button plays it again from the stored download, every card of both waves once each time.
TEST_F(RoadTest, AWaveBattlesReplayPlaysOnTheWaveInterfaceToItsScoresAndIsWatchedAgain) {
    const RoadRun run = WalkTheRecordRoom(std::string(KROV_SOURCE_DATA_DIR) + "/road/WaveReplay.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.Lines("scene ReplayInGame").size(), 2u);
    EXPECT_EQ(run.PeerLines("replay GET /replays/road-wave-record-1 -> answered"), 1u) << run.peersLog;
    // Both waves' cards of both sides, five and three, each time the replay plays.
    EXPECT_EQ(run.Lines("summon ").size(), 16u) << run.output;
    EXPECT_TRUE(fs::exists(run.userData + "/ReplayBattle/70000001/road-wave-record-1.dat")) << "the download is kept";
}

// The shipped view lists the puzzle: a round starts on the server with a coin, its clearing taps show their
// effects, combo and score (the script waits for each), it is played to its end and sends its score; the retried
// round costs another coin (the view's counter reads what the server's start answer holds) and opens on its
// intro again.
TEST_F(RoadTest, AMiniGameRoundIsPlayedThroughTheShippedViewToItsResult) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/MiniGame.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_FALSE(run.Has("did not arrive")) << "every touch reached its object";
    size_t at = 0;
    for (int round = 1; round <= 2; ++round) {
        at = run.peersLog.find("game POST /zorp_game/start -> answered", at);
        ASSERT_NE(at, std::string::npos) << "round " << round << "\n" << run.peersLog;
        at = run.peersLog.find("game POST /zorp_game/end -> answered", at);
        ASSERT_NE(at, std::string::npos) << "round " << round << "\n" << run.peersLog;
    }
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
    ASSERT_FALSE(run.Lines("scene ").empty());
    EXPECT_EQ(run.Lines("scene ").back(), "scene Lobby");
}

TEST_F(RoadTest, LeavingTheMiniGameViewBeforeItsStartAnimationEndsLeavesItsMusicUnplayed) {
    const RoadRun run = Walk(Script("GuideMiniGameMusic.txt"));
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> music = run.Lines("[Warning] \t\t_transitioningBGM : ");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), "[Warning] \t\t_transitioningBGM : bgm/bgm_lobby_01");
    EXPECT_FALSE(run.Has("zorpgame_bgm")) << "the music the view waited to play stays off in the lobby";
}

TEST_F(RoadTest, ADroppedMessageSocketIsConnectedAgain) {
    const RoadRun dropped = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Road.txt", "socket");
    EXPECT_EQ(dropped.exitCode, 0);
    EXPECT_TRUE(dropped.Has("SocketConnectionClosed"));
    size_t connections = 0;
    for (size_t at = 0; (at = dropped.peersLog.find("message {\"ev\":\"connection\"", at)) != std::string::npos; ++at)
        ++connections;
    EXPECT_EQ(connections, 2u) << "the message server's connection is made again after the drop";
}

// Banished by the king while the kingdom chat is open: the chat is drawn again without the kingdom's lines.
TEST_F(RoadTest, AnOwnBanishRedrawsTheOpenChat) {
    const RoadRun run = Walk(Script("KingdomBanish.txt"), "banish");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("ProcessBinaryData, Response Packet= kingdomBanish"));
    EXPECT_TRUE(run.Has("[ChattingListView] ClearShownAllChat"));
    EXPECT_FALSE(run.Has("did not arrive")) << "every touch reached its object";
}

TEST_F(RoadTest, WithoutTheLoginServerTheRunFailsAtItsStepWithTheRetryPopup) {
    expected_ = 3;
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Road.txt", "no_login");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.Has("Couldn't connect to server"));
    EXPECT_TRUE(run.Has("[Error] input line 8: the object UI Root/1_LoginView/1_LoginPlatformParent/100_DirectingParent/"
                        "1_PlatformButtonGrid/4_Guest was not active after 10 s"));
}

// The shop at the gold limit: a gold-tab price beside its icon and the held buff's time left in its slot show; a
// coupon pack the server has taken off sale is refused with the server's message and then shown unbuyable; its
// booster pack asks first, is let go once, then bought for candy and opened to the goods the server drew from the
// pack's tier; a coupon pack is bought in the package popup; a card of the
// server's card list is bought, flies into its gauge, and its slot, sold out for the renewal, is refused when
// touched again; the top bar's candy plus opens the shop on its candy tab, whose candy pack is bought from the
// device's store.
TEST_F(RoadTest, TheShopsBoosterPackCouponPackAndOneCardAreBoughtAndTheSoldOutSlotRefused) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Shop.txt", "", "--gold 99999999");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    const std::string goldLimit = "popup Notice | Buy this pack? | OK | Cancel";
    EXPECT_EQ(run.Lines("popup Notice | Buy"), (std::vector<std::string>{goldLimit, goldLimit}))
        << "asked at both booster buys, not at the coupon pack's";
    EXPECT_EQ(run.PeerLines("game POST /shop/buy -> answered"), 4u)
        << "the pack let go is not bought; the coupon pack off sale is asked for\n" << run.peersLog;
    EXPECT_TRUE(run.Has("[Warning] [GameInfoNetManager] RequestShopBuy, This shop item is disabled by server. "
                        "shopItemPackTableNo= 35"));
    EXPECT_EQ(run.Lines("popup Error"), std::vector<std::string>{"popup Error | This item is not on sale. | OK"});
    EXPECT_TRUE(run.HasInOneObject({R"("products":[],"productsFromPack":[{"no":1,)", R"("directionType":0,)", R"("deltaQuantity":150})"}))
        << "the pack's goods come from its tier pack";
    EXPECT_TRUE(run.Has(R"("products":[{"no":1001,"wealthType":3,"directionType":0,"subValue":101,"deltaQuantity":1}])"))
        << "the card slot's one copy";
    EXPECT_TRUE(run.HasInOneObject({R"("buyCount":1,"accumulatedBuyCount":1,)", R"("cardTableNo":101,)"})) << "the slot's new state";
    EXPECT_EQ(run.Lines("[Info] [StorePurchase]"),
              std::vector<std::string>{"[Info] [StorePurchase] Purchase, productId = krov.product.6"})
        << "the candy pack is the store's to sell";
    EXPECT_EQ(run.peersLog.find("-> unknown request"), std::string::npos) << run.peersLog;
}

// The shop open as its card list's time passes: the shop asks the server for itself again once, and its cards
// come back from the reply.
TEST_F(RoadTest, TheOpenShopReloadsItselfOnceAsItsCardListRunsOut) {
    const RoadRun run =
        Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/ShopRefresh.txt", "", "--clock-edges nextRefreshTime=in-12");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines("game POST /user/shop -> answered"), 1u)
        << "asked once for the time that passed, not again for the same time\n" << run.peersLog;
}

// The operator's banners of the notices road: a number sent twice shows once, as its update's template with its
// arguments; an untitled notice in the translucent banner; a notice of two showings twice. Then the newer patch
// note's reward is collected once, and the patch note opened again is not fetched again.
TEST_F(RoadTest, TheOperatorsBannersShowUpdatedUntitledAndRepeatedAndTheNewPatchNotesRewardIsCollected) {
    const RoadRun run = Walk(std::string(KROV_SOURCE_DATA_DIR) + "/road/Notices.txt", "", "--notices 1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.Lines("[Error]"), std::vector<std::string>{});
    EXPECT_EQ(run.PeerLines(R"("ev":"noticeSent")"), 4u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /notice_patchnote -> answered"), 1u) << run.peersLog;
    EXPECT_EQ(run.PeerLines("game POST /patchnote/reward -> answered"), 1u) << run.peersLog;
}

}  // namespace

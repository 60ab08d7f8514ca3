// Trials of the krov executable as a user runs it: each checks the exit
// code, the one line that says what happened, and that the user's files
// are untouched or kept aside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "support/HttpTestServer.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"

extern char** environ;

namespace krov::testpaths {
const char* KrovExecutable();
const char* KrovVersion();
}  // namespace krov::testpaths

namespace {

namespace fs = std::filesystem;

// The folder a trial runs in: "user" is its user-data folder, "data" a copy
// of the built-in resources when the trial asks for one.
class Place {
public:
    std::string path(const std::string& relative) const { return folder_.path() + "/" + relative; }
    void Write(const std::string& relative, const std::string& content) const { folder_.Write(relative, content); }
    std::string Read(const std::string& relative) const {
        std::string text;
        return engine::ReadFile(path(relative), text) ? text : "<none>";
    }
    void CopyData() const { fs::copy(KROV_SOURCE_DATA_DIR, path("data"), fs::copy_options::recursive); }
    // Stands for the placeholders of a trial's arguments.
    std::string Expand(std::string arg) const {
        if (arg == "{data}") return KROV_SOURCE_DATA_DIR;
        if (arg.starts_with("{here}")) return folder_.path() + arg.substr(6);
        return arg;
    }
    const std::string& root() const { return folder_.path(); }

private:
    testsupport::TempDir folder_;
};

// Runs a program as the user nobody, for the trials a superuser's run would not show.
constexpr const char* kSetpriv = "/usr/bin/setpriv";

// One run of krov in the place's folder, its output read as it comes.
class Krov {
public:
    // `locale` replaces the locale variables krov inherits ("LANG=ko_KR.UTF-8");
    // without it krov runs under the C locale, in English, whatever the tester's.
    Krov(const Place& place, const std::vector<std::string>& args, bool asNobody = false,
         const std::vector<std::string>& locale = {}) {
        std::vector<std::string> argv;
        if (asNobody) argv = {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
        argv.push_back(krov::testpaths::KrovExecutable());
        for (const auto& a : args) argv.push_back(place.Expand(a));
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        int pipe[2];
        if (::pipe(pipe) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 2);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        posix_spawn_file_actions_addchdir_np(&actions, place.root().c_str());
        std::vector<std::string> environment = locale.empty() ? std::vector<std::string>{"LC_ALL=C"} : locale;
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view entry(*variable);
            const bool isLocale = entry.starts_with("LC_ALL=") || entry.starts_with("LC_MESSAGES=") ||
                                  entry.starts_with("LANG=");
            if (!isLocale) environment.emplace_back(entry);
        }
        std::vector<char*> rawEnvironment;
        for (auto& e : environment) rawEnvironment.push_back(e.data());
        rawEnvironment.push_back(nullptr);
        const int rc = ::posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), rawEnvironment.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        out_ = pipe[0];
        if (rc != 0) throw std::runtime_error("krov could not start");
    }
    ~Krov() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    // Reads until the output holds `text` or ends; true when it holds it.
    bool ReadUntil(const std::string& text) {
        while (output_.find(text) == std::string::npos)
            if (!ReadSome()) return false;
        return true;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // Reads to the end; the exit code, or -1 when krov did not end by itself.
    int Finish() {
        while (ReadSome()) {
        }
        if (hung_) ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& output() const { return output_; }

private:
    bool ReadSome() {
        pollfd ready{out_, POLLIN, 0};
        if (::poll(&ready, 1, 60'000) <= 0) {
            hung_ = true;  // fails the trial rather than holding up the suite
            return false;
        }
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<size_t>(n));
        return true;
    }
    pid_t pid_ = -1;
    int out_ = -1;
    bool hung_ = false;
    std::string output_;
};

struct Trial {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string line;  // shown in the output
    std::function<void(const Place&)> prepare = {};
    std::function<void(const Place&)> check = {};  // the user's files afterwards
    int stopWith = 0;                              // sent once the logo scene is up
    std::string absent = {};                       // never shown
    bool needsOrdinaryUser = false;                // the superuser writes into any folder: run as nobody
    bool needsSuperuser = false;                   // only the superuser makes a device node or writes anywhere
    std::vector<std::string> locale = {};          // the locale variables of the run (the C locale if none)
};

// How the preference file holds the integer "LANGUAGE".
std::string StoredLanguage(int value) {
    return "\"LANGUAGE\": {\n  \"t\": \"i\",\n  \"v\": " + std::to_string(value) + "\n";
}

std::vector<std::string> Run(std::vector<std::string> extra) {
    std::vector<std::string> args{"--data", "{data}", "--user-data", "{here}/user"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> RunCopy(std::vector<std::string> extra) {
    auto args = Run(std::move(extra));
    args[1] = "{here}/data";
    return args;
}

void WriteMine(const Place& place, const std::string& relative) { place.Write(relative, "mine"); }

void MakeFifo(const Place& place, const std::string& relative) { ::mkfifo(place.path(relative).c_str(), 0600); }

// A file of 2 GiB that takes no room: what an endless file is to a reader.
void MakeHuge(const Place& place, const std::string& relative) {
    place.Write(relative, "");
    fs::resize_file(place.path(relative), std::uintmax_t{2} << 30);
}

// A gzip stream that never ends: empty stored blocks, past the 16 MiB a replay may be.
void MakeEndlessGzip(const Place& place, const std::string& relative) {
    std::string stream("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\xFF", 10);
    const std::string emptyBlock("\x00\x00\x00\xFF\xFF", 5);
    stream.reserve(stream.size() + (17u << 20));
    while (stream.size() < (17u << 20)) stream += emptyBlock;
    place.Write(relative, stream);
}

// One certificate of the system's, as a --trust file that parses.
std::string FirstSystemCertificate() {
    std::ifstream bundle("/etc/ssl/certs/ca-certificates.crt");
    const std::string text{std::istreambuf_iterator<char>(bundle), std::istreambuf_iterator<char>()};
    static constexpr std::string_view kEnd = "-----END CERTIFICATE-----\n";
    const size_t begin = text.find("-----BEGIN CERTIFICATE-----");
    const size_t end = text.find(kEnd, begin);
    return begin == std::string::npos || end == std::string::npos ? std::string{}
                                                                   : text.substr(begin, end + kEnd.size() - begin);
}

std::string NotAFile(const std::string& before, const std::string& after = "\n") {
    return before + "not a regular file (a FIFO, a device or a folder)" + after;
}

void ExpectFifo(const Place& place, const std::string& relative) {
    EXPECT_TRUE(fs::is_fifo(place.path(relative))) << relative << " is no longer the FIFO it was";
}

// Sheet lines whose first cell is not a number, made of control bytes, as a
// cut or garbled download leaves them.
std::string GarbledSheet(int lines) {
    std::string text = "KEY\tTEXT\n";
    for (int i = 0; i < lines; ++i) text += "\x1B[2J\x07" + std::to_string(i) + "\x01\x7F\xC3\\\tgarbled\n";
    return text;
}

// A copy of the built-in data whose sheet `sheet` is missing or, with `text`, holds it.
std::function<void(const Place&)> WithSheet(const std::string& sheet, std::optional<std::string> text) {
    return [=](const Place& p) {
        p.CopyData();
        if (text) p.Write("data/tabledata/" + sheet + ".txt", *text);
        else fs::remove(p.path("data/tabledata/" + sheet + ".txt"));
    };
}

// A copy of the built-in data whose init table holds its row of constants
// under key 2, so that row 1 is missing.
void WithoutTheRowOfConstants(const Place& place) {
    place.CopyData();
    std::string sheet = place.Read("data/tabledata/902_InitTable.txt");
    const size_t row = sheet.find("\n1\t");
    ASSERT_NE(row, std::string::npos);
    sheet[row + 1] = '2';
    place.Write("data/tabledata/902_InitTable.txt", sheet);
}

// Plays a training battle that ends by a destroyed camp and keeps it as a
// replay file at `relative`.
void RecordTraining(const Place& place, const std::string& relative) {
    Krov battle(place, Run({"--battle", "training", "--seed", "20", "--record", "{here}/" + relative, "--log-level",
                            "error"}));
    ASSERT_EQ(battle.Finish(), 0) << battle.output();
}

// What a record file holds, unpacked; empty when it does not read.
std::string Unpacked(const Place& place, const std::string& relative) {
    std::string out;
    if (gzFile file = gzopen(place.path(relative).c_str(), "rb")) {
        char buffer[4096];
        for (int read; (read = gzread(file, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(read));
        gzclose(file);
    }
    return out;
}

// A recorded training battle names its opponent (seed 20 draws Sergeant Ove) in the language the locale picks.
std::function<void(const Place&)> NamesTheOpponent(const std::string& name, const std::string& otherName) {
    return [=](const Place& p) {
        const std::string record = Unpacked(p, "t.dat");
        EXPECT_NE(record.find(name), std::string::npos) << "the record names " << name;
        EXPECT_EQ(record.find(otherName), std::string::npos) << "the record names " << otherName;
    };
}

void CutInHalf(const Place& place, const std::string& relative) {
    fs::resize_file(place.path(relative), fs::file_size(place.path(relative)) / 2);
}

const Trial kTrials[] = {
    {.name = "RunsItsFramesAndStops", .args = Run({"--frames", "5"}), .exitCode = 0,
     .line = "[Info] KROV engine stopped after 5 frames"},
    {.name = "StopsOnceTheNamedSceneLoads", .args = Run({"--until-scene", "Login"}), .exitCode = 0,
     .line = "[Info] Loaded scene Login (1)"},
    {.name = "LogsOnlyFromTheChosenLevel", .args = Run({"--frames", "5", "--log-level", "error"}), .exitCode = 0,
     .line = "", .absent = "[Info]"},
    {.name = "TellsItsVersion", .args = {"--version"}, .exitCode = 0,
     .line = std::string("krov ") + krov::testpaths::KrovVersion() + "\n"},

    {.name = "RefusesAFrameCountThatIsNoNumber", .args = {"--frames", "many"}, .exitCode = 2,
     .line = "krov: --frames takes a whole number, not 'many'"},
    {.name = "RefusesAFrameCountTooLargeForAnyNumber", .args = {"--frames", "99999999999999999999999"}, .exitCode = 2,
     .line = "--frames 99999999999999999999999 is out of range (0 to 2147483647)"},
    {.name = "RefusesANegativeFrameCount", .args = {"--frames", "-1"}, .exitCode = 2,
     .line = "--frames -1 is out of range"},
    {.name = "RefusesNoFramesPerSecond", .args = {"--fps", "0"}, .exitCode = 2,
     .line = "--fps 0 is out of range (1 to 1000)"},
    {.name = "RefusesAFrameRateBeyondAnInt", .args = {"--fps", "2147483648"}, .exitCode = 2,
     .line = "--fps 2147483648 is out of range"},
    {.name = "NeverTakesAnOptionAsAFolder", .args = {"--data", "--user-data", "{here}/user"}, .exitCode = 2,
     .line = "missing value after --data"},
    {.name = "RefusesAnEmptyFolder", .args = {"--user-data", "", "--frames", "5"}, .exitCode = 2,
     .line = "--user-data takes a value that is not empty"},
    {.name = "RefusesAnUnknownLogLevel", .args = {"--log-level", "loud"}, .exitCode = 2,
     .line = "--log-level takes info, warning or error, not 'loud'"},
    {.name = "RefusesAnUnknownOption", .args = {"--bogus"}, .exitCode = 2, .line = "unknown option --bogus"},
    {.name = "ListsEveryExitCodeInItsHelp", .args = {"--help"}, .exitCode = 0,
     .line = "3 the run failed, 129, 130 and 143 stopped by SIGHUP, SIGINT and SIGTERM\n"},
    {.name = "RefusesARecordWithoutABattle", .args = Run({"--record", "{here}/r.dat"}), .exitCode = 2,
     .line = "krov: --record goes with --battle\n", .absent = "KROV engine started"},
    {.name = "RefusesADeckWithoutABattle", .args = Run({"--deck", "{here}/deck.txt"}), .exitCode = 2,
     .line = "krov: --deck goes with --battle\n", .absent = "KROV engine started"},
    {.name = "RefusesASpeedWithoutAReplay", .args = Run({"--speed", "2"}), .exitCode = 2,
     .line = "krov: --speed goes with --replay\n", .absent = "KROV engine started"},
    {.name = "RefusesATrustFileThatCannotBeRead", .args = Run({"--trust", "{here}/nowhere.pem"}), .exitCode = 2,
     .line = "/nowhere.pem cannot be read: No such file or directory\n", .absent = "KROV engine started"},
    {.name = "RefusesACertificateBlockThatDoesNotParse", .args = Run({"--trust", "{here}/fake.pem"}), .exitCode = 2,
     .line = "/fake.pem hold certificate block 1, which does not parse as a certificate\n",
     .prepare = [](const Place& p) {
         p.Write("fake.pem", "-----BEGIN CERTIFICATE-----\nbm90IGEgY2VydGlmaWNhdGU=\n-----END CERTIFICATE-----\n");
     },
     .absent = "KROV engine started"},
    {.name = "RefusesACertificateBlockWithoutItsEnd", .args = Run({"--trust", "{here}/cut.pem"}), .exitCode = 2,
     .line = "/cut.pem hold certificate block 1 without its end line\n",
     .prepare = [](const Place& p) { p.Write("cut.pem", "-----BEGIN CERTIFICATE-----\nMIIB\n"); },
     .absent = "KROV engine started"},
    {.name = "RefusesATrustFileWithoutACertificate", .args = Run({"--trust", "{here}/mine.pem"}), .exitCode = 2,
     .line = "/mine.pem hold no PEM certificate\n", .prepare = [](const Place& p) { WriteMine(p, "mine.pem"); },
     .absent = "KROV engine started"},

    {.name = "FailsWhenRunFromAnotherFolder", .args = {"--user-data", "{here}/user", "--frames", "5"}, .exitCode = 3,
     .line = "[Error] the data folder 'data' does not exist", .absent = "KROV engine started"},
    {.name = "FailsOnAMissingDataFolder", .args = {"--data", "{here}/nowhere", "--user-data", "{here}/user"},
     .exitCode = 3, .line = "/nowhere' does not exist"},
    {.name = "FailsOnAnEmptyDataFolder", .args = {"--data", "{here}/empty", "--user-data", "{here}/user"},
     .exitCode = 3, .line = "[Error] the start scene Logo has no layout 'scenes/Logo'",
     .prepare = [](const Place& p) { fs::create_directory(p.path("empty")); }},
    {.name = "FailsOnADataFolderWithoutTables", .args = RunCopy({}), .exitCode = 3,
     .line = "/data' has no tables (no sheets in tabledata/)\n",
     .prepare =
         [](const Place& p) {
             p.CopyData();
             fs::remove_all(p.path("data/tabledata"));
         },
     .absent = "KROV engine stopped"},
    {.name = "FailsWhenTheStartSceneDoesNotRead", .args = RunCopy({"--frames", "5"}), .exitCode = 3,
     .line = "[Error] the start scene Logo could not load: its layout 'scenes/Logo' could not be read",
     .prepare =
         [](const Place& p) {
             p.CopyData();
             p.Write("data/scenes/Logo.json", "{\"objects\": [\x01\x02");
         }},
    {.name = "RefusesAnUnknownSceneToWaitFor", .args = Run({"--until-scene", "NoSuchScene"}), .exitCode = 2,
     .line = "[Error] --until-scene names no registered scene: 'NoSuchScene'"},
    {.name = "FailsWhenTheSceneWaitedForIsNotReached", .args = Run({"--until-scene", "Lobby", "--frames", "30"}),
     .exitCode = 3, .line = "[Error] the scene Lobby was not reached in 30 frames"},

    {.name = "ShowsControlBytesOfABadSheetAsEscapes", .args = RunCopy({}), .exitCode = 0,
     .line = "'\\x1B[2J\\x070\\x01\\x7F\\xC3\\\\' does not convert",
     .prepare =
         [](const Place& p) {
             p.CopyData();
             p.Write("data/tabledata/1001_UIString.txt", GarbledSheet(1));
         }},
    {.name = "CutsALineThatEchoesAWholeFile", .args = RunCopy({}), .exitCode = 0, .line = "zzz\u2026 (",
     .prepare =
         [](const Place& p) {
             p.CopyData();
             p.Write("data/tabledata/1001_UIString.txt", "KEY\tTEXT\n\x01" + std::string(5000, 'z') + "\tlong\n");
         }},
    {.name = "LeavesTheInterfacesMarkupOffTheConsole", .args = RunCopy({}), .exitCode = 0,
     .line = "'bad and bold' does not convert", .prepare = [](const Place& p) {
         p.CopyData();
         p.Write("data/tabledata/1001_UIString.txt", "KEY\tTEXT\n<color=#99CC00>bad</color> and <b>bold</b>\tx\n");
     },
     .absent = "color"},
    {.name = "CollapsesTheRepeatsOfABadSheet", .args = RunCopy({}), .exitCode = 0,
     .line = "[Error] \u2026 and 605 more like it\n",
     .prepare =
         [](const Place& p) {
             p.CopyData();
             p.Write("data/tabledatalocalize/1001_UIString_ENG.txt", GarbledSheet(606));
         }},

    {.name = "FailsWhenTheUserDataFolderIsAFile", .args = Run({"--frames", "5"}), .exitCode = 3,
     .line = "/user' is not a folder and cannot be made one", .prepare = [](const Place& p) { WriteMine(p, "user"); },
     .check = [](const Place& p) { EXPECT_EQ(p.Read("user"), "mine"); }},
    {.name = "FailsWhenTheUserDataFolderIsUnderAFile",
     .args = {"--data", "{data}", "--user-data", "{here}/file/user", "--frames", "5"}, .exitCode = 3,
     .line = "/file/user' is not a folder and cannot be made one",
     .prepare = [](const Place& p) { WriteMine(p, "file"); },
     .check = [](const Place& p) { EXPECT_EQ(p.Read("file"), "mine"); }},
    {.name = "SaysTheUserDataFolderCannotBeReachedForADeniedPermission",
     .args = {"--data", "{data}", "--user-data", "{here}/closed/user", "--frames", "5"}, .exitCode = 3,
     .line = "/closed/user' cannot be read or written: Permission denied\n", .prepare = [](const Place& p) {
         fs::create_directory(p.path("closed"));
         ::chmod(p.path("closed").c_str(), 0);
     },
     .check = [](const Place& p) { ::chmod(p.path("closed").c_str(), 0755); }, .absent = "preference file",
     .needsOrdinaryUser = true},
    {.name = "SaysAUserDataFolderUnderAReadOnlyFolderCannotBeMade",
     .args = {"--data", "{data}", "--user-data", "{here}/shut/user", "--frames", "5"}, .exitCode = 3,
     .line = "/shut/user' cannot be made: Permission denied\n", .prepare = [](const Place& p) {
         fs::create_directory(p.path("shut"));
         ::chmod(p.path("shut").c_str(), 0555);
     },
     .check = [](const Place& p) { ::chmod(p.path("shut").c_str(), 0755); }, .absent = "is not a folder",
     .needsOrdinaryUser = true},
    {.name = "FailsWhenTheUserDataFolderCannotBeWritten", .args = Run({"--frames", "5"}), .exitCode = 3,
     .line = "/user' cannot be written: Permission denied",
     .prepare =
         [](const Place& p) {
             fs::create_directory(p.path("user"));
             ::chmod(p.path("user").c_str(), 0555);
         },
     .needsOrdinaryUser = true},
    {.name = "FailsWhenTheUserDataFolderIsMarkedReadOnly", .args = Run({"--frames", "5"}), .exitCode = 3,
     .line = "/user' cannot be written: it is marked read-only",
     .prepare =
         [](const Place& p) {
             fs::create_directory(p.path("user"));
             ::chmod(p.path("user").c_str(), 0555);
         },
     .check =
         [](const Place& p) {
             EXPECT_TRUE(fs::is_empty(p.path("user")));
             ::chmod(p.path("user").c_str(), 0755);
         },
     .needsSuperuser = true},

    {.name = "PlaysAnInputScriptToItsEnd", .args = Run({"--input", "{here}/play.txt"}), .exitCode = 0,
     .line = "scene Login",
     .prepare = [](const Place& p) {
         p.Write("play.txt", "# agree to the first term, then leave\nscene Login\nactive UI Root/1_LoginView/2_TermsParent\n"
                             "touch UI Root/1_LoginView/2_TermsParent/3_TermsAgree\nwait 0.1\nquit\n");
     },
     .absent = "dropped"},
    {.name = "FailsAtTheInputStepThatWaitsTooLong", .args = Run({"--input", "{here}/play.txt"}), .exitCode = 3,
     .line = "[Error] input line 2: the scene Lobby was not active after 1 s",
     .prepare = [](const Place& p) { p.Write("play.txt", "scene Login\nscene Lobby 1\nquit\n"); }},
    // A line far too long to show is shown by its start and its length.
    {.name = "ShowsAnOverlongScriptLineByItsStartAndLength", .args = Run({"--input", "{here}/play.txt"}),
     .exitCode = 3, .line = "<<<<\u2026 (800042 bytes in all)\n",
     .prepare = [](const Place& p) { p.Write("play.txt", "scene Login\ntouch " + std::string(800'000, '<') + "\n"); }},
    {.name = "RefusesAFolderAsAnInputScript", .args = Run({"--input", "{here}"}), .exitCode = 2,
     .line = "krov: the input script ", .absent = "[Info]"},
    {.name = "RefusesAnInputScriptThatDoesNotRead", .args = Run({"--input", "{here}/play.txt"}), .exitCode = 2,
     .line = "line 2 does not read: drag UI Root/x 1",
     .prepare = [](const Place& p) { p.Write("play.txt", "scene Login\ndrag UI Root/x 1\n"); }},
    {.name = "RefusesAnInputScriptWhoseTimeOutIsNotANumber", .args = Run({"--input", "{here}/play.txt"}),
     .exitCode = 2, .line = "line 2 does not read: scene Nowhere nan ('nan' is not finite)",
     .prepare = [](const Place& p) { p.Write("play.txt", "scene Login\nscene Nowhere nan\n"); }},

    {.name = "KeepsUnreadablePreferencesAside", .args = Run({"--frames", "5"}), .exitCode = 0,
     .line = "is not a preference file; starting empty. kept as ",
     .prepare = [](const Place& p) { p.Write("user/playerprefs.json", "{cut sh"); },
     .check =
         [](const Place& p) {
             EXPECT_EQ(p.Read("user/playerprefs.json.unreadable"), "{cut sh");
             EXPECT_NE(p.Read("user/playerprefs.json").find("LANGUAGE"), std::string::npos);
         }},
    {.name = "KeepsEachUnreadableCopyUnderItsOwnName", .args = Run({"--frames", "5"}), .exitCode = 0,
     .line = "/user/playerprefs.json.unreadable.2\n",
     .prepare =
         [](const Place& p) {
             p.Write("user/playerprefs.json.unreadable", "first");
             p.Write("user/playerprefs.json", "second");
         },
     .check =
         [](const Place& p) {
             EXPECT_EQ(p.Read("user/playerprefs.json.unreadable"), "first");
             EXPECT_EQ(p.Read("user/playerprefs.json.unreadable.2"), "second");
         }},

    // Without a signed-in player the lobby has no arena level to show, and asks for none.
    {.name = "LeavesTheBattleResultThroughOKForTheLobby",
     .args = Run({"--battle", "training", "--seed", "4", "--then-lobby", "--log-level", "error"}), .exitCode = 0,
     .line = "over 2793 steps\nscene Loading\nscene Lobby\n", .absent = "[Error]"},
    // The trace is the fingerprint replays and networked battles are compared by: a
    // battle keeps the hash it was first recorded with, from either seat.
    {.name = "KeepsTheFieldTraceItsBattleWasFirstRecordedWith",
     .args = Run({"--battle", "training", "--seed", "3", "--log-level", "error"}), .exitCode = 0,
     .line = "\ntrace 23e1f9453a0a4541 over 2922 steps\n"},
    {.name = "KeepsTheFieldTraceItsBattleWasFirstRecordedWithFromTheRight",
     .args = Run({"--battle", "training", "--seed", "3", "--seat", "right", "--log-level", "error"}), .exitCode = 0,
     .line = "\ntrace 736ad3ecae92a181 over 3609 steps\n"},
    {.name = "RefusesAFolderAsADeck", .args = Run({"--battle", "training", "--deck", "{here}"}), .exitCode = 2,
     .line = NotAFile("': ")},

    // A replay is written only where nothing is or a regular file it may
    // write stands; anything else is refused before the battle and left as it was.
    {.name = "RecordsNeverIntoAFifo", .args = Run({"--battle", "training", "--record", "{here}/fifo"}), .exitCode = 2,
     .line = NotAFile("/fifo: "), .prepare = [](const Place& p) { MakeFifo(p, "fifo"); },
     .check = [](const Place& p) { ExpectFifo(p, "fifo"); }, .absent = "result "},
    {.name = "RecordsNeverThroughASymbolicLink", .args = Run({"--battle", "training", "--record", "{here}/link"}),
     .exitCode = 2, .line = "/link: a symbolic link, not left to be replaced\n",
     .prepare =
         [](const Place& p) {
             WriteMine(p, "mine.dat");
             fs::create_symlink("mine.dat", p.path("link"));
         },
     .check =
         [](const Place& p) {
             EXPECT_TRUE(fs::is_symlink(p.path("link")));
             EXPECT_EQ(fs::read_symlink(p.path("link")), "mine.dat");
             EXPECT_EQ(p.Read("mine.dat"), "mine");
         },
     .absent = "result "},
    {.name = "RecordsNeverOverAReadOnlyFile", .args = Run({"--battle", "training", "--record", "{here}/kept.dat"}),
     .exitCode = 2, .line = "/kept.dat: a read-only file\n",
     .prepare =
         [](const Place& p) {
             WriteMine(p, "kept.dat");
             ::chmod(p.path("kept.dat").c_str(), 0444);
         },
     .check =
         [](const Place& p) {
             EXPECT_EQ(p.Read("kept.dat"), "mine");
             EXPECT_EQ(fs::status(p.path("kept.dat")).permissions(), fs::perms(0444));
         },
     .absent = "result "},
    {.name = "RecordsNeverOverTheDeckItReads",
     .args = Run({"--battle", "training", "--deck", "{here}/deck.txt", "--record", "{here}/./deck.txt"}), .exitCode = 2,
     .line = "/deck.txt: the deck file the battle reads\n", .prepare = [](const Place& p) { p.Write("deck.txt", "101\n"); },
     .check = [](const Place& p) { EXPECT_EQ(p.Read("deck.txt"), "101\n"); }, .absent = "result "},
    {.name = "RecordsNeverOverTheCertificatesItTrusts",
     .args = Run({"--battle", "training", "--trust", "{here}/ca.pem", "--record", "{here}/ca.pem"}), .exitCode = 2,
     .line = "/ca.pem: the certificates --trust reads\n",
     .prepare = [](const Place& p) { p.Write("ca.pem", FirstSystemCertificate()); },
     .check = [](const Place& p) { EXPECT_EQ(p.Read("ca.pem"), FirstSystemCertificate()); }, .absent = "result "},
    // The preferences in the user-data folder, kept or still to come, are never replaced by the replay.
    {.name = "RecordsNeverOverThePreferencesItKeeps",
     .args = Run({"--battle", "training", "--record", "{here}/user/../user/playerprefs.json"}), .exitCode = 2,
     .line = "/playerprefs.json: the preferences the client keeps\n",
     .prepare = [](const Place& p) { p.Write("user/playerprefs.json", "{\n " + StoredLanguage(1) + " }\n}"); },
     .check = [](const Place& p) { EXPECT_NE(p.Read("user/playerprefs.json").find(StoredLanguage(1)), std::string::npos); },
     .absent = "result "},
    {.name = "RecordsNeverWhereItsEncipheredPreferencesGo",
     .args = Run({"--battle", "training", "--record", "{here}/user/QVPF.dat"}), .exitCode = 2,
     .line = "/QVPF.dat: the preferences the client keeps\n",
     .check = [](const Place& p) { EXPECT_EQ(p.Read("user/QVPF.dat"), "<none>"); }, .absent = "result "},
    // A node of the test's own, the machine's /dev/full's twin: were the
    // check ever lost, no device of the machine would be replaced.
    {.name = "RecordsNeverOntoADevice", .args = Run({"--battle", "training", "--record", "{here}/full"}), .exitCode = 2,
     .line = NotAFile("/full: "),
     .prepare = [](const Place& p) { ASSERT_EQ(::mknod(p.path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0); },
     .check = [](const Place& p) { EXPECT_TRUE(fs::is_character_file(p.path("full"))); }, .absent = "result ",
     .needsSuperuser = true},
    {.name = "FailsABattleWithoutItsModeSheet", .args = RunCopy({"--battle", "training"}), .exitCode = 3,
     .line = "krov: the data cannot set up the training battle: the sheet tabledata/240_BattleMode does not load\n",
     .prepare = WithSheet("240_BattleMode", std::nullopt), .absent = "result "},
    {.name = "FailsABattleWhoseModeSheetIsGarbled", .args = RunCopy({"--battle", "training"}), .exitCode = 3,
     .line = "krov: the data cannot set up the training battle: the sheet tabledata/240_BattleMode does not load\n",
     .prepare = WithSheet("240_BattleMode", GarbledSheet(2)), .absent = "result "},
    {.name = "FailsABattleWithoutItsCardSheet", .args = RunCopy({"--battle", "training"}), .exitCode = 3,
     .line = "krov: the data cannot set up the training battle: the sheet tabledata/51_Card does not load\n",
     .prepare = WithSheet("51_Card", std::nullopt), .absent = "result "},
    {.name = "FailsABattleWhoseCardSheetIsGarbled", .args = RunCopy({"--battle", "training"}), .exitCode = 3,
     .line = "krov: the data cannot set up the training battle: the sheet tabledata/51_Card does not load\n",
     .prepare = WithSheet("51_Card", GarbledSheet(2)), .absent = "result "},
    {.name = "FailsABattleWithoutItsLanguageSheet", .args = RunCopy({"--battle", "training"}), .exitCode = 3,
     .line = "krov: the data cannot set the start language: the sheet tabledata/903_SettingLocalizing does not load\n",
     .prepare = WithSheet("903_SettingLocalizing", std::nullopt), .absent = "result "},
    {.name = "NamesTheComponentAStageSheetFailedInReadably", .args = RunCopy({"--battle", "training"}), .exitCode = 3,
     .line = "[Error] Exception in krov::SingleBattleFieldRoot: [TableSingleton] Load, tabledata/221_StageTileInit: ",
     .prepare = WithSheet("221_StageTileInit", std::nullopt), .absent = "N4krov"},
    {.name = "FailsABattleWhoseCardSheetLacksTheDeck", .args = RunCopy({"--battle", "training"}), .exitCode = 3,
     .line = "krov: the data's card table has no card 101 of the built-in deck",
     .prepare = WithSheet("51_Card", "KEY\tTEXT\n"), .absent = "result "},
    // The readers of the init table's row of constants that the battle, its
    // field, its hand and the lobby reach keep their own values without it.
    {.name = "PlaysABattleWhoseInitTableLacksItsRowOfConstants",
     .args = RunCopy({"--battle", "training", "--seed", "12", "--then-lobby", "--log-level", "error"}), .exitCode = 0,
     .line = "[Error] The key is not valid : 1\n", .prepare = WithoutTheRowOfConstants},
    {.name = "KeepsABattleUnderABareFileName",
     .args = Run({"--battle", "training", "--seed", "3", "--record", "rep3.dat"}), .exitCode = 0,
     .line = "recorded rep3.dat\n",
     .check = [](const Place& p) { EXPECT_TRUE(fs::is_regular_file(p.path("rep3.dat"))); }},
    {.name = "ShowsABattleWithOnlyItsWarningsAndErrors", .args = Run({"--battle", "training"}), .exitCode = 0,
     .line = "\ntrace ", .absent = "[Info]"},
    {.name = "PlaysABattleWithoutAnError", .args = Run({"--battle", "training"}), .exitCode = 0, .line = "\ntrace ",
     .absent = "[Error]"},
    {.name = "FindsEveryPartItsBattleAndLobbyLayoutsAreLookedUpFor",
     .args = Run({"--battle", "training", "--then-lobby"}), .exitCode = 0, .line = "\nscene Lobby", .absent = "[Layout]"},
    {.name = "PlaysATrainingInTheTestBattleScene", .args = Run({"--battle", "test"}), .exitCode = 0, .line = "\ntrace ",
     .absent = "[Layout]"},
    {.name = "RefusesAnUnknownBattle", .args = Run({"--battle", "ladder"}), .exitCode = 2,
     .line = "krov: unknown battle 'ladder' (training or test)"},
    {.name = "FindsEveryPartItsReplayLayoutsAreLookedUpFor",
     .args = Run({"--replay", "{here}/user/ReplayBattle/0/training.dat", "--speed", "4"}), .exitCode = 0,
     .line = "\nresult ", .prepare = [](const Place& p) { RecordTraining(p, "user/ReplayBattle/0/training.dat"); },
     .absent = "[Layout]"},
    {.name = "RefusesToGoToTheLobbyWithoutABattle", .args = {"--then-lobby"}, .exitCode = 2,
     .line = "--then-lobby goes with --battle"},
    {.name = "PlaysAStoredReplayToItsRecordedResult",
     .args = Run({"--replay", "{here}/user/ReplayBattle/0/training.dat", "--speed", "4", "--log-level", "error"}),
     .exitCode = 0, .line = "result Win (winner blue) at 91.33s, placements lost blue 0 red 3",
     .prepare = [](const Place& p) { RecordTraining(p, "user/ReplayBattle/0/training.dat"); }},
    {.name = "RefusesAFileThatIsNotAReplay", .args = Run({"--replay", "{here}/user/ReplayBattle/0/mine.dat"}),
     .exitCode = 2, .line = "/user/ReplayBattle/0/mine.dat': not a replay file (not a gzip stream",
     .prepare = [](const Place& p) { WriteMine(p, "user/ReplayBattle/0/mine.dat"); },
     .check = [](const Place& p) { EXPECT_EQ(p.Read("user/ReplayBattle/0/mine.dat"), "mine"); },
     .absent = "result"},
    {.name = "RefusesAMissingReplay", .args = Run({"--replay", "{here}/nowhere.dat"}), .exitCode = 2,
     .line = "nowhere.dat': not a replay file (cannot open"},
    {.name = "RefusesATruncatedReplay", .args = Run({"--replay", "{here}/user/ReplayBattle/0/cut.dat"}),
     .exitCode = 2, .line = "not a replay file (gzip stream cut short",
     .prepare =
         [](const Place& p) {
             RecordTraining(p, "user/ReplayBattle/0/cut.dat");
             CutInHalf(p, "user/ReplayBattle/0/cut.dat");
         },
     .check = [](const Place& p) { EXPECT_TRUE(fs::exists(p.path("user/ReplayBattle/0/cut.dat"))); },
     .absent = "result"},
    {.name = "RefusesAReplayOfAnotherUser", .args = Run({"--replay", "{here}/user/ReplayBattle/42/theirs.dat"}),
     .exitCode = 2, .line = "a replay of user 0, not of user 42 whose folder holds it",
     .prepare = [](const Place& p) { RecordTraining(p, "user/ReplayBattle/42/theirs.dat"); },
     .check = [](const Place& p) { EXPECT_TRUE(fs::exists(p.path("user/ReplayBattle/42/theirs.dat"))); },
     .absent = "result"},
    {.name = "FailsAReplayWhoseSceneHasNoLayout",
     .args = RunCopy({"--replay", "{here}/user/ReplayBattle/0/training.dat", "--log-level", "error"}), .exitCode = 3,
     .line = "training.dat': the replay scene has no interface (layout 'scenes/ReplayInGame')",
     .prepare =
         [](const Place& p) {
             p.CopyData();
             fs::remove(p.path("data/scenes/ReplayInGame.json"));
             RecordTraining(p, "user/ReplayBattle/0/training.dat");
         },
     .check = [](const Place& p) { EXPECT_TRUE(fs::exists(p.path("user/ReplayBattle/0/training.dat"))); },
     .absent = "result"},
    {.name = "FailsAReplayWhoseStageCannotBeBuilt",
     .args = RunCopy({"--replay", "{here}/user/ReplayBattle/0/training.dat", "--log-level", "error"}), .exitCode = 3,
     .line = "training.dat': the replay's stage 1 could not be built (map 'InGameBG/Map_1')",
     .prepare =
         [](const Place& p) {
             p.CopyData();
             p.Write("data/InGameBG/Map_1.json", "{\"name\": \"Map_1\"}");
             RecordTraining(p, "user/ReplayBattle/0/training.dat");
         },
     .check = [](const Place& p) { EXPECT_TRUE(fs::exists(p.path("user/ReplayBattle/0/training.dat"))); },
     .absent = "result"},
    {.name = "RefusesAnUnknownReplaySpeed", .args = {"--replay", "r.dat", "--speed", "3"}, .exitCode = 2,
     .line = "--speed takes 0.5, 1, 2 or 4, not '3'"},
    {.name = "RefusesAnUnknownSeat", .args = {"--replay", "r.dat", "--seat", "middle"}, .exitCode = 2,
     .line = "--seat takes left or right, not 'middle'"},
    {.name = "RefusesASeatWithoutABattleOrAReplay", .args = {"--seat", "left"}, .exitCode = 2,
     .line = "--seat goes with --battle or --replay"},
    {.name = "RefusesABattleAndAReplayAtOnce", .args = {"--battle", "training", "--replay", "r.dat"}, .exitCode = 2,
     .line = "--battle and --replay cannot be combined"},

    {.name = "QuitsOnSighupWritingThePreferences", .args = Run({"--frames", "0"}), .exitCode = 129,
     .line = " frames on SIGHUP\n",
     .check = [](const Place& p) { EXPECT_NE(p.Read("user/playerprefs.json").find("LANGUAGE"), std::string::npos); },
     .stopWith = SIGHUP},
    {.name = "QuitsOnSigintWritingThePreferences", .args = Run({"--frames", "0"}), .exitCode = 130,
     .line = " frames on SIGINT\n",
     .check = [](const Place& p) { EXPECT_NE(p.Read("user/playerprefs.json").find("LANGUAGE"), std::string::npos); },
     .stopWith = SIGINT},
    {.name = "QuitsOnSigtermWritingThePreferences", .args = Run({"--frames", "0"}), .exitCode = 143,
     .line = " frames on SIGTERM\n",
     .check = [](const Place& p) { EXPECT_NE(p.Read("user/playerprefs.json").find("LANGUAGE"), std::string::npos); },
     .stopWith = SIGTERM},
    // Without a stored language the logo scene takes the locale's: Korean can
    // be set and is stored as 1; Russian cannot, so it is stored as 14 and the
    // run falls back on English.
    {.name = "TakesASettableLanguageFromTheLocale", .args = Run({"--until-scene", "Login"}), .exitCode = 0,
     .line = "[LogoView] OnInitialize, Set language.",
     .check =
         [](const Place& p) { EXPECT_NE(p.Read("user/playerprefs.json").find(StoredLanguage(1)), std::string::npos); },
     .locale = {"LANG=ko_KR.UTF-8"}},
    {.name = "StoresALanguageOfTheLocaleThatCannotBeSet", .args = Run({"--until-scene", "Login"}), .exitCode = 0,
     .line = "[LogoView] OnInitialize, Set language.",
     .check =
         [](const Place& p) { EXPECT_NE(p.Read("user/playerprefs.json").find(StoredLanguage(14)), std::string::npos); },
     .locale = {"LC_ALL=ru_RU.UTF-8", "LANG=ko_KR.UTF-8"}},
    // A battle from the command line passes no logo scene, and still runs in the language the logo would set.
    {.name = "RecordsTheOpponentsNameInTheLocalesLanguage",
     .args = Run({"--battle", "training", "--seed", "20", "--record", "{here}/t.dat"}), .exitCode = 0,
     .line = "recorded ", .check = NamesTheOpponent("Sergeant Ove", "오브 병장")},
    {.name = "RecordsTheOpponentsNameInASettableLocalesLanguage",
     .args = Run({"--battle", "training", "--seed", "20", "--record", "{here}/t.dat"}), .exitCode = 0,
     .line = "recorded ", .check = NamesTheOpponent("오브 병장", "Sergeant Ove"), .locale = {"LANG=ko_KR.UTF-8"}},
    // A counted run steps its frames as fast as it can and still hears a stop.
    {.name = "QuitsACountedRunOnSigterm", .args = Run({"--frames", "2000000000"}), .exitCode = 143,
     .line = " frames on SIGTERM\n", .stopWith = SIGTERM},
};

void PrintTo(const Trial& trial, std::ostream* out) { *out << trial.name; }

class KrovRunTest : public ::testing::TestWithParam<Trial> {};

TEST_P(KrovRunTest, SaysWhatHappenedAndKeepsTheUsersFiles) {
    const Trial& trial = GetParam();
    const bool asNobody = trial.needsOrdinaryUser && ::geteuid() == 0;
    if (asNobody && ::access(kSetpriv, X_OK) != 0) GTEST_SKIP() << "the superuser writes into any folder";
    if (trial.needsSuperuser && ::geteuid() != 0) GTEST_SKIP() << "a trial of what only the superuser may do";
    Place place;
    if (trial.prepare) trial.prepare(place);
    if (asNobody) ::chmod(place.root().c_str(), 0755);
    Krov krov(place, trial.args, asNobody, trial.locale);
    if (trial.stopWith) {
        ASSERT_TRUE(krov.ReadUntil("Set language.")) << krov.output();
        krov.Signal(trial.stopWith);
    }
    EXPECT_EQ(krov.Finish(), trial.exitCode) << krov.output();
    EXPECT_NE(krov.output().find(trial.line), std::string::npos) << krov.output();
    if (!trial.absent.empty()) {
        EXPECT_EQ(krov.output().find(trial.absent), std::string::npos) << krov.output();
    }
    EXPECT_TRUE(std::all_of(krov.output().begin(), krov.output().end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t'; }))
        << "a raw control byte";
    if (trial.check) trial.check(place);
}

INSTANTIATE_TEST_SUITE_P(Trials, KrovRunTest, ::testing::ValuesIn(kTrials),
                         [](const auto& info) { return std::string(info.param.name); });

// A FIFO without a writer, a device that never ends and a file far past its
// kind's size, each given where a file is expected: refused at once with its
// cause, never waited on or read whole, and the FIFO left as it was.
TEST(KrovNamedFiles, AFifoADeviceAndAHugeFileAreRefusedAtOnce) {
    const struct {
        const char* option;
        std::vector<std::string> with;
        std::function<void(const Place&, const std::string&)> makeHuge;
        const char* tooLarge;
    } options[] = {
        {"--deck", {"--battle", "training"}, MakeHuge, "larger than 1048576 bytes"},
        {"--input", {}, MakeHuge, "larger than 1048576 bytes"},
        {"--trust", {}, MakeHuge, "larger than 4194304 bytes"},
        {"--replay", {}, MakeEndlessGzip, "replay larger than 16777216 bytes"},
    };
    for (const auto& named : options) {
        for (const char* kind : {"fifo", "device", "huge"}) {
            SCOPED_TRACE(std::string(named.option) + " " + kind);
            Place place;
            std::string file = "/dev/zero", fault = NotAFile("", "");
            if (kind == std::string_view("fifo")) {
                MakeFifo(place, "fifo");
                file = "{here}/fifo";
            } else if (kind == std::string_view("huge")) {
                named.makeHuge(place, "huge");
                file = "{here}/huge";
                fault = named.tooLarge;
            }
            std::vector<std::string> extra = named.with;
            extra.insert(extra.end(), {named.option, file});
            Krov krov(place, ::Run(extra));
            EXPECT_EQ(krov.Finish(), 2) << krov.output();
            EXPECT_NE(krov.output().find(fault), std::string::npos) << krov.output();
            if (kind == std::string_view("fifo")) ExpectFifo(place, "fifo");
        }
    }
}

// The lines of `output` that start with `prefix`.
std::vector<std::string> LinesStarting(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
}

// A battle kept as a replay plays back to the same field: the same cards at
// the same times and places, the same field trace, the same winner and end.
// The battle's own side is Blue in its replay.
TEST(KrovReplayRoundTrip, ARecordedBattlePlaysBackToTheSameFieldAndResult) {
    Place place;
    Krov battle(place, ::Run({"--battle", "training", "--seed", "4", "--record", "{here}/user/ReplayBattle/0/t.dat",
                            "--log-level", "error"}));
    ASSERT_EQ(battle.Finish(), 0) << battle.output();
    Krov replay(place, ::Run({"--replay", "{here}/user/ReplayBattle/0/t.dat", "--log-level", "error"}));
    ASSERT_EQ(replay.Finish(), 0) << replay.output();

    std::vector<std::string> played = LinesStarting(battle.output(), "summon ");
    ASSERT_GT(played.size(), 3u) << battle.output();
    for (auto& line : played)
        for (const auto& [side, color] : {std::pair<std::string, std::string>{" player ", " blue "}, {" opponent ", " red "}})
            if (const auto at = line.find(side); at != std::string::npos) line.replace(at, side.size(), color);
    EXPECT_EQ(LinesStarting(replay.output(), "summon "), played);
    EXPECT_EQ(LinesStarting(replay.output(), "trace "), LinesStarting(battle.output(), "trace "));
    ASSERT_EQ(LinesStarting(battle.output(), "result player (CastleWin) at 139.67s").size(), 1u) << battle.output();
    EXPECT_EQ(LinesStarting(replay.output(), "result Win (winner blue) at 139.67s").size(), 1u) << replay.output();

    // Played fast, several steps share a frame: the battle still ends at the
    // step that won it, so the field is the same; the clock shows the frame.
    Krov fast(place, ::Run({"--replay", "{here}/user/ReplayBattle/0/t.dat", "--speed", "4", "--log-level", "error"}));
    ASSERT_EQ(fast.Finish(), 0) << fast.output();
    EXPECT_EQ(LinesStarting(fast.output(), "trace "), LinesStarting(battle.output(), "trace "));
    EXPECT_EQ(LinesStarting(fast.output(), "result Win (winner blue) at 139.73s").size(), 1u) << fast.output();
}

// The tab-separated cells of a sheet line.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    return cells;
}

// The sheet `sheet` of the place's data copy with the columns named in
// `cells` set to their values in every row.
void SetColumns(const Place& place, const std::string& sheet, const std::map<std::string, std::string>& cells) {
    const std::string path = "data/tabledata/" + sheet + ".txt";
    std::istringstream in(place.Read(path));
    std::string header;
    std::getline(in, header);
    const std::vector<std::string> names = Cells(header);
    std::string text = header + "\n";
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> row = Cells(line);
        for (size_t i = 0; i < row.size() && i < names.size(); ++i)
            if (const auto it = cells.find(names[i]); it != cells.end()) row[i] = it->second;
        for (size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
        text += "\n";
    }
    place.Write(path, text);
}

// Watched by the player of the other seat, whose colours the replay turns so
// that it is Blue, a replay still seats each side where it fought: seated by
// the turned colours instead, the battle of seed 3 from the right is another
// battle (it ends at 140.13 s with none of the watcher's placements lost),
// not the one recorded seen from the other end.
TEST(KrovReplayRoundTrip, AReplayWatchedByTheOtherSeatsPlayerIsTheRecordedBattle) {
    Place place;
    const std::string file = "{here}/user/ReplayBattle/0/t.dat";
    Krov battle(place, ::Run({"--battle", "training", "--seed", "3", "--seat", "right", "--record", file,
                             "--log-level", "error"}));
    ASSERT_EQ(battle.Finish(), 0) << battle.output();
    ASSERT_EQ(LinesStarting(battle.output(), "result opponent (Lose) at 180.47s, stars player 0 opponent 17, "
                                             "placements lost player 3 opponent 2").size(), 1u)
        << battle.output();
    Krov replay(place, ::Run({"--replay", file, "--seat", "left", "--log-level", "error"}));
    ASSERT_EQ(replay.Finish(), 0) << replay.output();
    EXPECT_EQ(LinesStarting(replay.output(), "result Win (winner blue) at 180.47s, placements lost blue 2 red 3").size(), 1u)
        << replay.output();
    EXPECT_EQ(LinesStarting(replay.output(), "trace "), LinesStarting(battle.output(), "trace "));
}

// A battle too short for either side to take a tile or a camp ends drawn,
// with the player on either seat, and its replay plays back to the same draw
// watched from either seat.
TEST(KrovReplayRoundTrip, ADrawnBattlePlaysBackToTheSameDrawFromEitherSeat) {
    Place place;
    place.CopyData();
    SetColumns(place, "250_BattleRule", {{"inGameBattleTime", "2"}, {"inGameBattleBurningTime", "0"}});
    SetColumns(place, "703_TutorialAI", {{"limitTime", "2"}});
    for (const char* seat : {"left", "right"}) {
        const std::string file = std::string("{here}/user/ReplayBattle/0/") + seat + ".dat";
        Krov battle(place, RunCopy({"--battle", "training", "--seed", "1", "--seat", seat, "--record", file,
                                    "--log-level", "error"}));
        ASSERT_EQ(battle.Finish(), 0) << battle.output();
        ASSERT_EQ(LinesStarting(battle.output(), "result draw (Draw) at ").size(), 1u) << battle.output();
        for (const char* watcher : {"left", "right"}) {
            Krov replay(place, RunCopy({"--replay", file, "--seat", watcher, "--log-level", "error"}));
            ASSERT_EQ(replay.Finish(), 0) << replay.output();
            EXPECT_EQ(LinesStarting(replay.output(), "result Draw (winner none) at ").size(), 1u) << replay.output();
            EXPECT_EQ(LinesStarting(replay.output(), "trace "), LinesStarting(battle.output(), "trace "))
                << "recorded from the " << seat << ", watched as the " << watcher;
        }
    }
}

// A replay plays the same at every speed: whose camps fall at their first
// steps, before their views are made when a fast frame holds those steps,
// it still opens its result.
TEST(KrovReplayRoundTrip, AReplayWhoseCampsFallAtOnceOpensItsResultAtEverySpeed) {
    Place place;
    place.CopyData();
    const std::string file = "{here}/user/ReplayBattle/0/t.dat";
    Krov battle(place, RunCopy({"--battle", "training", "--seed", "1", "--record", file, "--log-level", "error"}));
    ASSERT_EQ(battle.Finish(), 0) << battle.output();
    SetColumns(place, "111_UnitStat", {{"baseHp", "0"}});
    for (const char* speed : {"0.5", "1", "2", "4"}) {
        Krov replay(place, RunCopy({"--replay", file, "--speed", speed, "--log-level", "error"}));
        EXPECT_EQ(replay.Finish(), 0) << "at x" << speed << ":\n" << replay.output();
        EXPECT_EQ(LinesStarting(replay.output(), "result Win (winner blue) at 0.1").size(), 1u)
            << "at x" << speed << ":\n" << replay.output();
    }
}

// The start view hides once its animation ends, which stops its music
// routine: the animation has to last as long in game time at every speed, or
// at half speed it ends before the stage's main music and the battle is
// watched in silence once the start music is over.
TEST(KrovReplayRoundTrip, AReplaysMusicTurnsFromTheStagesStartToItsMainMusicAtEverySpeed) {
    Place place;
    const std::string file = "{here}/user/ReplayBattle/0/t.dat";
    Krov battle(place, ::Run({"--battle", "training", "--seed", "1", "--record", file, "--log-level", "error"}));
    ASSERT_EQ(battle.Finish(), 0) << battle.output();
    for (const char* speed : {"0.5", "1", "2", "4"}) {
        Krov replay(place, ::Run({"--replay", file, "--speed", speed}));
        ASSERT_EQ(replay.Finish(), 0) << "at x" << speed << ":\n" << replay.output();
        const size_t start = replay.output().find("_transitioningBGM : bgm/BGM_Start_1\n");
        ASSERT_NE(start, std::string::npos) << "at x" << speed << ":\n" << replay.output();
        EXPECT_NE(replay.output().find("_transitioningBGM : bgm/BGM_Main_1\n", start), std::string::npos)
            << "at x" << speed << ":\n" << replay.output();
    }
}

// The machine's own name when the system resolves it to 127.0.0.1, where a
// loopback server listens; none otherwise.
std::optional<std::string> LoopbackHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || std::string_view(name) == "localhost") return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &found) != 0) return std::nullopt;
    bool loopback = false;
    for (const addrinfo* at = found; at && !loopback; at = at->ai_next)
        loopback = ntohl(reinterpret_cast<const sockaddr_in*>(at->ai_addr)->sin_addr.s_addr) == INADDR_LOOPBACK;
    ::freeaddrinfo(found);
    return loopback ? std::optional<std::string>(name) : std::nullopt;
}

// A server named by a host name is found through the system's resolver, on
// the HTTP client's own resolver thread: unlike "localhost" and numeric
// addresses, which every other test uses and the client resolves by itself.
// A client whose HTTP library cannot start that thread (one linked fully
// static, so that the library it loads brings a second C library) crashes here.
TEST(KrovNamedHost, TheClientReachesAServerByTheMachinesOwnName) {
    const std::optional<std::string> host = LoopbackHostName();
    if (!host) GTEST_SKIP() << "the machine's name does not resolve to 127.0.0.1";
    testsupport::HttpTestServer server;
    server.Route("/res/review.txt", [](const testsupport::HttpTestServer::Request&) {
        testsupport::HttpTestServer::Response reply;
        reply.body = "0.0.1";
        return reply;
    });
    const std::string origin = *host + ":" + std::to_string(server.port());
    Place place;
    place.CopyData();
    // A player's build whose resource server is reached by that name.
    std::istringstream sample(place.Read("data/qvconfig.txt"));
    std::string config;
    for (std::string line; std::getline(sample, line);)
        if (!line.starts_with("DEVMODE\t") && !line.starts_with("DEBUGMODE\t") && !line.starts_with("IP\t") &&
            !line.starts_with("RESOURCESERVER\t"))
            config += line + "\n";
    config += "DEVMODE\t7\nDEBUGMODE\tFalse\nIP\t" + *host + "\nRESOURCESERVER\thttp://" + origin + "/res/\n";
    place.Write("data/qvconfig.txt", config);
    // The terms agreed, the login view asks the resource server for its review state.
    place.Write("script.txt",
                "scene Login\n"
                "active UI Root/1_LoginView/2_TermsParent\n"
                "touch UI Root/1_LoginView/2_TermsParent/3_TermsAgree\n"
                "touch UI Root/1_LoginView/2_TermsParent/4_PersonalInformationAgree\n"
                "wait 5\n");
    Krov krov(place, RunCopy({"--input", "{here}/script.txt", "--log-level", "error"}));
    EXPECT_EQ(krov.Finish(), 0) << krov.output();
    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty()) << krov.output();
    EXPECT_EQ(requests.front().target.substr(0, requests.front().target.find('?')), "/res/review.txt");
    EXPECT_EQ(requests.front().headers.at("host"), origin);
}

}  // namespace

#include "ClientRun.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "BattleLines.h"
#include "BattleRun.h"
#include "ExitCodes.h"
#include "InputScript.h"
#include "LinkCheck.h"
#include "NetworkedBattleTrace.h"
#include "Options.h"
#include "ReplayRun.h"
#include "Scenes.h"
#include "Services.h"
#include "StartChecks.h"
#include "StopSignals.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/web/WebRequest.h"
#include "engine/Scene.h"
#include "framework/MessagePopup.h"
#include "framework/QVPlayerPrefs.h"
#include "lobby/login/LoginView.h"
#include "lobby/login/LogoView.h"
#include "platform/NativeDialogService.h"
#include "tables/core/TableErrors.h"

namespace krov {

namespace {

using engine::Log;

// A counted run steps a simulated clock as fast as it can, so that it is
// quick and the same every time; an endless run keeps to the real clock.
// An input script may make its game time run faster than the real clock
// ("speed N"): each frame then is one frame step of game time, N of them
// in a real frame's time, while the network keeps answering on real time.
class FrameTimer {
public:
    FrameTimer(bool realTime, int frameRate) : realTime_(realTime), step_(1.0 / frameRate) {
        clock_ = std::make_shared<engine::FakeFrameClock>();
        if (realTime_) clock_->Set(real_.Now());
        next_ = real_.Now();
    }
    std::shared_ptr<engine::FrameClock> clock() const { return clock_; }
    double RealNow() const { return real_.Now(); }
    void SetSpeed(double speed) {
        if (speed == speed_) return;
        speed_ = speed;
        realAtGame_ = real_.Now() - clock_->Now();
    }

    // Waits until the next frame is due, or a stop signal comes first (its number).
    int AwaitNextFrame(StopSignals& signals) {
        if (!realTime_) {
            clock_->Advance(step_);
            return LookForStopSignal(signals);
        }
        const double now = real_.Now();
        next_ += step_ / speed_;
        if (next_ < now - step_) next_ = now;  // a long frame is not made up with a burst of short ones
        const int signal = signals.Wait(next_ - now);
        if (speed_ == 1)
            clock_->Set(real_.Now() - realAtGame_);
        else
            clock_->Advance(step_);
        return signal;
    }

private:
    // A counted run makes frames far faster than real time: it reads the
    // real clock only every few frames (a frame takes microseconds, and a
    // reading costs about as much as the frame's own glue), asks the system
    // for a pending stop signal at most once a look interval of that clock,
    // and so still answers a stop within milliseconds.
    static constexpr double kSignalLookSeconds = 0.005;
    static constexpr int kFramesPerClockLook = 16;
    int LookForStopSignal(StopSignals& signals) {
        if (++framesSinceClockLook_ < kFramesPerClockLook) return 0;
        framesSinceClockLook_ = 0;
        const double now = real_.Now();
        if (now < nextSignalLook_) return 0;
        nextSignalLook_ = now + kSignalLookSeconds;
        return signals.Wait(0);
    }

    bool realTime_;
    double step_;
    double speed_ = 1;
    double next_ = 0;
    double realAtGame_ = 0;  // the real clock's reading when the game clock read 0
    double nextSignalLook_ = 0;
    // Starts due, so that a signal already pending stops the first frame.
    int framesSinceClockLook_ = kFramesPerClockLook - 1;
    engine::SteadyFrameClock real_;
    std::shared_ptr<engine::FakeFrameClock> clock_;
};

int Fail(const std::string& line) {
    Log::Error(line);
    return kExitRunFailed;
}

// The application's own ending: pause, then quit (both write the preferences).
void QuitAsTheApplicationDoes(engine::Engine& engine) {
    engine.SetPaused(true);
    engine.Quit();
}

// A script is a few kilobytes: a file far past that is no such file, and is
// not held.
constexpr size_t kMaxInputScriptBytes = size_t{1} << 20;

// The steps of the input script, or none (the fault printed).
std::optional<std::vector<InputStep>> ReadInputScript(const std::string& path) {
    std::string text, fault;
    if (!engine::ReadFileWithin(path, kMaxInputScriptBytes, text, fault)) {
        std::cerr << "krov: the input script " << path << " cannot be read: " << fault << "\n";
        return std::nullopt;
    }
    std::string error;
    auto steps = ParseInputScript(text, error);
    if (!steps) std::cerr << "krov: the input script " << path << ": " << error << "\n";
    return steps;
}

// The certificates to trust that the file holds, each of which parses, or
// none (the fault printed): like a deck or a script, a file the command line
// names that does not read is the caller's mistake. A block that is no
// certificate would fail every https request later, the system's
// authorities included.
std::optional<std::string> ReadTrustFile(const std::string& path) {
    std::string text, fault;
    if (!engine::ReadFileWithin(path, engine::WebRequests::kTrustedCertificatesCap, text, fault)) {
        std::cerr << "krov: the trusted certificates " << path << " cannot be read: " << fault << "\n";
        return std::nullopt;
    }
    if (auto problem = CertificatesProblem(text)) {
        std::cerr << "krov: the trusted certificates " << path << " " << *problem << "\n";
        return std::nullopt;
    }
    return text;
}

// One line of a text that may run over several.
std::string OnOneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Prints each message popup the client opens, and each system dialog it
// shows, as it prints each scene, for as long as it lives:
//   popup Network error | The server did not answer. | Retry
//   dialog Error | Logged in elsewhere. | OK
class PrintedMessagePopups {
public:
    explicit PrintedMessagePopups(std::ostream& out) {
        MessagePopup::SetOpenedListener([&out](const MessagePopup& popup) {
            out << "popup " << OnOneLine(popup.titleText()) << " | " << OnOneLine(popup.messageText());
            for (const std::string& button : popup.buttonTexts()) out << " | " << OnOneLine(button);
            out << std::endl;
        });
        platform::NativeDialogService::Current().SetShownListener([&out](const platform::NativeDialog& dialog) {
            out << "dialog " << OnOneLine(dialog.title) << " | " << OnOneLine(dialog.message);
            for (const auto& button : dialog.buttons) out << " | " << OnOneLine(button.label);
            out << std::endl;
        });
    }
    ~PrintedMessagePopups() {
        MessagePopup::SetOpenedListener(nullptr);
        platform::NativeDialogService::Current().SetShownListener(nullptr);
    }
    PrintedMessagePopups(const PrintedMessagePopups&) = delete;
    PrintedMessagePopups& operator=(const PrintedMessagePopups&) = delete;
};

// Plays the input script on the real clock, printing each scene change and
// the lines of each battle played, until the script ends (the application
// then quits), fails, or a signal stops it.
int RunInputScript(engine::Engine& engine, std::vector<InputStep> steps, FrameTimer& timer, StopSignals& signals) {
    InputScriptPlayer player(std::move(steps));
    const PrintedBattleLines battleLines(std::cout);
    std::string scene;
    long frame = 0;
    for (;;) {
        if (int signal = timer.AwaitNextFrame(signals)) {
            QuitAsTheApplicationDoes(engine);
            Log::Info("KROV engine stopped after " + std::to_string(frame) + " frames on " +
                      StopSignalName(signal));
            return ExitCodeForSignal(signal);
        }
        engine.Tick();
        ++frame;
        if (engine.activeScene() && engine.activeScene()->name() != scene) {
            scene = engine.activeScene()->name();
            std::cout << "scene " << scene << std::endl;
        }
        if (engine.quitting()) {
            if (player.awaitsTheEnd()) {
                Log::Info("KROV engine stopped after " + std::to_string(frame) + " frames: the application ended");
                return kExitDone;
            }
            return Fail("the application ended before the input script did");
        }
        const auto state = player.Step(engine, {timer.clock()->Now(), timer.RealNow()});
        timer.SetSpeed(player.speed());
        if (state == InputScriptPlayer::State::Failed) {
            QuitAsTheApplicationDoes(engine);
            return Fail(player.failure());
        }
        if (state == InputScriptPlayer::State::Done) {
            QuitAsTheApplicationDoes(engine);
            Log::Info("KROV engine stopped after " + std::to_string(frame) + " frames: the input script ended");
            return kExitDone;
        }
    }
}

}  // namespace

int RunClient(const Options& options, StopSignals& signals) {
    if (auto problem = DataFolderProblem(options.dataDir)) return Fail(*problem);
    std::optional<std::vector<InputStep>> input;
    if (!options.inputFile.empty() && !(input = ReadInputScript(options.inputFile))) return kExitUsage;
    std::optional<std::string> trusted;
    if (!options.trustFile.empty() && !(trusted = ReadTrustFile(options.trustFile))) return kExitUsage;
    if (!options.recordFile.empty()) {
        if (auto problem = RecordPathProblem(options.recordFile, {{options.deckFile, "the deck file the battle reads"},
                                                                  {options.trustFile, "the certificates --trust reads"}})) {
            std::cerr << "krov: " << *problem << "\n";
            return kExitUsage;
        }
    }

    // A battle or a replay from the command line always runs on the simulated
    // clock, and so does its device's clock: it talks to no server, and its
    // sounds and waits keep to the battle's time.
    const bool offlineBattle = !options.battle.empty() || !options.replay.empty();
    FrameTimer timer((options.frames == 0 || input) && !offlineBattle, options.frameRate);
    engine::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir;
    engineOptions.persistentDataDir = options.userDataDir;
    engineOptions.clock = timer.clock();
    if (offlineBattle)
        engineOptions.wallClock = std::make_shared<engine::FrameWallClock>(timer.clock(), engine::SystemWallClock());
    engineOptions.appVersion = KROV_VERSION;
    engineOptions.endsWithProcess = true;
    engine::Engine engine(engineOptions);
    engine.SetTargetFrameRate(options.frameRate);
    if (auto problem = UserDataFolderProblem(engine.persistentDataPath())) return Fail(*problem);
    if (!options.recordFile.empty()) {
        const std::string preferences = "the preferences the client keeps";
        const std::string enciphered = engine.persistentDataPath() + "/" + std::string(QVPlayerPrefs::FILE_NAME);
        if (auto problem = RecordOverKeptFileProblem(
                options.recordFile, {{engine.prefs().filePath(), preferences}, {enciphered, preferences}})) {
            std::cerr << "krov: " << *problem << "\n";
            return kExitUsage;
        }
    }
    if (trusted && !engine.web().TrustAlso(options.trustFile, *trusted))
        return Fail("--trust " + options.trustFile + ": the system's certificates cannot be read");
    Log::Info("KROV engine started: data '" + engine.dataPath() + "', user data '" + engine.persistentDataPath() +
              "', " + std::to_string(options.frameRate) + " frames per second");

    InstallServices(engine);
    // A battle or a replay from the command line reads checked preferences without passing the sign-in scene.
    LoginUIRoot::InstallPreferenceKeys();
    // Nor does it pass the logo scene, which sets the language: its names (the opponent's, kept in a record) are
    // the player's language's all the same.
    if (offlineBattle) {
        try {
            LogoView::ApplyStartLanguage();
        } catch (const TableLoadError& e) {
            std::cerr << "krov: the data cannot set the start language: the sheet " << e.sheet() << " does not load\n";
            return kExitRunFailed;
        }
    }
    if (const int links = CheckLinksAtStart(); links != kExitDone) return links;
    RegisterScenes(engine);
    if (!options.battle.empty())
        return RunBattle(engine, [&] { return timer.AwaitNextFrame(signals); },
                         {options.battle, static_cast<uint64_t>(options.seed), options.deckFile, options.recordFile,
                          options.thenLobby, options.seat},
                         std::cout, std::cerr);
    if (!options.replay.empty())
        return RunReplay(engine, [&] { return timer.AwaitNextFrame(signals); }, {options.replay, options.replaySpeed.value_or(1.0f), options.seat},
                         std::cout, std::cerr);
    // The scenes are the client's own, so a name outside them is a malformed command line.
    if (auto problem = UntilSceneProblem(engine, options.untilScene)) {
        Log::Error(*problem);
        return kExitUsage;
    }
    if (auto problem = StartSceneProblem(engine)) return Fail(*problem);
    if (auto problem = TablesProblem(engine.dataPath())) return Fail(*problem);
    // A scripted player's networked battles end with a line that two clients of one battle can compare.
    if (input) TraceNetworkedBattles(std::cout);
    const PrintedMessagePopups popups(std::cout);
    engine.LoadScene(0);
    if (input) return RunInputScript(engine, std::move(*input), timer, signals);

    long frame = 0;
    int signal = 0;
    bool reached = false;
    while (!engine.quitting() && (options.frames == 0 || frame < options.frames)) {
        if ((signal = timer.AwaitNextFrame(signals))) break;
        engine.Tick();
        ++frame;
        if (!options.untilScene.empty() && engine.activeScene()->name() == options.untilScene) {
            reached = true;
            break;
        }
    }
    QuitAsTheApplicationDoes(engine);
    const std::string stopped = "KROV engine stopped after " + std::to_string(frame) + " frames";
    if (signal) {
        Log::Info(stopped + " on " + StopSignalName(signal));
        return ExitCodeForSignal(signal);
    }
    Log::Info(stopped);
    if (!options.untilScene.empty() && !reached)
        return Fail("the scene " + options.untilScene + " was not reached in " + std::to_string(frame) + " frames");
    return kExitDone;
}

}  // namespace krov

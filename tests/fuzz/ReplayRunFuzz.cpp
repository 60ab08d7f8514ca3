// A whole `krov --replay` run on a replay task file, cut after a few hundred
// frames: the scene set-up, the field, the interface and the menu all play
// what the file holds. The first byte chooses the form of the rest and the
// seat: 'z', 'l' and 'r' a replay task's bytes, compressed here as the file
// holds them, watched by its keeper, from the left or from the right seat;
// anything else the file's bytes as they stand, watched by its keeper.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ReplayRun.h"
#include "Scenes.h"
#include "Services.h"
#include "engine/Clock.h"
#include "lobby/login/LoginView.h"
#include "state/StorageReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Enough frames for the scene to set up and the battle to play a few seconds.
    constexpr int kFrames = 300;
    // What a stop signal would answer: the run ends where it stands.
    constexpr int kCut = 15;
    if (size == 0) return 0;
    const std::string_view rest = fuzzsupport::Text(data + 1, size - 1);
    const std::vector<uint8_t> bytes(rest.begin(), rest.end());
    const auto path = std::filesystem::path(fuzzsupport::UserDataDir()) / "tasks" / "replay.dat";
    const char form = static_cast<char>(data[0]);
    const bool compressed = form == 'z' || form == 'l' || form == 'r';
    const std::string seat = form == 'l' ? "left" : form == 'r' ? "right" : "";
    krov::replayfile::WriteFile(path, compressed ? krov::replayfile::Gzip(bytes) : bytes);

    engine::Engine& engine = fuzzsupport::RestartEngine();
    auto& clock = dynamic_cast<engine::FakeFrameClock&>(engine.clock());
    krov::InstallServices(engine);
    krov::LoginUIRoot::InstallPreferenceKeys();
    krov::RegisterScenes(engine);
    int frames = 0;
    const krov::NextFrame nextFrame = [&] {
        clock.Advance(1.0 / engine.targetFrameRate());
        return ++frames > kFrames ? kCut : 0;
    };
    std::ostringstream out;
    std::ostringstream err;
    krov::RunReplay(engine, nextFrame, {path.string(), 1, seat}, out, err);
    return 0;
}

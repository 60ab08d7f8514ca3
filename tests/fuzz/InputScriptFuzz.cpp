// An input script of `krov --input`: read, then played for a while on a
// fresh engine with no scene, one frame a second of game time, as the run
// would play it. A script that does not read ends in its error.

#include <string>

#include "FuzzSupport.h"
#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kFrames = 50;
    std::string error;
    auto steps = krov::ParseInputScript(std::string(fuzzsupport::Text(data, size)), error);
    if (!steps) return 0;
    engine::Engine& engine = fuzzsupport::RestartEngine();
    krov::InputScriptPlayer player(std::move(*steps));
    for (int frame = 0; frame < kFrames; ++frame) {
        const double now = frame;
        if (player.Step(engine, {now, now}) != krov::InputScriptPlayer::State::Running) break;
        engine.Tick();
    }
    return 0;
}

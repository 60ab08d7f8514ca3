// The KROV client, headless: boots the engine, loads the logo scene and
// runs the frame loop on a fixed frame clock.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LinkCheck.h"
#include "Options.h"
#include "Scenes.h"
#include "Services.h"
#include "engine/Engine.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = krov::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "krov: %s\n%s", error.c_str(), krov::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(krov::Usage(), stdout);
        return 0;
    }

    auto clock = std::make_shared<engine::FakeFrameClock>();
    engine::EngineOptions engineOptions;
    engineOptions.dataDir = options->dataDir;
    engineOptions.persistentDataDir = options->userDataDir;
    engineOptions.clock = clock;
    engine::Engine engine(engineOptions);
    engine.SetTargetFrameRate(options->frameRate);
    engine::Log::Info("KROV engine started: data '" + engine.dataPath() + "', user data '" + engine.persistentDataPath() +
                      "', " + std::to_string(options->frameRate) + " frames per second");

    krov::InstallServices(engine);
    if (!krov::CheckRequiredLinks()) {
        engine::Log::Error("KROV cannot start: a required link between the areas is missing");
        return 3;
    }
    krov::RegisterScenes(engine);
    engine.LoadScene(0);

    const double step = 1.0 / engine.targetFrameRate();
    long frame = 0;
    while (!engine.quitting() && (options->frames == 0 || frame < options->frames)) {
        clock->Advance(step);
        engine.Tick();
        ++frame;
        if (!options->untilScene.empty() && engine.activeScene()->name() == options->untilScene) break;
    }
    engine::Log::Info("KROV engine stopped after " + std::to_string(frame) + " frames");
    return 0;
}

#pragma once

#include <memory>

#include "BattleRun.h"
#include "Scenes.h"
#include "Services.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

namespace krov::bench {

// A headless engine on the fixed frame clock, its device's clock moving with
// it, over the repository's data/, with the client's installation and scenes,
// as the battle runners use it.
struct BenchEngine {
    std::shared_ptr<engine::FakeFrameClock> clock = std::make_shared<engine::FakeFrameClock>();
    std::unique_ptr<engine::Engine> engine;
    BenchEngine() {
        engine::EngineOptions options;
        options.dataDir = "data";
        options.persistentDataDir = "/tmp/krov-bench";
        options.clock = clock;
        options.wallClock = std::make_shared<engine::FrameWallClock>(clock, engine::SystemWallClock());
        engine = std::make_unique<engine::Engine>(options);
        InstallServices(*engine);
        RegisterScenes(*engine);
    }
    // One frame of the fixed clock per call, never a signal.
    NextFrame nextFrame() {
        return [this] {
            clock->Advance(1.0 / engine->targetFrameRate());
            return 0;
        };
    }
};

}  // namespace krov::bench

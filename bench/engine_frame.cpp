// Cost of one frame of the engine's loop with many live components.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"

namespace {
// Update does one clock read and one addition, so the measured time is nearly all the loop's own
// cost.
class Spinner : public engine::Component {
protected:
    void Update() override { angle += engine::Time::deltaTime(); }

public:
    float angle = 0;
};

void BM_FrameWithComponents(benchmark::State& state) {
    auto clock = std::make_shared<engine::FakeFrameClock>();
    engine::EngineOptions options;
    options.clock = clock;
    options.persistentDataDir = "/tmp/krov-bench";
    engine::Engine engine(options);
    // Created before the timed loop, so construction is not measured; each component sits on its
    // own object, so 10000 components mean 10000 objects.
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    for (auto _ : state) {
        clock->Advance(1.0 / 30);
        engine.Tick();
    }
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(10000);
}  // namespace

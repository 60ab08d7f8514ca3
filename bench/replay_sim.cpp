// Replay playback: a recorded training battle played back headless
// (simulated seconds per wall second), beside the live battle of
// battle_sim. Run from the repository root (it reads data/).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "BattleRun.h"
#include "BenchEngine.h"
#include "ReplayRun.h"
#include "battle/ai/BattleAIInstall.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

namespace {

using namespace krov;
using krov::bench::BenchEngine;

constexpr const char* kReplayFile = "/tmp/krov-bench/ReplayBattle/0/bench.dat";
// A training battle that ends by a destroyed camp, with placements on every lane.
constexpr uint64_t kRecordedSeed = 3;

void BM_ReplayPlayback(benchmark::State& state) {
    BenchEngine bench;
    {
        std::ostringstream out, err;
        BattleRunOptions record{"training", kRecordedSeed, "", kReplayFile};
        if (RunBattle(*bench.engine, bench.nextFrame(), record, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
    }
    const auto speed = static_cast<float>(state.range(0));
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        double end = 0;
        const auto start = std::chrono::steady_clock::now();
        if (RunReplay(*bench.engine, bench.nextFrame(), {kReplayFile, speed, ""}, out, err, &end) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += end;
    }
    state.counters["simulated_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
}
// At x1 and at the menu's fastest speed, x4 (more steps per frame).
BENCHMARK(BM_ReplayPlayback)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Ticks the engine directly: once to switch scenes, or in a bounded loop that asks its stop
 * conditions before each tick.
 */
#include "HeadlessScene.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "framework/SceneChanger.h"

namespace krov {

bool LoadSceneNow(engine::Engine& engine, SceneList scene) { return LoadSceneNow(engine, static_cast<int>(scene)); }

bool LoadSceneNow(engine::Engine& engine, int buildIndex) {
    engine.LoadScene(buildIndex);
    engine.Tick();
    const engine::Scene* active = engine.activeScene();
    return active && active->buildIndex() == buildIndex;
}

FramesEnd RunFramesUntil(engine::Engine& engine, const NextFrame& nextFrame, long maxFrames,
                         const std::function<bool()>& done, int& signal) {
    for (long frame = 0; frame < maxFrames; ++frame) {
        if (done()) return FramesEnd::kDone;
        if (engine.quitting()) return FramesEnd::kQuit;
        // Zero means go on; a signal ends the run before this frame's tick.
        if ((signal = nextFrame())) return FramesEnd::kSignal;
        engine.Tick();
    }
    // The last tick may have met the goal: with maxFrames 3, this is the fourth check.
    return done() ? FramesEnd::kDone : FramesEnd::kOutOfFrames;
}

}  // namespace krov

#pragma once

#include <functional>
#include <string>

#include "BattleRun.h"

namespace engine {
class Engine;
}  // namespace engine

namespace krov {

enum class SceneList : int;

// Activates the scene in a frame that takes no time, so that whatever the
// scene starts has not yet moved when the caller looks at it; false when
// the engine could not make it the active scene.
bool LoadSceneNow(engine::Engine& engine, SceneList scene);
// The same for a scene registered outside the scene list, by its build index.
bool LoadSceneNow(engine::Engine& engine, int buildIndex);

// How a run of frames ended.
enum class FramesEnd { kDone, kOutOfFrames, kQuit, kSignal };

// Runs frames of the fixed frame clock until `done` holds after one (checked
// before the first, too), the frames run out, the engine quits or a stop
// signal comes (its number in `signal`).
FramesEnd RunFramesUntil(engine::Engine& engine, const NextFrame& nextFrame, long maxFrames,
                         const std::function<bool()>& done, int& signal);

}  // namespace krov

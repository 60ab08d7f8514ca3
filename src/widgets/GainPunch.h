#pragma once

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace krov {

// The squash-and-stretch of a counting widget: `target` tweens to `peak` in
// 0.05 s and back to (1, 1, 1) after 0.06 s. Skipped while `guard`'s local
// x scale is above 1.08, so that a punch never stacks on a running one.
void PlayGainPunch(engine::GameObject& target, const engine::GameObject& guard, engine::Vec3 peak);

// The same punch without the guard.
void PlayScalePunch(engine::GameObject& target, engine::Vec3 peak);

}  // namespace krov

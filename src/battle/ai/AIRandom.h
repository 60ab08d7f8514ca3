#pragma once

#include "engine/Engine.h"

namespace krov::ai_random {

// The engine's seeded source, so that a battle with a fixed seed plays the same.
inline int Range(int minInclusive, int maxExclusive) {
    return engine::Engine::Current().random().Range(minInclusive, maxExclusive);
}
// A float in [0, 1].
inline float Value() { return engine::Engine::Current().random().Value(); }

}  // namespace krov::ai_random

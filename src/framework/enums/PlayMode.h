#pragma once

// How a battle is run; the battle state holds it and the battle controller creates the battle
// manager of that mode.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_PlayMode(X)                                                                      \
    X(NONE, 0) X(SINGLE, 1) X(MULTI, 2) X(REPLAY, 3) X(WORLD_RAID, 4) X(WAVE_BATTLE, 5)
KROV_DECLARE_ENUM(PlayMode)

}  // namespace krov

#pragma once

// Status effects applied to battle objects (status-info and status-effect tables).
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_UnitStatusEffectType(X)                                                          \
    X(NONE, 0) X(Slow, 1) X(Dot, 2) X(Stun, 3) X(Knockback, 4) X(Magnet, 5) X(MindControl, 6)      \
    X(Increase, 7) X(DamageDecrease, 8) X(Fear, 9) X(Charmed, 10) X(FusionDestroy, 11)
KROV_DECLARE_ENUM(UnitStatusEffectType)

}  // namespace krov

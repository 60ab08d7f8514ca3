#pragma once

// The state of a battle object in the field.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_UnitState(X)                                                                     \
    X(None, 0) X(PreIdle, 1) X(Idle, 2) X(PreSummoning, 3) X(Summoning, 4) X(Attack, 5) X(Move, 6) \
    X(SpecialIdle, 7) X(SpecialAttack, 8) X(SpecialMove, 9) X(SpecialState, 10)                    \
    X(FusionDestroy, 11) X(Warf, 12) X(Dead, 13) X(Remove, 14)
KROV_DECLARE_ENUM(UnitState)

}  // namespace krov

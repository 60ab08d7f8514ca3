#pragma once

// What a card summons: a unit, the camp, a guardian, a spell or a building; All stands for any.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_UnitSummonType(X)                                                                \
    X(NONE, 0) X(Unit, 1) X(Camp, 2) X(Guardian, 3) X(Spell, 4) X(Building, 5) X(All, 6)
KROV_DECLARE_ENUM(UnitSummonType)

}  // namespace krov

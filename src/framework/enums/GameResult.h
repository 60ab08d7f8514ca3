#pragma once

// The result of a battle for one side; CastleWin is a win by destroying the camp.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_GameResult(X)                                                                    \
    X(NONE, 0) X(Win, 1) X(Lose, 2) X(Draw, 3) X(CastleWin, 4) X(ExceptionDraw, 5)
KROV_DECLARE_ENUM(GameResult)

}  // namespace krov

#pragma once

// The enumerations of the mini-games.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// How a mini-game limits play, and what watching an advertisement restores (mini-game table
// columns).
#define KROV_ENUM_ZorpGameLifeType(X) X(NONE, 0) X(Count, 1) X(Time, 2) X(Life, 3) X(HP, 4)
KROV_DECLARE_ENUM(ZorpGameLifeType)

// The mini-games (mini-game table column; the mini-game view's list and start sounds).
#define KROV_ENUM_ZorpGameType(X)                                                                  \
    X(NONE, 0) X(GlimmerfallPang, 1) X(GlimmerfallPuzzle, 2) X(GlimmerfallRun, 3)                  \
    X(GlimmerfallShooting, 4)
KROV_DECLARE_ENUM(ZorpGameType)

}  // namespace krov

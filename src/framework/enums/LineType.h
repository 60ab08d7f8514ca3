#pragma once

// The three lanes of the battle field.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_LineType(X) X(NONE, 0) X(Top, 1) X(Middle, 2) X(Bottom, 3) X(Count, 4)
KROV_DECLARE_ENUM(LineType)
// The lanes in field order, top to bottom.
inline constexpr LineType kLanes[] = {LineType::Top, LineType::Middle, LineType::Bottom};

}  // namespace krov

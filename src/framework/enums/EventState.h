#pragma once

// The state of an event: NONE (over), PROGRESS (running), READY (not started yet).
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_EventState(X) X(NONE, 0) X(PROGRESS, 1) X(READY, 2)
KROV_DECLARE_ENUM(EventState)

}  // namespace krov

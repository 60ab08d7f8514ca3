#pragma once

// Why the global input blocker is raised.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_EventBlockType(X) X(None, 0) X(Loading, 1) X(PoorNetwork, 2)
KROV_DECLARE_ENUM(EventBlockType)

}  // namespace krov

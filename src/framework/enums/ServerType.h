#pragma once

// The server kinds whose clock the server-time keeper holds; every time check of the client uses
// the lobby's clock (the countdown timer `KROVTimer` among them).
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

#define KROV_ENUM_ServerType(X) X(kLobby, 1)
KROV_DECLARE_ENUM(ServerType)

}  // namespace krov

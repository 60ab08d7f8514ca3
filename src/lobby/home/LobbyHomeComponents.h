#pragma once

namespace krov {

// Registers the components of the lobby's root, home view and notice popup for layouts.
void RegisterLobbyHomeComponents();

}  // namespace krov

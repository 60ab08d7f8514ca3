#pragma once

namespace krov {

// Registers the components of the lobby's root, home view, notice and level-up popups for layouts.
void RegisterLobbyHomeComponents();

}  // namespace krov

#pragma once

namespace krov {

// Registers the components of the lobby's root and home view for layouts.
void RegisterLobbyHomeComponents();

}  // namespace krov

#pragma once

namespace krov {

// Links the shop's grant directing and the deck view to the lobby around
// them, and the lower lobby areas to the views above them.
void InstallLobbyLinks();

}  // namespace krov

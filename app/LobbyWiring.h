#pragma once

namespace krov {

// Links the grant directing of the shop to the lobby's top bar.
void InstallLobbyLinks();

}  // namespace krov

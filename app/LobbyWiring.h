#pragma once

namespace krov {

// Links the lobby's frame and popups to the areas built after it
// (tutorial, kingdom pool, game-server requests).
void InstallLobbyLinks();

}  // namespace krov

#pragma once

namespace krov {

// Links the sign-in scenes, the account store and the mini-game to the areas
// built after them (battle link, socket servers, tutorial).
void InstallLobbyLinks();

}  // namespace krov

#pragma once

namespace krov {

// Registers the managers of battles against other players and of wave battles with the battle
// controller and fills the battle link's entries that reach into the battle
// (creating the manager on the matching answer, the user list, the player's
// mana, the battle clock, the reset of the battle data). The client calls it
// once at start, after the battle link is set up.
void InstallMultiBattleServices();

}  // namespace krov

#pragma once

namespace krov {

// Gives the framework's reset of the in-battle data (KROVUtil::ResetInGameData)
// its battle-field part: forget the registered views, reset the pools,
// release the manager. The client calls it once at start.
void InstallBattleFieldFrameworkService();

}  // namespace krov

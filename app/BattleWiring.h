#pragma once

namespace krov {

// Installs the battle managers' makers, the computer players, the object
// views' pools and the links to the areas built after the battle (the
// battle interface, the story's speech and tutorial, the quests).
void InstallBattleLinks();

}  // namespace krov

#pragma once

namespace krov {

// Registers the battle managers and links them to the areas built after
// the battle (the story's speech).
void InstallBattleLinks();

}  // namespace krov

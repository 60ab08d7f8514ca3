#pragma once

#include <string>

namespace krov {

// Makes the battle scenes' field roots, tiles and picker known to layouts.
void RegisterBattleFieldComponents();

// A battle scene is its battle interface ("UI Root", the scene's layout)
// and its field root, a second root built after it from
// "scenes/<sceneName>Field"; the scene's builder calls this.
void BuildBattleFieldRoot(const std::string& sceneName);

}  // namespace krov

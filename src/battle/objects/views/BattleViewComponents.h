#pragma once

namespace krov {

// Makes the battle's view components known to layouts by their names.
void RegisterBattleViewComponents();

}  // namespace krov

#pragma once

namespace krov {

// Registers the battle interface's components for layouts.
void RegisterBattleInterfaceComponents();

}  // namespace krov

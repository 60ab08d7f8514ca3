#pragma once

namespace krov {

// Installs the scripted opponent and the auto-play as the battles' computer players.
void InstallBattleAIProcesses();

}  // namespace krov

#pragma once

namespace krov {

// Lets the account store ask both socket.io managers to join the kingdom
// room whenever the user's kingdom record is built. Called once per engine at start.
void InstallSocketAccountHooks();

}  // namespace krov

#pragma once

namespace krov {

// Lets the account store ask both socket.io managers to join the kingdom
// room whenever the user's kingdom record is built, and the battle link
// close both connections for good when it fails. Called once per engine at start.
void InstallSocketServiceHooks();

}  // namespace krov

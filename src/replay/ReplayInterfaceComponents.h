#pragma once

namespace krov {

// Lets the replay HUD's layouts name the replay widgets.
void RegisterReplayInterfaceComponents();

}  // namespace krov

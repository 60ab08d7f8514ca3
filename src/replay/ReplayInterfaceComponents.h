#pragma once

namespace krov {

// Lets the replay scene's layouts name the replay field root and HUD widgets.
void RegisterReplayInterfaceComponents();

}  // namespace krov

#pragma once

namespace krov {

// Makes the screen, video and device components known to scene layouts.
void RegisterPlatformComponents();

}  // namespace krov

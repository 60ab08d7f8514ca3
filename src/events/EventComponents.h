#pragma once

namespace krov {

// Makes the event, quest and reward components known to the layouts.
void RegisterEventComponents();

}  // namespace krov

#pragma once

namespace krov {

// Registers the mini-game's components under their layout names.
void RegisterMiniGameComponents();

}  // namespace krov

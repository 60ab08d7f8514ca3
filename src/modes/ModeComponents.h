#pragma once

namespace krov {

// Makes the battle menu page, its panels, buttons and add-ons known to the
// layouts.
void RegisterModeComponents();

}  // namespace krov

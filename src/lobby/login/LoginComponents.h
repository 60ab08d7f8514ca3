#pragma once

namespace krov {

// Registers the components of the logo, login and start-up scenes and of
// the age and change-name popups for layouts.
void RegisterLoginComponents();

}  // namespace krov

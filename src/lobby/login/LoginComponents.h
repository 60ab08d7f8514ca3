#pragma once

namespace krov {

// Registers the logo, login and start-up scenes' components for layouts.
void RegisterLoginComponents();

}  // namespace krov

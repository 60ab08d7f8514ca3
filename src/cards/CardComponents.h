#pragma once

namespace krov {

// Registers the card components under their layout names.
void RegisterCardComponents();

}  // namespace krov

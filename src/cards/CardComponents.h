#pragma once

namespace krov {

// Registers the layout names of the card and deck components; the
// application calls it once at start, before any layout is built.
void RegisterCardComponents();

}  // namespace krov

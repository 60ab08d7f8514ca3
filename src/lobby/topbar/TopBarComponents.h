#pragma once

namespace krov {

// Registers the layout names of the top bar's component types.
void RegisterTopBarComponents();

}  // namespace krov

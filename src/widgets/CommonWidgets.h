#pragma once

namespace krov {

// Registers the layout names of the common widgets' component types; the
// application calls it once at start, before any layout is built.
void RegisterCommonWidgetComponents();

}  // namespace krov

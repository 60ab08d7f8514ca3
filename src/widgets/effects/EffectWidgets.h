#pragma once

namespace krov {

// Registers the layout names of the effect and directing components.
void RegisterEffectWidgetComponents();

}  // namespace krov

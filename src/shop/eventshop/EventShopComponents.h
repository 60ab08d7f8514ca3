#pragma once

namespace krov {

// The event shop's component types, for the layouts that name them.
void RegisterEventShopComponents();

}  // namespace krov

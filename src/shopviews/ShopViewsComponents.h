#pragma once

namespace krov {

// The component types of the event shop and the costume shop, for the layouts that name them.
void RegisterShopViewsComponents();

}  // namespace krov

#pragma once

namespace krov {

// Makes the shop's components known to layouts by their type names.
void RegisterShopComponents();

}  // namespace krov

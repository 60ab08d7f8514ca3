#pragma once

namespace krov {

// Registers the layout names of the profile popup and its pages.
void RegisterProfileComponents();

}  // namespace krov

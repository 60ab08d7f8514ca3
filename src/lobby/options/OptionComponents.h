#pragma once

namespace krov {

// Registers the layout names of the option popups, the select popups and their cells.
void RegisterOptionComponents();

}  // namespace krov

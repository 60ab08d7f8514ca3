#pragma once

namespace krov {

// Makes the kingdom views known to layouts.
void RegisterKingdomComponents();

}  // namespace krov

#pragma once

#include <cstdint>
#include <functional>

namespace krov {

// Asks for the player's profile and shows it; `afterClose` runs when the
// profile popup closes. User 0 asks nothing.
void RequestPlayerProfile(uint64_t userNo, std::function<void()> afterClose = nullptr);

}  // namespace krov

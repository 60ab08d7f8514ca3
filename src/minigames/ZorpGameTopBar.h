#pragma once

#include <vector>

#include "lobby/topbar/FixedUI.h"

namespace krov {

// The lobby's top bar as the mini-game shows it: the arena box and its modes.
namespace ZorpGameTopBar {
void SetDisplayMode(FixedUI::FixedUIDisplayMode mode);
// Animates the listed bars from the origin; an empty list animates them all.
void UpdateWithDirection(const std::vector<FixedUI::InfoType>& types = {});
}  // namespace ZorpGameTopBar

}  // namespace krov

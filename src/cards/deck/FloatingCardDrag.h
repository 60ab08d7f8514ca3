#pragma once

#include <functional>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace krov {

class CardInfoItem;

// Moves a deck editor's floating card with the pointer's movement times
// `adjustPixelSize`, one frame at a time until the routine is stopped, and enlarges the card item under it that
// `accept` takes (none: no item), returning the one enlarged before to its
// size. `hovered` is the owner's record of that item.
engine::Routine DragFloatingCard(CardInfoItem& floating, float adjustPixelSize,
                                 std::function<CardInfoItem*(CardInfoItem*)> accept, engine::Ref<CardInfoItem>& hovered);

}  // namespace krov

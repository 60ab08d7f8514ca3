#pragma once

#include "framework/enums/GameEnums.h"

namespace krov {

// The top tier of the ladder: the init table's tier limit (row 1).
LadderTier LimitLadderTier();

}  // namespace krov

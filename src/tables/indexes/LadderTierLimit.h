#pragma once

namespace krov {

enum class LadderTier : int;

// The top tier of the ladder: the init table's tier limit (row 1).
LadderTier LimitLadderTier();

}  // namespace krov

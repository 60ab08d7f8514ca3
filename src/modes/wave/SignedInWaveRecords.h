#pragma once

#include <memory>

namespace krov {

class OutGameWaveDeckData;
enum class LadderTier : int;

// The signed-in user's wave decks; none before sign-in.
std::shared_ptr<OutGameWaveDeckData> SignedInWaveDecks();
// The signed-in user's league tier, which picks the wave rule.
LadderTier SignedInLeagueTier();

}  // namespace krov

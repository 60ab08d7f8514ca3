#pragma once

#include <optional>

#include "engine/Object.h"

namespace krov {

enum class LadderTier : int;

// The lobby scene's guide stand: once the lobby shows a tier's background it
// brings out that tier's guide character, and brings out the next tier's
// whenever the background changes tier.
class LobbyGuideCharacterStand final : public engine::Component {
protected:
    void Update() override;

private:
    std::optional<LadderTier> _shownTier;
};

}  // namespace krov

#pragma once

#include <memory>

#include "engine/Link.h"

namespace krov {

// The flash of the battle interface each time a castle or guardian takes a
// hit, for the hits on the player's own team. Optional: the battle interface
// implements it and the client installs it once at start; without it the
// views only shake the camera.
class BattleAllyAlert : public engine::OptionalLink<BattleAllyAlert, "BattleAllyAlert"> {
public:
    virtual void EnableAlert(bool isAlly) = 0;
};

}  // namespace krov

#pragma once

#include <memory>

namespace krov {

// The flash of the battle interface each time a castle or guardian takes a
// hit, for the hits on the player's own team. Optional: the battle interface
// implements it and the client installs it once at start; without it the
// views only shake the camera.
class BattleAllyAlert {
public:
    virtual ~BattleAllyAlert() = default;
    virtual void EnableAlert(bool isAlly) = 0;

    static BattleAllyAlert* Installed() { return installed().get(); }
    static void Install(std::shared_ptr<BattleAllyAlert> implementation) { installed() = std::move(implementation); }

private:
    static std::shared_ptr<BattleAllyAlert>& installed() {
        static std::shared_ptr<BattleAllyAlert> implementation;
        return implementation;
    }
};

}  // namespace krov

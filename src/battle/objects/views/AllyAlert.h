#pragma once

#include <memory>

namespace krov {

// The flash of the battle interface each time a castle or guardian takes a
// hit, for the hits on the player's own team. Optional: the battle interface
// implements it and the client installs it once at start; without it the
// views only shake the camera.
class AllyAlert {
public:
    virtual ~AllyAlert() = default;
    virtual void EnableAlert(bool isAlly) = 0;

    static AllyAlert* Installed() { return installed().get(); }
    static void Install(std::shared_ptr<AllyAlert> implementation) { installed() = std::move(implementation); }

private:
    static std::shared_ptr<AllyAlert>& installed() {
        static std::shared_ptr<AllyAlert> implementation;
        return implementation;
    }
};

}  // namespace krov

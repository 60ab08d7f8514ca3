#pragma once

#include <cstdint>
#include <functional>

#include "framework/GSingleton.h"

namespace krov {

// What the socket.io handlers ask of the battle built above them. The battle
// field fills it when it is installed; an empty hook answers false.
class SocketGameServices : public GSingleton<SocketGameServices> {
public:
    // Ends the battle timer of the running battle manager; false without one.
    std::function<bool()> endBattleTimer;

    bool EndBattleTimer() const { return endBattleTimer && endBattleTimer(); }
};

}  // namespace krov

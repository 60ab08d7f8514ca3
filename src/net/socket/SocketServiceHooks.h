#pragma once

#include "state/KingdomChannels.h"

namespace krov {

// Both socket.io managers join the kingdom room whenever the user's kingdom
// record is built.
class SocketKingdomChannels : public KingdomChannels {
public:
    void JoinKingdomChannels(uint64_t kingdomNo) override;
};

// Lets the battle link close both connections for good when it fails.
// Called once per engine at start.
void InstallSocketServiceHooks();

}  // namespace krov

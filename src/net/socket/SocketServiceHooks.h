#pragma once

#include "net/battle/BattleLinkServices.h"
#include "state/KingdomChannels.h"

namespace krov {

// Both socket.io managers join the kingdom room whenever the user's kingdom
// record is built.
class SocketKingdomChannels : public KingdomChannels {
public:
    void JoinKingdomChannels(uint64_t kingdomNo) override;
};

// Both connections closed for good, when the battle link fails.
class SocketConnectionsOfServers : public SocketServerConnections {
public:
    void DisconnectForGood() override;
};

}  // namespace krov

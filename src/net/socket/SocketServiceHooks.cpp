/*
 * Passes kingdom joins and final disconnects on to the message and matchmaking singletons, message
 * first.
 */
#include "net/socket/SocketServiceHooks.h"

#include "net/socket/MatchmakingNetHandler.h"
#include "net/socket/MatchmakingServerManager.h"
#include "net/socket/MessageNetHandler.h"
#include "net/socket/MessageServerManager.h"

namespace krov {

// A manager without an instance is skipped and the number is not kept, so a manager created later
// needs another call.
void SocketKingdomChannels::JoinKingdomChannels(uint64_t kingdomNo) {
    if (auto* manager = MessageServerManager::instance()) manager->JoinKingdomChannel(kingdomNo);
    if (auto* manager = MatchmakingServerManager::instance()) manager->JoinKingdomChannel(kingdomNo);
}

// Goes to the handlers rather than the managers; one missing handler does not stop the other from
// being disconnected.
void SocketConnectionsOfServers::DisconnectForGood() {
    if (auto* handler = MessageNetHandler::instance()) handler->DisconnectFromServer(true);
    if (auto* handler = MatchmakingNetHandler::instance()) handler->DisconnectFromServer(true);
}

}  // namespace krov

/*
 * Points the account store's two join callbacks at the message and matchmaking managers.
 */
#include "net/socket/SocketAccountHooks.h"

#include "net/socket/MatchmakingServerManager.h"
#include "net/socket/MessageServerManager.h"
#include "state/AccountServices.h"

namespace krov {

void InstallSocketAccountHooks() {
    auto& services = AccountServices::instance();
    // The manager is looked up on every call, so a join made while no instance exists is dropped.
    services.joinMessageServerKingdomChannel = [](uint64_t kingdomNo) {
        if (auto* manager = MessageServerManager::instance()) manager->JoinKingdomChannel(kingdomNo);
    };
    services.joinMatchmakingServerKingdomChannel = [](uint64_t kingdomNo) {
        if (auto* manager = MatchmakingServerManager::instance()) manager->JoinKingdomChannel(kingdomNo);
    };
}

}  // namespace krov

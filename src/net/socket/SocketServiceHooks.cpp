#include "net/socket/SocketServiceHooks.h"

#include "net/battle/BattleLinkServices.h"
#include "net/socket/MatchmakingNetHandler.h"
#include "net/socket/MatchmakingServerManager.h"
#include "net/socket/MessageNetHandler.h"
#include "net/socket/MessageServerManager.h"
#include "state/AccountServices.h"

namespace krov {

void InstallSocketServiceHooks() {
    auto& account = AccountServices::instance();
    account.joinMessageServerKingdomChannel = [](uint64_t kingdomNo) {
        if (auto* manager = MessageServerManager::instance()) manager->JoinKingdomChannel(kingdomNo);
    };
    account.joinMatchmakingServerKingdomChannel = [](uint64_t kingdomNo) {
        if (auto* manager = MatchmakingServerManager::instance()) manager->JoinKingdomChannel(kingdomNo);
    };
    BattleLinkServices::Get().disconnectSocketServers = [] {
        if (auto* handler = MessageNetHandler::instance()) handler->DisconnectFromServer(true);
        if (auto* handler = MatchmakingNetHandler::instance()) handler->DisconnectFromServer(true);
    };
}

}  // namespace krov

/*
 * Forwards battle-connection calls to the PVPNetHandler instance of the moment; without one,
 * queries answer false or an empty token and commands do nothing.
 */
#include "net/socket/BattleLink.h"

#include "net/battle/PVPNetHandler.h"

namespace krov {

bool BattleLink::IsConnecting() const {
    PVPNetHandler_Clone* handler = PVPNetHandler::instance();
    return handler && handler->isConnecting();
}

std::string BattleLink::BattleToken() const {
    PVPNetHandler_Clone* handler = PVPNetHandler::instance();
    return handler ? handler->battleToken() : std::string();
}

void BattleLink::DisconnectServer() {
    if (PVPNetHandler_Clone* handler = PVPNetHandler::instance()) handler->DisconnectServer();
}

void BattleLink::RestartGame() {
    if (PVPNetHandler_Clone* handler = PVPNetHandler::instance()) handler->RestartGame();
}

// Without a handler the delegate is dropped uncalled, so the caller hears nothing back.
void BattleLink::StartInGame(const std::optional<std::vector<HostInfoData>>& hosts, const std::string& battleToken,
                             MatchingDelegate matchingDelegate) {
    if (PVPNetHandler_Clone* handler = PVPNetHandler::instance())
        handler->StartInGame(hosts, battleToken, std::move(matchingDelegate));
}

BattleLink& BattleLink::Current() {
    static BattleLink connection;
    // Looked up on each call, so callers should ask Current() again rather than keep the
    // reference.
    BattleLink* standIn = Installed();
    return standIn ? *standIn : connection;
}

}  // namespace krov

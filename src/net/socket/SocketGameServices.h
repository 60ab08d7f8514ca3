#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GSingleton.h"

namespace Protocol {
struct Response;
}

namespace krov {

enum class BattleModeType : int;

namespace KROVNet {
// One connectable battle-server host. addressFamily: 1 IPv4, 2 IPv6.
struct HostInfoData {
    std::string address;
    int32_t port = 0;
    int32_t addressFamily = 0;
    bool operator==(const HostInfoData&) const = default;
};
}  // namespace KROVNet

// What the socket.io handlers and managers ask of the areas built beside or
// above them: the battle link, the battle in progress, the battle rules,
// the lobby's views and banners, the kingdom cache and the replay store.
// Each area fills its hook when it starts; an empty hook does nothing and
// answers the neutral value.
class SocketGameServices : public GSingleton<SocketGameServices> {
public:
    // The battle link (the battle connection's TCP handler).
    struct BattleLink {
        std::function<bool()> isConnecting;
        std::function<std::string()> battleToken;
        std::function<void()> disconnectServer;
        std::function<void()> restartGame;
        // Connects to the hosts with the token; the battle server's matching answer goes to `onMatching`.
        std::function<void(const std::vector<KROVNet::HostInfoData>& hosts, const std::string& battleToken,
                           std::function<void(const Protocol::Response&)> onMatching)>
            startInGame;
    };
    BattleLink battleLink;

    // Destroys the battle field's objects and clears the battle state.
    std::function<void()> resetInGameData;
    // Ends the battle timer of the running battle manager; false without one.
    std::function<bool()> endBattleTimer;
    // The battle-rule table number valid now for the mode, 0 when none (fresh rules are then requested).
    std::function<int(BattleModeType mode)> battleRuleTableNo;
    std::function<int(BattleModeType mode, int leagueTier)> waveBattleRuleTableNo;
    // Queues a top banner (times in milliseconds since 1970).
    std::function<void(uint64_t sequence, int64_t startTime, int64_t endTime, int showCount, const std::string& title,
                       const std::string& message)>
        topNotification;
    std::function<void(const std::string& title, const std::string& message)> plainTopNotification;
    // Expires the cached record of a kingdom; false when none is cached.
    std::function<bool(uint64_t kingdomNo)> expireKingdomData;
    // Redraws the chat view.
    std::function<void()> refreshChatView;

    bool IsBattleLinkConnecting() const { return battleLink.isConnecting && battleLink.isConnecting(); }
    std::string BattleLinkToken() const { return battleLink.battleToken ? battleLink.battleToken() : std::string(); }
    void DisconnectBattleLink() const {
        if (battleLink.disconnectServer) battleLink.disconnectServer();
    }
    void ResetInGameData() const {
        if (resetInGameData) resetInGameData();
    }
    bool EndBattleTimer() const { return endBattleTimer && endBattleTimer(); }
    void RefreshChatView() const {
        if (refreshChatView) refreshChatView();
    }
};

}  // namespace krov

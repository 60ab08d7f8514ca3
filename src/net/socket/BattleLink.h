#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Link.h"

namespace Protocol {
struct Response;
}

namespace krov {

struct HostInfoData;

// The battle connection as the socket.io side drives it: the battle
// connection's handler, or a stand-in that a test installs in its place.
class BattleLink : public engine::OptionalLink<BattleLink, "BattleLink"> {
public:
    using MatchingDelegate = std::function<void(const Protocol::Response&)>;

    virtual bool IsConnecting() const;
    virtual std::string BattleToken() const;
    virtual void DisconnectServer();
    virtual void RestartGame();
    virtual void StartInGame(const std::optional<std::vector<HostInfoData>>& hosts, const std::string& battleToken,
                             MatchingDelegate matchingDelegate);

    // The installed stand-in, or the battle connection.
    static BattleLink& Current();
};

}  // namespace krov

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Protocol {
struct Response;
}

namespace krov {

struct HostInfoData;

// The battle connection as the socket.io side drives it: the battle
// connection's handler, or a stand-in that a test puts in its place.
class BattleLink {
public:
    using MatchingDelegate = std::function<void(const Protocol::Response&)>;

    virtual ~BattleLink() = default;
    virtual bool IsConnecting() const;
    virtual std::string BattleToken() const;
    virtual void DisconnectServer();
    virtual void RestartGame();
    virtual void StartInGame(const std::optional<std::vector<HostInfoData>>& hosts, const std::string& battleToken,
                             MatchingDelegate matchingDelegate);

    static BattleLink& Current();
    // None puts the battle connection back.
    static void Replace(BattleLink* link);
};

}  // namespace krov

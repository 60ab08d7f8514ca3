#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wire/protocol/BattleRequests.h"
#include "wire/protocol/BattleResponses.h"

namespace krov {

// What a networked battle manager uses of the battle connection. The
// managers talk to the link only through this, so that a battle can run
// against a scripted link; the live one forwards to PVPNetHandler.
class MultiBattleLink {
public:
    using NotifyDelegate = std::function<bool(Protocol::PacketType, const Protocol::Response&)>;
    using HeldResponse = std::pair<Protocol::PacketType, Protocol::Response>;

    virtual ~MultiBattleLink() = default;

    virtual void Send(Protocol::PacketType packetType, Protocol::Request request) = 0;
    virtual bool isConnecting() const = 0;
    virtual void DisconnectServer() = 0;
    virtual void RestartGame() = 0;
    virtual std::string battleToken() const = 0;

    // Answers while the battle scene loads; reset once it is ready.
    virtual void SetProcessReceivedMessageDelegate(NotifyDelegate handler) = 0;
    virtual void ResetProcessReceivedMessageDelegate() = 0;
    virtual void SetNotifyDelegate(NotifyDelegate handler) = 0;
    virtual void SetLeaveServerAction(std::function<void()> action) = 0;

    virtual bool SetFreeze() = 0;
    virtual void SetUnFreeze() = 0;
    virtual void BattleEnterComplete() = 0;
    virtual bool isFreeze() const = 0;
    virtual void SetLeadToDisconnect(bool isLeadToDisconnect) = 0;

    virtual double GetPingTime() const = 0;
    virtual double GetAveragePingTime() const = 0;
    virtual double GetTotalAveragePingTime() const = 0;
    virtual int64_t GetAverageServerGapTimeTicks() const = 0;

    // Rejoining a running battle.
    virtual bool isReconnectingBattle() const = 0;
    virtual bool isReconnectReceiving() const = 0;
    virtual uint64_t reconnectLastSeqNo() const = 0;
    virtual std::vector<HeldResponse> packetResponseWhenReconnectProcessList() const = 0;
    virtual void ReleaseReconnectReceiveState() = 0;

    // The live battle connection.
    static std::shared_ptr<MultiBattleLink> Live();
};

}  // namespace krov

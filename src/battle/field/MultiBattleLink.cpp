/*
 * Forwards the calls of a networked battle manager to the PVPNetHandler singleton. Each call
 * fetches the handler afresh, and without one it does nothing or returns a neutral value such as
 * false, 0 or an empty container. The adapter keeps no state of its own, so it can outlive the
 * handler.
 */
#include "battle/field/MultiBattleLink.h"

#include "net/battle/PVPNetHandler.h"

namespace krov {

namespace {

// Looks the connection up on every call: it is a network singleton that may
// be gone (application quit), and then every call is a no-op.
class PVPNetLink final : public MultiBattleLink {
public:
    void Send(Protocol::PacketType packetType, Protocol::Request request) override {
        // The request is moved only when there is a handler to take it. Otherwise it is dropped,
        // and the caller gets no sign of that.
        if (auto* link = Link()) link->Send(packetType, std::move(request));
    }
    bool isConnecting() const override {
        auto* link = Link();
        // A missing handler counts as not connected. UpdateBattle then runs no steps, and settles
        // a game result it has already received.
        return link && link->isConnecting();
    }
    void DisconnectServer() override {
        if (auto* link = Link()) link->DisconnectServer();
    }
    void RestartGame() override {
        if (auto* link = Link()) link->RestartGame();
    }
    std::string battleToken() const override {
        auto* link = Link();
        return link ? link->battleToken() : std::string();
    }
    void SetProcessReceivedMessageDelegate(NotifyDelegate handler) override {
        if (auto* link = Link()) link->SetProcessReceivedMessageDelegate(std::move(handler));
    }
    void ResetProcessReceivedMessageDelegate() override {
        if (auto* link = Link()) link->ResetProcessReceivedMessageDelegate();
    }
    void SetNotifyDelegate(NotifyDelegate handler) override {
        if (auto* link = Link()) link->SetNotifyDelegate(std::move(handler));
    }
    void SetLeaveServerAction(std::function<void()> action) override {
        if (auto* link = Link()) link->SetLeaveServerAction(std::move(action));
    }
    bool SetFreeze() override {
        auto* link = Link();
        // False can mean that the handler is gone as well as that the handler itself answered
        // false.
        return link && link->SetFreeze();
    }
    void SetUnFreeze() override {
        if (auto* link = Link()) link->SetUnFreeze();
    }
    void BattleEnterComplete() override {
        if (auto* link = Link()) link->BattleEnterComplete();
    }
    bool isFreeze() const override {
        auto* link = Link();
        return link && link->isFreeze();
    }
    void SetLeadToDisconnect(bool isLeadToDisconnect) override {
        if (auto* link = Link()) link->SetLeadToDisconnect(isLeadToDisconnect);
    }
    // With the handler gone the ping reads 0, which stays under any positive ping limit, so a
    // vanished connection does not look like a slow one.
    double GetPingTime() const override { return Link() ? Link()->GetPingTime() : 0; }
    double GetAveragePingTime() const override { return Link() ? Link()->GetAveragePingTime() : 0; }
    double GetTotalAveragePingTime() const override { return Link() ? Link()->GetTotalAveragePingTime() : 0; }
    int64_t GetAverageServerGapTimeTicks() const override {
        return Link() ? Link()->GetAverageServerGapTimeTicks() : 0;
    }
    bool isReconnectingBattle() const override {
        auto* link = Link();
        return link && link->isReconnectingBattle();
    }
    bool isReconnectReceiving() const override {
        auto* link = Link();
        // Narrows the handler's reconnect state to the one question the managers ask; any state
        // but kReceive gives false.
        return link && link->reconnectProcessState() == TCPHandler::ReconnectProcessState::kReceive;
    }
    uint64_t reconnectLastSeqNo() const override { return Link() ? Link()->reconnectLastSeqNo() : 0; }
    std::vector<HeldResponse> packetResponseWhenReconnectProcessList() const override {
        auto* link = Link();
        return link ? link->packetResponseWhenReconnectProcessList() : std::vector<HeldResponse>{};
    }
    void ReleaseReconnectReceiveState() override {
        if (auto* link = Link()) link->ReleaseReconnectReceiveState();
    }

private:
    // The pointer is borrowed and may be null. Keep it no longer than the call at hand, and never
    // in a member.
    static PVPNetHandler_Clone* Link() { return PVPNetHandler::instance(); }
};

}  // namespace

// Each call creates a new adapter, but all of them reach the same handler, so delegates set
// through one replace nothing private to another.
std::shared_ptr<MultiBattleLink> MultiBattleLink::Live() { return std::make_shared<PVPNetLink>(); }

}  // namespace krov

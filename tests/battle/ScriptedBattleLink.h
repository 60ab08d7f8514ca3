#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/MultiBattleLink.h"

namespace testsupport {

// The battle server's side of the link, scripted by the test: records every
// request, answers the unfreeze as the server would (the clock restarts).
class ScriptedBattleLink : public krov::MultiBattleLink {
public:
    std::vector<std::pair<Protocol::PacketType, Protocol::Request>> sent;
    NotifyDelegate process, notify;
    bool connected = true, frozen = false, receiving = false;
    // The connection rejoined a battle already running.
    bool reconnecting = false;
    // The connection was told that it may now end.
    bool leadToDisconnect = false;
    double ping = 0, totalAveragePing = 0;
    int freezes = 0, unfreezes = 0, enterCompletes = 0, restarts = 0;
    std::string token = "room-1";
    std::function<void()> onUnfreeze;
    // What the connection runs when the server link was left.
    std::function<void()> leave;

    // Hands an answer over as the connection does: the process handler first.
    void Deliver(Protocol::PacketType type, const Protocol::Response& res) {
        if (process && process(type, res)) return;
        if (notify) notify(type, res);
    }
    std::vector<Protocol::PacketType> sentTypes() const {
        std::vector<Protocol::PacketType> types;
        for (const auto& [type, rq] : sent) types.push_back(type);
        return types;
    }

    void Send(Protocol::PacketType type, Protocol::Request rq) override { sent.emplace_back(type, std::move(rq)); }
    bool isConnecting() const override { return connected; }
    void DisconnectServer() override { connected = false; }
    void RestartGame() override { ++restarts; }
    std::string battleToken() const override { return token; }
    void SetProcessReceivedMessageDelegate(NotifyDelegate h) override { process = std::move(h); }
    void ResetProcessReceivedMessageDelegate() override { process = nullptr; }
    void SetNotifyDelegate(NotifyDelegate h) override { notify = std::move(h); }
    void SetLeaveServerAction(std::function<void()> action) override { leave = std::move(action); }
    bool SetFreeze() override {
        if (frozen) return false;
        ++freezes;
        frozen = true;
        return true;
    }
    void SetUnFreeze() override {
        ++unfreezes;
        frozen = false;
        if (onUnfreeze) onUnfreeze();
    }
    void BattleEnterComplete() override {
        ++enterCompletes;
        SetUnFreeze();
    }
    bool isFreeze() const override { return frozen; }
    void SetLeadToDisconnect(bool isLead) override { leadToDisconnect = isLead; }
    double GetPingTime() const override { return ping; }
    double GetAveragePingTime() const override { return 0; }
    double GetTotalAveragePingTime() const override { return totalAveragePing; }
    int64_t GetAverageServerGapTimeTicks() const override { return 0; }
    bool isReconnectingBattle() const override { return reconnecting; }
    bool isReconnectReceiving() const override { return receiving; }
    uint64_t reconnectLastSeqNo() const override { return 0; }
    std::vector<HeldResponse> packetResponseWhenReconnectProcessList() const override { return {}; }
    void ReleaseReconnectReceiveState() override {}
};

}  // namespace testsupport

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/NetSingleton.h"
#include "framework/UpperServices.h"
#include "net/battle/TCPHandler.h"

namespace MatchmakingProtocol {
struct HostInfo;
}

namespace krov {

// The battle connection: joins the battle server that the matchmaking
// server chose, sends the matching request on every connection, turns a
// successful matching answer into the set-up of the battle, forwards the
// server's pushes to the battle manager, freezes and unfreezes the battle on
// the server, applies the server's pause total and offers the client's ping
// and clock statistics. One per process, through PVPNetHandler.
class PVPNetHandler_Clone : public TCPHandler {
public:
    static constexpr int32_t CONNECT_BLOCK_KEY = 22443;
    using ResponseDelegate = std::function<void(const Protocol::Response&)>;
    using LeaveAction = std::function<void()>;

    // One host record per matchmaking host, in order, all on `port`; none for none.
    static std::optional<std::vector<HostInfoData>> ConvertHostInfoToHostInfoDataList(
        const std::vector<MatchmakingProtocol::HostInfo>* hostInfoList, int32_t port);

    // Connects to the hosts with the battle token; the matching answer goes to `matchingDelegate`.
    void StartInGame(const std::optional<std::vector<HostInfoData>>& hostInfoDataList, const std::string& battleToken,
                     ResponseDelegate matchingDelegate);

    // The push delegate of the battle manager; a missing delegate is ignored.
    void SetProcessReceivedMessageDelegate(NotifyDelegate pushDelegate);
    void ResetProcessReceivedMessageDelegate() { _pushDelegate = nullptr; }
    // Run once when the connection is left.
    void SetLeaveServerAction(LeaveAction leaveAction) { _leaveAction = std::move(leaveAction); }

    // Stops the battle timer and asks the server to freeze; false when already
    // frozen or not connected.
    bool SetFreeze();
    // Asks the server to resume; isFreeze stays until its answer.
    void SetUnFreeze();
    void BattleEnterComplete() { SetUnFreeze(); }
    void SetHeartBeatActive(bool isActive);
    void SetLeadToDisconnect(bool isLeadToDisconnect);

    double GetPingTime() const;
    double GetAveragePingTime() const;
    double GetTotalAveragePingTime() const;
    int64_t GetAverageServerGapTimeTicks() const;

    bool isReconnectingBattle() const;
    bool isFreeze() const { return _isFreeze; }

    // The matching request of the battle token, with the user and table key taken at StartInGame.
    void RequestMatching();
    bool ProcessMatching(Protocol::PacketType packetType, const Protocol::Response& response);
    void ApplyPauseTime(int64_t totalAdjustMillisecond);

protected:
    void UpdateMain() override;
    void ConnectedToServer() override;
    void DisconnectedFromServer() override;
    void LeaveServer() override;
    bool ChildProcessReceivedMessage(Protocol::PacketType packetType, const Protocol::Response& response) override;
    void OnApplicationPause(bool paused) override;

private:
    void LowerBlocker();

    ResponseDelegate _matchingDelegate;
    NotifyDelegate _pushDelegate;
    LeaveAction _leaveAction;
    // Read when the connection completes, on the I/O thread: under the handler's lock.
    uint64_t _matchingUserNo = 0;
    std::string _matchingGameDataVersion;
    bool _isReconnectingBattle = false;
    bool _isFreeze = false;
    std::atomic<bool> _isReleaseBlockerReserved{false};
};

// The battle connection, found or created as a network singleton.
class PVPNetHandler : public NetSingleton<PVPNetHandler_Clone> {
public:
};

// The framework's view of the battle link: joined to the battle server or not.
class BattleLinkStateOfHandler : public BattleLinkState {
public:
    bool IsBattleLinkConnecting() const override;
};

}  // namespace krov

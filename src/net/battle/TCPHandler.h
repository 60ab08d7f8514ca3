#pragma once

#include "framework/NetHandlerComponent.h"
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "net/battle/NetClientInterfaces.h"
#include "wire/protocol/BattleRequests.h"
#include "wire/protocol/BattleResponses.h"

namespace krov {

class TCPClient;

// Stands between the battle code and the socket client: owns the client, the
// host list and the battle token; sends requests or holds them back until
// the connection is up; dispatches every answer by its packet type alone;
// holds answers back while a rejoin is in progress; watches the network and
// ends a broken battle with a popup and a return to the login scene.
// Main thread, except the join notification (see OnJoinServerComplete).
class TCPHandler : public NetHandlerComponent, public INetClientEvent, public IRmiStub {
public:
    enum class ReconnectProcessState : int { kNone = 0, kReceive = 1 };
    struct SendPacketData {
        Protocol::PacketType pType{};
        Protocol::Request request;
    };
    // Packet type and answer in; true when consumed.
    using NotifyDelegate = std::function<bool(Protocol::PacketType, const Protocol::Response&)>;
    using HeldResponse = std::pair<Protocol::PacketType, Protocol::Response>;

    TCPHandler();
    ~TCPHandler() override;

    // Runs once: adds the socket client to this object.
    virtual void Initialize();
    // Connects, or re-runs the connected step on an open connection.
    void ConnectServer(const std::optional<std::vector<HostInfoData>>& hostInfoDataList, const std::string& battleToken);
    void DisconnectServer();
    // Sends now, or holds back until the connection is up; dropped during the
    // exception flow.
    void Send(Protocol::PacketType packetType, Protocol::Request request);
    // False only when not connected.
    bool RequestFreeze(bool freeze);
    void SetReconnectData(uint64_t lastPacketSeq);
    void ReleaseReconnectReceiveState();
    void SetNotifyDelegate(NotifyDelegate notifyDelegate) { _notifyDelegate = std::move(notifyDelegate); }
    void ResetNotifyDelegate() { _notifyDelegate = nullptr; }
    // Disconnects, clears the battle and changes to the login scene through loading.
    void RestartGame();
    void ExceptionAction();

    // Safe from the I/O thread's join notification, which asks for the match with it.
    std::string battleToken() const;
    bool isConnecting() const;
    bool isProcessException() const { return _isProcessException.load(); }
    bool isLeadToDisconnect() const { return _isLeadToDisconnect; }
    uint64_t reconnectLastSeqNo() const { return _reconnectLastSeqNo; }
    ReconnectProcessState reconnectProcessState() const { return _reconnectProcessState; }
    const std::vector<HeldResponse>& packetResponseWhenReconnectProcessList() const {
        return _packetResponseWhenReconnectProcessList;
    }
    TCPClient* client() const { return _client.get(); }

    // Client events. OnJoinServerComplete runs on the I/O thread that completed the connect.
    void OnJoinServerComplete(Protocol::ErrorCode errorCode) override;
    void OnLeaveServer(const std::string& text) override;
    // What waits to be sent leaves after the new connection's own requests.
    void OnReconnect(std::vector<UnsentRequest> unsent) override;
    void OnError(const std::string& text) override;
    void OnWarning(const std::string& text) override;
    void OnInfomation(const std::string& text) override;
    void OnException(const std::string& text) override;
    void OnPacketProcessed(Protocol::PacketType packetType) override;
    // Every frame the client's own receiver left.
    bool ProcessReceivedMessage(const ReceivedMessage& message, const Protocol::Response& response) override;

protected:
    // Each frame, first.
    virtual void UpdateMain() = 0;
    // The connection is up (I/O thread) or ConnectServer found it up (main thread).
    virtual void ConnectedToServer() = 0;
    virtual void DisconnectedFromServer() = 0;
    // After every OnLeaveServer.
    virtual void LeaveServer() = 0;
    virtual bool ChildProcessReceivedMessage(Protocol::PacketType packetType, const Protocol::Response& response) = 0;

    void SetLeadToDisconnect(bool isLeadToDisconnect) { _isLeadToDisconnect = isLeadToDisconnect; }
    // Guards isConnecting, both send lists and the subclass's flags. The join
    // notification holds it throughout, so it is re-entrant.
    std::recursive_mutex& handlerLock() const { return _lock; }

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    bool ProcessPacket(Protocol::PacketType packetType, const Protocol::Response& response);
    bool IsClientConnected() const;
    void CheckReachability();
    void SendDelayedPackets();
    engine::Routine ExceptionPopupRoutine();

    engine::Ref<TCPClient> _client;
    std::optional<std::vector<HostInfoData>> _serverHostDataList;
    NotifyDelegate _notifyDelegate;
    int _prevReachability = 0;
    std::vector<SendPacketData> _delaySendPacketList;
    std::vector<SendPacketData> _sendingPacketList;
    uint64_t _reconnectLastSeqNo = 0;
    ReconnectProcessState _reconnectProcessState = ReconnectProcessState::kNone;
    std::vector<HeldResponse> _packetResponseWhenReconnectProcessList;
    std::string _battleToken;  // under the lock
    bool _isConnecting = false;
    // The client joins again after a reset: the next join sends its own
    // requests before those that wait.
    bool _isRejoining = false;
    // Read by sends from the I/O thread's join notification.
    std::atomic<bool> _isProcessException{false};
    bool _isLeadToDisconnect = false;
    bool _isInitialize = false;
    mutable std::recursive_mutex _lock;
};

}  // namespace krov

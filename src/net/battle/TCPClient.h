#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "net/battle/NetClientInterfaces.h"

namespace krov {

// The socket to one battle server. It tries its hosts in order, writes
// frames, reads frames on its I/O thread into a receive queue and offers them
// to its receivers on the main thread once per frame, measures the round-trip
// ping and the server clock gap, sends a heartbeat from its timer, notices a
// silent server and turns every transport failure into an error that the
// main thread acts on in the next frame. Nothing is thrown across threads.
class TCPClient : public engine::Component, public IRmiHost, public IRmiStub {
public:
    static constexpr int64_t CONNECT_TIME_OUT_TICKS = 20'000'000;
    static constexpr double EXCEPTION_TIME = 5.0;
    static constexpr std::size_t AVERAGE_PING_CHECK_COUNT = 3;
    static constexpr std::size_t AVERAGE_SERVER_TIME_GAP_CHECK_COUNT = 10;
    static constexpr double ONE_TENTH_SECOND = 0.1;
    static constexpr std::size_t NORMAL_HEADER_PACKET_SIZE = 10;

    // What one received header area (NORMAL_HEADER_PACKET_SIZE bytes) announces, or
    // the text the connection ends with; empty when the body is to be read.
    struct HeaderAreaRead {
        Protocol::PacketType type{};
        int32_t size = 0;
        std::string error;
    };
    // The read loop's header check, the one reader of the battle stream.
    static HeaderAreaRead ReadHeaderArea(std::span<const uint8_t> headerArea);

    TCPClient();
    ~TCPClient() override;

    // The handler that receives the client's events; set before the first Connect.
    void SetEventInterface(INetClientEvent* events) { _events = events; }

    // Resets the connection and tries the hosts in order; none and an empty
    // list are errors.
    void Connect(const std::optional<std::vector<HostInfoData>>& hostInfoDataList);
    // Closes everything and reports OnLeaveServer with the text.
    void Disconnect(const std::string& text);
    // Writes one frame; true when its write was started. Safe from any thread.
    // A request accepted here that a reset keeps from leaving whole is handed
    // back through OnReconnect, so it is never lost without a word.
    bool SendProtobuf(Protocol::PacketType packetType, Protocol::Request& request) override;

    // The per-frame work, main thread, in this order. UpdateException acts on
    // an error and then on a reset noticed since the last frame.
    void UpdateException();
    void FrameMove(bool isHandlerConnected);

    // No effect before the first connection created the heartbeat.
    void SetHeartBeatActive(bool isActive);
    // The heartbeat's action: one heartbeat ping while connected.
    void HandleHeartBeat();
    // A round-trip ping, when connected and none is outstanding.
    void SendPing();

    void AttachStub(IRmiStub* stub) override;
    void DetachStub(IRmiStub* stub) override;
    void DetachStubAll();
    // The client's own receiver, always first: any frame resets the silence
    // count; Ping answers feed the statistics and are consumed.
    bool ProcessReceivedMessage(const ReceivedMessage& message, const Protocol::Response& response) override;

    // Stops the I/O thread; no completion or event runs afterwards.
    void Shutdown();

    double currentServerPingTime() const { return _currentPingTime; }
    double averageServerPingTime() const { return _averagePingTime; }
    // Server minus client, in 100-ns ticks.
    int64_t averageServerGapTimeTicks() const { return _averageGapTicks; }
    int64_t currentServerGapTimeTicks() const { return _currentGapTicks; }
    // The battle-wide mean, kept only while the reporter is on; 0 below two samples.
    double GetTotalAverageServerPingTime() const;
    ConnectionState currentConnectionState() const { return _state.load(); }
    std::optional<HostInfoData> connectedHost() const;
    int heartBeatIntervalMilliseconds() const { return _heartBeatIntervalMs.load(); }
    bool isHeartBeatActive() const { return _isHeartBeatActive; }

protected:
    void OnDestroy() override;

private:
    struct Io;
    struct Link;
    struct OutgoingFrame;

    // Starts the I/O thread when there is none; reads the heartbeat interval once.
    void Initialize();
    engine::Routine ConnectRoutine(std::vector<HostInfoData> hosts);
    void BeginConnect(const std::shared_ptr<Link>& link);
    void OnConnect(const std::shared_ptr<Link>& link);
    // Closes the link; what it had accepted and not written whole comes back.
    std::vector<UnsentRequest> CloseLink(const std::shared_ptr<Link>& link);
    std::vector<UnsentRequest> DropLink();
    // Queues one encoded frame on the link; false once the link is closed.
    bool QueueFrame(const std::shared_ptr<Link>& link, OutgoingFrame frame);
    bool SendFrame(Protocol::PacketType packetType, Protocol::Request& request, bool isHandedBack);
    // Closes the reset link and joins the same hosts again.
    void Reconnect();
    static void LogDropped(const char* where, const std::vector<UnsentRequest>& unsent);
    void StartHeartBeat();
    void ArmHeartBeat();
    void ReadHeader(const std::shared_ptr<Link>& link);
    void ReadBody(const std::shared_ptr<Link>& link);
    void OnHeaderRead(const std::shared_ptr<Link>& link, std::size_t length);
    void OnBodyRead(const std::shared_ptr<Link>& link, std::size_t length);
    // One read into `data`; a reset connection asks for a reconnect, any other failure is an error.
    void ReadSome(const std::shared_ptr<Link>& link, uint8_t* data, std::size_t size, bool isHeader);
    // An orderly close is an error; after a write that met a reset it is that reset.
    void OnEndOfStream(const std::shared_ptr<Link>& link, bool isHeader);
    // A reset seen by a read or a write: the link is joined again in the next frame.
    void RequestReconnect(const std::shared_ptr<Link>& link, const char* where);
    void Write(const std::shared_ptr<Link>& link);
    void SetError(const std::string& text);
    bool HasError() const;
    std::shared_ptr<Link> currentLink() const;
    int64_t NowTicks() const;
    void RecordPing(int64_t nowTicks);
    void RecordServerGap(int64_t serverTimeMs, int64_t nowTicks);
    void ResetStatistics();

    std::unique_ptr<Io> _io;
    INetClientEvent* _events = nullptr;
    std::optional<std::vector<HostInfoData>> _hostInfoDataList;
    std::shared_ptr<Link> _link;
    std::optional<HostInfoData> _connectedHost;
    std::atomic<ConnectionState> _state{ConnectionState::kDisconnected};
    bool _isInitialize = false;
    std::atomic<int> _heartBeatIntervalMs{1000};
    std::atomic<bool> _isHeartBeatCreated{false};
    std::atomic<bool> _isHeartBeatActive{false};

    // Guards the receivers, the error, the reconnect request (and the link's
    // mark that its reset asked for it), the ping in flight and the connected host.
    mutable std::mutex _lock;
    std::vector<IRmiStub*> _stubs;
    bool _hasError = false;
    std::string _errorText;
    bool _isReconnectRequested = false;
    bool _isPingOutstanding = false;
    int64_t _pingSendTicks = 0;

    // Encoding and the start of a write happen under it, so frames never interleave.
    std::mutex _sendLock;
    std::unique_ptr<Protocol::Request> _pingRequest;
    std::unique_ptr<Protocol::Request> _heartBeatPingRequest;

    std::mutex _queueLock;
    std::deque<std::unique_ptr<ReceivedMessage>> _receivedQueue;
    // Each received answer is decoded into this one record, which keeps its
    // storage from message to message (main thread only).
    std::unique_ptr<Protocol::Response> _receivedResponse;

    // Main thread only.
    double _silenceSeconds = 0;
    bool _isSilenceReported = false;
    double _currentPingTime = 0;
    double _averagePingTime = 0;
    std::deque<double> _recentPingTimes;
    std::vector<double> _totalPingTimes;
    int64_t _currentGapTicks = 0;
    int64_t _averageGapTicks = 0;
    std::deque<int64_t> _gapTicksList;
};

}  // namespace krov

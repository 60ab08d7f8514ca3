/*
 * Runs the TCP link to the battle server: a main-thread routine tries the hosts in turn, a single
 * I/O thread does the socket work, and per-frame calls on the main thread hand answers to the
 * receivers. Requests are encoded on the sender's thread and queued on the current link; incoming
 * frames are read as header, then body, into a queue that FrameMove drains. Errors and resets are
 * only recorded under _lock where they are met, and UpdateException later turns them into a
 * disconnect or a reconnect. Connect must come first, because it makes the I/O thread that
 * everything else posts to.
 */
#include "net/battle/TCPClient.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <limits>
#include <numeric>
#include <thread>
#include <utility>

#include <boost/asio.hpp>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Network.h"
#include "framework/AnalyticsManager.h"
#include "framework/BuildMode.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/enums/ServiceEnums.h"
#include "tables/core/TableInitTable.h"
#include "wire/protocol/BattleRequests.h"
#include "wire/protocol/BattleResponses.h"

namespace krov {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// A tick is 100 nanoseconds, so 1,500 ms is 15,000,000 ticks.
constexpr int64_t kTicksPerMillisecond = 10'000;
// Connect and Disconnect stop a running connect routine by this name.
constexpr const char* kConnectRoutineName = "ConnectRoutine";

// The flag separates the pings whose round trip is timed from the plain heartbeats;
// ProcessReceivedMessage reads it back from the answer.
std::unique_ptr<Protocol::Request> MakePingRequest(bool isHandShake) {
    auto request = std::make_unique<Protocol::Request>();
    request->Ping = Protocol::Request::PingReq{};
    request->Ping->HandShake = isHandShake;
    return request;
}

}  // namespace

// The I/O thread and the heartbeat timer. All socket operations run on this
// one thread, so a link's socket is never used from two threads at once.
// Whatever a completion throws is reported to `failed` and the thread goes
// on, so that nothing from the peer ends the process.
struct TCPClient::Io {
    explicit Io(std::function<void(const std::string&)> onFailure) : failed(std::move(onFailure)) {}

    void Run() {
        for (;;) {
            try {
                // Returns normally only when the context has no work left, which the guard below
                // prevents until Shutdown. After an exception the loop simply calls it again, and
                // the operations still pending go on.
                context.run();
                return;
            } catch (const std::exception& e) {
                failed(e.what());
            } catch (...) {
                failed("unknown exception");
            }
        }
    }

    std::function<void(const std::string&)> failed;
    asio::io_context context;
    // Keeps run() from returning while no socket operation is pending, such as before the first
    // connect.
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
    asio::steady_timer heartBeat{context};
    std::atomic<bool> isStopping{false};
    // Must stay the last member: the thread starts as soon as it is constructed and at once uses
    // the members above.
    std::thread thread{[this] { Run(); }};
};

// One encoded frame waiting on a link. The bytes are shared with the write in
// progress, so closing the link never frees them under it.
struct TCPClient::OutgoingFrame {
    std::shared_ptr<const proto::Bytes> bytes;
    // The handler's request, handed back when a reset keeps the frame from
    // leaving whole; none for the client's own pings.
    std::optional<UnsentRequest> request;
};

// One connection attempt and, once it succeeds, the connection. Completions
// hold it alive and do nothing once it is closed, so a late completion of an
// abandoned attempt or of a closed socket changes nothing.
struct TCPClient::Link {
    Link(asio::io_context& context, HostInfoData hostInfo) : socket(context), resolver(context), host(std::move(hostInfo)) {}

    tcp::socket socket;
    tcp::resolver resolver;
    HostInfoData host;
    // Set when the link is given up and never cleared, since a new attempt makes a new link.
    // Completions read it without a lock, hence the atomic.
    std::atomic<bool> isClosed{false};
    // Ends the wait in ConnectRoutine; set by the I/O thread on a failed resolve or connect, or by
    // the routine itself.
    std::atomic<bool> isFailed{false};
    // Set once the connect completed, so that the time-out no longer abandons it.
    bool isCompleting = false;
    // The reset has asked for the rejoin; a read and a write may both meet it.
    bool isResetNoticed = false;

    // I/O thread only.
    std::array<uint8_t, NORMAL_HEADER_PACKET_SIZE> header{};
    // TCP may deliver the header in pieces, so this counts the bytes held so far.
    std::size_t headerReceived = 0;
    // The frame whose body is being read; it moves to the received queue once complete.
    std::unique_ptr<ReceivedMessage> message;

    // Frames are queued from the main, timer and I/O threads and written by
    // the I/O thread, one at a time; the front one is the one being written.
    std::mutex writeLock;
    std::deque<OutgoingFrame> writeQueue;
    // True from the moment a Write is posted until Write finds the queue empty, which keeps a
    // single chain of writes per link.
    bool isWriting = false;
    // A reset is reported once, to whichever call meets it first. When a
    // write met it, the read that follows ends with end of stream, which is
    // the same reset and not the peer closing the stream.
    bool isWriteReset = false;
    // An end of stream read while a frame was being written: the write tells
    // whether the peer closed the stream or reset it.
    std::optional<std::string> pendingEndOfStream;
};

namespace {

// A broken pipe is what a write meets after the connection is gone. Both codes lead to a rejoin
// instead of an error.
bool IsReset(const boost::system::error_code& error) {
    return error == asio::error::connection_reset || error == asio::error::broken_pipe;
}

}  // namespace

// The two ping requests are built once and reused; SendFrame stamps a new time into them for each
// send.
TCPClient::TCPClient()
    : _pingRequest(MakePingRequest(true)),
      _heartBeatPingRequest(MakePingRequest(false)),
      _receivedResponse(std::make_unique<Protocol::Response>()) {
    Debug::Log("[TCPClient] TCPClient, Allocation TCPClient");
}

TCPClient::~TCPClient() { Shutdown(); }

void TCPClient::OnDestroy() { Shutdown(); }

void TCPClient::Shutdown() {
    // Makes a second call harmless to the state, as OnDestroy and the destructor both end up here.
    if (!_io) return;
    // Set before the cleanup is posted, so a timer completion that runs in between does not arm
    // the timer again.
    _io->isStopping = true;
    std::shared_ptr<Link> link = currentLink();
    // Posted because the timer, resolver and socket are used on the I/O thread only.
    asio::post(_io->context, [this, link] {
        boost::system::error_code ignored;
        _io->heartBeat.cancel();
        if (link) {
            link->isClosed = true;
            link->resolver.cancel();
            link->socket.close(ignored);
        }
    });
    // Dropping the guard lets run() return once the cancelled operations have completed. The join
    // waits for that, so no completion runs against a destroyed Io.
    _io->work.reset();
    _io->thread.join();
    _io.reset();
    _link.reset();
    _isHeartBeatCreated = false;
    _isHeartBeatActive = false;
    _state = ConnectionState::kDisconnected;
}

void TCPClient::Initialize() {
    // Called by every Connect, and makes a new I/O thread after a Shutdown. The failure callback
    // runs on that thread, so it only logs and records the error for UpdateException.
    if (!_io)
        _io = std::make_unique<Io>([this](const std::string& what) {
            engine::Log::Error("[TCPClient] I/O thread, Exception= " + what);
            SetError(what);
        });
    if (_isInitialize) return;
    // Set before the table is read, so a failed read is not repeated; StartHeartBeat then supplies
    // the interval if none is set.
    _isInitialize = true;
    try {
        // The beat comes at three quarters of the table's time, cut to a whole number: 5001 gives
        // 3750.75 and so 3750.
        if (const auto* row = TableInitTable::GetData(1))
            _heartBeatIntervalMs = static_cast<int>(static_cast<float>(row->heartBeatTime()) * 0.75f);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("[TCPClient] Initialize, no init table: ") + e.what());
    }
}

// Built from whole milliseconds, so values move in steps of 10,000 ticks.
int64_t TCPClient::NowTicks() const {
    return engine::Engine::Current().wallClock().UtcNowMs() * kTicksPerMillisecond;
}

// Returns a shared copy, so the caller's link stays alive even if DropLink runs straight after.
std::shared_ptr<TCPClient::Link> TCPClient::currentLink() const {
    std::lock_guard lock(_lock);
    return _link;
}

std::optional<HostInfoData> TCPClient::connectedHost() const {
    std::lock_guard lock(_lock);
    return _connectedHost;
}

// Callable from any thread. A second error before the next UpdateException replaces the text of
// the first.
void TCPClient::SetError(const std::string& text) {
    std::lock_guard lock(_lock);
    _hasError = true;
    _errorText = text;
}

bool TCPClient::HasError() const {
    std::lock_guard lock(_lock);
    return _hasError;
}

void TCPClient::Connect(const std::optional<std::vector<HostInfoData>>& hostInfoDataList) {
    Initialize();
    {
        std::lock_guard lock(_lock);
        _connectedHost.reset();
    }
    // Kept for Reconnect, which connects again with the same list.
    _hostInfoDataList = hostInfoDataList;
    // A missing or empty list is not reported to the caller; it becomes an error that the next
    // UpdateException turns into a disconnect.
    if (!hostInfoDataList) {
        SetError("NoHostInfoDataList(NULL)");
        return;
    }
    if (hostInfoDataList->empty()) {
        SetError("NoHostInfoDataList(Count)");
        return;
    }
    if (currentLink()) {
        _isHeartBeatActive = false;
        // Requests still queued on the old link are only counted in the log here. Reconnect hands
        // them back, and for that it drops the link before calling Connect.
        LogDropped("Connect", DropLink());
    }
    _state = ConnectionState::kDisconnected;
    _silenceSeconds = 0;
    _isSilenceReported = false;
    {
        std::lock_guard lock(_queueLock);
        // Frames read on the earlier connection must not reach the receivers as answers of the new
        // one.
        _receivedQueue.clear();
    }
    ResetStatistics();
    // The client attaches itself first, so it sees each message before the others, resets the
    // silence time and consumes pings. Other receivers have to attach again after every Connect.
    DetachStubAll();
    AttachStub(this);
    // A routine still trying the earlier hosts would replace the link of the new one.
    StopRoutine(kConnectRoutineName);
    StartRoutine(ConnectRoutine(*hostInfoDataList), kConnectRoutineName);
}

void TCPClient::ResetStatistics() {
    {
        std::lock_guard lock(_lock);
        // The answer to a ping sent on the old link will not come; left set, this flag would keep
        // SendPing from ever sending again.
        _isPingOutstanding = false;
        _pingSendTicks = 0;
    }
    _currentPingTime = 0;
    _recentPingTimes.clear();
    _totalPingTimes.clear();
    _gapTicksList.clear();
}

// Tries the hosts in order and resumes once per frame. The list is taken by value because the
// coroutine outlives the call in Connect, so a reference could dangle.
engine::Routine TCPClient::ConnectRoutine(std::vector<HostInfoData> hosts) {
    for (const HostInfoData& host : hosts) {
        DropLink();
        _state = ConnectionState::kDisconnected;
        // An unknown address family skips to the next host at once, without the pause at the end
        // of the loop.
        if (host.addressFamily != static_cast<int32_t>(AddressFamily::IPv4) &&
            host.addressFamily != static_cast<int32_t>(AddressFamily::IPv6)) {
            Debug::LogError("[TCPClient] ConnectRoutine, hostInfoData.addressFamily is not available");
            continue;
        }
        auto link = std::make_shared<Link>(_io->context, host);
        {
            // Published before the attempt starts, so a Disconnect during it finds the link and
            // closes it.
            std::lock_guard lock(_lock);
            _link = link;
        }

        // One host: connected, failed, or abandoned after the time-out.
        const int64_t startTicks = NowTicks();
        _state = ConnectionState::kConnecting;
        try {
            // Only posts the work; the outcome shows later through isFailed or the connected
            // state.
            BeginConnect(link);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[TCPClient] SocketConnect, ") + e.what());
            link->isFailed = true;
        }
        while (!link->isFailed) {
            co_await engine::NextFrame();
            if (_state == ConnectionState::kConnected) break;
            if (NowTicks() - startTicks > CONNECT_TIME_OUT_TICKS) {
                // The time-out and OnConnect decide under the same lock. If OnConnect set
                // isCompleting first, the attempt is left to finish; if the time-out closed the
                // link first, OnConnect returns without effect.
                std::lock_guard lock(_lock);
                if (!link->isCompleting) {
                    link->isClosed = true;
                    link->isFailed = true;
                }
            }
        }
        // Reached after a failed resolve or connect as well as after the time-out.
        if (link->isFailed) {
            Debug::LogError("[TCPClient] SocketConnect, Connection timed out!");
            CloseLink(link);  // nothing was sent on a link that never connected
        }

        if (_state == ConnectionState::kConnected) co_return;
        // An error recorded meanwhile ends the search; UpdateException reports it and disconnects.
        if (HasError()) co_return;
        co_await engine::WaitRealSeconds(ONE_TENTH_SECOND);
    }
    // Reached only when no host connected, including when every one was skipped for its address
    // family.
    AnalyticsManager::instance().SendCannotConnectAllHostsLog();
    Debug::LogError("[TCPClient] ConnectRoutine, Can't connect all host.");
    SetError("Can not connect all host.");
}

void TCPClient::BeginConnect(const std::shared_ptr<Link>& link) {
    // Limits the resolver to addresses of the host's own family.
    const tcp protocol = link->host.addressFamily == static_cast<int32_t>(AddressFamily::IPv6) ? tcp::v6() : tcp::v4();
    asio::post(_io->context, [this, link, protocol] {
        // The link may have been closed between the post and this moment, and the same check opens
        // the completions below for the same reason.
        if (link->isClosed) return;
        link->resolver.async_resolve(
            protocol, link->host.address, std::to_string(link->host.port),
            [this, link](const boost::system::error_code& error, const tcp::resolver::results_type& endpoints) {
                if (link->isClosed) return;
                if (error) {
                    Debug::LogError("[TCPClient] SocketConnect, OnConnect Exception. message=" + error.message());
                    link->isFailed = true;
                    return;
                }
                // Tries the resolved endpoints one after the other until one accepts.
                asio::async_connect(link->socket, endpoints,
                                    [this, link](const boost::system::error_code& connectError, const tcp::endpoint&) {
                                        if (link->isClosed) return;
                                        if (connectError) {
                                            Debug::LogError("[TCPClient] SocketConnect, OnConnect Exception. message=" +
                                                            connectError.message());
                                            link->isFailed = true;
                                            return;
                                        }
                                        OnConnect(link);
                                    });
            });
    });
}

// I/O thread. The handler hears of the connection while the state is still
// kConnecting, so what it sends from the notification waits for the next frame.
void TCPClient::OnConnect(const std::shared_ptr<Link>& link) {
    {
        std::lock_guard lock(_lock);
        if (link->isClosed) return;
        link->isCompleting = true;
    }
    // Called without holding _lock, so a handler that calls back into the client can take it.
    if (_events) {
        _events->OnInfomation("Connected");
        _events->OnJoinServerComplete(Protocol::ErrorCode::NONE_E);
    }
    {
        std::lock_guard lock(_lock);
        // Checked again because the link may have been closed during the notifications. Closing
        // takes the same lock, so a closed link never sets the connected state.
        if (link->isClosed) return;
        _connectedHost = link->host;
        _state.exchange(ConnectionState::kConnected);
    }
    Debug::Log("[TCPClient] OnConnect, Connection success.");
    // Has to follow the change to kConnected, since SendPing does nothing in any other state.
    SendPing();
    ReadHeader(link);
    StartHeartBeat();
    Debug::LogError("[TCPClient] OnConnect, Address= " + link->host.address);
}

// Returns the handler's requests whose writes have not completed, in sending order, and leaves out
// the client's pings. A queue of request, ping, request gives two entries.
std::vector<UnsentRequest> TCPClient::CloseLink(const std::shared_ptr<Link>& link) {
    std::vector<UnsentRequest> unsent;
    if (!link || !_io) return unsent;
    {
        std::lock_guard lock(_lock);
        link->isClosed = true;
    }
    {
        // Marked closed first, so no frame joins the queue once it has been emptied.
        std::lock_guard lock(link->writeLock);
        for (OutgoingFrame& frame : link->writeQueue)
            if (frame.request) unsent.push_back(std::move(*frame.request));
        link->writeQueue.clear();
    }
    // The socket belongs to the I/O thread. The captured pointer keeps the link alive until the
    // close has run there.
    asio::post(_io->context, [link] {
        boost::system::error_code ignored;
        link->resolver.cancel();
        link->socket.close(ignored);
    });
    return unsent;
}

std::vector<UnsentRequest> TCPClient::DropLink() {
    std::shared_ptr<Link> link;
    {
        std::lock_guard lock(_lock);
        link = std::move(_link);
        _link.reset();
    }
    // Called after the lock is released, because CloseLink takes _lock itself.
    return CloseLink(link);
}

void TCPClient::Disconnect(const std::string& text) {
    _isHeartBeatActive = false;
    // Stopped before the link is dropped, otherwise the routine could go on to the next host and
    // make another link.
    StopRoutine(kConnectRoutineName);
    LogDropped("Disconnect", DropLink());
    Debug::Log("[TCPClient] Disconnect, Socket disconnecting.");
    _state = ConnectionState::kDisconnected;
    // The handler is told last, when the client already counts as disconnected.
    if (_events) _events->OnLeaveServer(text);
}

// ---- Heartbeat ----

void TCPClient::StartHeartBeat() {
    // The timer chain is started once per I/O thread; later connections only switch the beats back
    // on.
    if (!_isHeartBeatCreated.exchange(true)) {
        // A missing or non-positive interval falls back to one second, as an interval of 0 would
        // fire without pause.
        if (_heartBeatIntervalMs <= 0) _heartBeatIntervalMs = 1000;
        ArmHeartBeat();
    }
    _isHeartBeatActive = true;
}

void TCPClient::ArmHeartBeat() {
    if (_io->isStopping) return;
    _io->heartBeat.expires_after(std::chrono::milliseconds(_heartBeatIntervalMs.load()));
    _io->heartBeat.async_wait([this](const boost::system::error_code& error) {
        // Cancelling the timer completes the wait with an error, which ends the chain.
        if (error || _io->isStopping) return;
        // The chain is armed again even while beats are off, so SetHeartBeatActive only has to
        // flip a flag.
        if (_isHeartBeatActive) HandleHeartBeat();
        ArmHeartBeat();
    });
}

void TCPClient::SetHeartBeatActive(bool isActive) {
    // Ignored before the first connection has started the timer; StartHeartBeat turns the beats on
    // by itself.
    if (_isHeartBeatCreated) _isHeartBeatActive = isActive;
}

void TCPClient::HandleHeartBeat() {
    if (_state != ConnectionState::kConnected) return;
    if (buildmode::IsReporterOn()) Debug::Log("[TCPClient] HandleHeartBeat");
    // Not handed back after a reset, since a new beat follows anyway.
    SendFrame(Protocol::PacketType::Ping, *_heartBeatPingRequest, false);
}

// ---- Sending ----

bool TCPClient::SendProtobuf(Protocol::PacketType packetType, Protocol::Request& request) {
    // Requests of the handler are marked to be handed back if a reset keeps them from leaving.
    return SendFrame(packetType, request, true);
}

// True means that the frame was queued, not that it was sent. The request is changed by the call,
// as it gets the current time.
bool TCPClient::SendFrame(Protocol::PacketType packetType, Protocol::Request& request, bool isHandedBack) {
    if (!engine::Network::IsReachable()) {
        Debug::LogWarning("[TCPClient] SendProtobuf, NetworkInterface not available");
        // An unreachable network is recorded as an error and leads to a disconnect, while a
        // missing or unconnected link below merely returns false.
        SetError("NotConnectingServer");
        return false;
    }
    std::shared_ptr<Link> link = currentLink();
    if (!link || !_io) {
        Debug::Log("[TCPClient] SendProtoBuf, _tcpClient is null");
        return false;
    }
    if (_state != ConnectionState::kConnected) {
        Debug::Log("[TCPClient] SendProtoBuf, _tcpClient not connected to server");
        return false;
    }
    try {
        // Held over stamping, encoding and queueing, so frames are queued in the order they were
        // stamped and two threads never write to the same ping request.
        std::lock_guard send(_sendLock);
        request.Time = NowTicks() / kTicksPerMillisecond;
        OutgoingFrame frame{std::make_shared<const proto::Bytes>(
                                proto::EncodeFrame(packetType, Protocol::Request::SerializeToBytes(request))),
                            std::nullopt};
        // A copy is kept because the caller may reuse its request while the frame waits.
        if (isHandedBack) frame.request = UnsentRequest{packetType, std::make_shared<const Protocol::Request>(request)};
        // Fails when the link was closed after it was fetched above.
        if (!QueueFrame(link, std::move(frame))) {
            Debug::Log("[TCPClient] SendProtoBuf, _tcpClient not connected to server");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[TCPClient] SendProtoBuf, Exception= ") + e.what());
        SetError(e.what());
        return false;
    }
}

bool TCPClient::QueueFrame(const std::shared_ptr<Link>& link, OutgoingFrame frame) {
    {
        std::lock_guard lock(link->writeLock);
        if (link->isClosed) return false;
        link->writeQueue.push_back(std::move(frame));
        // The running chain will reach this frame. Only the first frame on an idle link posts a
        // Write: with three quick sends, one is posted and it takes all three.
        if (link->isWriting) return true;
        link->isWriting = true;
    }
    asio::post(_io->context, [this, link] { Write(link); });
    return true;
}

// I/O thread: writes the queued frames one after the other, each whole. A
// frame leaves the queue only once it is written, so a closed link still
// holds every frame that did not leave.
void TCPClient::Write(const std::shared_ptr<Link>& link) {
    std::shared_ptr<const proto::Bytes> bytes;
    {
        std::lock_guard lock(link->writeLock);
        if (link->isClosed || link->writeQueue.empty()) {
            // Cleared under the lock that QueueFrame tests it with, so a new frame is either seen
            // here or starts its own Write.
            link->isWriting = false;
            return;
        }
        bytes = link->writeQueue.front().bytes;
    }
    // Completes only when the whole buffer is written or an error occurs. The completion captures
    // `bytes`, which keeps the buffer alive until then.
    asio::async_write(link->socket, asio::buffer(*bytes),
                      [this, link, bytes](const boost::system::error_code& error, std::size_t) {
                          if (link->isClosed) return;
                          std::optional<std::string> endOfStream;
                          {
                              std::lock_guard lock(link->writeLock);
                              // Repeated under the lock because CloseLink empties the queue under
                              // it; popping from an emptied queue would be undefined behaviour.
                              if (link->isClosed) return;
                              if (error && IsReset(error)) link->isWriteReset = true;
                              if (!error) link->writeQueue.pop_front();
                              // Taken out in every case, but reported below only when the write
                              // succeeded, which shows that the peer closed the stream without a
                              // reset.
                              endOfStream = std::exchange(link->pendingEndOfStream, std::nullopt);
                          }
                          // The frame stays queued and is handed back with the others when the link is joined again.
                          if (error && IsReset(error)) {
                              RequestReconnect(link, "WriteCallback");
                              return;
                          }
                          // This exit leaves isWriting true, so no further frame is written on the
                          // link; later ones stay queued until it is dropped.
                          if (error) {
                              SetError(error.message());
                              return;
                          }
                          if (endOfStream) {
                              SetError(*endOfStream);
                              return;
                          }
                          Write(link);
                      });
}

void TCPClient::RequestReconnect(const std::shared_ptr<Link>& link, const char* where) {
    {
        std::lock_guard lock(_lock);
        // The first call to meet the reset makes the request; a second one on the same link
        // returns, so it cannot cause another reconnect.
        if (std::exchange(link->isResetNoticed, true)) return;
        _isReconnectRequested = true;
    }
    Debug::LogWarning(std::string("[TCPClient] ") + where + ", Connection reset. Reconnect reserved.");
}

// I/O thread: the read ended with end of stream.
void TCPClient::OnEndOfStream(const std::shared_ptr<Link>& link, bool isHeader) {
    std::string text = isHeader ? "ReadHeaderSuccess, readBufferSize is 0" : "ReadBodySuccess, readBufferSize is 0";
    bool isWriteReset = false;
    {
        std::lock_guard lock(link->writeLock);
        isWriteReset = link->isWriteReset;
        // A write is still under way, so the verdict is left to its completion, which picks up the
        // stored text.
        if (!isWriteReset && link->isWriting) {
            link->pendingEndOfStream = std::move(text);
            return;
        }
    }
    // The write has already asked for the rejoin, and an error now would make UpdateException
    // disconnect as well.
    if (isWriteReset) {
        Debug::LogWarning("[TCPClient] ReadCallback, End of stream after a write met a reset; the reset stands.");
        return;
    }
    SetError(text);
}

void TCPClient::SendPing() {
    if (_state != ConnectionState::kConnected) return;
    {
        // Called from the I/O thread after the connect and from the main thread each frame, so
        // test and set happen under one lock and a single timed ping is out at a time.
        std::lock_guard lock(_lock);
        if (_isPingOutstanding) return;
        _isPingOutstanding = true;
        // Taken before sending, so the answer cannot arrive ahead of its start time.
        _pingSendTicks = NowTicks();
    }
    if (!SendFrame(Protocol::PacketType::Ping, *_pingRequest, false)) {
        std::lock_guard lock(_lock);
        // A ping that was not queued gets no answer; clearing the flag lets the next frame try
        // again.
        _isPingOutstanding = false;
    }
}

// ---- Reading (I/O thread) ----

void TCPClient::ReadHeader(const std::shared_ptr<Link>& link) {
    link->headerReceived = 0;
    ReadSome(link, link->header.data(), NORMAL_HEADER_PACKET_SIZE, true);
}

// One read may return fewer bytes than asked for, so the two handlers ask for the rest. Each
// successful read starts the next one, and there is never more than one pending.
void TCPClient::ReadSome(const std::shared_ptr<Link>& link, uint8_t* data, std::size_t size, bool isHeader) {
    link->socket.async_read_some(
        asio::buffer(data, size), [this, link, isHeader](const boost::system::error_code& error, std::size_t length) {
            if (link->isClosed) return;
            if (!error) {
                isHeader ? OnHeaderRead(link, length) : OnBodyRead(link, length);
            } else if (IsReset(error)) {
                RequestReconnect(link, "ReadCallback");
            } else if (error == asio::error::eof) {
                OnEndOfStream(link, isHeader);
            } else {
                // No failure branch starts another read, so reading on this link ends here.
                SetError(error.message());
            }
        });
}

void TCPClient::OnHeaderRead(const std::shared_ptr<Link>& link, std::size_t length) {
    if (length == 0) {
        SetError("ReadHeaderSuccess, readBufferSize is 0");
        return;
    }
    link->headerReceived += length;
    // If 3 bytes have arrived, the next read starts at offset 3 and asks for 3 fewer than the full
    // header.
    if (link->headerReceived < NORMAL_HEADER_PACKET_SIZE) {
        ReadSome(link, link->header.data() + link->headerReceived, NORMAL_HEADER_PACKET_SIZE - link->headerReceived,
                 true);
        return;
    }
    link->headerReceived = 0;
    const HeaderAreaRead header = ReadHeaderArea(link->header);
    if (!header.error.empty()) {
        SetError(header.error);
        return;
    }
    auto message = std::make_unique<ReceivedMessage>();
    message->packet_type = header.type;
    message->body_size = header.size;
    // Allocated only after ReadHeaderArea has accepted the size as positive and within the limit.
    message->buffer.resize(static_cast<std::size_t>(header.size));
    message->buffer_size = message->buffer.size();
    link->message = std::move(message);
    ReadBody(link);
}

// Reports a bad header as text instead of throwing; type and size may be used only when that text
// is empty.
TCPClient::HeaderAreaRead TCPClient::ReadHeaderArea(std::span<const uint8_t> headerArea) {
    HeaderAreaRead read;
    Protocol::PacketHeader header;
    try {
        header = Protocol::PacketHeader::Deserialize(headerArea);
    } catch (const std::exception& e) {
        read.error = e.what();
        return read;
    }
    read.type = header.Type;
    read.size = header.Size;
    if (header.Size == 0) {
        read.error = "ReadBodySuccess, readBufferSize is 0";
    } else if (header.Size < 0) {
        // Caught before the size is converted to an unsigned type, where a negative value would
        // become enormous.
        read.error = "ReadBodySuccess, readBufferSize lower than 0";
    } else if (header.Size > proto::kMaxFrameBodySize) {
        // The size comes from the peer and the body buffer is allocated at it.
        read.error = "ReadHeaderSuccess, body size " + std::to_string(header.Size) + " exceeds the limit";
    }
    return read;
}

// Asks for what is still missing: with 400 of 1,000 bytes received, it reads up to 600 more from
// offset 400.
void TCPClient::ReadBody(const std::shared_ptr<Link>& link) {
    ReceivedMessage& message = *link->message;
    ReadSome(link, message.buffer.data() + message.received_buffer_size,
             message.buffer_size - message.received_buffer_size, false);
}

void TCPClient::OnBodyRead(const std::shared_ptr<Link>& link, std::size_t length) {
    if (length == 0) {
        SetError("ReadBodySuccess, readBufferSize is 0");
        return;
    }
    link->message->received_buffer_size += length;
    if (link->message->received_buffer_size < link->message->buffer_size) {
        ReadBody(link);
        return;
    }
    // Copied because the message is moved into the queue before the type is needed again.
    const Protocol::PacketType type = link->message->packet_type;
    {
        std::lock_guard lock(_queueLock);
        _receivedQueue.push_back(std::move(link->message));
    }
    if (type != Protocol::PacketType::Ping && buildmode::IsReporterOn() && _events)
        _events->OnInfomation("[Receive] " + EnumName(type));
    // The next frame is read without waiting for the main thread to handle this one.
    ReadHeader(link);
}

// ---- Per frame (main thread) ----

void TCPClient::UpdateException() {
    std::optional<std::string> error;
    bool isReconnect = false;
    {
        // Taken and cleared under the lock but acted on outside it, since Disconnect and Connect
        // take _lock themselves.
        std::lock_guard lock(_lock);
        if (_hasError) error = _errorText;
        _hasError = false;
        isReconnect = std::exchange(_isReconnectRequested, false);
    }
    if (error) {
        if (buildmode::IsReporterOn()) Debug::LogError("[TCPClient] UpdateException, _exception= " + *error);
        Disconnect(*error);
        if (_events) _events->OnException("SocketErrorReservationDisconnect, " + *error);
    }
    if (isReconnect) Reconnect();
}

void TCPClient::Reconnect() {
    Debug::LogWarning("[TCPClient] UpdateException, Connect again after a reset.");
    _isHeartBeatActive = false;
    // Dropped here to obtain the unsent requests; Connect would only log their number.
    std::vector<UnsentRequest> unsent = DropLink();
    // Told before the new connect starts, so the handler holds what it sends from now on.
    if (_events) _events->OnReconnect(std::move(unsent));
    // Starts again from the first host of the kept list.
    Connect(_hostInfoDataList);
}

void TCPClient::LogDropped(const char* where, const std::vector<UnsentRequest>& unsent) {
    if (unsent.empty()) return;
    Debug::LogWarning(std::string("[TCPClient] ") + where + ", unsent requests dropped= " +
                      std::to_string(unsent.size()));
}

void TCPClient::FrameMove(bool isHandlerConnected) {
    // Sends only when no timed ping is outstanding, so a new one follows soon after each answer.
    SendPing();
    if (!isHandlerConnected) return;
    if (!_isSilenceReported) {
        // Unscaled time, so a slowed or stopped game clock does not hide a silent server.
        // ProcessReceivedMessage sets it back to 0, and the time-out is reported once per Connect.
        _silenceSeconds += engine::Engine::Current().unscaledDeltaTime();
        if (_silenceSeconds >= EXCEPTION_TIME) {
            SetError("No response disconnect");
            _isSilenceReported = true;
        }
    }
    for (;;) {
        std::unique_ptr<ReceivedMessage> message;
        {
            // Held only to take one message, so the I/O thread can add more while this one is
            // processed.
            std::lock_guard lock(_queueLock);
            if (_receivedQueue.empty()) break;
            message = std::move(_receivedQueue.front());
            _receivedQueue.pop_front();
        }
        // One response object is reused for all messages, so receivers must not keep references
        // into it after they return.
        const Protocol::Response& response = *_receivedResponse;
        try {
            Protocol::Response::DeserializeReplacing(proto::ByteView(message->buffer), *_receivedResponse);
        } catch (const std::exception& e) {
            Debug::LogError("[TCPClient] FrameMove, Can't decode packet. packetType= " +
                            EnumName(message->packet_type) + ", " + e.what());
            // An undecodable message is dropped before any receiver sees it, so it does not reset
            // the silence time either.
            continue;
        }
        const bool isPing = message->packet_type == Protocol::PacketType::Ping;
        if (!isPing && buildmode::IsReporterOn())
            Debug::Log("[TCPClient] FrameMove, ProcessPacket. packetType= " + EnumName(message->packet_type));
        bool isConsumed = false;
        // Walks by index and takes the lock anew for each step, because a receiver may attach or
        // detach others during its call, which would invalidate an iterator.
        for (std::size_t i = 0; !isConsumed; ++i) {
            IRmiStub* stub = nullptr;
            {
                std::lock_guard lock(_lock);
                if (i >= _stubs.size()) break;
                stub = _stubs[i];
            }
            try {
                isConsumed = stub->ProcessReceivedMessage(*message, response);
            } catch (const std::exception& e) {
                // One answer that its receiver cannot apply must not hold up the others.
                Debug::LogError("[TCPClient] FrameMove, Exception while processing packetType= " +
                                EnumName(message->packet_type) + ", " + e.what());
                isConsumed = true;
            }
        }
        // No receiver took the message, so the handler is told its type.
        if (!isConsumed) {
            if (buildmode::IsReporterOn())
                Debug::Log("[TCPClient] FrameMove, Can't process packet. packetType= " +
                           EnumName(message->packet_type));
            if (_events) _events->OnPacketProcessed(message->packet_type);
        }
    }
}

// ---- Receivers ----

void TCPClient::AttachStub(IRmiStub* stub) {
    std::lock_guard lock(_lock);
    // Attaching twice has no effect. Receivers are asked in the order they were attached, and the
    // first to consume a message ends the round. The list does not own them.
    if (std::find(_stubs.begin(), _stubs.end(), stub) == _stubs.end()) _stubs.push_back(stub);
}

void TCPClient::DetachStub(IRmiStub* stub) {
    std::lock_guard lock(_lock);
    std::erase(_stubs, stub);
}

void TCPClient::DetachStubAll() {
    std::lock_guard lock(_lock);
    _stubs.clear();
}

bool TCPClient::ProcessReceivedMessage(const ReceivedMessage& message, const Protocol::Response& response) {
    // Any decoded message counts as a sign of life, not just pings.
    _silenceSeconds = 0;
    if (message.packet_type != Protocol::PacketType::Ping) return false;
    const int64_t now = NowTicks();
    // Only a hand-shake answer belongs to a timed ping; heartbeat answers still give a sample of
    // the clock gap.
    if (response.Ping && response.Ping->HandShake) RecordPing(now);
    RecordServerGap(response.Time, now);
    return true;
}

void TCPClient::RecordPing(int64_t nowTicks) {
    int64_t sendTicks = 0;
    {
        std::lock_guard lock(_lock);
        sendTicks = _pingSendTicks;
        // Lets SendPing send the next timed ping.
        _isPingOutstanding = false;
    }
    // Ticks to milliseconds: 450,000 ticks give 45 ms.
    const double ping = static_cast<double>(nowTicks - sendTicks) * 0.0001;
    _currentPingTime = ping;
    _recentPingTimes.push_back(ping);
    while (_recentPingTimes.size() > AVERAGE_PING_CHECK_COUNT) _recentPingTimes.pop_front();
    // The mean of the recent samples, so 40 and 50 give 45; a single sample stands for itself.
    _averagePingTime = _recentPingTimes.size() > 1
                           ? std::accumulate(_recentPingTimes.begin(), _recentPingTimes.end(), 0.0) /
                                 static_cast<double>(_recentPingTimes.size())
                           : ping;
    if (buildmode::IsReporterOn()) _totalPingTimes.push_back(ping);
}

void TCPClient::RecordServerGap(int64_t serverTimeMs, int64_t nowTicks) {
    // The time comes from the peer: a sample whose gap the average cannot hold is dropped.
    constexpr int64_t kMaxGap = std::numeric_limits<int64_t>::max() / AVERAGE_SERVER_TIME_GAP_CHECK_COUNT;
    int64_t serverTicks = 0;
    int64_t gap = 0;
    // Server time minus local time, with overflow checked at both steps. A server time of
    // 1,000,000 ms is 10,000,000,000 ticks; against a local 9,999,500,000 the gap is 500,000, or
    // 50 ms ahead.
    if (__builtin_mul_overflow(serverTimeMs, kTicksPerMillisecond, &serverTicks) ||
        __builtin_sub_overflow(serverTicks, nowTicks, &gap) || gap > kMaxGap || gap < -kMaxGap) {
        Debug::LogWarning("[TCPClient] RecordServerGap, server time out of range: " + std::to_string(serverTimeMs));
        return;
    }
    _currentGapTicks = gap;
    _gapTicksList.push_back(gap);
    while (_gapTicksList.size() > AVERAGE_SERVER_TIME_GAP_CHECK_COUNT) _gapTicksList.pop_front();
    // Integer mean of the recent gaps, so 200,000 and 300,000 give 250,000. The limit above keeps
    // the sum within 64 bits.
    _averageGapTicks = _gapTicksList.size() > 1
                           ? std::accumulate(_gapTicksList.begin(), _gapTicksList.end(), int64_t{0}) /
                                 static_cast<int64_t>(_gapTicksList.size())
                           : gap;
}

double TCPClient::GetTotalAverageServerPingTime() const {
    // A single sample gives 0 here, unlike the recent average, which would return it.
    if (_totalPingTimes.size() <= 1) return 0;
    return std::accumulate(_totalPingTimes.begin(), _totalPingTimes.end(), 0.0) /
           static_cast<double>(_totalPingTimes.size());
}

}  // namespace krov

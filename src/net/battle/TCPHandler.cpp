/*
 * Carries battle requests to the socket client and its answers back to the battle code, and turns
 * a failure into one orderly exit. Send either passes a request on or puts it in a delay list,
 * which Update drains one round per frame once the link is up. Answers arrive through
 * ProcessReceivedMessage and go to the subclass, then to the notify delegate, unless a rejoin
 * holds them back. Failures meet in ExceptionAction, whose flag stops sending until ConnectServer
 * clears it. The recursive lock covers the state shared with the I/O thread, where the join
 * notification runs.
 */
#include "net/battle/TCPHandler.h"

#include "engine/Engine.h"
#include "engine/Network.h"
#include "framework/BuildMode.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/SceneChanger.h"
#include "net/battle/BattleLinkServices.h"
#include "net/battle/TCPClient.h"
#include "rules/BattleUsers.h"

namespace krov {

namespace {

constexpr double kExceptionPopupDelay = 0.1;
constexpr const char* kExceptionPopupRoutineName = "ExceptionPopup";

// Not reachable 0, carrier data 1, local area network 2.
int CurrentReachability() {
    // The numbers serve just as tokens: CheckReachability tests them for 0 and for a change, never
    // for size.
    switch (engine::Network::reachability()) {
        case engine::NetworkReachability::ViaCarrierDataNetwork: return 1;
        case engine::NetworkReachability::ViaLocalAreaNetwork: return 2;
        case engine::NetworkReachability::NotReachable: break;
    }
    return 0;
}

}  // namespace

TCPHandler::TCPHandler() = default;
TCPHandler::~TCPHandler() = default;

// Both Start and ConnectServer call this, so connecting before Start works; the flag makes the
// second call harmless. A client component already on the object is reused.
void TCPHandler::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    TCPClient* client = gameObject().GetComponent<TCPClient>();
    if (!client) client = gameObject().AddComponent<TCPClient>();
    client->SetEventInterface(this);
    _client = client;
}

void TCPHandler::Start() { Initialize(); }

std::string TCPHandler::battleToken() const {
    std::lock_guard lock(_lock);
    return _battleToken;
}

bool TCPHandler::isConnecting() const {
    std::lock_guard lock(_lock);
    return _isConnecting;
}

bool TCPHandler::IsClientConnected() const {
    return _client && _client->currentConnectionState() == ConnectionState::kConnected;
}

void TCPHandler::ConnectServer(const std::optional<std::vector<HostInfoData>>& hostInfoDataList,
                               const std::string& battleToken) {
    Initialize();
    _serverHostDataList = hostInfoDataList;
    // Just a missing list ends here; an empty one goes on to the client. This return also comes
    // before the exception flag is cleared, so sends stay blocked.
    if (!hostInfoDataList) {
        Debug::LogError("[TCPHandler] ConnectServer, _serverHostDataList is null.");
        ExceptionAction();
        return;
    }
    // Zero stands for "no reading yet", so the first check on the new connection cannot count as a
    // network switch.
    _prevReachability = 0;
    _reconnectLastSeqNo = 0;
    _reconnectProcessState = ReconnectProcessState::kNone;
    _packetResponseWhenReconnectProcessList.clear();
    {
        std::lock_guard lock(_lock);
        _battleToken = battleToken;
    }
    // Makes Send accept requests again and lets ExceptionAction run once more.
    _isProcessException = false;
    _isLeadToDisconnect = false;
    if (isConnecting())
        ConnectedToServer();
    else
        _client->Connect(hostInfoDataList);
}

void TCPHandler::DisconnectServer() {
    // The empty text marks a wanted leave: OnLeaveServer logs an error just for non-empty text.
    if (_client) _client->Disconnect({});
    DisconnectedFromServer();
}

void TCPHandler::Send(Protocol::PacketType packetType, Protocol::Request request) {
    if (_isProcessException) {
        Debug::LogWarning("[TCPHandler] Send, Handler processing exception. Can't send packet. Try later");
        return;
    }
    {
        // A request never overtakes one that waits: the matching request a
        // join queues leaves in the next frame, and the server drops what a
        // new link sends before it.
        std::lock_guard lock(_lock);
        // _isConnecting comes from the join notification and the second test from the client's own
        // state. Both are needed, because OnReconnect leaves _isConnecting true while the link is
        // down.
        if (!_isConnecting || !IsClientConnected() || !_delaySendPacketList.empty()) {
            _delaySendPacketList.push_back({packetType, std::move(request)});
            Debug::LogWarning("[TCPHandler] Send, Add to delaySendPacketList.");
            return;
        }
    }
    _client->SendProtobuf(packetType, request);
}

void TCPHandler::Update() {
    UpdateMain();
    if (_client) {
        _client->UpdateException();
        _client->FrameMove(isConnecting());
    }
    // Read again rather than kept from above, since the client's calls can end the connection
    // through OnLeaveServer.
    if (!isConnecting()) return;
    CheckReachability();
    SendDelayedPackets();
}

// A lost network, or a switch between carrier data and a local network,
// ends the battle.
void TCPHandler::CheckReachability() {
    const int reachability = CurrentReachability();
    // With a previous reading of 0, a 2 is accepted; a following 1 ends the battle, and so does a
    // 0 at any time. Later frames may call ExceptionAction again, which its flag absorbs.
    if (reachability == 0 || (_prevReachability != 0 && reachability != _prevReachability)) ExceptionAction();
    _prevReachability = reachability;
}

void TCPHandler::SendDelayedPackets() {
    {
        std::lock_guard lock(_lock);
        if (_delaySendPacketList.empty() || !_isConnecting || !IsClientConnected()) return;
        // Moved out first, so that sends made while draining join the next round.
        _sendingPacketList = std::move(_delaySendPacketList);
        // A moved-from vector has no guaranteed content, and Send's emptiness test needs this one
        // to be truly empty.
        _delaySendPacketList.clear();
    }
    // Order survives a link lost midway. With A, B and C drained and the link gone after A, Send
    // puts B back in the delay list, and C then finds that list non-empty and queues behind it.
    for (SendPacketData& packet : _sendingPacketList) Send(packet.pType, std::move(packet.request));
    _sendingPacketList.clear();
}

// True means the request was handed to Send, which may still hold it back, or drop it during the
// exception flow.
bool TCPHandler::RequestFreeze(bool freeze) {
    if (!isConnecting()) return false;
    Protocol::Request request;
    request.Freeze = Protocol::Request::FreezeReq{};
    request.Freeze->Freeze = freeze;
    Send(Protocol::PacketType::Freeze, std::move(request));
    if (buildmode::IsReporterOn())
        Debug::Log(std::string("[TCPHandler] RequestFreeze, Freeze= ") + (freeze ? "True" : "False"));
    return true;
}

// A non-zero number, say 42, starts holding answers back and asks the server to freeze; 0 returns
// to direct dispatch and sends nothing. Either way, answers held earlier are discarded.
void TCPHandler::SetReconnectData(uint64_t lastPacketSeq) {
    _reconnectLastSeqNo = lastPacketSeq;
    _reconnectProcessState = lastPacketSeq != 0 ? ReconnectProcessState::kReceive : ReconnectProcessState::kNone;
    if (lastPacketSeq != 0) RequestFreeze(true);
    _packetResponseWhenReconnectProcessList.clear();
}

// Held answers are discarded, not replayed, so a caller that needs them must read the list first.
void TCPHandler::ReleaseReconnectReceiveState() {
    _reconnectProcessState = ReconnectProcessState::kNone;
    _packetResponseWhenReconnectProcessList.clear();
}

bool TCPHandler::ProcessReceivedMessage(const ReceivedMessage& message, const Protocol::Response& response) {
    const Protocol::PacketType type = message.packet_type;
    if (engine::Engine::Current().quitting()) {
        Debug::Log("[TCPHandler] ProcessReceivedMessage, isPlaying is False");
        return false;
    }
    // An error code is just logged; the answer is still dispatched, so receivers have to check it
    // themselves.
    if (response.Error != Protocol::ErrorCode::NONE_E)
        Debug::LogError("[TCPHandler] ProcessReceivedMessage, received.PacketType= " + EnumName(type) +
                        ", errorCode= " + EnumName(response.Error));
    // GameStart passes even during a rejoin; other types wait in arrival order.
    if (type == Protocol::PacketType::GameStart || _reconnectProcessState != ReconnectProcessState::kReceive)
        return ProcessPacket(type, response);
    // Stored as a copy, because the client decodes each answer into one record that it reuses.
    _packetResponseWhenReconnectProcessList.emplace_back(type, response);
    Debug::Log("[TCPHandler] ProcessReceivedMessage, Add packet to ProcessList. PacketType= " + EnumName(type) +
               "\tSeq = " + std::to_string(response.Seq));
    return true;
}

bool TCPHandler::ProcessPacket(Protocol::PacketType packetType, const Protocol::Response& response) {
    // The delegate sees just what the subclass did not consume. Testing it first matters, as
    // calling an empty std::function throws.
    if (ChildProcessReceivedMessage(packetType, response)) return true;
    return _notifyDelegate && _notifyDelegate(packetType, response);
}

// ---- Join and leave ----

// Held under the lock throughout: what the main thread sends meanwhile
// queues behind the connection's own requests and, after a reset, behind the
// requests that waited for the rejoin.
void TCPHandler::OnJoinServerComplete(Protocol::ErrorCode) {
    Debug::Log("[TCPHandler] OnJoinServerComplete()");
    std::lock_guard lock(_lock);
    _isConnecting = true;
    std::vector<SendPacketData> waiting;
    // On a rejoin the waiting requests are set aside, so that those sent by ConnectedToServer go
    // first. With X and Y waiting and M sent there, M leaves at once or heads the list, and X and
    // Y follow. On a first join the list stays in place and keeps its lead.
    if (std::exchange(_isRejoining, false)) waiting = std::exchange(_delaySendPacketList, {});
    if (_client) _client->AttachStub(this);
    ConnectedToServer();
    for (SendPacketData& packet : waiting) _delaySendPacketList.push_back(std::move(packet));
}

void TCPHandler::OnReconnect(std::vector<UnsentRequest> unsent) {
    if (_isProcessException) {
        if (!unsent.empty())
            Debug::LogWarning("[TCPHandler] OnReconnect, Handler processing exception. Dropped unsent= " +
                              std::to_string(unsent.size()));
        return;
    }
    Debug::Log("[TCPHandler] OnReconnect, send again after the rejoin= " + std::to_string(unsent.size()));
    std::lock_guard lock(_lock);
    // Tells the next join to put its own requests ahead of the list; that join clears the mark,
    // and so does ExceptionAction.
    _isRejoining = true;
    for (UnsentRequest& packet : unsent) _delaySendPacketList.push_back({packet.type, *packet.request});
}

void TCPHandler::OnLeaveServer(const std::string& text) {
    if (!text.empty()) Debug::LogError("[TCPHandler] OnLeaveServerComplete, errorInfo= " + text);
    if (_client) _client->DetachStubAll();
    {
        std::lock_guard lock(_lock);
        _isConnecting = false;
        _battleToken.clear();
    }
    // Called after the lock is released, so the subclass's work does not block other threads that
    // need it.
    LeaveServer();
}

void TCPHandler::OnApplicationQuit() {
    if (_client) DisconnectServer();
}

void TCPHandler::OnDestroy() {
    // Must come before the base teardown: once the I/O thread has stopped, no event can reach a
    // handler that is being destroyed.
    if (_client) _client->Shutdown();
    NetHandlerComponent::OnDestroy();
}

void TCPHandler::OnError(const std::string& text) { Debug::LogError("[TCPHandler] OnError, errorInfo= " + text); }

void TCPHandler::OnWarning(const std::string& text) {
    Debug::LogWarning("[TCPHandler] OnWarning, errorInfo= " + text);
}

void TCPHandler::OnInfomation(const std::string& text) { Debug::Log("[TCPHandler] OnInfomation, errorInfo= " + text); }

void TCPHandler::OnPacketProcessed(Protocol::PacketType packetType) {
    Debug::LogWarning("[TCPHandler] OnPacketProcessed, No have stub. PacketType= " + EnumName(packetType));
}

// ---- Exception flow ----

void TCPHandler::OnException(const std::string& text) {
    // When the subclass has announced that a disconnect is coming, a failure just completes it,
    // with no popup and no exception flag.
    if (_isLeadToDisconnect) {
        DisconnectServer();
        return;
    }
    Debug::LogError("[TCPHandler] OnException, errorInfo= " + text);
    ExceptionAction();
}

void TCPHandler::ExceptionAction() {
    // The atomic exchange lets one caller through, so repeated failures open one popup. Setting
    // the flag before the list is cleared makes later sends drop out instead of refilling it.
    if (_isProcessException.exchange(true)) return;
    {
        // A broken battle's requests never reach a later connection.
        std::lock_guard lock(_lock);
        if (!_delaySendPacketList.empty())
            Debug::LogWarning("[TCPHandler] ExceptionAction, Dropped delaySendPacketList= " +
                              std::to_string(_delaySendPacketList.size()));
        _delaySendPacketList.clear();
        _isRejoining = false;
    }
    if (SocketServerConnections* sockets = SocketServerConnections::Installed()) sockets->DisconnectForGood();
    StartRoutine(ExceptionPopupRoutine(), kExceptionPopupRoutineName);
}

engine::Routine TCPHandler::ExceptionPopupRoutine() {
    // The wait lets the caller, often still inside Update or a client event, return before the
    // connection is torn down.
    co_await engine::WaitRealSeconds(kExceptionPopupDelay);
    DisconnectServer();
    // The player may answer long after this routine has ended, so the callback tests its reference
    // before using the handler.
    GlobalMobileMessagePopup::OpenInGameExceptionPopup([self = engine::Ref<TCPHandler>(this)] {
        if (self) self->RestartGame();
    });
}

void TCPHandler::RestartGame() {
    // After the popup this is the second disconnect in a row, so the subclass's
    // DisconnectedFromServer must tolerate being repeated.
    DisconnectServer();
    KROVUtil::ResetInGameData();
    SceneChanger::ChangeScene(SceneList::Login, true);
}

}  // namespace krov

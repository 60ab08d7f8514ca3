/*
 * Keeps one socket.io connection alive for a component and hands what arrives on it to registered
 * delegates. ConnectToServer builds a manager and wires its packet kinds to member functions,
 * which Update then runs on the main thread through Dispatch. A closed connection, an error, a
 * send without a connection and a change of network all lead to ReconnectToServer, whose routine
 * closes and connects again until SocketOpened or a forced disconnect ends it. _isReconnecting
 * keeps that routine single; _isForceDisconnect tells the handlers to leave a closed connection
 * closed. _socketLock covers replacing the manager and the test plus emit of the sends, because
 * SendIfOpen and IsSocketOpen may run on other threads.
 */
#include "net/socket/SocketEnvelopeDecoding.h"
#include "net/socket/SocketIONetHandlerBase.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/SceneChanger.h"
#include "framework/enums/EventBlockType.h"
#include "net/battle/BattleLinkServices.h"
#include "rules/BattleUsers.h"
#include "state/StorageUser.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/LocalizingNations.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {

constexpr int kNoConnectionToastUIString = 736;
constexpr int kServerErrorTitleUIString = 405;
constexpr float kToastSeconds = 0.75f;

// A JSON string comes back without its quotes, other values as compact JSON. The replace handler
// is needed because a plain dump throws on text that is not valid UTF-8, and this text comes from
// the server.
std::string ArgumentText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A number or a numeric text as a 32-bit integer.
std::optional<int32_t> ToInt32(const nlohmann::json& value) {
    // Floating-point numbers are not accepted: 12 and "12" both give 12, while 12.0 gives nullopt.
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(n);
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        int32_t n = 0;
        // The whole text must be the number. "-5" passes; "12a" stops before its end, and "", "
        // 12" and "+12" fail to parse. A value beyond 32 bits sets ec and fails too.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec == std::errc() && end == text.data() + text.size()) return n;
    }
    return std::nullopt;
}

// Equal delegates are kept once, so an owner that registers again on every connect does not get
// each event twice.
template <class List, class Delegate>
void AddUnique(List& list, const Delegate& d) {
    if (d.empty()) return;
    if (std::find(list.begin(), list.end(), d) != list.end()) return;
    list.push_back(d);
}

// Offers the event to the delegates in order, dropping empty ones; true once one handles it.
template <class List, class... Args>
bool Offer(List& list, const Args&... args) {
    // A delegate may change the list (a forced disconnect empties it); walk a snapshot.
    List snapshot = list;
    for (const auto& d : snapshot) {
        // AddUnique admits no empty delegate, so one found here became empty after it was
        // registered. The erase changes the live list, not the snapshot being walked.
        if (d.empty()) {
            list.erase(std::remove(list.begin(), list.end(), d), list.end());
            continue;
        }
        // Registration order is priority: delegates after the one that returns true do not see the
        // event.
        if (d(args...)) return true;
    }
    return false;
}

}  // namespace

// Replaces the current connection. An empty address is refused before anything changes, so an
// existing connection stays up. ReconnectRoutine passes the stored members as arguments, so the
// two string assignments below may assign a string to itself, which std::string allows.
void SocketIONetHandlerBase::ConnectToServer(const std::string& serverUrl, const std::string& protocolVersionHashKey,
                                             bool isDebug, bool isResetData) {
    if (serverUrl.empty()) {
        InsertLog("serverUrl is null or empty");
        return;
    }
    CloseSocketManager();
    _connectServerURL = serverUrl;
    _protocolVersionHashKey = protocolVersionHashKey;
    _isForceDisconnect = false;
    _isDebug = isDebug;
    // GetLogPrefix caches a text with the address in it, so it has to be rebuilt for the new one.
    _logPrefix.clear();
    _globalUIEventBlocker = GlobalUIEventBlocker::instance();
    if (isResetData) ClearResponseDelegateList();

    socketio::Options options;
    const StorageUser& user = StorageUser::instance();
    // Read anew at each connect, so a reconnect sends the user number, key and language that are
    // current by then.
    options.query = {
        {"userno", std::to_string(user.userNo())},
        {"key", user.key()},
        {"protocolVersion", protocolVersionHashKey},
        {"localizeNo", std::to_string(static_cast<int>(StringTableLoader::instance().localizing()))},
    };
    auto manager = std::make_unique<socketio::SocketManager>(serverUrl, std::move(options));
    using Kind = socketio::Packet::Kind;
    // The handlers hold a bare this. CloseSocketManager must therefore run before this object
    // goes, since no callback follows a Close.
    manager->On(Kind::Connect, [this](const socketio::Packet& p) { SocketOpened(p); });
    manager->On(Kind::Event, [this](const socketio::Packet& p) { RunSocketResponseDelegate(p); });
    manager->On(Kind::BinaryEvent, [this](const socketio::Packet& p) { RunSocketBinaryResponseDelegate(p); });
    manager->On(Kind::Error, [this](const socketio::Packet& p) { SocketError(p); });
    manager->On(Kind::Disconnect, [this](const socketio::Packet& p) { SocketConnectionClosed(p); });
    {
        // Storing and opening under one lock means that another thread finds either no manager or
        // one already told to open.
        std::lock_guard lock(_socketLock);
        _socketManager = std::move(manager);
        _socketManager->Open();
    }
    // Dropping the old count before raising it leaves exactly one connection blocker, however many
    // attempts came before; SocketOpened releases it.
    SetAllSocketIOBlockerOff();
    SetSocketIOBlockerOn();
    InsertLog("ConnectToServer");
}

// An unforced call keeps the delegates and the stored address for the next attempt. The disconnect
// delegates are told in both cases, and a forced call clears the lists only after that.
void SocketIONetHandlerBase::DisconnectFromServer(bool isForceDisconnect) {
    CloseSocketManager();
    SetAllSocketIOBlockerOff();
    SetAllBlockerOff();
    // A delegate may add to or clear the list while it runs, so a copy is walked.
    std::vector<DisconnectServer> delegates = _disconnectServerDelegateList;
    for (const DisconnectServer& d : delegates)
        if (!d.empty()) d();
    InsertLog("DisconnectFromServer");
    // Once forced, an unforced call takes this branch too. A reconnect that a later Send starts
    // thus ends before it connects; it takes a direct ConnectToServer to clear the flag.
    if (_isForceDisconnect || isForceDisconnect) {
        _isForceDisconnect = true;
        // Ending the flow also ends its claim, so that the next connect may reconnect again.
        _isReconnecting = false;
        StopRoutine(RECONNECT_ROUTINE_NAME);
        ClearResponseDelegateList();
    }
}

// The claim absorbs repeated calls: an error and a disconnect for the same loss start one routine,
// and calls during its waits do nothing.
void SocketIONetHandlerBase::ReconnectToServer() {
    if (_isReconnecting) return;
    _isReconnecting = true;
    StopRoutine(RECONNECT_ROUTINE_NAME);
    StartRoutine(ReconnectRoutine(), RECONNECT_ROUTINE_NAME);
}

engine::Routine SocketIONetHandlerBase::ReconnectRoutine() {
    for (;;) {
        if (!_isReconnecting) co_return;
        DisconnectFromServer(false);
        co_await engine::WaitSeconds(0.5);
        // OnApplicationQuit sets the flag without stopping this routine. Without this test
        // ConnectToServer would clear the flag and open a new connection.
        if (_isForceDisconnect) co_return;
        ConnectToServer(_connectServerURL, _protocolVersionHashKey, _isDebug, false);
        co_await engine::WaitSeconds(8.0);
    }
}

// With no manager, or with a Closed one, the event is dropped: the reconnect started here does not
// send it later.
void SocketIONetHandlerBase::Send(const std::string& eventName, std::vector<socketio::EmitArgument> args) {
    SocketManagerState state = SocketManagerState::Closed;
    {
        std::lock_guard lock(_socketLock);
        if (_socketManager) {
            state = _socketManager->state();
            // In every state but Closed the event is left to the client, which sends it once connected.
            if (state != SocketManagerState::Closed) _socketManager->Emit(eventName, std::move(args));
        }
    }
    // The lock is released by now. std::mutex is not recursive, and the reconnect path takes it
    // again in CloseSocketManager.
    if (!_socketManager) {
        InsertLog("SendToServer, _socketManager is NULL");
        ReconnectToServer();
        ToastMessage::SetMessage(TableUIString::GetUIString(kNoConnectionToastUIString), kToastSeconds, 0);
        return;
    }
    if (state == SocketManagerState::Open) return;
    InsertLog("SendToServer, _socketManager.State is Not Open, Current State= " + EnumName(state));
    ToastMessage::SetMessage(TableUIString::GetUIString(kNoConnectionToastUIString), kToastSeconds, 0);
    // The toast also appears while a connection is still being made, although the event is already
    // queued there. A new connection is started for Closed alone.
    if (state == SocketManagerState::Closed) ReconnectToServer();
}

// The state test and the emit share one lock, so CloseSocketManager cannot take the manager away
// between them. Toasts, logs and reconnects are left to Send.
bool SocketIONetHandlerBase::SendIfOpen(const std::string& eventName, std::vector<socketio::EmitArgument> args) {
    std::lock_guard lock(_socketLock);
    if (!_socketManager || _socketManager->state() != SocketManagerState::Open) return false;
    _socketManager->Emit(eventName, std::move(args));
    return true;
}

void SocketIONetHandlerBase::AddResponseDelegate(const ResponseFromServer& d) { AddUnique(_responseDelegateList, d); }
void SocketIONetHandlerBase::AddBinaryResponseDelegate(const ResponseBinaryFromServer& d) {
    AddUnique(_binaryResponseDelegateList, d);
}
void SocketIONetHandlerBase::AddDisconnectServerDelegate(const DisconnectServer& d) {
    AddUnique(_disconnectServerDelegateList, d);
}

void SocketIONetHandlerBase::ClearResponseDelegateList() {
    _responseDelegateList.clear();
    _binaryResponseDelegateList.clear();
    _disconnectServerDelegateList.clear();
}

bool SocketIONetHandlerBase::IsSocketOpen() const {
    std::lock_guard lock(_socketLock);
    return _socketManager && _socketManager->state() == SocketManagerState::Open;
}

// The count records how many releases SetAllBlockerOff owes; it does not decide whether the
// blocker is set.
void SocketIONetHandlerBase::SetBlockerOn() {
    ++_blockerSettingCount;
    SetGlobalUIBlocker(true, BLOCKER_KEY);
}

void SocketIONetHandlerBase::SetBlockerOff() {
    // An Off without an On leaves the count at 0 instead of -1, so the next On counts as 1. The
    // release still goes out.
    _blockerSettingCount = std::max(0, _blockerSettingCount - 1);
    SetGlobalUIBlocker(false, BLOCKER_KEY);
}

void SocketIONetHandlerBase::SetAllBlockerOff() {
    // Sends one release for each counted On: a count of 3 sends three and ends at 0.
    for (; _blockerSettingCount > 0; --_blockerSettingCount) SetGlobalUIBlocker(false, BLOCKER_KEY);
}

// Has its own key and count, so that SocketOpened can release the connection's blocker without
// releasing those raised through SetBlockerOn.
void SocketIONetHandlerBase::SetSocketIOBlockerOn() {
    ++_socketIOBlockerSettingCount;
    SetGlobalUIBlocker(true, SOCKET_IO_EVENT_BLOCKER_KEY);
}

void SocketIONetHandlerBase::SetSocketIOBlockerOff() {
    _socketIOBlockerSettingCount = std::max(0, _socketIOBlockerSettingCount - 1);
    SetGlobalUIBlocker(false, SOCKET_IO_EVENT_BLOCKER_KEY);
}

void SocketIONetHandlerBase::SetAllSocketIOBlockerOff() {
    for (; _socketIOBlockerSettingCount > 0; --_socketIOBlockerSettingCount)
        SetGlobalUIBlocker(false, SOCKET_IO_EVENT_BLOCKER_KEY);
}

void SocketIONetHandlerBase::SetGlobalUIBlocker(bool isActive, int32_t blockKey) {
    GlobalUIEventBlocker* blocker = _globalUIEventBlocker.get();
    // The blocker is fetched in ConnectToServer; before the first connect, the calls above change
    // their counters and nothing else.
    if (!blocker) return;
    if (isActive) {
        blocker->SetEventBlocker(true, EventBlockType::PoorNetwork, blockKey);
    } else {
        blocker->SetEventBlocker(false, blockKey);
    }
}

// The button's action holds a bare this, so the handler has to outlive the popup. Text 405 is the
// same title that ServerError uses.
void SocketIONetHandlerBase::OpenContentsOffPopup(const std::string& errorMessage) {
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(405),
                                             errorMessage, TableUIString::GetUIString(311),
                                             [this] { ChangeToLoginScene(); });
}

// The delegates go first, so that events arriving during the scene change do not reach objects of
// the old scene. The connection itself is not closed here.
void SocketIONetHandlerBase::ChangeToLoginScene() {
    ClearResponseDelegateList();
    KROVUtil::ResetInGameData();
    BackButton::CloseAllOpenView();
    SceneChanger::ChangeScene(SceneList::Login, true);
}

void SocketIONetHandlerBase::InsertLog(const std::string& message) {
    if (_isDebug) Debug::LogWarning(GetLogPrefix() + message);
}

void SocketIONetHandlerBase::InsertLogError(const std::string& message, bool isLocalError) {
    if (isLocalError) {
        Debug::LogErrorOnLocal(GetLogPrefix() + message);
    } else {
        Debug::LogError(GetLogPrefix() + message);
    }
}

const std::string& SocketIONetHandlerBase::GetLogPrefix() {
    if (_logPrefix.empty()) _logPrefix = "[SocketIONetHandlerBase] URL= " + _connectServerURL + ",\t";
    return _logPrefix;
}

bool SocketIONetHandlerBase::WaitForSocketActivity(std::chrono::milliseconds timeout) {
    return _socketManager && _socketManager->WaitForPacket(timeout);
}

// An override has to call this one. Otherwise the input blocker stays up, and the claim left set
// makes ReconnectToServer ignore the next loss.
void SocketIONetHandlerBase::SocketOpened(const socketio::Packet&) {
    InsertLog("SocketOpened");
    SetAllSocketIOBlockerOff();
    _isReconnecting = false;
    StopRoutine(RECONNECT_ROUTINE_NAME);
}

// A Close of our own does not lead here, because it drops undelivered packets; this is a
// connection that ended from outside.
void SocketIONetHandlerBase::SocketConnectionClosed(const socketio::Packet&) {
    InsertLog("SocketConnectionClosed");
    if (!_isForceDisconnect) ReconnectToServer();
}

// During a reconnect the call below does nothing: an attempt that fails after 1 s still waits out
// the rest of its 8 s.
void SocketIONetHandlerBase::SocketError(const socketio::Packet&) {
    InsertLogError("Socket has error!", true);
    if (!_isForceDisconnect) ReconnectToServer();
}

void SocketIONetHandlerBase::RunSocketResponseDelegate(const socketio::Packet& packet) {
    // Taken out before the delegates are asked, so none of them can see or swallow a server error.
    if (EventNameEquals(packet.name, SERVER_ERROR_EVENT_NAME)) return ServerError(packet.args);
    if (Offer(_responseDelegateList, packet.name, packet.args)) return;
    std::string additionalData;
    // Arguments ["a", 1] become "a, 1, ".
    for (const auto& arg : packet.args) additionalData += ArgumentText(arg) + ", ";
    Debug::LogErrorWithAdditionalData(
        GetLogPrefix() + "RunSocketResponseDelegate, No Action in Response Delegates - eventName=" + packet.name,
        additionalData);
}

void SocketIONetHandlerBase::RunSocketBinaryResponseDelegate(const socketio::Packet& packet) {
    if (EventNameEquals(packet.name, SERVER_ERROR_EVENT_NAME)) return ServerError(packet.args);
    // Delegates get the first attachment alone, not the JSON arguments or further attachments. An
    // event without attachments counts as unhandled.
    if (!packet.attachments.empty() && Offer(_binaryResponseDelegateList, packet.name, packet.attachments.front()))
        return;
    InsertLogError("RunSocketBinaryResponseDelegate, No Action in Response Delegates - eventName=" + packet.name,
                   false);
}

// Expects arguments such as [{"code": 12}] and reads the first one. Any other shape is logged and
// ends here, without a popup.
void SocketIONetHandlerBase::ServerError(const nlohmann::json& args) {
    if (!args.is_array() || args.empty()) return InsertLogError("ServerError, packet.DecodedArgs.Length <= 0", false);
    const nlohmann::json& dictionary = args.front();
    if (!dictionary.is_object()) return InsertLogError("ServerError, packetArgDictionary is null", false);
    if (!dictionary.contains("code"))
        return InsertLogError("ServerError, packetArgDictionary not ContainsKey [code]", false);
    const std::optional<int32_t> code = ToInt32(dictionary["code"]);
    if (!code || !IsDefined(static_cast<MainServerErrorCode>(*code))) {
        Debug::LogErrorWithAdditionalData(GetLogPrefix() + "ServerError, errorCode not defined. Code=",
                                          ArgumentText(dictionary["code"]));
        return;
    }
    const TableMainServerErrorData* row = TableMainServerError::GetData(*code);
    // A defined code without a table row still goes on, with an empty message. The subclass is
    // asked first, and the popup opens only when it returns false.
    const std::string errorMessage = row ? row->message() : std::string();
    if (!ProcessServerError(*code, errorMessage)) {
        GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                                 TableUIString::GetUIString(kServerErrorTitleUIString), errorMessage);
    }
}

// The pointer is moved out under the lock and closed outside it, so other threads see no manager
// at once and do not wait for the Close. A second call finds nothing to close.
void SocketIONetHandlerBase::CloseSocketManager() {
    std::unique_ptr<socketio::SocketManager> closing;
    {
        std::lock_guard lock(_socketLock);
        closing = std::move(_socketManager);
    }
    if (closing) closing->Close();
}

// Reconnects on a loss or change of network without waiting for the socket to notice, since a TCP
// connection is bound to the address it was opened from. The stored value starts as NotReachable,
// so the first check on a working network only records it.
void SocketIONetHandlerBase::WatchNetwork() {
    if (!IsSocketOpen()) return;
    const engine::NetworkReachability current = engine::Network::reachability();
    const bool wasReachable = _previousNetworkReachability != engine::NetworkReachability::NotReachable;
    if (current == engine::NetworkReachability::NotReachable ||
        (wasReachable && _previousNetworkReachability != current))
        ReconnectToServer();
    _previousNetworkReachability = current;
}

void SocketIONetHandlerBase::Update() {
    // A listener may replace or drop the manager; the client keeps itself alive through its own delivery.
    if (socketio::SocketManager* manager = _socketManager.get()) manager->Dispatch();
    WatchNetwork();
}

// The flag is set before the close, so that nothing reconnects during shutdown. Unlike
// DisconnectFromServer, this does not call the disconnect delegates.
void SocketIONetHandlerBase::OnApplicationQuit() {
    _isForceDisconnect = true;
    CloseSocketManager();
}

void SocketIONetHandlerBase::OnDestroy() {
    CloseSocketManager();
    NetHandlerComponent::OnDestroy();
}

}  // namespace krov

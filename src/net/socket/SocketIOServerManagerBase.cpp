/*
 * Joins chat channels and keeps a heartbeat going over a socket handler that it is given but does
 * not own. Initialize resets the channel flags, connects the handler and registers two delegates
 * with it. The server's connected event then calls JoinChannel and enables the timer, while the
 * handler's disconnect notice clears the flags and disables the timer, so each reconnect joins
 * afresh. JoinRoomRoutine repeats a join request until the joined flag is set. The heartbeat tick
 * may run beside the main thread, so the timer has to stop before the handler is deleted.
 */
#include "net/socket/SocketIOServerManagerBase.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/IntervalTimer.h"
#include "net/socket/SocketEnvelopeDecoding.h"
#include "net/socket/SocketIONetHandlerBase.h"
#include "state/StorageChatMessage.h"
#include "tables/core/TableInitTable.h"
#include "wire/protocol/SocketTime.h"

namespace krov {

namespace {

constexpr float kReJoinSeconds = 5.0f;

// A function-local static is built on first use, and the language makes that construction
// thread-safe.
std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold ClockMutex while reading or replacing this pointer.
std::shared_ptr<TimerClock>& HeartbeatClock() {
    static std::shared_ptr<TimerClock> clock = std::make_shared<SystemTimerClock>();
    return clock;
}

}  // namespace

SocketIOServerManagerBase::SocketIOServerManagerBase() = default;
// Defined here, where IntervalTimer is a complete type, as the destructor of a unique_ptr to it
// requires.
SocketIOServerManagerBase::~SocketIOServerManagerBase() = default;

// Null puts the system clock back. A timer that already exists keeps its own shared pointer to the
// earlier clock; the new one serves timers created later.
void SocketIOServerManagerBase::SetHeartbeatTimerClock(std::shared_ptr<TimerClock> clock) {
    std::lock_guard lock(ClockMutex());
    HeartbeatClock() = clock ? std::move(clock) : std::make_shared<SystemTimerClock>();
}

void SocketIOServerManagerBase::Initialize(const std::string& serverUrl, SocketIONetHandlerBase* socketIONetHandler,
                                           ChatServerType serverType, bool isDebug) {
    // The first call creates the channel entries; later calls reset their flags and keep the keys.
    // The reset runs before _chatServerType is replaced, so it clears the stored messages of the
    // previous server type.
    if (!_isAllocateRequestChannelDictionary) {
        AllocateRequestChannelDictionary();
        _isAllocateRequestChannelDictionary = true;
    } else {
        ClearMessageChannelData();
    }
    _socketIONetHandlerBase = socketIONetHandler;
    _chatServerType = serverType;
    _isDebug = isDebug;
    if (!socketIONetHandler) {
        InsertLogError("Initialize, _socketIONetHandlerBase is null", false);
        return;
    }
    std::optional<int> refusedHeartbeatTime;
    if (const TableInitTableData* row = TableInitTable::GetData(1)) {
        // A timer of 0 ms or less would beat back to back and flood the server.
        if (row->heartBeatTime() > 0) {
            _heartbeatTableTime = row->heartBeatTime();
        } else {
            refusedHeartbeatTime = row->heartBeatTime();
        }
    }
    socketIONetHandler->ConnectToServer(serverUrl);
    // Written once the handler has its address, which the log prefix keeps from its first use.
    if (refusedHeartbeatTime)
        InsertLogError("Initialize, heartBeatTime is not positive. heartBeatTime= " +
                           std::to_string(*refusedHeartbeatTime) +
                           ", interval kept= " + std::to_string(_heartbeatTableTime),
                       false);
    using Handler = SocketIONetHandlerBase;
    // Registered after the connect, because ConnectToServer empties the delegate lists when told
    // to reset. No event is missed, since packets wait for the handler's Update. AddUnique makes a
    // repeated Initialize harmless.
    socketIONetHandler->AddResponseDelegate(
        Handler::ResponseFromServer::Bind<&SocketIOServerManagerBase::ResponseFromServer>(this));
    socketIONetHandler->AddDisconnectServerDelegate(
        Handler::DisconnectServer::Bind<&SocketIOServerManagerBase::DisconnectFromServer>(this));
}

// Gives both dictionaries the same keys, 1 to 5. The setters refuse a channel that has no entry,
// so a subclass using other channels must add them to both.
void SocketIOServerManagerBase::AllocateDefaultChannels(const std::function<std::string(int)>& channelName) {
    for (int channel = 1; channel <= 5; ++channel) {
        _joinRequestChannelDictionary[channel] = false;
        _joinedChannelDictionary[channel] = false;
        // Written before Initialize stores the debug flag, which InsertLog would still find off.
        Debug::Log("AllocateRequestChannelDictionary, channel= " + channelName(channel));
    }
}

void SocketIOServerManagerBase::SetJoinReqeustChannelData(int channel, bool flag) {
    auto found = _joinRequestChannelDictionary.find(channel);
    if (found == _joinRequestChannelDictionary.end()) {
        InsertLogError("SetJoinRequestChannelData, _joinRequestChannelDictionary not contain channel. channel= " +
                           std::to_string(channel),
                       false);
        return;
    }
    // Assigns through the iterator, so an unknown channel is logged and not added as operator[]
    // would do.
    found->second = flag;
}

void SocketIOServerManagerBase::SetJoinedChannelData(int channel, bool flag) {
    auto found = _joinedChannelDictionary.find(channel);
    if (found == _joinedChannelDictionary.end()) {
        InsertLogError(
            "SetJoinedChannelData, _joinedChannelDictionary not contain channel. channel= " + std::to_string(channel),
            false);
        return;
    }
    found->second = flag;
}

// An unknown channel reads as not requested, without a log.
bool SocketIOServerManagerBase::IsJoinRequestChannel(int channel) const {
    auto found = _joinRequestChannelDictionary.find(channel);
    return found != _joinRequestChannelDictionary.end() && found->second;
}

bool SocketIOServerManagerBase::IsJoinedChannel(int channel) const {
    auto found = _joinedChannelDictionary.find(channel);
    return found != _joinedChannelDictionary.end() && found->second;
}

int64_t SocketIOServerManagerBase::GetChannelRoomIndex(int channel) const {
    return StorageChatMessage::instance().GetChannelRoomIndex(channel, _chatServerType);
}

// Clearing both flags is what lets JoinRoomRoutine ask again after a reconnect: with either one
// still set it would return without sending.
void SocketIOServerManagerBase::ClearMessageChannelData() {
    for (auto& [channel, requested] : _joinRequestChannelDictionary) {
        requested = false;
        _joinedChannelDictionary[channel] = false;
        StorageChatMessage::instance().ClearChannelDataByChatTarget(channel, {_chatServerType});
    }
}

bool SocketIOServerManagerBase::ResponseFromServer(const std::string& eventName, const nlohmann::json&) {
    // False passes the event on to the next delegate in the handler's list.
    if (!EventNameEquals(eventName, CONNECTED_EVENT_NAME)) return false;
    JoinChannel();
    // Created at the first connected event and reused after that: a disconnect only disables it,
    // and Enable below starts it again.
    if (!_heartbeatTimer) {
        std::shared_ptr<TimerClock> clock;
        {
            std::lock_guard lock(ClockMutex());
            clock = HeartbeatClock();
        }
        // The interval is the one in force now; a later Initialize does not change it.
        _heartbeatTimer = std::make_unique<IntervalTimer>(std::move(clock), _heartbeatTableTime, [this] {
            HandleHeartBeat();
            return true;
        });
    }
    _heartbeatTimer->Enable();
    return true;
}

// Milliseconds since 1970 are scaled to ticks and added to the Unix epoch's tick count: 2 ms gives
// the epoch plus twice kTicksPerMillisecond. Without a timer the result is the epoch itself. The
// timer's clock is used, so a replaced clock also sets these times.
int64_t SocketIOServerManagerBase::HeartbeatUtcTicks() const {
    const int64_t utcMs = _heartbeatTimer ? _heartbeatTimer->clock().UtcNowMs() : 0;
    return proto::kUnixEpochTicks + utcMs * proto::kTicksPerMillisecond;
}

bool SocketIOServerManagerBase::isHeartbeatRunning() const { return _heartbeatTimer && _heartbeatTimer->running(); }

void SocketIOServerManagerBase::HandleHeartBeat() {
    // Loaded once, so the null test and the call use the same pointer. While the socket is not
    // open the tick sends nothing.
    SocketIONetHandlerBase* handler = _socketIONetHandlerBase.load();
    if (handler && handler->IsSocketOpen()) RequestHeartBeat();
}

// The handler calls this on every disconnect, including the one that opens each reconnect round,
// so it has to bear being repeated.
void SocketIOServerManagerBase::DisconnectFromServer() {
    InsertLog("DisconnectFromServer");
    ClearMessageChannelData();
    if (_heartbeatTimer) _heartbeatTimer->Disable();
}

// The callback and the text are taken by value because the coroutine keeps its parameters across
// waits; references could outlive what the caller passed.
engine::Routine SocketIOServerManagerBase::JoinRoomRoutine(int channel, std::function<void()> sendJoin,
                                                           std::string handlerNullLog) {
    if (!socketIONetHandlerBase()) {
        InsertLogError(handlerNullLog, false);
        co_return;
    }
    while (!socketIONetHandlerBase()->IsSocketOpen()) co_await engine::NextFrame();
    // Several routines for one channel may have waited for the socket together. With no wait
    // between this test and setting the flag, the first to get here claims the channel and the
    // others leave.
    if (IsJoinRequestChannel(channel) || IsJoinedChannel(channel)) co_return;
    SetJoinReqeustChannelData(channel, true);
    InsertLog("JoinRoomEnumerator, Send Join. channel= " + std::to_string(channel));
    // Starting at the full interval makes the first pass send at once. After that the timer counts
    // up from 0, so at 60 frames a second the request is repeated about every 300 frames until the
    // channel is joined.
    float timer = kReJoinSeconds;
    while (!IsJoinedChannel(channel)) {
        timer += engine::Time::deltaTime();
        if (timer < kReJoinSeconds) {
            co_await engine::NextFrame();
            continue;
        }
        sendJoin();
        timer = 0;
        co_await engine::NextFrame();
    }
    InsertLog("JoinRoomEnumerator, Join. channel= " + std::to_string(channel));
}

// The engine calls every destroyed component's OnDestroy before it deletes
// any of them (and at the process's end deletes none): a tick still running
// then would reach a handler already deleted, or this manager half destroyed.
void SocketIOServerManagerBase::OnDestroy() {
    if (_heartbeatTimer) _heartbeatTimer->Stop();
    NetHandlerComponent::OnDestroy();
}

void SocketIOServerManagerBase::InsertLog(const std::string& message) {
    if (_isDebug) Debug::LogWarning(GetLogPrefix() + message);
}

void SocketIOServerManagerBase::InsertLogError(const std::string& message, bool isLocalError) {
    if (isLocalError) {
        Debug::LogErrorOnLocal(GetLogPrefix() + message);
    } else {
        Debug::LogError(GetLogPrefix() + message);
    }
}

// The text is fixed at the first call and not rebuilt here, so a message logged before the handler
// has its address would leave the prefix without it.
const std::string& SocketIOServerManagerBase::GetLogPrefix() {
    if (_logPrefix.empty()) {
        SocketIONetHandlerBase* handler = socketIONetHandlerBase();
        _logPrefix = handler ? "[SocketIOServerManagerBase] URL= " + handler->connectServerURL() + ",\t"
                             : "[SocketIOServerManagerBase]";
    }
    return _logPrefix;
}

}  // namespace krov

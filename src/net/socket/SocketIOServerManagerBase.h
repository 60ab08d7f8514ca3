#pragma once

#include "framework/NetHandlerComponent.h"
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "state/records/social/ChatMessageData.h"

namespace krov {

class IntervalTimer;
class SocketIONetHandlerBase;
class TimerClock;

// The protocol-level manager over one socket.io handler: which channels the
// client asked to join and has joined, the heartbeat on a timer thread, the
// last measured latency, and the joins started by the server's "connectSuccess".
class SocketIOServerManagerBase : public NetHandlerComponent {
public:
    static constexpr std::string_view BINARY_EVENT_NAME = "binaryEvent";
    static constexpr std::string_view CONNECTED_EVENT_NAME = "connectSuccess";

    SocketIOServerManagerBase();
    ~SocketIOServerManagerBase() override;

    virtual void Initialize(const std::string& serverUrl) = 0;
    // Fills both maps.
    virtual void AllocateRequestChannelDictionary() = 0;
    // Starts the joins once the server has said "connectSuccess".
    virtual void JoinChannel() = 0;
    // Runs on the heartbeat timer's thread.
    virtual void RequestHeartBeat() = 0;
    virtual bool IsRequestAble(int channel) = 0;
    virtual bool ResponseFromServer(const std::string& eventName, const nlohmann::json& param);
    virtual void DisconnectFromServer();

    void Initialize(const std::string& serverUrl, SocketIONetHandlerBase* socketIONetHandler, ChatServerType serverType,
                    bool isDebug);

    void SetJoinReqeustChannelData(int channel, bool flag);
    void SetJoinedChannelData(int channel, bool flag);
    bool IsJoinRequestChannel(int channel) const;
    bool IsJoinedChannel(int channel) const;
    int64_t GetChannelRoomIndex(int channel) const;
    void ClearMessageChannelData();

    const std::map<int, bool>& joinRequestChannelDictionary() const { return _joinRequestChannelDictionary; }
    const std::map<int, bool>& joinedChannelDictionary() const { return _joinedChannelDictionary; }
    SocketIONetHandlerBase* socketIONetHandlerBase() const { return _socketIONetHandlerBase.load(); }
    ChatServerType chatServerType() const { return _chatServerType; }
    int64_t currentLatency() const { return _currentLatency; }
    void SetCurrentLatency(int64_t latency) { _currentLatency = latency; }
    int heartbeatTableTime() const { return _heartbeatTableTime; }
    bool isHeartbeatRunning() const;

    void InsertLog(const std::string& message);
    void InsertLogError(const std::string& message, bool isLocalError);

    // The clock of every heartbeat timer created from now on; none: the system clock.
    static void SetHeartbeatTimerClock(std::shared_ptr<TimerClock> clock);

protected:
    // The device's UTC clock in 100-ns ticks since 0001-01-01, as the heartbeat thread reads it.
    int64_t HeartbeatUtcTicks() const;
    // Keys 1 to 5 (SYSTEM to USER) in both maps, each false.
    void AllocateDefaultChannels(const std::function<std::string(int)>& channelName);
    // The join routine shared by both servers: waits for the open socket, marks
    // the channel requested, sends at once and again every 5 s of frame time until joined.
    engine::Routine JoinRoomRoutine(int channel, std::function<void()> sendJoin, std::string handlerNullLog);
    void OnDestroy() override;

private:
    void HandleHeartBeat();
    const std::string& GetLogPrefix();

    std::map<int, bool> _joinRequestChannelDictionary;
    std::map<int, bool> _joinedChannelDictionary;
    bool _isAllocateRequestChannelDictionary = false;
    std::atomic<SocketIONetHandlerBase*> _socketIONetHandlerBase{nullptr};
    ChatServerType _chatServerType = ChatServerType::kStart;
    bool _isDebug = false;
    std::unique_ptr<IntervalTimer> _heartbeatTimer;
    int _heartbeatTableTime = 1000;
    int64_t _currentLatency = 0;
    std::string _logPrefix;
};

}  // namespace krov

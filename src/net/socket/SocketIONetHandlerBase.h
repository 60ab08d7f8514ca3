#pragma once

#include "framework/NetHandlerComponent.h"
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Network.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "net/socket/SocketDelegate.h"
#include "net/socket/SocketIOClient.h"

namespace krov {

class GlobalUIEventBlocker;

// The client of one socket.io server: opens the connection with the
// account's query parameters, routes text events and events with an
// attachment to the registered delegates, turns "serverError" into the
// subclass's handling or a popup, reconnects by itself, and raises the input
// blockers while connecting and while requests are outstanding. Everything
// the server sends is delivered on the main thread, in this component's frame.
class SocketIONetHandlerBase : public NetHandlerComponent {
public:
    using ResponseFromServer = SocketDelegate<bool(const std::string& eventName, const nlohmann::json& args)>;
    using ResponseBinaryFromServer = SocketDelegate<bool(const std::string& eventName, const socketio::Bytes& bytes)>;
    using DisconnectServer = SocketDelegate<void()>;

    static constexpr int32_t SOCKET_IO_EVENT_BLOCKER_KEY = 18842;
    static constexpr int32_t BLOCKER_KEY = 18843;
    static constexpr std::string_view SERVER_ERROR_EVENT_NAME = "serverError";
    static constexpr const char* RECONNECT_ROUTINE_NAME = "ReconnectRoutine";

    virtual void ConnectToServer(const std::string& serverUrl) = 0;
    void ConnectToServer(const std::string& serverUrl, const std::string& protocolVersionHashKey, bool isDebug,
                         bool isResetData);
    void DisconnectFromServer(bool isForceDisconnect);
    void ReconnectToServer();
    void Send(const std::string& eventName, std::vector<socketio::EmitArgument> args);
    // The heartbeat's send, safe from any thread: emits only while the
    // connection is Open and otherwise gives up silently.
    bool SendIfOpen(const std::string& eventName, std::vector<socketio::EmitArgument> args);

    void AddResponseDelegate(const ResponseFromServer& responseDelegate);
    void AddBinaryResponseDelegate(const ResponseBinaryFromServer& responseDelegate);
    void AddDisconnectServerDelegate(const DisconnectServer& disconnectServerDelegate);
    void ClearResponseDelegateList();

    // Any thread.
    bool IsSocketOpen() const;

    void SetBlockerOn();
    void SetBlockerOff();
    void SetAllBlockerOff();
    void SetSocketIOBlockerOn();
    void SetSocketIOBlockerOff();
    void SetAllSocketIOBlockerOff();
    void SetGlobalUIBlocker(bool isActive, int32_t blockKey);

    // The fatal-error way out: back to the login scene.
    void ChangeToLoginScene();
    // The server switched the content off: a popup whose button goes back to sign-in.
    void OpenContentsOffPopup(const std::string& errorMessage);

    void InsertLog(const std::string& message);
    void InsertLogError(const std::string& message, bool isLocalError);
    const std::string& GetLogPrefix();

    socketio::SocketManager* SocketManager() const { return _socketManager.get(); }
    const std::string& connectServerURL() const { return _connectServerURL; }
    bool isForceDisconnect() const { return _isForceDisconnect; }
    bool isReconnecting() const { return _isReconnecting; }
    int socketIOBlockerSettingCount() const { return _socketIOBlockerSettingCount; }
    int blockerSettingCount() const { return _blockerSettingCount; }
    size_t responseDelegateCount() const { return _responseDelegateList.size(); }
    size_t binaryResponseDelegateCount() const { return _binaryResponseDelegateList.size(); }
    size_t disconnectServerDelegateCount() const { return _disconnectServerDelegateList.size(); }

    // Test hook: the socket.io client runs its network on its own thread; this
    // blocks until it has something for the next frame, or the time has passed.
    bool WaitForSocketActivity(std::chrono::milliseconds timeout);

protected:
    virtual void SocketOpened(const socketio::Packet& packet);
    virtual void SocketConnectionClosed(const socketio::Packet& packet);
    virtual void SocketError(const socketio::Packet& packet);
    // True when the subclass handled the code itself.
    virtual bool ProcessServerError(int serverErrorCode, const std::string& errorMessage) = 0;

    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void RunSocketResponseDelegate(const socketio::Packet& packet);
    void RunSocketBinaryResponseDelegate(const socketio::Packet& packet);
    void ServerError(const nlohmann::json& args);
    void CloseSocketManager();
    void WatchNetwork();
    engine::Routine ReconnectRoutine();

    std::unique_ptr<socketio::SocketManager> _socketManager;
    std::vector<ResponseFromServer> _responseDelegateList;
    std::vector<ResponseBinaryFromServer> _binaryResponseDelegateList;
    std::vector<DisconnectServer> _disconnectServerDelegateList;
    std::string _connectServerURL;
    std::string _protocolVersionHashKey;
    bool _isDebug = false;
    int _socketIOBlockerSettingCount = 0;
    int _blockerSettingCount = 0;
    bool _isForceDisconnect = false;
    bool _isReconnecting = false;
    std::string _logPrefix;
    engine::NetworkReachability _previousNetworkReachability = engine::NetworkReachability::NotReachable;
    engine::Ref<GlobalUIEventBlocker> _globalUIEventBlocker;
    // Guards _socketManager and the state test plus emit of the send paths.
    mutable std::mutex _socketLock;
};

}  // namespace krov

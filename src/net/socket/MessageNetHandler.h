#pragma once

#include <functional>
#include <string>

#include "framework/NetSingleton.h"
#include "net/protocol/MessageProtocol.h"
#include "net/socket/SocketIONetHandlerBase.h"

namespace krov {

// The message server's connection: sends requests as the one attachment of
// a "binaryEvent", decodes every attachment as a push and turns the
// server's error codes into toasts, popups or a forced logout.
class MessageNetHandler_Clone : public SocketIONetHandlerBase {
public:
    using ProcessResponseDataDelegate = std::function<bool(const MessageProtocol::Response&)>;

    void ConnectToServer(const std::string& serverUrl) override;
    void SetProcessResponseDataDelegate(ProcessResponseDataDelegate processResponseDataDelegate);
    // An encoding failure reaches the caller and nothing is sent. The
    // heartbeat (latency) is sent only while Open, silently, and from any thread.
    void SendBinaryData(const std::string& eventName, const MessageProtocol::Request& requestData);
    bool BinaryResponseFromServer(const std::string& eventName, const socketio::Bytes& bytes);

protected:
    bool ProcessServerError(int serverErrorCode, const std::string& errorMessage) override;

private:
    void ForcedLogout(const std::string& errorMessage);

    ProcessResponseDataDelegate _processResponseDataDelegate;
};

class MessageNetHandler : public NetSingleton<MessageNetHandler_Clone> {};

}  // namespace krov

#pragma once

#include <string>

#include "framework/NetSingleton.h"
#include "net/socket/SchemaNetHandler.h"
#include "wire/protocol/MessageProtocol.h"

namespace krov {

// The message server's connection: sends requests as the one attachment of
// a "binaryEvent", decodes every attachment as a push and turns the
// server's error codes into toasts, popups or a forced logout.
class MessageNetHandler_Clone : public SchemaNetHandler<MessageProtocol::ProtoVersion, MessageProtocol::Request, MessageProtocol::Response> {
public:
    // A request that cannot be encoded is not sent and its `ProtocolError`
    // reaches the caller. The heartbeat (latency) is sent only while Open,
    // silently, and from any thread.
    void SendBinaryData(const std::string& eventName, const MessageProtocol::Request& requestData);

protected:
    bool ProcessServerError(int serverErrorCode, const std::string& errorMessage) override;

private:
    void ForcedLogout(const std::string& errorMessage);
};

class MessageNetHandler : public NetSingleton<MessageNetHandler_Clone> {};

}  // namespace krov

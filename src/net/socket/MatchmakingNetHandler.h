#pragma once

#include <string>

#include "framework/NetSingleton.h"
#include "net/socket/SchemaNetHandler.h"
#include "wire/protocol/MatchmakingProtocol.h"

namespace krov {

// The matchmaking server's connection: sends each request as the one
// attachment of a "binaryEvent", decodes every attachment as an answer,
// keeps the request blocker up while answers are due and turns the server's
// error codes into popups, toasts or a return to login.
class MatchmakingNetHandler_Clone : public SchemaNetHandler<MatchmakingProtocol::ProtoVersion, MatchmakingProtocol::Request, MatchmakingProtocol::Response> {
public:
    // False when nothing was sent (no type, or the request could not be encoded).
    // The heartbeat (latency) is sent only while Open, silently, and from any thread.
    bool SendBinaryData(const std::string& eventName, const MatchmakingProtocol::Request& requestData);

protected:
    // The join answer lowers every blocker, any other answer but the heartbeat one.
    void OnResponse(const MatchmakingProtocol::Response& response) override;
    bool ProcessServerError(int serverErrorCode, const std::string& errorMessage) override;
};

class MatchmakingNetHandler : public NetSingleton<MatchmakingNetHandler_Clone> {};

}  // namespace krov

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "net/socket/SocketEnvelopeDecoding.h"
#include "net/socket/SocketIONetHandlerBase.h"

namespace krov {

// The receive path the two socket.io servers share: connect with the
// schema's hash key, decode every binary attachment as the schema's response
// and hand it to the one delegate, which says whether it was handled.
// `OnResponse` sees each decoded response first.
template <class Response>
class SchemaNetHandler : public SocketIONetHandlerBase {
public:
    using ProcessResponseDataDelegate = std::function<bool(const Response&)>;

    void SetProcessResponseDataDelegate(ProcessResponseDataDelegate processResponseDataDelegate) {
        _processResponseDataDelegate = std::move(processResponseDataDelegate);
    }

    bool BinaryResponseFromServer(const std::string&, const socketio::Bytes& bytes) {
        if (!_processResponseDataDelegate) return false;
        const auto decoded = DecodeAttachment<Response>(*this, bytes);
        if (!decoded) return true;
        OnResponse(*decoded);
        return _processResponseDataDelegate(*decoded);
    }

protected:
    void ConnectWithHashKey(const std::string& serverUrl, std::string_view hashKey, bool isDevelopment) {
        SocketIONetHandlerBase::ConnectToServer(serverUrl, std::string(hashKey), isDevelopment, true);
        AddBinaryResponseDelegate(
            ResponseBinaryFromServer::template Bind<&SchemaNetHandler::BinaryResponseFromServer>(this));
    }
    virtual void OnResponse(const Response&) {}

private:
    ProcessResponseDataDelegate _processResponseDataDelegate;
};

}  // namespace krov

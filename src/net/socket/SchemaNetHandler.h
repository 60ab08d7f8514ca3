#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "net/socket/SocketEnvelopeDecoding.h"
#include "net/socket/SocketIONetHandlerBase.h"
#include "wire/protocol/ProtocolError.h"

namespace krov {

// The paths the two socket.io servers share: connect with the schema's hash
// key, send the schema's requests, decode every binary attachment as the
// schema's response and hand it to the one delegate, which says whether it
// was handled. `OnResponse` sees each decoded response first.
template <class ProtoVersion, class Request, class Response>
class SchemaNetHandler : public SocketIONetHandlerBase {
public:
    using ProcessResponseDataDelegate = std::function<bool(const Response&)>;

    void SetProcessResponseDataDelegate(ProcessResponseDataDelegate processResponseDataDelegate) {
        _processResponseDataDelegate = std::move(processResponseDataDelegate);
    }

    // Connects with the schema's hash key; development builds connect as such.
    void ConnectToServer(const std::string& serverUrl) override {
        SocketIONetHandlerBase::ConnectToServer(serverUrl, std::string(ProtoVersion::HashKey),
                                                !QVConfigHandler::instance().IsLive(), true);
        AddBinaryResponseDelegate(
            ResponseBinaryFromServer::template Bind<&SchemaNetHandler::BinaryResponseFromServer>(this));
    }
    using SocketIONetHandlerBase::ConnectToServer;

    bool BinaryResponseFromServer(const std::string&, const socketio::Bytes& bytes) {
        if (!_processResponseDataDelegate) return false;
        const auto decoded = DecodeAttachment<Response>(*this, bytes);
        if (!decoded) return true;
        OnResponse(*decoded);
        return _processResponseDataDelegate(*decoded);
    }

protected:
    virtual void OnResponse(const Response&) {}

    // Sends one request: none without a packet type (logged), a heartbeat only
    // while connected, any other with a warning naming the handler, after
    // `beforeSend`. False when nothing went. A request that cannot be written
    // is not sent: with `unwritten` it is logged with the field it lacks and
    // `unwritten` runs for any but a heartbeat; without it the
    // `ProtocolError` reaches the caller.
    bool SendRequest(const std::string& eventName, const Request& request, std::string_view handlerName,
                     const std::function<void()>& beforeSend = {}, const std::function<void()>& unwritten = {}) {
        using PacketType = decltype(request.PacketType);
        if (request.PacketType == PacketType::NONE_PT) {
            InsertLogError("SendBinaryData, requestData.PacketType == NONE_PT", false);
            return false;
        }
        const bool heartbeat = request.PacketType == PacketType::latency;
        if (!heartbeat) {
            Debug::LogWarning("[" + std::string(handlerName) + "] SendBinaryData, requestData.PacketType= " +
                              EnumName(request.PacketType));
            if (beforeSend) beforeSend();
        }
        socketio::Bytes bytes;
        try {
            bytes = Request::SerializeToBytes(request);
        } catch (const proto::ProtocolError& error) {
            if (!unwritten) throw;
            const auto* missing = dynamic_cast<const proto::MissingFieldError*>(&error);
            InsertLogError("SendBinaryData, requestData is not written. PacketType= " + EnumName(request.PacketType) +
                               (missing ? ", field= " + missing->field() : std::string()) + ", " + error.what(),
                           false);
            if (!heartbeat) unwritten();
            return false;
        }
        if (heartbeat) return SendIfOpen(eventName, {std::move(bytes)});
        Send(eventName, {std::move(bytes)});
        return true;
    }

private:
    ProcessResponseDataDelegate _processResponseDataDelegate;
};

}  // namespace krov

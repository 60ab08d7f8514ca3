#pragma once

// Our socket.io client: Engine.IO v4 over one websocket (ws or wss), the
// socket.io packet layer on one namespace, events with byte-array
// attachments and acknowledgements. The network runs on a thread of the
// manager's own; everything that reaches the caller waits in a queue until
// the main thread calls Dispatch (once per engine frame), so callbacks never
// run on the network thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Enum.h"

namespace krov {

// The connection manager's states.
#define KROV_ENUM_SocketManagerState(X) \
    X(Initial, 0) X(Closed, 1) X(Opening, 2) X(Open, 3) X(Paused, 4) X(Reconnecting, 5)
KROV_DECLARE_ENUM(SocketManagerState)

}  // namespace krov

namespace krov::socketio {

using Bytes = std::vector<uint8_t>;
// One argument of an emitted event: a JSON value, or bytes that travel as an attachment.
using EmitArgument = std::variant<nlohmann::json, Bytes>;

struct Options {
    // Parameters of the connection request, in this order.
    std::vector<std::pair<std::string, std::string>> query;
    // The socket.io endpoint on the server.
    std::string path = "/socket.io/";
    // Empty: the address's own path, else "/".
    std::string nsp;
    // A PEM file of certificates trusted besides the system's (wss); empty: the system's only.
    std::string extraTrustedCertificates;
    // Time allowed for the connection, the TLS and the websocket handshakes.
    std::chrono::milliseconds connectTimeout{10000};
};

// What the server sent, delivered on the main thread.
struct Packet {
    enum class Kind { Connect, Disconnect, Error, Event, BinaryEvent };
    Kind kind = Kind::Event;
    std::string name;                               // the event's name
    nlohmann::json args = nlohmann::json::array();  // the event's arguments; attachments stay placeholders
    std::vector<Bytes> attachments;
    std::string reason;  // Disconnect and Error: why
    int64_t ackId = -1;  // the server asks for an acknowledgement when not -1
};

class SocketManager {
public:
    using Listener = std::function<void(const Packet&)>;
    using AckCallback = std::function<void(const nlohmann::json& args, const std::vector<Bytes>& attachments)>;

    // `url`: http, https, ws or wss, with host, optional port and optional namespace path.
    SocketManager(std::string url, Options options);
    ~SocketManager();
    SocketManager(const SocketManager&) = delete;
    SocketManager& operator=(const SocketManager&) = delete;

    // Main thread, before Open: one listener per kind, replacing an earlier one.
    void On(Packet::Kind kind, Listener listener);

    void Open();
    // Closes the connection and drops whatever was not dispatched; no callback follows.
    void Close();
    SocketManagerState state() const;

    // Any thread. Sent once the namespace is connected; kept in order until then.
    // `ack` runs on the main thread with the server's answer.
    void Emit(const std::string& event, std::vector<EmitArgument> args, AckCallback ack = {});
    // Answers an event whose packet carried an ack id.
    void Acknowledge(int64_t ackId, std::vector<EmitArgument> args);

    // Main thread: delivers, in arrival order, everything that arrived since
    // the last call. A listener may close or destroy the manager; delivery ends then.
    void Dispatch();
    // Blocks until something waits for Dispatch or the time has passed; true when something waits.
    bool WaitForPacket(std::chrono::milliseconds timeout);

    const std::string& url() const { return url_; }

    class Impl;

private:
    std::string url_;
    std::shared_ptr<Impl> impl_;
};

// The wire text of one socket.io packet and its attachments, as sent in
// websocket frames ("4" + packet, then each attachment as a binary frame).
// Exposed for tests of the encoding.
std::string EncodeEventPacket(const std::string& nsp, const std::string& event, const std::vector<EmitArgument>& args,
                              int64_t ackId, bool isAck, std::vector<Bytes>& attachments);

}  // namespace krov::socketio

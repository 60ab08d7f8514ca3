#pragma once

// The text forms of the socket.io client: the server address, the query of
// the connection request, the socket.io packet and the Engine.IO handshake.
// No network here, so that every reader of a server's text can be driven
// directly.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace krov::socketio {

struct ParsedUrl {
    bool ok = false;
    bool tls = false;
    std::string host;
    std::string port;
    std::string path;
};

ParsedUrl ParseUrl(const std::string& url);
std::string UrlEncode(const std::string& text);

// One socket.io packet as read from an Engine.IO message.
struct SocketPacket {
    char type = 0;
    size_t attachmentCount = 0;
    std::string nsp = "/";
    int64_t ackId = -1;
    nlohmann::json data;
};

std::optional<SocketPacket> ParseSocketPacket(std::string_view text);

// The timing an Engine.IO open packet announces, in milliseconds.
struct Handshake {
    int64_t pingInterval = 25000;
    int64_t pingTimeout = 20000;
};

// Reads the JSON after the open packet's "0". A member that is missing keeps
// its default; one that is no whole number from 0 to 2^31-1 keeps it too and
// is named in `rejected`.
Handshake ReadHandshake(std::string_view text, std::string* rejected = nullptr);

// The reason a connect-error packet gives: its "message" when that is a text.
std::string ConnectErrorReason(const nlohmann::json& data);

}  // namespace krov::socketio

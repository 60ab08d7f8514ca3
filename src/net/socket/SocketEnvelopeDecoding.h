#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "net/socket/SocketIONetHandlerBase.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/Wire.h"

namespace krov {

// An event name compared as the servers send it, in any letter case.
inline bool EventNameEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// One attachment decoded as an envelope; none, with an error line, when it does not decode.
template <class Envelope>
std::optional<Envelope> DecodeAttachment(SocketIONetHandlerBase& handler, const socketio::Bytes& bytes) {
    try {
        return Envelope::Deserialize(proto::ByteView(bytes));
    } catch (const proto::ProtocolError& e) {
        handler.InsertLogError(std::string("BinaryResponseFromServer, undecodable attachment: ") + e.what(), false);
        return std::nullopt;
    }
}

}  // namespace krov

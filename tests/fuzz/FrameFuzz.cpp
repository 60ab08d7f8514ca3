// The battle link's byte stream as the client reads it: a header area, then
// the body it announces, decoded as an answer, frame after frame.

#include "net/battle/TCPClient.h"
#include "wire/protocol/BattleResponses.h"
#include "wire/protocol/ProtocolError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kHeaderSize = krov::TCPClient::NORMAL_HEADER_PACKET_SIZE;
    krov::proto::ByteView received(data, size);
    while (received.size() >= kHeaderSize) {
        const auto header = krov::TCPClient::ReadHeaderArea(received.first(kHeaderSize));
        if (!header.error.empty()) break;
        const size_t length = kHeaderSize + static_cast<size_t>(header.size);
        if (received.size() < length) break;
        try {
            Protocol::Response::Deserialize(received.subspan(kHeaderSize, static_cast<size_t>(header.size)));
        } catch (const krov::proto::ProtocolError&) {
        }
        received = received.subspan(length);
    }
    return 0;
}

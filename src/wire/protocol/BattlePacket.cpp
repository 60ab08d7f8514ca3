#include "wire/protocol/BattlePacket.h"

#include "wire/protocol/RecordCodec.h"

#include <string>

KROV_PROTO_BATTLE_PACKET_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

namespace krov::proto {

namespace {

void CheckBodySize(std::int64_t size) {
    if (size <= 0) throw FrameError("Frame body size is not positive: " + std::to_string(size));
    if (size > kMaxFrameBodySize) throw FrameError("Frame body size exceeds the limit: " + std::to_string(size));
}

}  // namespace

Bytes EncodeFrame(Protocol::PacketType type, ByteView body) {
    CheckBodySize(static_cast<std::int64_t>(body.size()));
    Protocol::PacketHeader header;
    header.Type = type;
    header.Size = static_cast<std::int32_t>(body.size());
    Bytes frame = Protocol::PacketHeader::SerializeToBytes(header);
    // A type far outside the table could leave no room for the padding the reader stops at.
    if (frame.size() >= kFrameHeaderSize) throw FrameError("Frame header does not fit its area");
    frame.resize(kFrameHeaderSize, kFrameHeaderPadding);
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

Protocol::PacketHeader DecodeFrameHeader(ByteView headerArea) {
    if (headerArea.size() != kFrameHeaderSize)
        throw FrameError("Frame header area has " + std::to_string(headerArea.size()) + " bytes");
    // The first padding byte reads as the key of a fixed 64-bit field, whose
    // skip passes the end of the area and so ends the header.
    Protocol::PacketHeader header = Protocol::PacketHeader::Deserialize(headerArea);
    CheckBodySize(header.Size);
    return header;
}

std::optional<Frame> DecodeFrame(ByteView received) {
    if (received.size() < kFrameHeaderSize) return std::nullopt;
    const Protocol::PacketHeader header = DecodeFrameHeader(received.first(kFrameHeaderSize));
    const std::size_t length = kFrameHeaderSize + static_cast<std::size_t>(header.Size);
    if (received.size() < length) return std::nullopt;
    const ByteView body = received.subspan(kFrameHeaderSize, static_cast<std::size_t>(header.Size));
    return Frame{header.Type, Bytes(body.begin(), body.end()), length};
}

}  // namespace krov::proto

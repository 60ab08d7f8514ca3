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

}  // namespace krov::proto

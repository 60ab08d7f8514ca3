#pragma once

// The frame of the battle-server connection, in both directions: a 10-byte
// header area holding the encoded PacketHeader (packet type and body size)
// padded with "a" bytes, then the body, an encoded Request or Response.
// Frames carry no delimiter and no checksum; the header's size alone splits
// them. The TCP client alone builds (EncodeFrame) and reads them.

#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/Record.h"

#include <cstddef>
#include <cstdint>

// Every battle operation; a request, its answer and the server's pushes of
// that operation travel under the same type.
#define KROV_PROTO_ENUM_Protocol_PacketType(X) \
    X(None, 0)                                 \
    X(Ping, 128)                               \
    X(Matching, 129)                           \
    X(Leave, 130)                              \
    X(GameStart, 131)                          \
    X(GameResult, 132)                         \
    X(UnitSummon, 133)                         \
    X(TileChange, 134)                         \
    X(DestroyUnit, 135)                        \
    X(Freeze, 136)                             \
    X(PlunderCard, 137)                        \
    X(Emoticon, 138)                           \
    X(Resync, 139)                             \
    X(UnitSpawnCheck, 140)                     \
    X(BattleHealthCheck, 141)                  \
    X(PlunderCardFlip, 142)
KROV_PROTO_ENUM(Protocol, PacketType)

// Why a battle ended; shared by the result request and the result answer.
#define KROV_PROTO_ENUM_Protocol_GameEndType(X) X(NONE_GT, 0) X(COLDGAME, 1) X(TIMEOUT, 2)
KROV_PROTO_ENUM(Protocol, GameEndType)

// How an object left the field; shared by the destroy request and its answer.
#define KROV_PROTO_ENUM_Protocol_DestroyType(X) \
    X(NONE_DT, 0)                               \
    X(RETURN_MANA, 1)                           \
    X(FUSION_BASE, 2)                           \
    X(FUSION_TARGET, 3)                         \
    X(WAVE_SCORE, 4)
KROV_PROTO_ENUM(Protocol, DestroyType)

#define KROV_PROTO_Protocol_PacketHeader(F)                                                  \
    F(1, Type, Always, Enum<Protocol::PacketType>, Preset<Protocol::PacketType::None>)      \
    F(2, Size, Always, Int32)

#define KROV_PROTO_BATTLE_PACKET_RECORDS(M) M(Protocol, PacketHeader)
KROV_PROTO_BATTLE_PACKET_RECORDS(KROV_PROTO_MESSAGE)

namespace krov::proto {

// NORMAL_HEADER_PACKET_SIZE: the header area of every frame.
inline constexpr std::size_t kFrameHeaderSize = 10;
inline constexpr std::uint8_t kFrameHeaderPadding = 0x61;
// The largest body a frame may announce. The size comes from the peer and the
// body buffer is allocated at it, so a larger one is refused before any allocation.
inline constexpr std::int32_t kMaxFrameBodySize = 16 * 1024 * 1024;

// A frame that cannot be built.
class FrameError : public ProtocolError {
public:
    using ProtocolError::ProtocolError;
};

// The header area followed by the body, ready for one write. Fails with
// FrameError for an empty body or one above kMaxFrameBodySize.
Bytes EncodeFrame(Protocol::PacketType type, ByteView body);

}  // namespace krov::proto

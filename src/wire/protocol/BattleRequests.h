#pragma once

// The battle request envelope and its requests. The client sends every
// request as one Request with Seq 0, Time stamped at the write and exactly one
// request set: the one whose field number belongs to the frame's packet type.
// No field is required, so a request the client builds always encodes.

#include "wire/protocol/BattlePacket.h"
#include "wire/protocol/BattleRecords.h"

#include <string_view>

namespace Protocol {

// The battle schema's revision, sent in every matching request.
struct ProtoVersion {
    static constexpr std::string_view HashKey = "f724396b5487d3b602648c0ce755eedab2f200184f18de50b4abec6db0fa737d";
};

struct RequestData;

}  // namespace Protocol

// HandShake true: a round-trip ping whose answer is timed; false: a heartbeat.
#define KROV_PROTO_Protocol_Request_PingReq(F) F(1, HandShake, Always, Bool)

// GameDataVersion is written empty, not left out, when the table key is not loaded.
#define KROV_PROTO_Protocol_Request_MatchingReq(F) \
    F(1, UserNo, Always, UInt64)                   \
    F(2, Token, Optional, String)                  \
    F(3, GameDataVersion, Optional, String)        \
    F(4, ProtocolVersion, Optional, String)

#define KROV_PROTO_Protocol_Request_LeaveReq(F) F(1, LeaveTime, Always, Int64)

// LastPacketSeq echoes the matching answer's: not 0 when re-entering a running battle.
#define KROV_PROTO_Protocol_Request_GameStartReq(F) \
    F(1, StartTime, Always, Int64)                  \
    F(2, LastPacketSeq, Always, UInt64)

// Scores: wave battles only, the player's team first.
#define KROV_PROTO_Protocol_Request_GameResultReq(F)                                           \
    F(1, EndTime, Always, Int64)                                                               \
    F(2, EndType, Always, Enum<Protocol::GameEndType>, Preset<Protocol::GameEndType::NONE_GT>) \
    F(3, Scores, Repeated, Message<Protocol::TeamScore>)

// LineIdx counts lanes from 0; BaseTableNo is never filled.
#define KROV_PROTO_Protocol_Request_UnitSummonReq(F) \
    F(1, CardNo, Always, UInt64)                     \
    F(2, TableNo, Always, Int32)                     \
    F(3, BaseTableNo, Always, Int32)                 \
    F(4, LineIdx, Always, Int32)                     \
    F(5, TileIdx, Always, Int32)

// TileIdx in the server's orientation; ChangeTime is the battle's running count
// of tile changes, not a time; PlayTime in milliseconds.
#define KROV_PROTO_Protocol_Request_TileChangeReq(F) \
    F(1, OwnerUserNo, Always, UInt64)                \
    F(2, LineIdx, Always, Int32)                     \
    F(3, TileIdx, Always, Int32)                     \
    F(4, ChangeTime, Always, Int64)                  \
    F(5, PlayTime, Always, Int64)

// DestroyTime is the unit's sequence number for a camp or guardian, else PlayTime (milliseconds).
#define KROV_PROTO_Protocol_Request_DestroyUnitReq(F)                                              \
    F(1, DestroyUserNo, Always, UInt64)                                                            \
    F(2, UnitSeq, Always, UInt64)                                                                  \
    F(3, DestroyType, Always, Enum<Protocol::DestroyType>, Preset<Protocol::DestroyType::NONE_DT>) \
    F(4, DestroyTime, Always, Int64)                                                               \
    F(5, PlayTime, Always, Int64)                                                                  \
    F(6, RoundNo, Always, Int32)

#define KROV_PROTO_Protocol_Request_FreezeReq(F) F(1, Freeze, Always, Bool)

// Selected false: a provisional pick; true: the final one (0 for none).
#define KROV_PROTO_Protocol_Request_PlunderCardReq(F) \
    F(1, PlunderCardTableNo, Always, Int32)           \
    F(2, Selected, Always, Bool)

// SendUserNo: every player of the room, the sender included, in the matching answer's order.
#define KROV_PROTO_Protocol_Request_EmoticonReq(F) \
    F(1, SendUserNo, Repeated, UInt64)             \
    F(2, EmoticonIdx, Always, Int32)               \
    F(3, EmoticonTableNo, Always, Int32)

// The requests held back while the battle caught up, in the order they were made.
#define KROV_PROTO_Protocol_Request_ResyncReq(F) F(1, Requests, Repeated, Message<Protocol::RequestData>)

// PlayTime here is in battle ticks of 100 ns, not milliseconds.
#define KROV_PROTO_Protocol_Request_BattleHealthCheckReq(F)                  \
    F(1, AlliesTileCount, Always, Int32)                                     \
    F(2, EnemiesTileCount, Always, Int32)                                    \
    F(3, PlacementUnitStats, Repeated, Message<Protocol::PlacementUnitStat>) \
    F(4, PlayTime, Always, Int64)

// CardGrade is a CardRarity value.
#define KROV_PROTO_Protocol_Request_PlunderCardFlipReq(F) F(1, CardGrade, Always, Int32)

// One field per packet type, in the packet types' order; field 15 is not used.
#define KROV_PROTO_Protocol_Request(F)                                                   \
    F(1, Seq, Always, UInt64)                                                            \
    F(2, Time, Always, Int64)                                                            \
    F(3, Ping, Optional, Message<Protocol::Request::PingReq>)                            \
    F(4, Matching, Optional, Message<Protocol::Request::MatchingReq>)                    \
    F(5, Leave, Optional, Message<Protocol::Request::LeaveReq>)                          \
    F(6, GameStart, Optional, Message<Protocol::Request::GameStartReq>)                  \
    F(7, GameResult, Optional, Message<Protocol::Request::GameResultReq>)                \
    F(8, UnitSummon, Optional, Message<Protocol::Request::UnitSummonReq>)                \
    F(9, TileChange, Optional, Message<Protocol::Request::TileChangeReq>)                \
    F(10, DestroyUnit, Optional, Message<Protocol::Request::DestroyUnitReq>)             \
    F(11, Freeze, Optional, Message<Protocol::Request::FreezeReq>)                       \
    F(12, PlunderCard, Optional, Message<Protocol::Request::PlunderCardReq>)             \
    F(13, Emoticon, Optional, Message<Protocol::Request::EmoticonReq>)                   \
    F(14, Resync, Optional, Message<Protocol::Request::ResyncReq>)                       \
    F(16, BattleHealthCheck, Optional, Message<Protocol::Request::BattleHealthCheckReq>) \
    F(17, PlunderCardFlip, Optional, Message<Protocol::Request::PlunderCardFlipReq>)
#define KROV_PROTO_SCOPE_Protocol_Request(S)   \
    S(Protocol, Request, PingReq)              \
    S(Protocol, Request, MatchingReq)          \
    S(Protocol, Request, LeaveReq)             \
    S(Protocol, Request, GameStartReq)         \
    S(Protocol, Request, GameResultReq)        \
    S(Protocol, Request, UnitSummonReq)        \
    S(Protocol, Request, TileChangeReq)        \
    S(Protocol, Request, DestroyUnitReq)       \
    S(Protocol, Request, FreezeReq)            \
    S(Protocol, Request, PlunderCardReq)       \
    S(Protocol, Request, EmoticonReq)          \
    S(Protocol, Request, ResyncReq)            \
    S(Protocol, Request, BattleHealthCheckReq) \
    S(Protocol, Request, PlunderCardFlipReq)

// A held-back request with its packet type; its envelope keeps Seq and Time 0.
#define KROV_PROTO_Protocol_RequestData(F)                                             \
    F(1, Type, Always, Enum<Protocol::PacketType>, Preset<Protocol::PacketType::None>) \
    F(2, Data, Optional, Message<Protocol::Request>)

// M declares a record, S an envelope together with its scoped requests or answers.
#define KROV_PROTO_BATTLE_REQUESTS(M, S) \
    S(Protocol, Request)                 \
    M(Protocol, RequestData)
KROV_PROTO_BATTLE_REQUESTS(KROV_PROTO_MESSAGE, KROV_PROTO_SCOPED_MESSAGE)

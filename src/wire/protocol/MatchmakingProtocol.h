#pragma once

// The matchmaking server's envelopes, their requests and answers, and the
// room and battle-host records they share. As on the message server, the
// sub-record of a packet type sits in the envelope field of that number and
// is named in its envelope's scope (MatchmakingProtocol::Request::Join).

#include "wire/protocol/SocketSchema.h"

#include <string_view>

namespace MatchmakingProtocol {

// The schema's tag, sent as the "protocolVersion" query parameter on connecting.
struct ProtoVersion {
    static constexpr std::string_view HashKey = "42ddacc0bcf7fcd85b491219c0279f7d7a36731f9b3a3d30eb792931c70362b7";
};

}  // namespace MatchmakingProtocol

// The hundreds in which the packet types lie; latency lies in none of them.
#define KROV_PROTO_ENUM_MatchmakingProtocol_PacketLayer(X) \
    X(SERVERERROR, 0)                                      \
    X(JOIN, 100)                                           \
    X(OFFICIALMATCH, 500)                                  \
    X(CUSTOMIZEMATCH, 600)                                 \
    X(MATCHMAKING, 700)
KROV_PROTO_ENUM(MatchmakingProtocol, PacketLayer)

#define KROV_PROTO_ENUM_MatchmakingProtocol_PacketType(X) \
    X(NONE_PT, 0)                                         \
    X(error, 1)                                           \
    X(join, 101)                                          \
    X(requestOfficialMatch, 501)                          \
    X(cancelOfficialMatch, 502)                           \
    X(exceptAiBattle, 505)                                \
    X(enterAiBattle, 506)                                 \
    X(openCustomizeMatch, 601)                            \
    X(attendCustomizeMatch, 602)                          \
    X(closeCustomizeMatch, 603)                           \
    X(rejectCustomizeMatch, 604)                          \
    X(successMatchmaking, 701)                            \
    X(failedMatchmaking, 702)                             \
    X(aiBattleRecommend, 703)                             \
    X(latency, 1000)
KROV_PROTO_ENUM(MatchmakingProtocol, PacketType)

#define KROV_PROTO_ENUM_MatchmakingProtocol_Target(X) KROV_PROTO_SOCKET_TARGET_(X)
KROV_PROTO_ENUM(MatchmakingProtocol, Target)

// A channel room: KINGDOM with the kingdom number, USER with the room the join answer gave.
#define KROV_PROTO_MatchmakingProtocol_GroupInfo(F) KROV_PROTO_SOCKET_GROUP_INFO_(F, MatchmakingProtocol)

// One battle-server host; the port is the answer's PvpPort. AddressFamily 1 IPv4, 2 IPv6.
#define KROV_PROTO_MatchmakingProtocol_HostInfo(F) \
    F(1, Host, Required, String)                   \
    F(2, AddressFamily, Always, Int32)

// Declared by the schema, carried by no message.
#define KROV_PROTO_MatchmakingProtocol_User(F) KROV_PROTO_SOCKET_USER_(F)

#define KROV_PROTO_MATCHMAKING_RECORDS(M)  \
    M(MatchmakingProtocol, GroupInfo)      \
    M(MatchmakingProtocol, HostInfo)       \
    M(MatchmakingProtocol, User)
KROV_PROTO_MATCHMAKING_RECORDS(KROV_PROTO_MESSAGE)

// ---- Requests. CurrentLatency is the latest measured latency in whole milliseconds.

// The client sends ChannelAutoAssign false.
#define KROV_PROTO_MatchmakingProtocol_Request_Join(F) KROV_PROTO_SOCKET_JOIN_(F, MatchmakingProtocol)

#define KROV_PROTO_MatchmakingProtocol_Request_RequestOfficialMatch(F) \
    F(1, BattleModeType, Always, UInt32)                               \
    F(2, BattleRule, Always, UInt32)                                   \
    F(99, CurrentLatency, Always, UInt32)

#define KROV_PROTO_MatchmakingProtocol_Request_CancelOfficialMatch(F) F(1, BattleModeType, Always, UInt32)

#define KROV_PROTO_MatchmakingProtocol_Request_OpenCustomizeMatch(F)     \
    F(1, BattleModeType, Always, UInt32)                                 \
    F(2, ReceiveGroup, Required, Message<MatchmakingProtocol::GroupInfo>) \
    F(3, Message, Optional, String)                                      \
    F(4, BattleRule, Always, UInt32)                                     \
    F(11, Tier, Always, UInt32)                                          \
    F(99, CurrentLatency, Always, UInt32)

// An invitation is named by its Sequence and MatchmakingToken from the open record.
#define KROV_PROTO_MM_INVITATION_(F)                                      \
    F(1, BattleModeType, Always, UInt32)                                 \
    F(2, ReceiveGroup, Required, Message<MatchmakingProtocol::GroupInfo>) \
    F(5, Sequence, Always, UInt64)                                       \
    F(6, MatchmakingToken, Required, String)

#define KROV_PROTO_MatchmakingProtocol_Request_AttendCustomizeMatch(F) \
    KROV_PROTO_MM_INVITATION_(F) F(99, CurrentLatency, Always, UInt32)
#define KROV_PROTO_MatchmakingProtocol_Request_CloseCustomizeMatch(F) \
    KROV_PROTO_MM_INVITATION_(F) F(11, Tier, Always, UInt32)
#define KROV_PROTO_MatchmakingProtocol_Request_RejectCustomizeMatch(F) KROV_PROTO_MM_INVITATION_(F)

// SendTime of the computer-opponent requests: lobby server time in milliseconds since 1970 UTC.
#define KROV_PROTO_MatchmakingProtocol_Request_ExceptAiBattle(F) F(1, SendTime, Always, Int64)
#define KROV_PROTO_MatchmakingProtocol_Request_EnterAiBattle(F) F(1, SendTime, Always, Int64)
#define KROV_PROTO_MatchmakingProtocol_Request_Latency(F) KROV_PROTO_SOCKET_LATENCY_(F)

// Written in this order: 505 and 506 follow 604.
#define KROV_PROTO_MM_REQUEST_RECORDS_(X, M) \
    X(M, MatchmakingProtocol, Request, 101, Join) \
    X(M, MatchmakingProtocol, Request, 501, RequestOfficialMatch) \
    X(M, MatchmakingProtocol, Request, 502, CancelOfficialMatch) \
    X(M, MatchmakingProtocol, Request, 601, OpenCustomizeMatch) \
    X(M, MatchmakingProtocol, Request, 602, AttendCustomizeMatch) \
    X(M, MatchmakingProtocol, Request, 603, CloseCustomizeMatch) \
    X(M, MatchmakingProtocol, Request, 604, RejectCustomizeMatch) \
    X(M, MatchmakingProtocol, Request, 505, ExceptAiBattle) \
    X(M, MatchmakingProtocol, Request, 506, EnterAiBattle) \
    X(M, MatchmakingProtocol, Request, 1000, Latency)
#define KROV_PROTO_SCOPE_MatchmakingProtocol_Request(S) \
    KROV_PROTO_MM_REQUEST_RECORDS_(KROV_PROTO_SOCKET_SCOPE_ENTRY_, S)
#define KROV_PROTO_MatchmakingProtocol_Request(F) \
    KROV_PROTO_SOCKET_PACKET_TYPE_(F, MatchmakingProtocol) \
    KROV_PROTO_MM_REQUEST_RECORDS_(KROV_PROTO_SOCKET_FIELD_ENTRY_, F)

// ---- Answers. Times are milliseconds since 1970 UTC, below 1 meaning none.

// The channel's earlier records, each a whole envelope, applied by ascending Sequence.
#define KROV_PROTO_MatchmakingProtocol_Response_Join(F)                \
    F(2, JoinGroup, Required, Message<MatchmakingProtocol::GroupInfo>) \
    F(9, MatchmakingRecordList, Repeated, Message<MatchmakingProtocol::Response>)

// WaitingTime: the estimated wait in milliseconds.
#define KROV_PROTO_MatchmakingProtocol_Response_RequestOfficialMatch(F) \
    F(1, BattleModeType, Always, UInt32)                                \
    F(2, BattleRule, Always, UInt32)                                    \
    F(6, WaitingTime, Always, UInt32)                                   \
    F(7, ActiveAICancel, Always, Bool)

#define KROV_PROTO_MatchmakingProtocol_Response_CancelOfficialMatch(F) \
    KROV_PROTO_MatchmakingProtocol_Request_CancelOfficialMatch(F)

// Written out of field-number order: OpenUserId (4) follows OpenUserNick (7).
#define KROV_PROTO_MatchmakingProtocol_Response_OpenCustomizeMatch(F)    \
    F(1, BattleModeType, Always, UInt32)                                 \
    F(2, ReceiveGroup, Required, Message<MatchmakingProtocol::GroupInfo>) \
    F(3, Message, Optional, String)                                      \
    F(5, Sequence, Always, UInt64)                                       \
    F(6, OpenUserNo, Always, UInt64)                                     \
    F(7, OpenUserNick, Required, String)                                 \
    F(4, OpenUserId, Required, String)                                   \
    F(8, EntryUserCount, Always, UInt32)                                 \
    F(9, MatchmakingToken, Optional, String)                             \
    F(10, BattleRule, Always, UInt32)                                    \
    F(11, Tier, Always, UInt32)                                          \
    F(12, SenderUserNo, Always, UInt64)                                  \
    F(99, TimeStamp, Always, Int64)

// EntryUserCount: the players entered so far; SenderUserNo: the one who accepted.
#define KROV_PROTO_MatchmakingProtocol_Response_AttendCustomizeMatch(F)  \
    F(1, BattleModeType, Always, UInt32)                                 \
    F(2, ReceiveGroup, Required, Message<MatchmakingProtocol::GroupInfo>) \
    F(5, Sequence, Always, UInt64)                                       \
    F(6, OpenUserNo, Always, UInt64)                                     \
    F(7, OpenUserNick, Required, String)                                 \
    F(8, EntryUserCount, Always, UInt32)                                 \
    F(9, MatchmakingToken, Required, String)                             \
    F(12, SenderUserNo, Always, UInt64)

#define KROV_PROTO_MatchmakingProtocol_Response_CloseCustomizeMatch(F)   \
    F(1, BattleModeType, Always, UInt32)                                 \
    F(2, ReceiveGroup, Required, Message<MatchmakingProtocol::GroupInfo>) \
    F(5, Sequence, Always, UInt64)                                       \
    F(6, MatchmakingToken, Required, String)                             \
    F(11, Tier, Always, UInt32)

// The hand-over of a found match: every host of PvpHosts on PvpPort; PvpHost is not used.
#define KROV_PROTO_MatchmakingProtocol_Response_SuccessMatchmaking(F) \
    F(1, BattleModeType, Always, UInt32)                              \
    F(2, BattleRule, Always, UInt32)                                  \
    F(5, Sequence, Always, UInt64)                                    \
    F(11, PvpHost, Required, String)                                  \
    F(12, PvpPort, Always, UInt32)                                    \
    F(13, PvpAuthToken, Optional, String)                             \
    F(14, PvpHosts, Repeated, Message<MatchmakingProtocol::HostInfo>)

// AiTableNo: the opponent's row of the scripted-opponent table.
#define KROV_PROTO_MatchmakingProtocol_Response_AiBattleRecommend(F) \
    F(1, BattleModeType, Always, UInt32)                             \
    F(2, AiBattleToken, Required, String)                            \
    F(3, AiTableNo, Always, UInt32)                                  \
    F(4, BattleRule, Always, UInt32)                                 \
    F(7, AlertAIBattle, Always, Bool)                                \
    F(11, GainLadderPoint, Always, Bool)

#define KROV_PROTO_MatchmakingProtocol_Response_ExceptAiBattle(F) \
    F(1, SendTime, Always, Int64)                                 \
    F(2, IsExcept, Always, Bool)

#define KROV_PROTO_MatchmakingProtocol_Response_Latency(F) KROV_PROTO_SOCKET_LATENCY_(F)

// Written in this order: 505 follows 703.
#define KROV_PROTO_MM_RESPONSE_RECORDS_(X, M) \
    X(M, MatchmakingProtocol, Response, 101, Join) \
    X(M, MatchmakingProtocol, Response, 501, RequestOfficialMatch) \
    X(M, MatchmakingProtocol, Response, 502, CancelOfficialMatch) \
    X(M, MatchmakingProtocol, Response, 601, OpenCustomizeMatch) \
    X(M, MatchmakingProtocol, Response, 602, AttendCustomizeMatch) \
    X(M, MatchmakingProtocol, Response, 603, CloseCustomizeMatch) \
    X(M, MatchmakingProtocol, Response, 701, SuccessMatchmaking) \
    X(M, MatchmakingProtocol, Response, 703, AiBattleRecommend) \
    X(M, MatchmakingProtocol, Response, 505, ExceptAiBattle) \
    X(M, MatchmakingProtocol, Response, 1000, Latency)
#define KROV_PROTO_SCOPE_MatchmakingProtocol_Response(S) \
    KROV_PROTO_MM_RESPONSE_RECORDS_(KROV_PROTO_SOCKET_SCOPE_ENTRY_, S)
#define KROV_PROTO_MatchmakingProtocol_Response(F) \
    KROV_PROTO_SOCKET_PACKET_TYPE_(F, MatchmakingProtocol) \
    KROV_PROTO_MM_RESPONSE_RECORDS_(KROV_PROTO_SOCKET_FIELD_ENTRY_, F)

#define KROV_PROTO_MATCHMAKING_ENVELOPES(M) M(MatchmakingProtocol, Request) M(MatchmakingProtocol, Response)
KROV_PROTO_MATCHMAKING_ENVELOPES(KROV_PROTO_SCOPED_MESSAGE)

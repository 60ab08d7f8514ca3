/*
 * Describes the server's answers as field lists that macros turn into enumerations and record
 * types. The two enumerations expand where they stand, while the record lists stay plain macro
 * text until the last line hands them to the declaring macros; the .cpp hands the same lists to
 * the defining ones. A Response has a common head of Seq, Error and Time, followed by one optional
 * field per answer. ResponseData pairs a Response with its packet type, and GameStartAck carries a
 * list of those, so the schema refers back to itself and depends on the order of its declarations.
 */
#pragma once

// The battle server's answer envelope and its answers. Every frame from the
// server carries one Response; the frame's packet type names the answer field
// to read. Times are server milliseconds since 1970 or battle milliseconds,
// except GameStartAck::SyncTicks, which is in battle ticks of 100 ns.

#include "wire/protocol/BattlePacket.h"
#include "wire/protocol/BattleUserRecords.h"

// The codes of a refused request; the PvP-server error table is keyed by them.
#define KROV_PROTO_ENUM_Protocol_ErrorCode(X) \
    X(NONE_E, 0)                              \
    X(UNHANDLED, 1)                           \
    X(NOT_VALID_PACKET, 2)                    \
    X(BROADCAST_FAILED, 3)                    \
    X(NETWORK_TIMEOUT, 4)                     \
    X(SYSTEM_ERROR_LIMIT, 1000)               \
    X(MATCHING_FAILED, 1001)                  \
    X(NOT_MATCHED_PROTOCOL, 1002)             \
    X(NOT_MATCHED_GAMEDATA, 1003)             \
    X(ROOM_NOT_EXIST, 1004)                   \
    X(CANT_ENTER_THIS_ROOM, 1005)             \
    X(CLOSE_BY_ANORMAL_ACTIVITY, 1006)        \
    X(GAMESTART_FAILED, 1101)                 \
    X(GAMERESULT_FAILED, 1102)                \
    X(SUMMON_FAILED, 1201)                    \
    X(SUMMON_NOT_ENOUGH_MANA, 1202)           \
    X(TILECHANGE_FAILED, 1301)                \
    X(TILECHANGE_ALREADY_VOTING, 1302)        \
    X(TILECHANGE_ALREADY_CHANGED, 1303)       \
    X(DESTROYUNIT_FAILED, 1401)               \
    X(PLUNDERCARD_FAILED, 1501)               \
    X(PLUNDERCARD_WRONG_PICK, 1502)           \
    X(EMOTICON_FAILED, 1601)                  \
    X(NETWORK_BAD_CONDITION, 1701)            \
    X(ABUSING_DOUBT, 1702)                    \
    X(NOT_ENOUGH_WEALTH_QUANTITH, 1801)
// The numbers are written out because they jump, from 4 to 1000 and from 1006 to 1101. Entries can
// be added or moved without shifting the others, but a changed number changes which refusal client
// and server mean by it. Related refusals sit together: 1201 and 1202 concern a summon, 1301 to
// 1303 a tile change. NONE_E is the Preset of the Error field in Response, so 0 has to stay the
// value for no refusal.
KROV_PROTO_ENUM(Protocol, ErrorCode)

#define KROV_PROTO_ENUM_Protocol_GameStatus(X) X(NONE_GS, 0) X(WAIT, 1) X(CANCEL, 2) X(SUCCEED, 3) X(RECONN, 4)
KROV_PROTO_ENUM(Protocol, GameStatus)

namespace Protocol {
// Declared ahead because the records form a circle: GameStartAck lists ResponseData, ResponseData
// holds a Response, and Response holds a GameStartAck. One of them has to be named before it is
// complete. ResponseData can be that one because GameStartAck uses it only as the element type of
// a Repeated field; a member held by value would need the complete type.
struct ResponseData;
}

// Echo of the ping's HandShake.
#define KROV_PROTO_Protocol_Response_PingAck(F) F(1, HandShake, Always, Bool)

// LastPacketSeq not 0: the client is rejoining a running battle. BattleType is a BattleModeType.
#define KROV_PROTO_Protocol_Response_MatchingAck(F)                                         \
    F(1, RoomNo, Always, UInt64)                                                            \
    F(2, Users, Repeated, Message<Protocol::User>)                                          \
    F(3, Kingdoms, Repeated, Message<Protocol::Kingdom>)                                    \
    F(4, LastPacketSeq, Always, UInt64)                                                     \
    F(5, StageNo, Always, Int32)                                                            \
    F(6, Status, Always, Enum<Protocol::GameStatus>, Preset<Protocol::GameStatus::NONE_GS>) \
    F(7, BattleType, Always, Int32)

// UserNo has the same 64-bit type as in Protocol::User, so it can be compared with the Users of
// the MatchingAck without narrowing.
#define KROV_PROTO_Protocol_Response_LeaveAck(F) F(1, UserNo, Always, UInt64)

// "Allies" is the receiving player's side. Responses are the room's earlier
// answers, replayed to a rejoining client.
#define KROV_PROTO_Protocol_Response_GameStartAck(F)                                            \
    F(1, StartTime, Always, Int64)                                                              \
    F(2, UserNo, Always, UInt64)                                                                \
    F(3, Mana, Always, Float)                                                                   \
    F(4, Team, Always, Enum<Protocol::TeamDirection>, Preset<Protocol::TeamDirection::NONE_TD>) \
    F(5, Status, Always, Enum<Protocol::GameStatus>, Preset<Protocol::GameStatus::NONE_GS>)     \
    F(6, AlliesUnits, Repeated, Message<Protocol::PlacementUnit>)                               \
    F(7, EnemiesUnits, Repeated, Message<Protocol::PlacementUnit>)                              \
    F(8, AlliesLines, Repeated, Message<Protocol::Line>)                                        \
    F(9, EnemiesLines, Repeated, Message<Protocol::Line>)                                       \
    F(10, AlliesFixedLines, Repeated, Message<Protocol::Line>)                                  \
    F(11, EnemiesFixedLines, Repeated, Message<Protocol::Line>)                                 \
    F(12, TotalPauseDuration, Always, Int64)                                                    \
    F(13, Responses, Repeated, Message<Protocol::ResponseData>)                                 \
    F(14, SyncTicks, Always, Int64)                                                             \
    F(15, TotalPlayTime, Always, Int64)                                                         \
    F(16, BattleRounds, Repeated, Message<Protocol::BattleRound>)                               \
    F(17, AlliesMapEffectUnit, Optional, Message<Protocol::Unit>)                               \
    F(18, EnemiesMapEffectUnit, Optional, Message<Protocol::Unit>)

// WinTeamDir above 100 marks an exception draw; AddtionalTrophyDelta is spelt as the server sends it.
#define KROV_PROTO_Protocol_Response_GameResultAck(F)                                                 \
    F(1, EndTime, Always, Int64)                                                                      \
    F(2, Status, Always, Enum<Protocol::GameStatus>, Preset<Protocol::GameStatus::NONE_GS>)           \
    F(3, WinTeamDir, Always, Enum<Protocol::TeamDirection>, Preset<Protocol::TeamDirection::NONE_TD>) \
    F(4, WinScore, Always, UInt64)                                                                    \
    F(5, LoseScore, Always, UInt64)                                                                   \
    F(6, EndType, Always, Enum<Protocol::GameEndType>, Preset<Protocol::GameEndType::NONE_GT>)        \
    F(7, BattleType, Always, Int32)                                                                   \
    F(8, TilePoint, Always, Int32)                                                                    \
    F(9, ShopItemNo, Always, Int32)                                                                   \
    F(10, LadderPointDelta, Always, Int32)                                                            \
    F(11, GoldRewardQty, Always, Int32)                                                               \
    F(12, Products, Repeated, Message<Protocol::Product>)                                             \
    F(13, CardTrophyRewards, Repeated, Message<Protocol::CardTrophyReward>)                           \
    F(14, BattleRule, Always, Int32)                                                                  \
    F(15, ServerEndTime, Always, Int64)                                                               \
    F(16, AddtionalTrophyDelta, Always, Int32)

// Units in creation order, with the sequence numbers the server gave them.
#define KROV_PROTO_Protocol_Response_UnitSummonAck(F) \
    F(1, UserNo, Always, UInt64)                      \
    F(2, CardNo, Always, UInt64)                      \
    F(3, TableNo, Always, Int32)                      \
    F(4, Units, Repeated, Message<Protocol::Unit>)    \
    F(5, LineIdx, Always, Int32)                      \
    F(6, TileIdx, Always, Int32)                      \
    F(7, SpawnTime, Always, Int64)                    \
    F(8, CurrMana, Always, Float)

// Has no field for success or failure: a refusal is told by Error in the enclosing Response, for
// instance 1302 when a vote is already running. LineIdx and TileIdx have the same types as in
// UnitSummonAck. They are neighbours of equal type, so the compiler does not notice when they are
// swapped.
#define KROV_PROTO_Protocol_Response_TileChangeAck(F) \
    F(1, OwnerUserNo, Always, UInt64)                 \
    F(2, LineIdx, Always, Int32)                      \
    F(3, TileIdx, Always, Int32)                      \
    F(4, ChangedTime, Always, Int64)

// ReturnMana 0 means no return; BattleRound only in wave battles.
#define KROV_PROTO_Protocol_Response_DestroyUnitAck(F)                                             \
    F(1, DestroyUserNo, Always, UInt64)                                                            \
    F(2, UnitSeq, Always, UInt64)                                                                  \
    F(3, SummonType, Always, Int32)                                                                \
    F(4, ReturnUserNo, Always, UInt64)                                                             \
    F(5, ReturnMana, Always, Float)                                                                \
    F(6, DestroyType, Always, Enum<Protocol::DestroyType>, Preset<Protocol::DestroyType::NONE_DT>) \
    F(7, BattleRound, Optional, Message<Protocol::BattleRound>)

// The record can carry either value of Freeze, so a reader has to test the field and not take the
// arrival of the answer as a freeze. GameStartAck has TotalPauseDuration and Mana under the same
// names and types; a type changed here has to be changed there too if both are to feed the same
// client state.
#define KROV_PROTO_Protocol_Response_FreezeAck(F) \
    F(1, Freeze, Always, Bool)                    \
    F(2, TotalPauseDuration, Always, Int64)       \
    F(3, Mana, Always, Float)

// The quantity, exchange gold and products count only once Selected.
#define KROV_PROTO_Protocol_Response_PlunderCardAck(F)   \
    F(1, PlunderCardTableNo, Always, Int32)              \
    F(2, PlunderCardQty, Always, Int32)                  \
    F(3, ExchangeGold, Always, Int32)                    \
    F(4, Selected, Always, Bool)                         \
    F(5, Products, Repeated, Message<Protocol::Product>)

// EmoticonIdx and EmoticonTableNo are different numbers of the same type, so mixing them up
// compiles without complaint; only the field numbers 2 and 3 keep them apart on the wire.
#define KROV_PROTO_Protocol_Response_EmoticonAck(F) \
    F(1, UserNo, Always, UInt64)                    \
    F(2, EmoticonIdx, Always, Int32)                \
    F(3, EmoticonTableNo, Always, Int32)

// Only its packet type matters.
#define KROV_PROTO_Protocol_Response_ResyncNotice(F)

// Check 0: the flip was refused.
#define KROV_PROTO_Protocol_Response_PlunderCardFlipAck(F) \
    F(1, Check, Always, Int32)                             \
    F(2, RemainPlunderTicket, Always, Int32)

// Seq 0 marks an answer outside the room's ordered stream.
#define KROV_PROTO_Protocol_Response(F)                                                 \
    F(1, Seq, Always, UInt64)                                                           \
    F(2, Error, Always, Enum<Protocol::ErrorCode>, Preset<Protocol::ErrorCode::NONE_E>) \
    F(3, Time, Always, Int64)                                                           \
    F(4, Ping, Optional, Message<Protocol::Response::PingAck>)                          \
    F(5, Matching, Optional, Message<Protocol::Response::MatchingAck>)                  \
    F(6, Leave, Optional, Message<Protocol::Response::LeaveAck>)                        \
    F(7, GameStart, Optional, Message<Protocol::Response::GameStartAck>)                \
    F(8, GameResult, Optional, Message<Protocol::Response::GameResultAck>)              \
    F(9, UnitSummon, Optional, Message<Protocol::Response::UnitSummonAck>)              \
    F(10, TileChange, Optional, Message<Protocol::Response::TileChangeAck>)             \
    F(11, DestroyUnit, Optional, Message<Protocol::Response::DestroyUnitAck>)           \
    F(12, Freeze, Optional, Message<Protocol::Response::FreezeAck>)                     \
    F(13, PlunderCard, Optional, Message<Protocol::Response::PlunderCardAck>)           \
    F(14, Emoticon, Optional, Message<Protocol::Response::EmoticonAck>)                 \
    F(15, Resync, Optional, Message<Protocol::Response::ResyncNotice>)                  \
    F(16, PlunderCardFlip, Optional, Message<Protocol::Response::PlunderCardFlipAck>)
// Names the records that live inside Response, in the order of its fields 4 to 16. A new answer
// needs three things: its own field list, named after the pattern KROV_PROTO_Protocol_Response_
// plus the record name, an entry here, and an Optional field in the Response list with a number
// not yet taken, 17 being the next. An answer without fields still needs its empty list, as
// ResyncNotice shows.
#define KROV_PROTO_SCOPE_Protocol_Response(S) \
    S(Protocol, Response, PingAck)            \
    S(Protocol, Response, MatchingAck)        \
    S(Protocol, Response, LeaveAck)           \
    S(Protocol, Response, GameStartAck)       \
    S(Protocol, Response, GameResultAck)      \
    S(Protocol, Response, UnitSummonAck)      \
    S(Protocol, Response, TileChangeAck)      \
    S(Protocol, Response, DestroyUnitAck)     \
    S(Protocol, Response, FreezeAck)          \
    S(Protocol, Response, PlunderCardAck)     \
    S(Protocol, Response, EmoticonAck)        \
    S(Protocol, Response, ResyncNotice)       \
    S(Protocol, Response, PlunderCardFlipAck)

// Response has no member for its packet type, because on a live frame the type comes with the
// frame. A replayed answer has no frame of its own, so Type is kept beside it here and names the
// field of Data to read. Data is Optional, so a reader has to test that it is present before
// looking inside.
#define KROV_PROTO_Protocol_ResponseData(F)                                            \
    F(1, Type, Always, Enum<Protocol::PacketType>, Preset<Protocol::PacketType::None>) \
    F(2, Data, Optional, Message<Protocol::Response>)

// M declares a record, S an envelope together with its scoped requests or answers.
#define KROV_PROTO_BATTLE_RESPONSES(M, S) \
    S(Protocol, Response)                 \
    M(Protocol, ResponseData)
// The field lists become code only here, which is why the list of Response may stand above the
// scope list that introduces its answers. The order within KROV_PROTO_BATTLE_RESPONSES matters:
// Response comes first, since ResponseData holds one. Records from the included headers, such as
// User and BattleRound, have to be declared by this point as well. The .cpp expands the same list,
// so a record added to it is both declared and defined.
KROV_PROTO_BATTLE_RESPONSES(KROV_PROTO_MESSAGE, KROV_PROTO_SCOPED_MESSAGE)

#pragma once

// The message server's enumerations and the small records that its
// envelopes carry as nested fields: room addresses, chat senders, donation
// entries and the participants and scores of a shared kingdom battle.

#include "wire/protocol/DeckCardFields.h"
#include "wire/protocol/SocketSchema.h"

#include <string_view>

namespace MessageProtocol {

// The schema's tag, sent as the "protocolVersion" query parameter on connecting.
struct ProtoVersion {
    static constexpr std::string_view HashKey = "41ee4e081437d76cc8a454f22201948c1ea9c0fcc930f8818a5bba68b8666c94";
};

}  // namespace MessageProtocol

// The hundreds in which the packet types lie; no field carries it.
#define KROV_PROTO_ENUM_MessageProtocol_PacketLayer(X) \
    X(SERVERERROR, 0)                                  \
    X(JOIN, 100)                                       \
    X(CHATTING, 200)                                   \
    X(DONATION, 500)                                   \
    X(ANNOUNCEMENT, 600)                               \
    X(SERVERMESSAGE, 700)                              \
    X(USERSTATE, 900)                                  \
    X(NOTICE, 1100)
KROV_PROTO_ENUM(MessageProtocol, PacketLayer)

// Each value is also the number of the envelope field that carries its sub-record.
#define KROV_PROTO_ENUM_MessageProtocol_PacketType(X) \
    X(NONE_PT, 0)                                     \
    X(error, 1)                                       \
    X(join, 101)                                      \
    X(chatting, 201)                                  \
    X(individualDonationUpdate, 501)                  \
    X(newKingdomReplay, 701)                          \
    X(kingdomJoin, 711)                               \
    X(kingdomLeave, 712)                              \
    X(kingdomBanish, 713)                             \
    X(kingdomMemberPromote, 714)                      \
    X(kingdomMasterDelegation, 715)                   \
    X(kingdomMemberDemote, 716)                       \
    X(kingdomJoinAccept, 717)                         \
    X(kingdomJoinReject, 718)                         \
    X(changeNickname, 721)                            \
    X(login, 902)                                     \
    X(logout, 903)                                    \
    X(latency, 1000)                                  \
    X(notice, 1101)
KROV_PROTO_ENUM(MessageProtocol, PacketType)

// The kind of room a GroupInfo points to.
#define KROV_PROTO_ENUM_MessageProtocol_Target(X) KROV_PROTO_SOCKET_TARGET_(X)
KROV_PROTO_ENUM(MessageProtocol, Target)

// A room: the world chat is CHANNEL (the server picks No), a kingdom's room
// is KINGDOM with the kingdom number.
#define KROV_PROTO_MessageProtocol_GroupInfo(F) KROV_PROTO_SOCKET_GROUP_INFO_(F, MessageProtocol)

// The writer of a chat line; Level, Tier and LadderPoint are sent as 0.
#define KROV_PROTO_MessageProtocol_User(F) KROV_PROTO_SOCKET_USER_(F)

// One donor of a card-donation request; Quantity is the donor's running total.
#define KROV_PROTO_MessageProtocol_DonationProgress(F) \
    F(1, UserNo, Always, UInt64)                       \
    F(2, Nick, Optional, String)                       \
    F(3, Quantity, Always, Int32)

// Field numbers 4 and 5 are not used.
#define KROV_PROTO_MessageProtocol_ReceiveDonationInfo(F) \
    F(1, DonationType, Always, UInt32)                    \
    F(2, DonateUserNo, Always, UInt64)                    \
    F(3, DonateUserNick, Optional, String)                \
    F(6, TableNo, Always, Int32)                          \
    F(7, Qty, Always, Int32)

// One side's result; TeamColor Blue 1 is the allied side, Red 2 the enemy.
#define KROV_PROTO_MessageProtocol_ReplayScore(F) \
    F(1, TeamColor, Always, Int32)                \
    F(2, Score, Always, Int32)                    \
    F(3, CastleScore, Always, Int32)

#define KROV_PROTO_MessageProtocol_Card(F) KROV_PROTO_FIELDS_DeckCard(F)
#define KROV_PROTO_MessageProtocol_CardSlot(F) KROV_PROTO_FIELDS_DeckCardSlot(F)
#define KROV_PROTO_MessageProtocol_ReplayWaveInfo(F) KROV_PROTO_FIELDS_WaveCards(F)

// A participant of a shared kingdom battle; TeamColor 0 marks an entry to ignore.
#define KROV_PROTO_MessageProtocol_ReplayUserInfo(F)                        \
    F(1, UserNo, Always, UInt64)                                            \
    F(2, Nick, Optional, String)                                            \
    F(3, KingdomNo, Always, UInt64)                                         \
    F(4, KingdomName, Optional, String)                                     \
    F(5, KingdomMarkPattern, Always, Int32)                                 \
    F(6, KingdomMarkPatternColor, Always, Int32)                            \
    F(7, KingdomMarkSymbol, Always, Int32)                                  \
    F(8, KingdomMarkSymbolColor, Always, Int32)                             \
    F(9, KingdomMarkBorder, Always, Int32)                                  \
    F(10, TeamColor, Always, Int32)                                         \
    F(11, Tier, Always, Int32)                                              \
    F(12, Level, Always, Int32)                                             \
    F(13, Cards, Repeated, Message<MessageProtocol::Card>)                  \
    F(14, AcquiredTrophy, Always, Int32)                                    \
    F(15, KingdomLevel, Always, Int32)                                      \
    F(16, Point, Always, Int32)                                             \
    F(17, Emoticon, Always, Int32)                                          \
    F(18, Location, Always, Int32)                                          \
    F(19, CardSlots, Repeated, Message<MessageProtocol::CardSlot>)          \
    F(20, Waves, Repeated, Message<MessageProtocol::ReplayWaveInfo>)        \
    F(21, WinCardLevel, Always, Int32)                                      \
    F(22, WinCardPoint, Always, Int32)

// Part of the schema, carried by no message.
#define KROV_PROTO_MessageProtocol_Unit(F) \
    F(1, UnitSeq, Always, UInt64)          \
    F(2, TableNo, Always, Int32)           \
    F(3, Level, Always, Int32)             \
    F(4, UnitLinkStat, Always, Int32)      \
    F(5, SummonType, Always, Int32)

#define KROV_PROTO_MESSAGE_RECORDS(M)          \
    M(MessageProtocol, GroupInfo)              \
    M(MessageProtocol, User)                   \
    M(MessageProtocol, DonationProgress)       \
    M(MessageProtocol, ReceiveDonationInfo)    \
    M(MessageProtocol, ReplayScore)            \
    M(MessageProtocol, Card)                   \
    M(MessageProtocol, CardSlot)               \
    M(MessageProtocol, ReplayWaveInfo)         \
    M(MessageProtocol, ReplayUserInfo)         \
    M(MessageProtocol, Unit)
KROV_PROTO_MESSAGE_RECORDS(KROV_PROTO_MESSAGE)

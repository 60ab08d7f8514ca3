#pragma once

// Field lists that the message-server and matchmaking-server schemas share,
// each family declaring its own types from them: the room kinds, the room
// address, the user record, the room join request and the heartbeat.

#include "wire/protocol/Record.h"

#define KROV_PROTO_SOCKET_TARGET_(X) \
    X(NONE_TG, 0)                    \
    X(SYSTEM, 1)                     \
    X(CHANNEL, 2)                    \
    X(KINGDOM, 3)                    \
    X(FRIENDS, 4)                    \
    X(USER, 5)                       \
    X(NATION, 6)

#define KROV_PROTO_SOCKET_GROUP_INFO_(F, Ns) \
    F(1, Target, Always, Enum<Ns::Target>)   \
    F(2, No, Always, UInt64)

#define KROV_PROTO_SOCKET_USER_(F)   \
    F(1, UserNo, Always, UInt64)     \
    F(2, Nick, Optional, String)     \
    F(3, Level, Always, Int32)       \
    F(4, Tier, Always, Int32)        \
    F(5, LadderPoint, Always, Int32) \
    F(6, Id, Optional, String)

// The client always sends CurrentSequence 0.
#define KROV_PROTO_SOCKET_JOIN_(F, Ns)                       \
    F(2, JoinGroup, Required, Message<Ns::GroupInfo>)        \
    F(3, CurrentSequence, Always, UInt32)                    \
    F(5, ChannelAutoAssign, Always, Bool)

// The heartbeat's SendTime: the device's UTC clock in 100-ns ticks since
// 0001-01-01, which the answer returns unchanged.
#define KROV_PROTO_SOCKET_LATENCY_(F) F(1, SendTime, Always, Int64)

// Every envelope carries its packet type first, then the sub-record of that
// type in the field whose number equals it. An envelope lists its sub-records
// once, as X(M, Ns, Envelope, number, Name) in write order; the list gives
// both the scope that declares them and the envelope's own fields.
#define KROV_PROTO_SOCKET_PACKET_TYPE_(F, Ns) \
    F(1, PacketType, Always, Enum<Ns::PacketType>)
#define KROV_PROTO_SOCKET_SCOPE_ENTRY_(S, Ns, Envelope, No, Name) S(Ns, Envelope, Name)
#define KROV_PROTO_SOCKET_FIELD_ENTRY_(F, Ns, Envelope, No, Name) \
    F(No, Name##Field, Optional, Message<Ns::Envelope::Name>)

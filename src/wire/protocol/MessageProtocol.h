/*
 * Describes both envelopes as macro field lists, which the last line turns into types. A row list
 * per direction pairs each packet type number with its sub-record, and is expanded twice: once to
 * name the sub-records in the envelope's scope, once to give the envelope its fields. Records that
 * share a layout share a helper macro, so an edit to a helper reaches each record built on it.
 * Response is recursive: its join answer holds lists of whole Response envelopes, so code that
 * walks an answer meets the same type again inside it.
 */
#pragma once

// The message server's two envelopes. Each carries a packet type and the one
// sub-record in the field whose number equals that type; the sub-records are
// named in their envelope's scope (MessageProtocol::Response::Join).

#include "wire/protocol/MessageRecords.h"

// ---- Requests the client sends.

// ChannelAutoAssign for the world chat, where the server picks the room.
#define KROV_PROTO_MessageProtocol_Request_Join(F) KROV_PROTO_SOCKET_JOIN_(F, MessageProtocol)

// Fields 1, 2 and 4 have the same numbers and kinds as in the chat line the server sends, which
// adds Sequence and TimeStamp. The client supplies neither of those two. Number 3 is unused in
// both directions.
#define KROV_PROTO_MessageProtocol_Request_Chatting(F)            \
    F(1, Sender, Required, Message<MessageProtocol::User>)        \
    F(2, ReceiveGroup, Required, Message<MessageProtocol::GroupInfo>) \
    F(4, Message, Required, String)

// The same layout macro serves the answer of this name and the matchmaking server's latency
// records, so a field changed there changes all of them at once.
#define KROV_PROTO_MessageProtocol_Request_Latency(F) KROV_PROTO_SOCKET_LATENCY_(F)

// X is the macro applied to each row and M is handed through to it untouched, which lets one list
// feed both the scope and the field expansion. The number in a row must equal the PacketType
// value, since it also serves as the envelope's field number: chatting is type 201 and travels in
// field 201. A new request needs its own field-list macro as well as a row here.
#define KROV_PROTO_MSG_REQUEST_RECORDS_(X, M) \
    X(M, MessageProtocol, Request, 101, Join) \
    X(M, MessageProtocol, Request, 201, Chatting) \
    X(M, MessageProtocol, Request, 1000, Latency)
// First use of the rows: S receives each sub-record so that it is named inside Request. This is
// what keeps Request::Join and Response::Join apart although both are called Join.
#define KROV_PROTO_SCOPE_MessageProtocol_Request(S) \
    KROV_PROTO_MSG_REQUEST_RECORDS_(KROV_PROTO_SOCKET_SCOPE_ENTRY_, S)
// Second use of the rows: the packet type comes first, then the sub-record fields 101, 201 and
// 1000 in list order.
#define KROV_PROTO_MessageProtocol_Request(F) \
    KROV_PROTO_SOCKET_PACKET_TYPE_(F, MessageProtocol) \
    KROV_PROTO_MSG_REQUEST_RECORDS_(KROV_PROTO_SOCKET_FIELD_ENTRY_, F)

// ---- Messages the server sends. Times are milliseconds since 1970 UTC, below 1 meaning none.

// The join answer's record lists hold whole envelopes, replayed as history.
#define KROV_PROTO_MessageProtocol_Response_Join(F)                                   \
    F(2, JoinGroup, Required, Message<MessageProtocol::GroupInfo>)                    \
    F(5, ChatRecordList, Repeated, Message<MessageProtocol::Response>)                \
    F(7, DonationRecordList, Repeated, Message<MessageProtocol::Response>)            \
    F(9, ServerMessageRecordList, Repeated, Message<MessageProtocol::Response>)       \
    F(11, ReceiveDonationList, Repeated, Message<MessageProtocol::ReceiveDonationInfo>) \
    F(13, OnUserNoList, Repeated, UInt64)

// Packet type 1000 in both directions, with the layout of the request.
#define KROV_PROTO_MessageProtocol_Response_Latency(F) KROV_PROTO_SOCKET_LATENCY_(F)

// Sequence is field 5 here as in the donation, kingdom and replay records, but a notice carries it
// in field 1 and the login and logout records have none, so it can't be read by number without
// knowing the packet type.
#define KROV_PROTO_MessageProtocol_Response_Chatting(F)               \
    F(1, Sender, Required, Message<MessageProtocol::User>)            \
    F(2, ReceiveGroup, Required, Message<MessageProtocol::GroupInfo>) \
    F(4, Message, Required, String)                                   \
    F(5, Sequence, Always, UInt64)                                    \
    F(99, TimeStamp, Always, Int64)

// Both names travel, so a receiver can show the change without having known the old one. The
// numbering differs from the kingdom member records: the player is field 1 here, and 11 and 12
// hold the two names, where those records have UserNo and Nick.
#define KROV_PROTO_MessageProtocol_Response_ChangeNickname(F)         \
    F(1, UserNo, Always, UInt64)                                      \
    F(2, ReceiveGroup, Required, Message<MessageProtocol::GroupInfo>) \
    F(5, Sequence, Always, UInt64)                                    \
    F(11, BeforeNick, Required, String)                               \
    F(12, AfterNick, Required, String)                                \
    F(99, TimeStamp, Always, Int64)

// Every update of one request carries its Sequence. Written out of
// field-number order: 6 before 5, 22 after 24.
#define KROV_PROTO_MessageProtocol_Response_IndividualDonationUpdate(F)          \
    F(1, DonationType, Always, UInt32)                                           \
    F(2, ReceiveGroup, Required, Message<MessageProtocol::GroupInfo>)            \
    F(3, DonationRegisterUserNo, Always, UInt64)                                 \
    F(4, DonationRegisterUserNick, Required, String)                             \
    F(6, DonationRegisterUserId, Required, String)                               \
    F(5, Sequence, Always, UInt64)                                               \
    F(7, RegisterTime, Always, Int64)                                            \
    F(8, RemainingTime, Always, Int64)                                           \
    F(9, EndTime, Always, Int64)                                                 \
    F(20, ChattingMessage, Required, String)                                     \
    F(21, DonationCardTableNo, Always, UInt32)                                   \
    F(23, DonationCardQuantity, Always, UInt32)                                  \
    F(24, DonationCardLimitQuantity, Always, UInt32)                             \
    F(22, ReceiverCardNo, Always, UInt32)                                        \
    F(25, ReceiverCardQuantity, Always, UInt32)                                  \
    F(26, DonationProgressList, Repeated, Message<MessageProtocol::DonationProgress>) \
    F(99, TimeStamp, Always, Int64)

// Kingdom membership events. One player, no actor: joined or left.
#define KROV_PROTO_MSG_KINGDOM_MEMBER_(F)                             \
    F(2, ReceiveGroup, Required, Message<MessageProtocol::GroupInfo>) \
    F(5, Sequence, Always, UInt64)                                    \
    F(11, UserNo, Always, UInt64)                                     \
    F(12, Nick, Required, String)                                     \
    F(99, TimeStamp, Always, Int64)

// An actor (the King fields) acting on a target member; the kingdom number
// follows as field 15 or 16 depending on the event.
#define KROV_PROTO_MSG_KINGDOM_ACTION_(F)                             \
    F(2, ReceiveGroup, Required, Message<MessageProtocol::GroupInfo>) \
    F(5, Sequence, Always, UInt64)                                    \
    F(11, KingUserNo, Always, UInt64)                                 \
    F(12, KingUserNick, Required, String)                             \
    F(13, TargetUserNo, Always, UInt64)                               \
    F(14, TargetUserNick, Required, String)

// Accept and reject put the kingdom number in field 15, directly after the target's name, and
// leave 16 unused.
#define KROV_PROTO_MSG_KINGDOM_REQUEST_DECISION_(F) \
    KROV_PROTO_MSG_KINGDOM_ACTION_(F) F(15, KingdomNo, Always, UInt64) F(99, TimeStamp, Always, Int64)
// Here the kingdom number is field 16 and 15 stays unused. Both fields are UInt64, so choosing the
// wrong helper would still compile but would look for the kingdom number under the wrong field.
#define KROV_PROTO_MSG_KINGDOM_MEMBER_ACTION_(F) \
    KROV_PROTO_MSG_KINGDOM_ACTION_(F) F(16, KingdomNo, Always, UInt64) F(99, TimeStamp, Always, Int64)
// The member type (a KingdomMemberType value) the target holds after the change.
#define KROV_PROTO_MSG_KINGDOM_RANK_CHANGE_(F, MemberType)                        \
    KROV_PROTO_MSG_KINGDOM_ACTION_(F) F(15, MemberType, Always, UInt64)            \
        F(16, KingdomNo, Always, UInt64) F(99, TimeStamp, Always, Int64)

// Joining and leaving have identical fields; only the packet type, 711 or 712, tells them apart.
#define KROV_PROTO_MessageProtocol_Response_KingdomJoin(F) KROV_PROTO_MSG_KINGDOM_MEMBER_(F)
#define KROV_PROTO_MessageProtocol_Response_KingdomLeave(F) KROV_PROTO_MSG_KINGDOM_MEMBER_(F)
// The King fields name who removed the member and the Target fields who was removed, whereas a
// plain leave has one player only.
#define KROV_PROTO_MessageProtocol_Response_KingdomBanish(F) KROV_PROTO_MSG_KINGDOM_MEMBER_ACTION_(F)
// The second argument only names field 15. If player 42 is given member type 3 in kingdom 7, the
// record holds TargetUserNo 42, PromotedMemberType 3 and KingdomNo 7 in fields 13, 15 and 16.
#define KROV_PROTO_MessageProtocol_Response_KingdomMemberPromote(F) \
    KROV_PROTO_MSG_KINGDOM_RANK_CHANGE_(F, PromotedMemberType)
// Carries no member type, unlike promote and demote, so the new ranks can't be read from this
// record.
#define KROV_PROTO_MessageProtocol_Response_KingdomMasterDelegation(F) KROV_PROTO_MSG_KINGDOM_MEMBER_ACTION_(F)
// Same numbers and kinds as a promotion, with field 15 under another name, so code that reads the
// new rank must pick the member by packet type, 714 or 716.
#define KROV_PROTO_MessageProtocol_Response_KingdomMemberDemote(F) \
    KROV_PROTO_MSG_KINGDOM_RANK_CHANGE_(F, DemotedMemberType)
// Shares its layout with the rejection; packet type 717 means accepted and 718 rejected.
#define KROV_PROTO_MessageProtocol_Response_KingdomJoinAccept(F) KROV_PROTO_MSG_KINGDOM_REQUEST_DECISION_(F)
#define KROV_PROTO_MessageProtocol_Response_KingdomJoinReject(F) KROV_PROTO_MSG_KINGDOM_REQUEST_DECISION_(F)

// A user of a room came on or went off line; ReceiveGroup's Target names the channel.
#define KROV_PROTO_MSG_PRESENCE_(F)                                   \
    F(2, ReceiveGroup, Required, Message<MessageProtocol::GroupInfo>) \
    F(5, UserNo, Always, UInt64)
// Field 5 is the player's number here, not a Sequence. With no Sequence or TimeStamp in the
// record, nothing in it orders two presence changes of one player.
#define KROV_PROTO_MessageProtocol_Response_Login(F) KROV_PROTO_MSG_PRESENCE_(F)
// Differs from a login only by packet type, 903 instead of 902.
#define KROV_PROTO_MessageProtocol_Response_Logout(F) KROV_PROTO_MSG_PRESENCE_(F)

// A battle record posted to a kingdom's room; RoomToken keys the stored replay.
#define KROV_PROTO_MessageProtocol_Response_NewKingdomReplay(F)          \
    F(2, ReceiveGroup, Required, Message<MessageProtocol::GroupInfo>)    \
    F(5, Sequence, Always, UInt64)                                       \
    F(6, GameResult, Always, Int32)                                      \
    F(7, WinnerTeamColor, Always, Int32)                                 \
    F(11, UserNo, Always, UInt64)                                        \
    F(12, KingdomNo, Always, UInt64)                                     \
    F(13, Nick, Required, String)                                        \
    F(14, Type, Always, Int32)                                           \
    F(15, BattleModeType, Always, Int32)                                 \
    F(16, Comment, Required, String)                                     \
    F(17, Users, Repeated, Message<MessageProtocol::ReplayUserInfo>)     \
    F(18, Scores, Repeated, Message<MessageProtocol::ReplayScore>)       \
    F(19, DownloadURL, Required, String)                                 \
    F(20, BattleRule, Always, Int32)                                     \
    F(21, WinCardLevel, Always, Int64)                                   \
    F(22, WinCardPoint, Always, Int64)                                   \
    F(99, TimeStamp, Always, Int64)                                      \
    F(100, RoomToken, Optional, String)                                  \
    F(101, TableKey, Optional, String)                                   \
    F(102, UserId, Optional, String)

// An operator's banner; Message is a JSON object {"message": ..., "args": [...]}.
#define KROV_PROTO_MessageProtocol_Response_Notice(F) \
    F(1, Sequence, Always, UInt64)                    \
    F(2, Message, Required, String)                   \
    F(3, StartTime, Always, Int64)                    \
    F(4, EndTime, Always, Int64)                      \
    F(5, ShowCount, Always, Int32)                    \
    F(6, ExposeSeconds, Always, Int32)

// Written in this order, which is not ascending; notices are the one list.
#define KROV_PROTO_MSG_RESPONSE_RECORDS_(X, M) \
    X(M, MessageProtocol, Response, 101, Join) \
    X(M, MessageProtocol, Response, 201, Chatting) \
    X(M, MessageProtocol, Response, 902, Login) \
    X(M, MessageProtocol, Response, 903, Logout) \
    X(M, MessageProtocol, Response, 711, KingdomJoin) \
    X(M, MessageProtocol, Response, 712, KingdomLeave) \
    X(M, MessageProtocol, Response, 713, KingdomBanish) \
    X(M, MessageProtocol, Response, 714, KingdomMemberPromote) \
    X(M, MessageProtocol, Response, 715, KingdomMasterDelegation) \
    X(M, MessageProtocol, Response, 716, KingdomMemberDemote) \
    X(M, MessageProtocol, Response, 717, KingdomJoinAccept) \
    X(M, MessageProtocol, Response, 718, KingdomJoinReject) \
    X(M, MessageProtocol, Response, 721, ChangeNickname) \
    X(M, MessageProtocol, Response, 501, IndividualDonationUpdate) \
    X(M, MessageProtocol, Response, 701, NewKingdomReplay) \
    X(M, MessageProtocol, Response, 1000, Latency)
// Notice is added by hand because it isn't a row of the shared list. Without this entry the type
// that field 1101 refers to would not be named in Response.
#define KROV_PROTO_SCOPE_MessageProtocol_Response(S) \
    KROV_PROTO_MSG_RESPONSE_RECORDS_(KROV_PROTO_SOCKET_SCOPE_ENTRY_, S) S(MessageProtocol, Response, Notice)
// Notices stand outside the rows because their field is Repeated: one envelope of type 1101 can
// hold several banners, or an empty list. The field is called NoticeField, while its element type
// is Response::Notice.
#define KROV_PROTO_MessageProtocol_Response(F) \
    KROV_PROTO_SOCKET_PACKET_TYPE_(F, MessageProtocol) \
    KROV_PROTO_MSG_RESPONSE_RECORDS_(KROV_PROTO_SOCKET_FIELD_ENTRY_, F) \
    F(1101, NoticeField, Repeated, Message<MessageProtocol::Response::Notice>)

// The header and MessageProtocol.cpp both run this list with a different M, so an envelope added
// here is declared and defined together.
#define KROV_PROTO_MESSAGE_ENVELOPES(M) M(MessageProtocol, Request) M(MessageProtocol, Response)
// Stays last because macros are looked up when expanded: each field list, row list and scope above
// must be defined by this point, while their order among themselves is free.
KROV_PROTO_MESSAGE_ENVELOPES(KROV_PROTO_SCOPED_MESSAGE)

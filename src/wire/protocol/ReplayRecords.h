/*
 * Describes each record as a macro that lists its fields as number, name, label and kind, and
 * declares the record types by passing one list of names to KROV_PROTO_MESSAGE. The same list is
 * expanded again in ReplayRecords.cpp with the defining macro, so declarations and definitions
 * stay in step. ReplayUser gathers cards, slots and waves, ReplayRecord gathers users and scores,
 * and ReplayTask joins that record to the ReplayBattle of the included header.
 */
#pragma once

// Records of the replay schema that describe a replay: who fought in which
// mode with which decks, who won, and where the replay file lies. Times are
// Unix milliseconds; sides are TeamColor values.

#include "wire/protocol/ReplayBattleRecords.h"

// Fields 4 and 5 are not used.
#define KROV_PROTO_Replay_ReplayCard(F) \
    F(1, CardNo, Always, UInt64)        \
    F(2, TableNo, Always, Int32)        \
    F(3, Level, Always, Int32)          \
    F(6, Rank, Always, Int32)           \
    F(7, Trophy, Always, Int32)

// Both numbers are UInt64 like CardNo in ReplayCard, not Int32 like its TableNo, so the two sorts
// of number must not be mixed.
#define KROV_PROTO_Replay_ReplayCardSlot(F) \
    F(1, BaseCardNo, Always, UInt64)        \
    F(2, EquipedCardNo, Always, UInt64)

// As text, WaveNo 0 with CardNos 7 and 9 reads { "cardNos": [ "7", "9" ] }: the zero is left out
// and the 64-bit numbers are quoted.
#define KROV_PROTO_Replay_ReplayWaveInfo(F) \
    F(1, WaveNo, Always, Int32)             \
    F(2, CardNos, Repeated, UInt64)

// Waves are read for wave battles only.
#define KROV_PROTO_Replay_ReplayUser(F)                           \
    F(1, UserNo, Always, UInt64)                                  \
    F(2, KingdomNo, Always, UInt64)                               \
    F(3, Point, Always, Int32)                                    \
    F(4, Tier, Always, Int32)                                     \
    F(5, Nick, Required, String)                                  \
    F(6, KingdomName, Required, String)                           \
    F(7, KingdomMarkPattern, Always, Int32)                       \
    F(8, KingdomMarkPatternColor, Always, Int32)                  \
    F(9, KingdomMarkSymbol, Always, Int32)                        \
    F(10, KingdomMarkSymbolColor, Always, Int32)                  \
    F(11, KingdomMarkBorder, Always, Int32)                       \
    F(12, TeamColor, Always, Int32)                               \
    F(13, Cards, Repeated, Message<Replay::ReplayCard>)           \
    F(14, AcquiredTrophy, Always, Int32)                          \
    F(15, Level, Always, Int32)                                   \
    F(16, KingdomLevel, Always, Int32)                            \
    F(17, AdditionalTrophy, Always, Int32)                        \
    F(18, Emoticon, Always, Int32)                                \
    F(19, Location, Always, Int32)                                \
    F(20, CardSlots, Repeated, Message<Replay::ReplayCardSlot>)   \
    F(21, Waves, Repeated, Message<Replay::ReplayWaveInfo>)       \
    F(22, WinCardLevel, Always, Int32)                            \
    F(23, WinCardPoint, Always, Int32)

// CastleScore counts the camps the side destroyed.
#define KROV_PROTO_Replay_ReplayScore(F) \
    F(1, TeamColor, Always, Int32)       \
    F(2, Score, Always, Int32)           \
    F(3, CastleScore, Always, Int32)

// BattleType is a BattleModeType; an ExpireTime below 1 never expires.
#define KROV_PROTO_Replay_ReplayRecord(F)                     \
    F(1, Sequence, Always, Int64)                             \
    F(2, UserNo, Always, UInt64)                              \
    F(3, KingdomNo, Always, UInt64)                           \
    F(4, TargetUserNo, Always, UInt64)                        \
    F(5, Nick, Required, String)                              \
    F(6, Type, Always, Int32)                                 \
    F(7, BattleType, Always, Int32)                           \
    F(8, GameResult, Always, Int32)                           \
    F(9, WinnerTeamColor, Always, Int32)                      \
    F(10, Users, Repeated, Message<Replay::ReplayUser>)       \
    F(11, Scores, Repeated, Message<Replay::ReplayScore>)     \
    F(12, DownloadURL, Required, String)                      \
    F(13, Comment, Required, String)                          \
    F(14, Timestamp, Always, Int64)                           \
    F(15, RoomToken, Required, String)                        \
    F(16, TableKey, Optional, String)                         \
    F(17, BattleRule, Always, Int32)                          \
    F(18, ExpireTime, Always, Int64)

// Required does not mean that the sub-record is present in memory: ToText tests such a field
// before it follows it, and code that reads Record or Battle has to do the same.
#define KROV_PROTO_Replay_ReplayTask(F)                    \
    F(1, Record, Required, Message<Replay::ReplayRecord>)  \
    F(2, Battle, Required, Message<Replay::ReplayBattle>)

// A field macro alone declares nothing; its record must also be named here. The order matters:
// ReplayCard, ReplayCardSlot and ReplayWaveInfo come before ReplayUser, ReplayUser and ReplayScore
// before ReplayRecord, and ReplayRecord before ReplayTask.
#define KROV_PROTO_REPLAY_RECORDS(M) \
    M(Replay, ReplayCard)            \
    M(Replay, ReplayCardSlot)        \
    M(Replay, ReplayWaveInfo)        \
    M(Replay, ReplayUser)            \
    M(Replay, ReplayScore)           \
    M(Replay, ReplayRecord)          \
    M(Replay, ReplayTask)
// Stands below the field macros because they must be defined by the time this expands.
KROV_PROTO_REPLAY_RECORDS(KROV_PROTO_MESSAGE)

namespace Replay {

// The version of the replay schema; nothing in the client compares it.
struct ProtoVersion {
    // With the default constructor deleted, a plain variable of this type does not compile; the
    // struct serves to give its constant a scope.
    ProtoVersion() = delete;
    static constexpr const char* HashKey = "27e4f0c117e3a14ce8bfd86dc35d4a66b6c045f0be6108a0d9ccfb5310b672e0";
};

}  // namespace Replay

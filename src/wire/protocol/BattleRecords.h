#pragma once

// Records of the battle schema that describe the field and the outcome:
// units and pre-placed units, lane tiles, wave rounds and scores, and the
// products and card trophies granted at the end.

#include "wire/protocol/Record.h"

// Side of the battle; winner values above 100 mark a result the server doubts.
#define KROV_PROTO_ENUM_Protocol_TeamDirection(X) \
    X(NONE_TD, 0)                                 \
    X(TEAM_LEFT, 1)                               \
    X(TEAM_RIGHT, 2)                              \
    X(DOUBT_TEAM_START, 100)                      \
    X(DOUBT_TEAM_LEFT, 101)                       \
    X(DOUBT_TEAM_RIGHT, 102)
KROV_PROTO_ENUM(Protocol, TeamDirection)

// SummonType as UnitSummonType; UnitLinkStat is a unit stat-control row.
#define KROV_PROTO_Protocol_Unit(F)      \
    F(1, UnitSeq, Always, UInt64)        \
    F(2, TableNo, Always, Int32)         \
    F(3, Level, Always, Int32)           \
    F(4, UnitLinkStat, Always, Int32)    \
    F(5, SummonType, Always, Int32)

// A camp or guardian placed before the battle; a side's entries in ascending
// UnitSeq stand on the lanes Top, Middle and Bottom.
#define KROV_PROTO_Protocol_PlacementUnit(F) \
    F(1, CardTableNo, Always, Int32)         \
    F(2, Unit, Required, Message<Protocol::Unit>)

// The client's report of a pre-placed unit's hit points (0 once off the field).
#define KROV_PROTO_Protocol_PlacementUnitStat(F) \
    F(1, UnitSeq, Always, UInt64)                \
    F(2, Hp, Always, Int32)

// Tiles one side owns on a lane, each counted from the side's own end.
#define KROV_PROTO_Protocol_Line(F) \
    F(1, LineIdx, Always, Int32)    \
    F(2, TileIdxs, Repeated, Int32)

#define KROV_PROTO_Protocol_BattleRoundScore(F)                                                  \
    F(1, TeamDir, Always, Enum<Protocol::TeamDirection>, Preset<Protocol::TeamDirection::NONE_TD>) \
    F(2, Score, Always, Float)                                                                   \
    F(3, BonusScore, Always, Float)

// A wave-battle round; times are battle play time in milliseconds.
#define KROV_PROTO_Protocol_BattleRound(F)                      \
    F(1, RoundNo, Always, Int32)                                \
    F(2, StartTime, Always, Int64)                              \
    F(3, Scores, Repeated, Message<Protocol::BattleRoundScore>) \
    F(4, EndTime, Always, Int64)

#define KROV_PROTO_Protocol_TeamScore(F)                                                         \
    F(1, TeamDir, Always, Enum<Protocol::TeamDirection>, Preset<Protocol::TeamDirection::NONE_TD>) \
    F(2, Score, Always, UInt64)

// One grant: WealthType and DirectionType as the game's enumerations.
#define KROV_PROTO_Protocol_Product(F)   \
    F(1, No, Always, UInt64)             \
    F(2, WealthType, Always, Int32)      \
    F(3, SubValue, Always, Int32)        \
    F(4, DirectionType, Always, Int32)   \
    F(5, DeltaQuantity, Always, Int32)

#define KROV_PROTO_Protocol_CardTrophyReward(F) \
    F(1, CardNo, Always, UInt64)                \
    F(2, Trophy, Always, Int32)                 \
    F(3, AdditionalTrophy, Always, Int32)

// In dependency order: a record follows the records it holds.
#define KROV_PROTO_BATTLE_RECORDS(M) \
    M(Protocol, Unit)                \
    M(Protocol, PlacementUnit)       \
    M(Protocol, PlacementUnitStat)   \
    M(Protocol, Line)                \
    M(Protocol, BattleRoundScore)    \
    M(Protocol, BattleRound)         \
    M(Protocol, TeamScore)           \
    M(Protocol, Product)             \
    M(Protocol, CardTrophyReward)
KROV_PROTO_BATTLE_RECORDS(KROV_PROTO_MESSAGE)

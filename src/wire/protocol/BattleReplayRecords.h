#pragma once

// The battle schema's records of a recorded battle. The client only declares
// them: the replays it plays are replay files, whose Replay records share
// these names but number and shape their fields differently. Times are
// battle milliseconds; lanes count from 0. No field is required.

#include "wire/protocol/BattleUserRecords.h"

#define KROV_PROTO_Protocol_ReplayCamp(F) \
    F(1, LineIdx, Always, Int32)          \
    F(2, Unit, Optional, Message<Protocol::Unit>)

// Idx: the user whose entries follow, in this record and the two after it.
#define KROV_PROTO_Protocol_ReplayCamps(F) \
    F(1, Idx, Always, Int32)               \
    F(2, Camps, Repeated, Message<Protocol::ReplayCamp>)

// TableNo: the played card's table number.
#define KROV_PROTO_Protocol_ReplayUnit(F) \
    F(1, SpawnTime, Always, Int64)        \
    F(2, LineIdx, Always, Int32)          \
    F(3, TileIdx, Always, Int32)          \
    F(4, TableNo, Always, Int32)

#define KROV_PROTO_Protocol_ReplayUnits(F) \
    F(1, Idx, Always, Int32)               \
    F(2, Units, Repeated, Message<Protocol::ReplayUnit>)

// Idx and TableNo as the emoticon request's EmoticonIdx and EmoticonTableNo.
#define KROV_PROTO_Protocol_ReplayEmoticon(F) \
    F(1, UseTime, Always, Int64)              \
    F(2, Idx, Always, Int32)                  \
    F(3, TableNo, Always, Int32)

#define KROV_PROTO_Protocol_ReplayEmoticons(F) \
    F(1, Idx, Always, Int32)                   \
    F(2, Emoticons, Repeated, Message<Protocol::ReplayEmoticon>)

#define KROV_PROTO_Protocol_ReplayLine(F) \
    F(1, Idx, Always, Int32)              \
    F(2, Line, Optional, Message<Protocol::Line>)

// Each list holds an entry per lane.
#define KROV_PROTO_Protocol_ReplayLines(F)                       \
    F(1, AlliesScoreLine, Repeated, Message<Protocol::ReplayLine>) \
    F(2, AlliesFixedLine, Repeated, Message<Protocol::ReplayLine>) \
    F(3, EnemiesScoreLine, Repeated, Message<Protocol::ReplayLine>) \
    F(4, EnemiesFixedLine, Repeated, Message<Protocol::ReplayLine>)

// Tier is a LadderTier value.
#define KROV_PROTO_Protocol_ReplayUser(F)         \
    F(1, Idx, Always, Int32)                      \
    F(2, UserNo, Always, UInt64)                  \
    F(3, Nick, Optional, String)                  \
    F(4, Level, Always, Int32)                    \
    F(5, Tier, Always, Int32)                     \
    F(6, Point, Always, Int32)                    \
    F(7, Cards, Repeated, Message<Protocol::Card>) \
    F(8, Team, Always, Int32)                     \
    F(9, KingdomNo, Always, UInt64)               \
    F(10, KingdomName, Optional, String)          \
    F(11, KingdomMarkPattern, Always, Int32)      \
    F(12, KingdomMarkPatternColor, Always, Int32) \
    F(13, KingdomMarkSymbol, Always, Int32)       \
    F(14, KingdomMarkSymbolColor, Always, Int32)  \
    F(15, KingdomMarkBorder, Always, Int32)       \
    F(16, KingdomLevel, Always, Int32)            \
    F(17, WinCardLevel, Always, Int32)            \
    F(18, WinCardPoint, Always, Int32)

// BattleMode is a BattleModeType value.
#define KROV_PROTO_Protocol_ReplayRecord(F)              \
    F(1, BattleMode, Always, Int32)                      \
    F(2, Owner, Always, UInt64)                          \
    F(3, Result, Always, Int32)                          \
    F(4, AcquiredPoint, Always, Int32)                   \
    F(5, AlliesCampDestroyCount, Always, Int32)          \
    F(6, EnemiesCampDestroyCount, Always, Int32)         \
    F(7, AlliesTileScore, Always, Int32)                 \
    F(8, EnemiesTileScore, Always, Int32)                \
    F(9, Users, Repeated, Message<Protocol::ReplayUser>) \
    F(10, RecordTime, Optional, String)

#define KROV_PROTO_Protocol_ReplayBattle(F)                         \
    F(1, Mana, Always, Float)                                       \
    F(2, SeedID, Always, UInt64)                                    \
    F(3, LadderTier, Always, Int32)                                 \
    F(4, Line, Optional, Message<Protocol::ReplayLine>)             \
    F(5, UserCamps, Repeated, Message<Protocol::ReplayCamps>)       \
    F(6, UserUnits, Repeated, Message<Protocol::ReplayUnits>)       \
    F(7, UserEmoticons, Repeated, Message<Protocol::ReplayEmoticons>)

#define KROV_PROTO_BATTLE_REPLAY_RECORDS(M) \
    M(Protocol, ReplayCamp)                 \
    M(Protocol, ReplayCamps)                \
    M(Protocol, ReplayUnit)                 \
    M(Protocol, ReplayUnits)                \
    M(Protocol, ReplayEmoticon)             \
    M(Protocol, ReplayEmoticons)            \
    M(Protocol, ReplayLine)                 \
    M(Protocol, ReplayLines)                \
    M(Protocol, ReplayUser)                 \
    M(Protocol, ReplayRecord)               \
    M(Protocol, ReplayBattle)
KROV_PROTO_BATTLE_REPLAY_RECORDS(KROV_PROTO_MESSAGE)

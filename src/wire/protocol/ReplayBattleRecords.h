#pragma once

// Records of the replay schema that play a battle back: the root record is
// the whole (decompressed) content of a replay file. Sides (Team) are
// TeamColor values, Blue 1 and Red 2; times are battle time in milliseconds.

#include "wire/protocol/Record.h"

#define KROV_PROTO_Replay_ReplayMana(F) \
    F(1, UserNo, Always, UInt64)        \
    F(2, Mana, Always, Float)

#define KROV_PROTO_Replay_ReplayManas(F) \
    F(1, Team, Always, Int32)            \
    F(2, Manas, Repeated, Message<Replay::ReplayMana>)

// A lane counted from 0 and the tiles a side holds on it.
#define KROV_PROTO_Replay_ReplayLine(F) \
    F(1, LineIdx, Always, Int32)        \
    F(2, TileIdxs, Repeated, Int32)

#define KROV_PROTO_Replay_ReplayLines(F)                    \
    F(1, Team, Always, Int32)                               \
    F(2, ScoreLines, Repeated, Message<Replay::ReplayLine>) \
    F(3, FixedLines, Repeated, Message<Replay::ReplayLine>)

// A unit placed before the battle; SummonType Camp (2) marks the side's camp.
#define KROV_PROTO_Replay_ReplayCamp(F) \
    F(1, LineIdx, Always, Int32)        \
    F(2, UnitSeq, Always, UInt64)       \
    F(3, TableNo, Always, Int32)        \
    F(4, Level, Always, Int32)          \
    F(5, UnitLinkStat, Always, Int32)   \
    F(6, SummonType, Always, Int32)     \
    F(7, CardTableNo, Always, Int32)

#define KROV_PROTO_Replay_ReplayCamps(F) \
    F(1, Team, Always, Int32)            \
    F(2, Camps, Repeated, Message<Replay::ReplayCamp>)

// One card played; TableNo is its card table number.
#define KROV_PROTO_Replay_ReplayUnit(F) \
    F(1, SpawnTime, Always, Int64)      \
    F(2, LineIdx, Always, Int32)        \
    F(3, TileIdx, Always, Int32)        \
    F(4, UnitSeq, Always, UInt64)       \
    F(5, TableNo, Always, Int32)        \
    F(6, UserNo, Always, UInt64)

// Field 2 is not used.
#define KROV_PROTO_Replay_ReplayUnits(F) \
    F(1, Team, Always, Int32)            \
    F(3, Units, Repeated, Message<Replay::ReplayUnit>)

#define KROV_PROTO_Replay_ReplayEmoticon(F) \
    F(1, UseTime, Always, Int64)            \
    F(2, UserNo, Always, UInt64)            \
    F(3, EmoticonTableNo, Always, Int32)    \
    F(4, EmoticonIdx, Always, Int32)

// Field 2 is not used.
#define KROV_PROTO_Replay_ReplayEmoticons(F) \
    F(1, Team, Always, Int32)                \
    F(3, Emoticons, Repeated, Message<Replay::ReplayEmoticon>)

#define KROV_PROTO_Replay_ReplayBattleRoundScore(F) \
    F(1, Team, Always, Int32)                       \
    F(2, Score, Always, Float)                      \
    F(3, BonusScore, Always, Float)

// A round of a wave battle.
#define KROV_PROTO_Replay_ReplayBattleRound(F) \
    F(1, RoundNo, Always, Int32)               \
    F(2, StartTime, Always, Int64)             \
    F(3, EndTime, Always, Int64)               \
    F(4, Scores, Repeated, Message<Replay::ReplayBattleRoundScore>)

// The starting state, the timeline and the rounds of one recorded battle.
// SuffleSeedID shuffles every deck; a side's map-effect unit is the first
// entry of its MapEffectUnitsByTeam.
#define KROV_PROTO_Replay_ReplayBattle(F)                                \
    F(1, SuffleSeedID, Always, UInt64)                                   \
    F(2, StageNo, Always, Int32)                                         \
    F(3, RoomToken, Required, String)                                    \
    F(4, ManasByTeams, Repeated, Message<Replay::ReplayManas>)           \
    F(5, LinesByTeams, Repeated, Message<Replay::ReplayLines>)           \
    F(6, CampsByTeam, Repeated, Message<Replay::ReplayCamps>)            \
    F(7, UnitsByTeam, Repeated, Message<Replay::ReplayUnits>)            \
    F(8, EmoticonsByTeam, Repeated, Message<Replay::ReplayEmoticons>)    \
    F(9, MapEffectUnitsByTeam, Repeated, Message<Replay::ReplayCamps>)   \
    F(10, BattleRounds, Repeated, Message<Replay::ReplayBattleRound>)

// In dependency order: a record follows the records it holds.
#define KROV_PROTO_REPLAY_BATTLE_RECORDS(M) \
    M(Replay, ReplayMana)                   \
    M(Replay, ReplayManas)                  \
    M(Replay, ReplayLine)                   \
    M(Replay, ReplayLines)                  \
    M(Replay, ReplayCamp)                   \
    M(Replay, ReplayCamps)                  \
    M(Replay, ReplayUnit)                   \
    M(Replay, ReplayUnits)                  \
    M(Replay, ReplayEmoticon)               \
    M(Replay, ReplayEmoticons)              \
    M(Replay, ReplayBattleRoundScore)       \
    M(Replay, ReplayBattleRound)            \
    M(Replay, ReplayBattle)
KROV_PROTO_REPLAY_BATTLE_RECORDS(KROV_PROTO_MESSAGE)

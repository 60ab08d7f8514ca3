#pragma once

// The enumerations of matching, ranks, seasons and replays; the battle modes and the tier ladder
// have their own headers (BattleModeType.h, LadderTier.h).
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// Condition of a matching revision row.
#define KROV_ENUM_MatchingConditionType(X)                                                         \
    X(NONE, 0) X(NormalBattleScore, 1) X(KingdomRoundScore, 2) X(PlayerLv, 3) X(KingdomLv, 4)      \
    X(WinningRate, 5) X(Network, 6) X(KingdomCardLvRevise, 7) X(LeagueBattleScore, 8)              \
    X(CardsOwned, 9) X(LeagueMatchingPercent, 10)
KROV_DECLARE_ENUM(MatchingConditionType)

// What a renewal reward record is based on: past payments or past battles.
#define KROV_ENUM_PastRecordType(X) X(NONE, 0) X(Payment, 1) X(Battle, 2)
KROV_DECLARE_ENUM(PastRecordType)

// How a reward row's rank bounds are read: NONE as rank numbers, Percentage as fractions of the
// ranking.
#define KROV_ENUM_RankCalculateType(X) X(NONE, 0) X(Percentage, 1)
KROV_DECLARE_ENUM(RankCalculateType)

// Rule of rising into or falling from a ladder tier (ladder tier table).
#define KROV_ENUM_RankCalculationType(X) X(NONE, 0) X(Above, 1) X(Lessthan, 2) X(Rank, 3)
KROV_DECLARE_ENUM(RankCalculationType)

// With whom a replay is shared.
#define KROV_ENUM_ReplayShareType(X) X(NONE, 0) X(Friend, 1) X(Kingdom, 2)
KROV_DECLARE_ENUM(ReplayShareType)

// Kind of a replay list.
#define KROV_ENUM_ReplayType(X) X(NONE, 0) X(User, 1) X(MostView, 2) X(NewGame, 3)
KROV_DECLARE_ENUM(ReplayType)

// Season number.
#define KROV_ENUM_SeasonType(X) X(NONE, 0) X(Season01, 1) X(Season02, 2) X(Season03, 3) X(Count, 4)
KROV_DECLARE_ENUM(SeasonType)

}  // namespace krov

#pragma once

// The enumerations of battle modes, matching, ranks, seasons and replays.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// The battle mode of a battle and of the rows that configure it (battle-mode, stage-control,
// matching-condition and main-story tables); sent to and received from the servers. Story stages
// use StoryWorld1 to StoryWorld20 and the difficulties NormalStory and HardStory; the win-card
// (plunder) difficulties are Plunder, PlunderNormal, PlunderHard, PlunderHell, PlunderHero and
// PlunderLegend (the game rules test for both groups).
#define KROV_ENUM_BattleModeType(X)                                                                \
    X(NONE, 0) X(Ladder, 1) X(Plunder, 2) X(KingdomBattle, 3) X(KingdomFriendshipBattle, 4)        \
    X(FriendshipBattle, 5) X(PlunderNormal, 6) X(PlunderHard, 7) X(PlunderHell, 8)                 \
    X(KingdomTeamBattle, 9) X(TutorialBattle, 10) X(Training, 11) X(League, 12) X(LadderAI, 13)    \
    X(GoldRush, 14) X(Klimmory, 15) X(PlunderHero, 16) X(PlunderLegend, 17) X(WorldRaid, 18)       \
    X(ReplayVerify, 19) X(Wave, 20) X(ZorpGame, 21) X(Trophy, 22) X(Story, 99) X(StoryWorld1, 100) \
    X(StoryWorld2, 101) X(StoryWorld3, 102) X(StoryWorld4, 103) X(StoryWorld5, 104)                \
    X(StoryWorld6, 105) X(StoryWorld7, 106) X(StoryWorld8, 107) X(StoryWorld9, 108)                \
    X(StoryWorld10, 109) X(StoryWorld11, 110) X(StoryWorld12, 111) X(StoryWorld13, 112)            \
    X(StoryWorld14, 113) X(StoryWorld15, 114) X(StoryWorld16, 115) X(StoryWorld17, 116)            \
    X(StoryWorld18, 117) X(StoryWorld19, 118) X(StoryWorld20, 119) X(EndStory, 190)                \
    X(NormalStory, 200) X(HardStory, 201)
KROV_DECLARE_ENUM(BattleModeType)

// The tier ladder: story tiers (Prologue, Show1 to Show15), league tiers (League1 to League20) and
// arena tiers (Rookie 200 to Zantimer 232); within each arena gem the number in the name falls as
// the value rises (Bronze3 201, Bronze2 202, Bronze1 203), and the silver gem is spelled Sliver.
// Many tables hold tier columns.
#define KROV_ENUM_LadderTier(X)                                                                    \
    X(NONE, 0) X(Prologue, 1) X(Show1, 2) X(Show2, 3) X(Show3, 4) X(Show4, 5) X(Show5, 6)          \
    X(Show6, 7) X(Show7, 8) X(Show8, 9) X(Show9, 10) X(Show10, 11) X(Show11, 12) X(Show12, 13)     \
    X(Show13, 14) X(Show14, 15) X(Show15, 16) X(EndShow, 17) X(UnrankedLeague, 99) X(League1, 100) \
    X(League2, 101) X(League3, 102) X(League4, 103) X(League5, 104) X(League6, 105)                \
    X(League7, 106) X(League8, 107) X(League9, 108) X(League10, 109) X(League11, 110)              \
    X(League12, 111) X(League13, 112) X(League14, 113) X(League15, 114) X(League16, 115)           \
    X(League17, 116) X(League18, 117) X(League19, 118) X(League20, 119) X(EndLeague, 120)          \
    X(Rookie, 200) X(Bronze3, 201) X(Bronze2, 202) X(Bronze1, 203) X(Sliver3, 204) X(Sliver2, 205) \
    X(Sliver1, 206) X(Gold3, 207) X(Gold2, 208) X(Gold1, 209) X(Platinum3, 210) X(Platinum2, 211)  \
    X(Platinum1, 212) X(Ace3, 213) X(Ace2, 214) X(Ace1, 215) X(Legend3, 216) X(Legend2, 217)       \
    X(Legend1, 218) X(Ruby3, 219) X(Ruby2, 220) X(Ruby1, 221) X(Sapphire3, 222) X(Sapphire2, 223)  \
    X(Sapphire1, 224) X(Pearl3, 225) X(Pearl2, 226) X(Pearl1, 227) X(Garnet3, 228) X(Garnet2, 229) \
    X(Garnet1, 230) X(Crown, 231) X(Zantimer, 232) X(EndArena, 299)
KROV_DECLARE_ENUM(LadderTier)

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

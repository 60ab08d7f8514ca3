#pragma once

// The battle mode of a battle and of the rows that configure it (battle-mode, stage-control,
// matching-condition and main-story tables); sent to and received from the servers. Story stages
// use StoryWorld1 to StoryWorld20 and the difficulties NormalStory and HardStory; the win-card
// (plunder) difficulties are Plunder, PlunderNormal, PlunderHard, PlunderHell, PlunderHero and
// PlunderLegend (the game rules test for both groups).
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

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

}  // namespace krov

#pragma once

// The enumerations of screens and their parts: contents switches, view pages and the score shown.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// Contents that can be switched off.
#define KROV_ENUM_ContentsOffType(X)                                                               \
    X(NONE, 0) X(NormalBattle, 1) X(Kingdom, 2) X(Shop, 3) X(FriendshipBattle, 4)                  \
    X(CardUpgrade, 5)
KROV_DECLARE_ENUM(ContentsOffType)

// Timed contents that an event or schedule switches on (event-control and event-list table columns,
// contents records).
#define KROV_ENUM_ContentsOnType(X)                                                                \
    X(NONE, 0) X(NormalRanking, 1) X(Plunder, 2) X(KShortSeason, 3) X(KLongSeason, 4)              \
    X(GlimmerfallPang, 5) X(GlimmerfallPuzzle, 6) X(GlimmerfallRun, 7) X(GlimmerfallShooting, 8)   \
    X(HotTime, 9) X(EventSpecialOffer, 10) X(EventSale, 11) X(EventQuest, 12) X(League, 13)        \
    X(WorldRaid, 14) X(Wave, 15) X(Trophy, 16)
KROV_DECLARE_ENUM(ContentsOnType)

// Which score a trophy or score widget shows.
#define KROV_ENUM_TrophyScoreType(X)                                                               \
    X(kNone, 0) X(kNormalTrophy, 1) X(kLeagueTrophy, 2) X(kWinGameCard, 3)                         \
    X(kGoldRushTimeRecord, 4) X(kKingdomScore, 5) X(kWaveTrophy, 6) X(kWaveScore, 7)               \
    X(kWaveDeckTrophy, 8) X(kWorldTourIcon, 9)
KROV_DECLARE_ENUM(TrophyScoreType)

// Numbered children of a hero attachment widget.
#define KROV_ENUM_UIAttachNo(X) X(HeroInventory, 1) X(HeroDeck, 2)
KROV_DECLARE_ENUM(UIAttachNo)

// Numbered children of a button with an image and a lock.
#define KROV_ENUM_UIButtonImageAndLockNo(X) X(Image, 1) X(Lock, 2)
KROV_DECLARE_ENUM(UIButtonImageAndLockNo)

// Pages of the main lobby view.
#define KROV_ENUM_UIContentsMainViewPage(X) X(kNone, 0) X(kArenaPage, 1)
KROV_DECLARE_ENUM(UIContentsMainViewPage)

// Numbered children of an icon with a value label.
#define KROV_ENUM_UIImageAndLabelNo(X) X(IconImage, 1) X(ValueLabel, 2) X(AddObject, 3)
KROV_DECLARE_ENUM(UIImageAndLabelNo)

}  // namespace krov

#pragma once

// The tier ladder: story tiers (Prologue, Show1 to Show15), league tiers (League1 to League20) and
// arena tiers (Rookie 200 to Zantimer 232); within each arena gem the number in the name falls as
// the value rises (Bronze3 201, Bronze2 202, Bronze1 203), and the silver gem is spelled Sliver.
// Many tables hold tier columns.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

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

}  // namespace krov

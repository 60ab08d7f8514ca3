#pragma once

// Enumerations of the client's own that several subsystems share. Records hold these numbers and
// the subsystems compare them, so every member keeps its value and its name, which logs print.

#include "framework/Enum.h"

namespace krov {

// How a battle is run; the battle state holds it and the battle controller creates the battle
// manager of that mode.
#define KROV_ENUM_PlayMode(X)                                                                      \
    X(NONE, 0) X(SINGLE, 1) X(MULTI, 2) X(REPLAY, 3) X(WORLD_RAID, 4) X(WAVE_BATTLE, 5)
KROV_DECLARE_ENUM(PlayMode)

// The server kinds whose clock the server-time keeper holds; every time check of the client uses
// the lobby's clock (the countdown timer `KROVTimer` among them).
#define KROV_ENUM_ServerType(X) X(kLobby, 1)
KROV_DECLARE_ENUM(ServerType)

// The state of a battle object in the field.
#define KROV_ENUM_UnitState(X)                                                                     \
    X(None, 0) X(PreIdle, 1) X(Idle, 2) X(PreSummoning, 3) X(Summoning, 4) X(Attack, 5) X(Move, 6) \
    X(SpecialIdle, 7) X(SpecialAttack, 8) X(SpecialMove, 9) X(SpecialState, 10)                    \
    X(FusionDestroy, 11) X(Warf, 12) X(Dead, 13) X(Remove, 14)
KROV_DECLARE_ENUM(UnitState)

// How an object enters the field: None from a card placed on a tile, the others spawned by another
// object.
#define KROV_ENUM_UnitSpawnType(X)                                                                 \
    X(None, 0) X(Clone, 1) X(MoveToRight, 2) X(MoveToLeft, 3) X(Fusion, 4)
KROV_DECLARE_ENUM(UnitSpawnType)

// The kind of an entry of the world or kingdom chat.
#define KROV_ENUM_ChatType(X)                                                                      \
    X(kChat, 0) X(kRequestBattle, 1) X(kDonation, 2) X(kNotice, 3) X(kJoin, 4) X(kLeft, 5)         \
    X(kBanish, 6) X(kPromote, 7) X(kDelegation, 8) X(kDemote, 9) X(kJoinAccept, 10)                \
    X(kJoinReject, 11) X(kChangeNick, 12) X(kKingdomReplay, 13) X(kEmoticonChat, 14)
KROV_DECLARE_ENUM(ChatType)

// The state of an event: NONE (over), PROGRESS (running), READY (not started yet).
#define KROV_ENUM_EventState(X) X(NONE, 0) X(PROGRESS, 1) X(READY, 2)
KROV_DECLARE_ENUM(EventState)

// Which score a trophy or score widget shows.
#define KROV_ENUM_TrophyScoreType(X)                                                               \
    X(kNone, 0) X(kNormalTrophy, 1) X(kLeagueTrophy, 2) X(kWinGameCard, 3)                         \
    X(kGoldRushTimeRecord, 4) X(kKingdomScore, 5) X(kWaveTrophy, 6) X(kWaveScore, 7)               \
    X(kWaveDeckTrophy, 8) X(kWorldTourIcon, 9)
KROV_DECLARE_ENUM(TrophyScoreType)

}  // namespace krov

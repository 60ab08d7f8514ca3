/*
 * Builds the participant and kingdom records from field lists that are expanded together on the
 * last line. Card, CardSlot and WaveInfo take their fields from the shared lists, so a change
 * there alters the message schema too. User and Kingdom both hold Card records and are tied by
 * KingdomNo, which has the same type in each. Their PlacementUnits fields share a name but not a
 * type: PlacementUnit in User, Unit in Kingdom, so code for one does not fit the other. The
 * closing list puts the card records ahead of User and Kingdom, which contain them.
 */
#pragma once

// Records of the battle schema that describe the participants of a battle
// room and their kingdoms (both arrive in the matching answer).

#include "wire/protocol/BattleRecords.h"
#include "wire/protocol/DeckCardFields.h"

// Tells an observer of the room from a player. User has a member with the same name as this
// enumeration, so its field list writes the type in full as Protocol::UserType. NONE_UT is the
// Preset of that field, which makes 0 the value for a role not stated; a reader that looks only
// for OBSERVER would take such a user for a player.
#define KROV_PROTO_ENUM_Protocol_UserType(X) \
    X(NONE_UT, 0)                            \
    X(OBSERVER, 1)                           \
    X(PLAYER, 2)
// Has to stand before the records are expanded at the end, because the list of User names both the
// type and its enumerator NONE_UT. The list macro is found by its name, KROV_PROTO_ENUM_ followed
// by the two arguments, so renaming one means renaming the other.
KROV_PROTO_ENUM(Protocol, UserType)

#define KROV_PROTO_Protocol_Card(F) KROV_PROTO_FIELDS_DeckCard(F)
#define KROV_PROTO_Protocol_CardSlot(F) KROV_PROTO_FIELDS_DeckCardSlot(F)
#define KROV_PROTO_Protocol_WaveInfo(F) KROV_PROTO_FIELDS_WaveCards(F)

// A card at stake in the post-battle win-card pick.
#define KROV_PROTO_Protocol_PlunderAbleCard(F) \
    F(1, CardNo, Always, UInt64)               \
    F(2, TableNo, Always, Int32)               \
    F(3, Level, Always, Int32)                 \
    F(4, Qty, Always, Int32)

// Field numbers 13 to 16 are not used.
#define KROV_PROTO_Protocol_User(F)                                                           \
    F(1, UserNo, Always, UInt64)                                                              \
    F(2, Nick, Optional, String)                                                              \
    F(3, Level, Always, Int32)                                                                \
    F(4, Tier, Always, Int32)                                                                 \
    F(5, LadderPoint, Always, Int32)                                                          \
    F(6, Cards, Repeated, Message<Protocol::Card>)                                            \
    F(7, Location, Always, Int32)                                                             \
    F(8, Emoticon, Always, Int32)                                                             \
    F(9, PlacementUnits, Repeated, Message<Protocol::PlacementUnit>)                          \
    F(10, KingdomNo, Always, UInt64)                                                          \
    F(11, UserType, Always, Enum<Protocol::UserType>, Preset<Protocol::UserType::NONE_UT>)    \
    F(12, Team, Always, Enum<Protocol::TeamDirection>, Preset<Protocol::TeamDirection::NONE_TD>) \
    F(17, CardSlots, Repeated, Message<Protocol::CardSlot>)                                   \
    F(18, Waves, Repeated, Message<Protocol::WaveInfo>)                                       \
    F(19, MapEffectUnit, Optional, Message<Protocol::Unit>)                                   \
    F(20, WinningStreakCount, Always, Int32)                                                  \
    F(21, PlunderAbleCards, Repeated, Message<Protocol::PlunderAbleCard>)                     \
    F(22, WinCardLevel, Always, Int32)                                                        \
    F(23, WinCardPoint, Always, Int32)

// The emblem fields are mark table numbers of their parts, in wire order
// symbol, symbol colour, pattern, pattern colour, border.
#define KROV_PROTO_Protocol_Kingdom(F)                          \
    F(1, KingdomNo, Always, UInt64)                             \
    F(2, KingdomName, Optional, String)                         \
    F(3, KingdomLevel, Always, Int32)                           \
    F(4, Cards, Repeated, Message<Protocol::Card>)              \
    F(5, PlacementUnits, Repeated, Message<Protocol::Unit>)     \
    F(6, RoundScore, Always, Int32)                             \
    F(7, SeasonScore, Always, Int32)                            \
    F(8, KingdomMarkSymbol, Always, Int32)                      \
    F(9, KingdomMarkSymbolColor, Always, Int32)                 \
    F(10, KingdomMarkPattern, Always, Int32)                    \
    F(11, KingdomMarkPatternColor, Always, Int32)               \
    F(12, KingdomMarkBorder, Always, Int32)                     \
    F(13, KingdomLocation, Always, Int32)

#define KROV_PROTO_BATTLE_USER_RECORDS(M) \
    M(Protocol, Card)                     \
    M(Protocol, CardSlot)                 \
    M(Protocol, WaveInfo)                 \
    M(Protocol, PlunderAbleCard)          \
    M(Protocol, User)                     \
    M(Protocol, Kingdom)
KROV_PROTO_BATTLE_USER_RECORDS(KROV_PROTO_MESSAGE)

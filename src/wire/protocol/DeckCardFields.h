#pragma once

// Field lists that the battle and message schemas share: a deck card as both
// servers send it, its costume slot and the cards of a wave.

// CardNo is the owner's card number that slots, waves and trophy rewards
// refer to. Field 5 is not used.
#define KROV_PROTO_FIELDS_DeckCard(F) \
    F(1, CardNo, Always, UInt64)      \
    F(2, TableNo, Always, Int32)      \
    F(3, Level, Always, Int32)        \
    F(4, Qty, Always, Int32)          \
    F(6, Rank, Always, Int32)         \
    F(7, Trophy, Always, Int32)

// The costume slot of a deck card; 0 means none.
#define KROV_PROTO_FIELDS_DeckCardSlot(F) \
    F(1, BaseCardNo, Always, UInt64)      \
    F(2, EquipedCardNo, Always, UInt64)

// Entries with the same WaveNo add up, their card numbers in list order.
#define KROV_PROTO_FIELDS_WaveCards(F) \
    F(1, WaveNo, Always, Int32)        \
    F(2, CardNos, Repeated, UInt64)

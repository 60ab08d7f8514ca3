#pragma once

// The enumerations of the shop, its packs and granted products; wealth has its own header
// (WealthType.h), read by the account store.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// Kind of coupon.
#define KROV_ENUM_CouponType(X) X(NONE, 0) X(Public, 1) X(Event, 2) X(Promote, 3)
KROV_DECLARE_ENUM(CouponType)

// How a granted product is presented on screen (product records and the reward directing).
#define KROV_ENUM_DirectionType(X)                                                                 \
    X(NONE, 0) X(Card, 1) X(KingdomCard, 2) X(ProbabilityCard, 3) X(BuffWinGoldUp, 4)              \
    X(Special, 5) X(CastleGuardian, 6)
KROV_DECLARE_ENUM(DirectionType)

// Sub-type of a draw-lots (gacha) row.
#define KROV_ENUM_DrawLotsSubType(X) X(NONE, 0) X(Normal, 1) X(Limited, 2)
KROV_DECLARE_ENUM(DrawLotsSubType)

// Rounding used by a stage-control increase.
#define KROV_ENUM_IncreaseType(X) X(NONE, 0) X(RoundOff, 1) X(RoundHalfDown, 2)
KROV_DECLARE_ENUM(IncreaseType)

// How an item box grants its items.
#define KROV_ENUM_ItemProvideType(X) X(NONE, 0) X(Random, 1) X(Select, 2) X(ItemBoxLink, 3)
KROV_DECLARE_ENUM(ItemProvideType)

// The application store of the build, sent as "marketType" in requests.
#define KROV_ENUM_MarketType(X)                                                                    \
    X(NONE, 0) X(PlayStore, 1) X(Apple, 2) X(OneStore, 3) X(GalaxyStore, 4)
KROV_DECLARE_ENUM(MarketType)

// Kind of a buff bought in the shop.
#define KROV_ENUM_ShopBuffType(X)                                                                  \
    X(NONE, 0) X(GoldUp, 1) X(CardUp, 2) X(PackOpenTimeDown, 3) X(DailyCandy, 4)                   \
    X(DailyBooster, 5) X(WinGoldUp, 6) X(WinTrophyUp, 7) X(WinCardExpUp, 8)
KROV_DECLARE_ENUM(ShopBuffType)

// Which shop offer a cycle refreshes.
#define KROV_ENUM_ShopCycleType(X)                                                                 \
    X(NONE, 0) X(Eventshop, 1) X(SpecialItem, 2) X(Emoticon, 3) X(SpecialCard, 4)
KROV_DECLARE_ENUM(ShopCycleType)

// How the shop shows an item pack.
#define KROV_ENUM_ShopDisplayType(X)                                                               \
    X(NONE, 0) X(SpecialNormal, 1) X(SpecialCard, 2) X(SpecialEmoticon, 3) X(SpecialPack, 4)
KROV_DECLARE_ENUM(ShopDisplayType)

// Kind of each entry of a shop item pack: a shop item or an item box.
#define KROV_ENUM_ShopItemPackType(X) X(NONE, 0) X(ShopItem, 1) X(ItemBox, 2)
KROV_DECLARE_ENUM(ShopItemPackType)

// When a limited shop item pack becomes available again.
#define KROV_ENUM_ShopLimitTimeType(X) X(NONE, 0) X(AtExactlyNoon, 1) X(AfterPurchase, 2)
KROV_DECLARE_ENUM(ShopLimitTimeType)

// Purchase limit period of a shop item.
#define KROV_ENUM_ShopLimitType(X)                                                                 \
    X(NONE, 0) X(Daily, 1) X(Weekly, 2) X(Monthly, 3) X(WatchAdvertisement, 4) X(ActivateOnUse, 5)
KROV_DECLARE_ENUM(ShopLimitType)

}  // namespace krov

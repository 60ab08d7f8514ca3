/*
 * Defines one numbered list of wealth kinds and turns it into the enum type `WealthType`. The list
 * macro takes another macro as its parameter and applies it to each name and number pair, so a
 * name and its number are written in one place. The numbers rise through the list without
 * duplicates but with wide gaps, and marker members fence off the pack ranges.
 */
#pragma once

// Every currency, item and grant kind of the game: the price type of shop items, the type of
// granted products and the key of wealth quantities and limits. Packs are 100 to 198.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print.

#include "framework/Enum.h"

namespace krov {

// StartPack (99) and EndPack (199) lie just outside the pack range, so a strict comparison between
// them accepts 100 to 198. That span includes the inner markers StartIpPack (181) and EndIpPack
// (198), which in turn enclose GlimmerfallPack to TessivanePack (182 to 186). A name ending in
// Pack does not prove membership: AdvertisementPack is 70, ChancePack 201 and SlotOpenPack 701.
// Tapjoy (100000) exceeds 65535, so a 16-bit field cannot hold every value. Each line of the list
// but the last needs its closing backslash, or the macro ends early.
#define KROV_ENUM_WealthType(X)                                                                    \
    X(NONE, 0) X(Gold, 1) X(Candy, 2) X(Card, 3) X(Exp, 4) X(Buff, 5) X(Special, 6)                \
    X(KingdomExp, 7) X(KingdomPoint, 8) X(KingdomCard, 9) X(KingdomSpecial, 10)                    \
    X(CrystalPoint, 11) X(AdvertisementRewardPack, 68) X(ConnectBenefits, 69)                      \
    X(AdvertisementPack, 70) X(AdvertisementSlot, 71) X(AdvertisementShopCard, 72)                 \
    X(Advertisement, 73) X(AdvertisementZorpGameCoin, 74) X(AdvertisementZorpGameLifeAdd, 75)      \
    X(AdvertisementLooby, 76) X(AdvertisementLoobyCandy, 77) X(AdvertisementLoobyGold, 78)         \
    X(AdvertisementDailyQuest, 79) X(NormalReset, 80) X(RareReset, 81) X(UniqueReset, 82)          \
    X(HeroReset, 83) X(LegendReset, 84) X(SeasonPass, 85) X(FreePass, 86) X(GoldRushTicket, 90)    \
    X(GoldRushStar, 91) X(GoldRushDestroy, 92) X(GoldRushTime, 93) X(KlimmoryTicket, 94)           \
    X(StartPack, 99) X(FreePack, 100) X(FreeHugePack, 101) X(TilePack, 102) X(TutorialPack, 103)   \
    X(SilverPack, 104) X(SilverHugePack, 105) X(GoldPack, 106) X(GoldHugePack, 107)                \
    X(DiamondPack, 108) X(DiamondHugePack, 109) X(LegendPack, 110) X(HeroPack, 111)                \
    X(UniquePack, 112) X(RarePack, 113) X(NormalPack, 114) X(BronzePack, 115)                      \
    X(BronzeHugePack, 116) X(SlotFullPackAdd, 117) X(AllStarPack, 118) X(RuckLegendPack, 119)      \
    X(LeaguePack, 120) X(NormalHugePack, 121) X(RareHugePack, 122) X(UniqueHugePack, 123)          \
    X(HeroHugePack, 124) X(KingdomNormalPack, 125) X(KingdomRarePack, 126)                         \
    X(KingdomUniquePack, 127) X(KingdomHeroPack, 128) X(KingdomLegendPack, 129)                    \
    X(LeagueStarPack, 130) X(ArenaSeasonPack, 131) X(NewBronzePack, 132) X(NewSilverPack, 133)     \
    X(NewGoldPack, 134) X(NewDiamondPack, 135) X(RedSilverPack, 136) X(RedGoldPack, 137)           \
    X(RedPlatinumPack, 138) X(PurpleSilverPack, 139) X(PurpleGoldPack, 140)                        \
    X(PurplePlatinumPack, 141) X(BlackSilverPack, 142) X(BlackGoldPack, 143)                       \
    X(BlackPlatinumPack, 144) X(CrystalPack, 145) X(NewShopBronzePack, 146)                        \
    X(NewShopSilverPack, 147) X(NewShopGoldPack, 148) X(NewShopDiamondPack, 149)                   \
    X(NewPVEBronzePack, 150) X(NewPVESilverPack, 151) X(NewPVEGoldPack, 152)                       \
    X(NewPVEDiamondPack, 153) X(StartIpPack, 181) X(GlimmerfallPack, 182) X(CoravexPack, 183)      \
    X(QuenmaraPack, 184) X(HalvendorPack, 185) X(TessivanePack, 186) X(EndIpPack, 198)             \
    X(EndPack, 199) X(OneChanceSeason, 200) X(ChancePack, 201) X(ChanceSpecial, 203)               \
    X(ChanceEmoticon, 204) X(PlunderTicket, 300) X(KingdomBattleTicket, 301)                       \
    X(KingdomDonationTicket, 302) X(ZorpGameCoin, 303) X(WorldRaidTicket, 304)                     \
    X(ZorpPangAddCoin, 305) X(Emoticon, 500) X(BattleWinGold, 700) X(SlotOpenPack, 701)            \
    X(ShopPack, 702) X(KingdomPack, 703) X(AllPack, 704) X(IpPack, 705) X(KingdomCamp, 800)        \
    X(KingdomGuardian, 801) X(KingdomPattern, 802) X(KingdomPatternColor, 803)                     \
    X(KingdomSymbol, 804) X(KingdomSymbolColor, 805) X(KingdomBorder, 806) X(CastleGuardian, 900)  \
    X(CashGold, 997) X(CashCandy, 998) X(Cash, 999) X(ArenaDeckSlot, 1500) X(NormalStar, 2000)     \
    X(ArenaStar, 2001) X(WorldRaidPoint, 3000) X(CostumeCoin, 3001) X(StoryPackDailyLimit, 4000)   \
    X(PVPPackDailyLimit, 4001) X(CrystalPackRefill, 5000) X(AdPlunderTicket, 5001)                 \
    X(Tapjoy, 100000)
// LogDetailsType repeats many of these names under other numbers, so a cast between the two types
// gives wrong members. From StartPack to NormalPack the distance is 80 (GoldPack is 26 there and
// 106 here), but LeaguePack is 35 there and 120 here, while 115 is BronzePack.
KROV_DECLARE_ENUM(WealthType)

}  // namespace krov

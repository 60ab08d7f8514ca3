#pragma once

// The enumerations of devices, accounts and the action logs; the servers have their own header
// (ServerType.h).
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// Address family of a server host.
#define KROV_ENUM_AddressFamily(X) X(NONE, 0) X(IPv4, 1) X(IPv6, 2)
KROV_DECLARE_ENUM(AddressFamily)

// Country or time zone code.
#define KROV_ENUM_CountryType(X) X(NONE, 0) X(UTC, 1) X(ENG, 2) X(KOR, 3) X(CHN, 4) X(JPN, 5)
KROV_DECLARE_ENUM(CountryType)

// The series a card, pack or stage belongs to (card, pack-type, shop-item-pack and stage tables).
#define KROV_ENUM_IPType(X)                                                                        \
    X(NONE, 0) X(Glimmerfall, 1) X(Coravex, 2) X(Quenmara, 3) X(Halvendor, 4) X(Tessivane, 5)      \
    X(Ombrellin, 6) X(Pockarran, 7) X(Vantimore, 8) X(Ystralund, 9) X(Harrowmark, 10)              \
    X(Tumbrick, 11) X(All, 12)
KROV_DECLARE_ENUM(IPType)

// Action category of a wealth log entry.
#define KROV_ENUM_LogActionType(X)                                                                 \
    X(NONE, 0) X(Admission, 1) X(Buy, 2) X(Collection, 3) X(Donation, 4) X(Give, 5) X(Open, 6)     \
    X(Reward, 7) X(Upgrade, 8)
KROV_DECLARE_ENUM(LogActionType)

// Detail category of a wealth log entry.
#define KROV_ENUM_LogDetailsType(X)                                                                \
    X(NONE, 0) X(NormalBattleReward, 1) X(PlunderBattleReward, 2) X(KingdomBattleReward, 3)        \
    X(KingdomSeasonReward, 4) X(KingdomRoundReward, 5) X(AchievementReward, 6)                     \
    X(ZORPGameReward, 7) X(ShopCardBuy, 8) X(ShopPackBuy, 9) X(ShopGoldBuy, 10)                    \
    X(ShopCandyBuy, 11) X(ShopBuffBuy, 12) X(ShopSpecialBuy, 13) X(UserDonation, 14)               \
    X(KingdomDonation, 15) X(UserNameChange, 16) X(KingdomCreate, 17) X(SpecialActivation, 18)     \
    X(StartPack, 19) X(FreePack, 20) X(FreeHugePack, 21) X(TilePack, 22) X(TutorialPack, 23)       \
    X(SilverPack, 24) X(SilverHugePack, 25) X(GoldPack, 26) X(GoldHugePack, 27) X(DiamondPack, 28) \
    X(DiamondHugePack, 29) X(LegendPack, 30) X(HeroPack, 31) X(UniquePack, 32) X(RarePack, 33)     \
    X(NormalPack, 34) X(LeaguePack, 35) X(NormalHugePack, 36) X(RareHugePack, 37)                  \
    X(UniqueHugePack, 38) X(HeroHugePack, 39) X(KingdomNormalPack, 40) X(KingdomRarePack, 41)      \
    X(KingdomUniquePack, 42) X(KingdomHeroPack, 43) X(KingdomLegendPack, 44) X(StartIpPack, 45)    \
    X(GlimmerfallPack, 46) X(CoravexPack, 47) X(QuenmaraPack, 48) X(HalvendorPack, 49)             \
    X(TessivanePack, 50) X(EndIpPack, 51) X(EndPack, 52) X(SlotOpenPack, 53) X(ShopPack, 54)       \
    X(KingdomPack, 55) X(AllPack, 56) X(IpPack, 57) X(PlunderTicket, 58)                           \
    X(KingdomBattleTicket, 59) X(KingdomDonationTicket, 60) X(OneChanceSeason, 61)                 \
    X(ChancePack, 62) X(ChanceSpecial, 63) X(ChanceEmoticon, 64) X(DailyCandy, 65)                 \
    X(KingdomMark, 66) X(TutorialReward, 67) X(QuestReward, 68) X(KingdomBattleDailyReward, 69)    \
    X(KingdomCard, 70) X(KingdomSkin, 71) X(KingdomSpecial, 72) X(SpecialSlotOpen, 73)             \
    X(KingdomSpecialSlotOpen, 74) X(CardUpgrade, 75) X(KingdomCardUpgrade, 76)                     \
    X(KingdomCampUpgrade, 77) X(KingdomGuardianUpgrade, 78)
KROV_DECLARE_ENUM(LogDetailsType)

// The account platform of a login.
#define KROV_ENUM_LoginPlatformType(X)                                                             \
    X(NONE, 0) X(Guest, 1) X(Google, 2) X(Apple, 3) X(Facebook, 4)
KROV_DECLARE_ENUM(LoginPlatformType)

// Whether a wealth log entry is a gain or a use.
#define KROV_ENUM_LogUseType(X) X(NONE, 0) X(Acquisition, 1) X(Use, 2)
KROV_DECLARE_ENUM(LogUseType)

// Operating system of the device.
#define KROV_ENUM_OSType(X) X(NONE, 0) X(Android, 1) X(IOS, 2) X(PC, 3)
KROV_DECLARE_ENUM(OSType)

}  // namespace krov

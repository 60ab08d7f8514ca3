#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/OrderedMap.h"
#include "tables/core/Table.h"

namespace krov {

enum class CardRarity : int;
enum class DayOfTheWeekType : int;
enum class DonationType : int;
enum class KingdomAuthorityType : int;
enum class KingdomBattleScheduleType : int;
enum class KingdomFilterType : int;
enum class KingdomMemberType : int;
enum class KingdomSkinType : int;
enum class LadderTier : int;
enum class LogoType : int;
enum class RankCalculateType : int;
enum class SpecialType : int;
enum class UnitSummonType : int;
enum class WealthType : int;

// "tabledata/510_Kingdom": the kingdom-wide constants, in row 1. Cells 26-55
// are ten (start card, count, level) groups; cells 56-63 the base deck.
#define KROV_TABLE_Kingdom(X)                                                                  \
    X(SCALAR, int, roundCalculateTime, RoundCalculateTime)                                     \
    X(SCALAR, int, seasonCalculateTime, SeasonCalculateTime)                                   \
    X(SCALAR, int, kingdomStartRankingPoint, KingdomStartRankingPoint)                         \
    X(SCALAR, int, kingdomNameLimitMin, KingdomNameLimitMin)                                   \
    X(SCALAR, int, kingdomNameLimitMax, KingdomNameLimitMax)                                   \
    X(SCALAR, int, kingdomExplanationLimitString, KingdomExplanationLimitString)               \
    X(SCALAR, int, requiredLV, RequiredLV)                                                     \
    X(SCALAR, int, requiredRank, RequiredRank)                                                 \
    X(SCALAR, int, requiredGold, RequiredGold)                                                 \
    X(SCALAR, int, maxMemberCount, MaxMemberCount)                                             \
    X(SCALAR, int, kingdomWaitngMemberCount, KingdomWaitngMemberCount)                         \
    X(SCALAR, KingdomMemberType, kingdomJoinMemberType, KingdomJoinMemberType)                 \
    X(SCALAR, int, kingdomMasterDelegateSthToSbTime, KingdomMasterDelegateSthToSbTime)         \
    X(SCALAR, int, waitTimeForRejoin, WaitTimeForRejoin)                                       \
    X(SCALAR, int, newMemberIndividualDonationLimitTime, NewMemberIndividualDonationLimitTime) \
    X(SCALAR, int, newMemberKingdomDonationLimitTime, NewMemberKingdomDonationLimitTime)       \
    X(SCALAR, int, newMemberKingdomBattleLimitTime, NewMemberKingdomBattleLimitTime)           \
    X(SCALAR, int, kingdomMaxLV, KingdomMaxLV)                                                 \
    X(SCALAR, int, kingdomRankigScoreEXPRatio, KingdomRankigScoreEXPRatio)                     \
    X(SCALAR, int, kingdomRankigScorePointRatio, KingdomRankigScorePointRatio)                 \
    X(SCALAR, int, kingdomCastleLink, KingdomCastleLink)                                       \
    X(SCALAR, int, kingdomCampStartLV, KingdomCampStartLV)                                     \
    X(SCALAR, int, kingdomGuardianLink, KingdomGuardianLink)                                   \
    X(SCALAR, int, kingdomGuardianStartLV, KingdomGuardianStartLV)                             \
    X(SCALAR, float, dailyDonationResetTime, DailyDonationResetTime)                           \
    X(GROUP, 10, 3)                                                                            \
    X(LIST, int, kingdomStartCardList, KingdomStartCard, 10)                                   \
    X(LIST, int, cardCountList, CardCount, 10)                                                 \
    X(LIST, int, cardLVList, CardLV, 10)                                                       \
    X(LIST, int, kingdomDeckBaseCardList, KingdomDeckBaseCard, 8)
KROV_TABLE_ROW(Kingdom)

class TableKingdom : public TableBase<TableKingdom, TableKingdomData> {
public:
    KROV_TABLE_ACCESSORS(Kingdom)
    TableKingdom();
};

// "tabledata/511_KingdomInfo": one row per kingdom level (the row number):
// the exp to reach it, the upgrade limits at it and the cards it opens.
#define KROV_TABLE_KingdomInfo(X)                                    \
    X(SCALAR, LadderTier, tierinfo, Tierinfo)                        \
    X(SCALAR, int, kingdomExp, KingdomExp)                           \
    X(SCALAR, int, campUpgradeLimit, CampUpgradeLimit)               \
    X(SCALAR, int, guardianUpgradeLimit, GuardianUpgradeLimit)       \
    X(SCALAR, int, normalCardUpgradeLimit, NormalCardUpgradeLimit)   \
    X(SCALAR, int, rareCardUpgradeLimit, RareCardUpgradeLimit)       \
    X(SCALAR, int, uniqueCardUpgradeLimit, UniqueCardUpgradeLimit)   \
    X(SCALAR, int, heroCardUpgradeLimit, HeroCardUpgradeLimit)       \
    X(SCALAR, int, legendCardUpgradeLimit, LegendCardUpgradeLimit)   \
    X(LIST, int, kingdomLVOpenCardList, KingdomLVOpenCard, 20)
KROV_TABLE_ROW(KingdomInfo)

class TableKingdomInfo : public TableBase<TableKingdomInfo, TableKingdomInfoData> {
public:
    KROV_TABLE_ACCESSORS(KingdomInfo)
    TableKingdomInfo();
};

// "tabledata/512_KingdomUpgradeCost": the costs of kingdom cards of a rarity
// (unit cards) or of a summon type (camp and guardian); element L-1 of a
// list is the step from level L to L+1.
#define KROV_TABLE_KingdomUpgradeCost(X)                                                           \
    X(SCALAR, CardRarity, kingdomCardType, KingdomCardType)                                        \
    X(SCALAR, UnitSummonType, kingdomInfoType, KingdomInfoType)                                    \
    X(SCALAR, int, cardPurchasePoint, CardPurchasePoint)                                           \
    X(SCALAR, int, maxCardValue, MaxCardValue)                                                     \
    X(SCALAR, int, maxCardValueExcessReturnKingdomPoint, MaxCardValueExcessReturnKingdomPoint)     \
    X(LIST, int, nextUpgradeCardCountList, NextUpgradeCardCount, 20)                               \
    X(LIST, int, nextUpgradePointList, NextUpgradePoint, 20)                                       \
    X(LIST, int, upgradeKingdomEXPList, UpgradeKingdomEXP, 20)
KROV_TABLE_ROW(KingdomUpgradeCost)

class TableKingdomUpgradeCost : public TableBase<TableKingdomUpgradeCost, TableKingdomUpgradeCostData> {
public:
    KROV_TABLE_ACCESSORS(KingdomUpgradeCost)
    TableKingdomUpgradeCost();
};

// "tabledata/513_Donation": donation rules per donation type and ladder tier.
// Cells 6-11 are three (rarity, count) request groups, cells 12-36 five
// groups of the per-rarity lists; the lists of a group fill independently,
// so a "-1" shifts one list against its partners.
#define KROV_TABLE_Donation(X)                                              \
    X(SCALAR, DonationType, donationType, DonationType)                     \
    X(SCALAR, LadderTier, ladderTier, LadderTier)                           \
    X(SCALAR, int, nextDonationTime, NextDonationTime)                      \
    X(SCALAR, int, dailyDonationCardLimit, DailyDonationCardLimit)          \
    X(SCALAR, int, donationTicketAdd, DonationTicketAdd)                    \
    X(GROUP, 3, 2)                                                          \
    X(LIST, CardRarity, requestRarityList, RequestRarity, 3)                \
    X(LIST, int, requestCountList, RequestCount, 3)                         \
    X(GROUP, 5, 5)                                                          \
    X(LIST, CardRarity, donationRarityList, DonationRarity, 5)              \
    X(LIST, int, donationMaxCountList, DonationMaxCount, 5)                 \
    X(LIST, int, kingdomExpList, KingdomExp, 5)                             \
    X(LIST, int, playerExpList, PlayerExp, 5)                               \
    X(LIST, int, rewardGoldList, RewardGold, 5)
KROV_TABLE_ROW(Donation)

class TableDonation : public TableBase<TableDonation, TableDonationData> {
public:
    KROV_TABLE_ACCESSORS(Donation)
    TableDonation();
};

// "tabledata/517_KingdomDailyReward": the reward for a day's count of
// kingdom battles; cells 2-7 are three (shop item, count) groups.
#define KROV_TABLE_KingdomDailyReward(X)                                         \
    X(SCALAR, int, kingdomTicketUseCount, KingdomTicketUseCount)                 \
    X(GROUP, 3, 2)                                                               \
    X(LIST, int, kingdomPointRewardLinkList, KingdomPointRewardLink, 3)          \
    X(LIST, int, pointRewardCountList, PointRewardCount, 3)
KROV_TABLE_ROW(KingdomDailyReward)

class TableKingdomDailyReward : public TableBase<TableKingdomDailyReward, TableKingdomDailyRewardData> {
public:
    KROV_TABLE_ACCESSORS(KingdomDailyReward)
    TableKingdomDailyReward();
};

// "tabledata/515_KingdomRoundReward": the rewards at the end of a kingdom
// battle round by rank range; cells 6-11 and 12-17 are (box, count) groups.
#define KROV_TABLE_KingdomRoundReward(X)                                                   \
    X(SCALAR, RankCalculateType, rankCalculateType, RankCalculateType)                     \
    X(SCALAR, float, roundRankMin, RoundRankMin)                                           \
    X(SCALAR, float, roundRankMax, RoundRankMax)                                           \
    X(SCALAR, int, kingdomEXPReward, KingdomEXPReward)                                     \
    X(SCALAR, int, kingdomPointReward, KingdomPointReward)                                 \
    X(GROUP, 3, 2)                                                                         \
    X(LIST, int, roundRewardLinkList, RoundRewardLink, 3)                                  \
    X(LIST, int, roundRewardCountList, RoundRewardCount, 3)                                \
    X(GROUP, 3, 2)                                                                         \
    X(LIST, int, kingdomRoundBelongRewardLinkList, KingdomRoundBelongRewardLink, 3)        \
    X(LIST, int, kingdomRoundBelongRewardValueList, KingdomRoundBelongRewardValue, 3)
KROV_TABLE_ROW(KingdomRoundReward)

class TableKingdomRoundReward : public TableBase<TableKingdomRoundReward, TableKingdomRoundRewardData> {
public:
    KROV_TABLE_ACCESSORS(KingdomRoundReward)
    TableKingdomRoundReward();
};

// "tabledata/516_KingdomSeasonReward": the season's rewards, laid out as the
// round rewards.
#define KROV_TABLE_KingdomSeasonReward(X)                                                  \
    X(SCALAR, RankCalculateType, rankCalculateType, RankCalculateType)                     \
    X(SCALAR, float, seasonRankMin, SeasonRankMin)                                         \
    X(SCALAR, float, seasonRankMax, SeasonRankMax)                                         \
    X(SCALAR, int, kingdomEXPReward, KingdomEXPReward)                                     \
    X(SCALAR, int, kingdomPointReward, KingdomPointReward)                                 \
    X(GROUP, 3, 2)                                                                         \
    X(LIST, int, seasonRewardLinkList, SeasonRewardLink, 3)                                \
    X(LIST, int, seasonRewardCountList, SeasonRewardCount, 3)                              \
    X(GROUP, 3, 2)                                                                         \
    X(LIST, int, kingdomSeasonBelongRewardLinkList, KingdomSeasonBelongRewardLink, 3)      \
    X(LIST, int, kingdomSeasonBelongRewardValueList, KingdomSeasonBelongRewardValue, 3)
KROV_TABLE_ROW(KingdomSeasonReward)

class TableKingdomSeasonReward : public TableBase<TableKingdomSeasonReward, TableKingdomSeasonRewardData> {
public:
    KROV_TABLE_ACCESSORS(KingdomSeasonReward)
    TableKingdomSeasonReward();
};

// "tabledata/518_KingdomLogo": the parts of a kingdom's mark; cells 2-26 are
// five whole-or-empty slots of (layer, wealth, price, icon, resource).
#define KROV_TABLE_KingdomLogo(X)                                                         \
    X(SCALAR, int, kingdomLvLimit, KingdomLvLimit)                                        \
    X(GROUP, 5, 5)                                                                        \
    X(LIST, LogoType, logoTypeList, LogoType, 5)                                          \
    X(LIST, WealthType, kingdomLogoPurchaseTypeList, KingdomLogoPurchaseType, 5)          \
    X(LIST, int, purchaseCountList, PurchaseCount, 5)                                     \
    X(LIST, std::string, iconResourceNameList, IconResourceName, 5)                       \
    X(LIST, std::string, resourceNameList, ResourceName, 5)
KROV_TABLE_ROW(KingdomLogo)

class TableKingdomLogo : public TableBase<TableKingdomLogo, TableKingdomLogoData> {
public:
    // One layer entry of one row, the caller's own copy.
    struct KingdomLogoUnitData {
        KingdomLogoUnitData(int tableNo, int kingdomLvLimit, LogoType logoType, WealthType wealthType, int wealthValue,
                            std::string iconResourceName, std::string resourceName)
            : tableNo(tableNo), kingdomLvLimit(kingdomLvLimit), logoType(logoType), wealthType(wealthType),
              wealthValue(wealthValue), iconResourceName(std::move(iconResourceName)),
              resourceName(std::move(resourceName)) {}

        int tableNo;
        int kingdomLvLimit;
        LogoType logoType;
        WealthType wealthType;
        int wealthValue;
        std::string iconResourceName;
        std::string resourceName;
    };

    KROV_TABLE_ACCESSORS(KingdomLogo)
    TableKingdomLogo();

    // The first slot of row `tableNo` offering `logoType` whose names are not
    // "0"; none for an absent row or no such slot, without a log.
    static std::optional<KingdomLogoUnitData> GetKingdomLogoUnitDataByTableNoAndLogoType(int tableNo,
                                                                                        LogoType logoType);
    // That entry of every row offering it, in file order.
    static std::vector<KingdomLogoUnitData> GetKingdomLogoUnitDataListByLogoType(LogoType logoType);
};

// "tabledata/519_KingdomSkin": kingdom skins; cells 2-9 are two slots of
// (skin type, wealth, price, resource).
#define KROV_TABLE_KingdomSkin(X)                                                         \
    X(SCALAR, int, kingdomLvLimit, KingdomLvLimit)                                        \
    X(GROUP, 2, 4)                                                                        \
    X(LIST, KingdomSkinType, kingdomSkinTypeList, KingdomSkinType, 2)                     \
    X(LIST, WealthType, kingdomSkinPurchaseTypeList, KingdomSkinPurchaseType, 2)          \
    X(LIST, int, purchaseCountList, PurchaseCount, 2)                                     \
    X(LIST, std::string, resourceSkinLinkList, ResourceSkinLink, 2)
KROV_TABLE_ROW(KingdomSkin)

class TableKingdomSkin : public TableBase<TableKingdomSkin, TableKingdomSkinData> {
public:
    KROV_TABLE_ACCESSORS(KingdomSkin)
    TableKingdomSkin();
};

// "tabledata/520_KingdomFilter": the choices of one kingdom option; cells
// 3-32 are fifteen (value, label) pairs. A choice is held as its position.
#define KROV_TABLE_KingdomFilter(X)                                      \
    X(SCALAR, KingdomFilterType, kingdomFilterType, KingdomFilterType)   \
    X(SCALAR, int, filterBaseValue, FilterBaseValue)                     \
    X(GROUP, 15, 2)                                                      \
    X(LIST, int, filterValueList, FilterValue, 15)                       \
    X(TEXT_LIST, kingdomFilterString, KingdomFilterString, 15)
KROV_TABLE_ROW(KingdomFilter)

class TableKingdomFilter : public TableBase<TableKingdomFilter, TableKingdomFilterData> {
public:
    KROV_TABLE_ACCESSORS(KingdomFilter)
    TableKingdomFilter();

    // The first row in file order of that option, or none.
    static const TableKingdomFilterData* GetKingdomFilterByFilterType(KingdomFilterType kingdomFilterType);
};

// "tabledata/521_KingdomBattleSchedule": the phases of the kingdom battle week.
#define KROV_TABLE_KingdomBattleSchedule(X)                                                   \
    X(SCALAR, KingdomBattleScheduleType, kingdomBattleScheduleType, KingdomBattleScheduleType) \
    X(SCALAR, DayOfTheWeekType, startDayOfTheWeek, StartDayOfTheWeek)                          \
    X(SCALAR, int, battleScheduleStartTime, BattleScheduleStartTime)                           \
    X(SCALAR, int, scheduleMaintenanceTime, ScheduleMaintenanceTime)
KROV_TABLE_ROW(KingdomBattleSchedule)

class TableKingdomBattleSchedule : public TableBase<TableKingdomBattleSchedule, TableKingdomBattleScheduleData> {
public:
    KROV_TABLE_ACCESSORS(KingdomBattleSchedule)
    TableKingdomBattleSchedule();
};

// "tabledata/522_KingdomSpecialPurchase": the price of a card special for a
// kingdom card, per kind of special.
#define KROV_TABLE_KingdomSpecialPurchase(X)                                         \
    X(SCALAR, SpecialType, kingdomSpecialBuyType, KingdomSpecialBuyType)             \
    X(SCALAR, WealthType, kingdomSpecialPurchaseType, KingdomSpecialPurchaseType)    \
    X(SCALAR, int, kingdomSpecialPurchaseValue, KingdomSpecialPurchaseValue)
KROV_TABLE_ROW(KingdomSpecialPurchase)

class TableKingdomSpecialPurchase : public TableBase<TableKingdomSpecialPurchase, TableKingdomSpecialPurchaseData> {
public:
    // The price of one kind of special, the map holder's own copy.
    struct KingdomSpecialPurchaseUnitData {
        KingdomSpecialPurchaseUnitData(SpecialType kingdomSpecialType, WealthType kingdomSpecialPurchaseWealthType,
                                       int kingdomSpecialPurchaseWealthValue)
            : kingdomSpecialType(kingdomSpecialType),
              kingdomSpecialPurchaseWealthType(kingdomSpecialPurchaseWealthType),
              kingdomSpecialPurchaseWealthValue(kingdomSpecialPurchaseWealthValue) {}

        SpecialType kingdomSpecialType;
        WealthType kingdomSpecialPurchaseWealthType;
        int kingdomSpecialPurchaseWealthValue;
    };

    KROV_TABLE_ACCESSORS(KingdomSpecialPurchase)
    TableKingdomSpecialPurchase();

    // A new map of the price per kind, in the file order of each kind's first
    // row; a repeated kind is logged and left out.
    static OrderedMap<SpecialType, KingdomSpecialPurchaseUnitData> GetKingdomSpecialPurchaseUnitDataDictionary();
};

// "tabledata/523_KingdomPosition": one row per member rank.
#define KROV_TABLE_KingdomPosition(X)                                   \
    X(SCALAR, KingdomMemberType, kingdomPosition, KingdomPosition)      \
    X(SCALAR, int, kingdomPositionUseType, KingdomPositionUseType)      \
    X(LIST, KingdomAuthorityType, kingdomAuthorityList, KingdomAuthority, 11)
KROV_TABLE_ROW(KingdomPosition)

class TableKingdomPosition : public TableBase<TableKingdomPosition, TableKingdomPositionData> {
public:
    KROV_TABLE_ACCESSORS(KingdomPosition)
    TableKingdomPosition();
};

}  // namespace krov

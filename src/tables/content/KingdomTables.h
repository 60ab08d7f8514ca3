#pragma once

#include "framework/enums/GameEnums.h"
#include "tables/core/Table.h"

namespace krov {

// "tabledata/511_KingdomInfo": one row per kingdom level (the row number).
#define KROV_TABLE_KingdomInfo(X)          \
    X(SCALAR, int, kingdomExp, KingdomExp) \
    X(LIST, int, kingdomLVOpenCardList, KingdomLVOpenCard, 10)
KROV_TABLE_ROW(KingdomInfo)

class TableKingdomInfo : public TableBase<TableKingdomInfo, TableKingdomInfoData> {
public:
    KROV_TABLE_ACCESSORS(KingdomInfo)
    TableKingdomInfo();
};

// "tabledata/512_KingdomUpgradeCost": the upgrade costs of kingdom cards of a
// rarity (unit cards) or of a summon type (camp and guardian cards); element
// L-1 of a list is the step from level L to L+1.
#define KROV_TABLE_KingdomUpgradeCost(X)                                  \
    X(SCALAR, CardRarity, kingdomCardType, KingdomCardType)               \
    X(SCALAR, UnitSummonType, kingdomInfoType, KingdomInfoType)           \
    X(SCALAR, int, maxCardValue, MaxCardValue)                            \
    X(LIST, int, nextUpgradeCardCountList, NextUpgradeCardCount, 14)      \
    X(LIST, int, nextUpgradePointList, NextUpgradePoint, 14)
KROV_TABLE_ROW(KingdomUpgradeCost)

class TableKingdomUpgradeCost : public TableBase<TableKingdomUpgradeCost, TableKingdomUpgradeCostData> {
public:
    KROV_TABLE_ACCESSORS(KingdomUpgradeCost)
    TableKingdomUpgradeCost();
};

// "tabledata/513_Donation": donation rules per donation type and ladder tier.
// The five per-rarity lists are read cell by cell from one run of groups, so
// position i of each list belongs to the same rarity unless a cell is "-1".
#define KROV_TABLE_Donation(X)                                              \
    X(SCALAR, DonationType, donationType, DonationType)                     \
    X(SCALAR, LadderTier, ladderTier, LadderTier)                           \
    X(SCALAR, int, nextDonationTime, NextDonationTime)                      \
    X(SCALAR, int, dailyDonationCardLimit, DailyDonationCardLimit)          \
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

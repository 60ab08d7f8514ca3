#pragma once

#include <vector>

#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

enum class CardRarity : int;
enum class DonationType : int;
enum class KingdomAuthorityType : int;
enum class KingdomMemberType : int;
enum class LadderTier : int;
enum class UnitSummonType : int;

class TableDonationData;
class TableKingdomUpgradeCostData;

// Donation rules by donation type and ladder tier, with each rarity's limits.
class TableCustomDataManager::KingdomDonationData : public TableCustomDataManager::TableCustomData {
public:
    // The limits of one rarity in one donation.
    struct DonationData {
        int tableNo = 0;
        DonationType donationType{};
        LadderTier ladderTier{};
        CardRarity donationCardRarity{};
        int donationCardRarityMaxCount = 0;
        int kingdomExp = 0;
        int playerExp = 0;
        int rewardShopItemTableLink = 0;
    };
    using RarityMap = OrderedMap<CardRarity, DonationData>;

    void InitializeData() override;
    void ClearData() override;

    int GetDonationTableNo(DonationType donationType, LadderTier ladderTier) const;
    int GetNextDonationCoolTime(DonationType donationType, LadderTier ladderTier) const;
    // The rarity limits of the type and tier (none when it has no rule), and
    // in `kingdomUserDailyTotalDonationLimitCount` the row's daily card limit.
    const RarityMap* GetDonationLimitDataDictionary(DonationType donationType, LadderTier ladderTier,
                                                    int& kingdomUserDailyTotalDonationLimitCount) const;

private:
    const TableDonationData* FindRow(DonationType donationType, LadderTier ladderTier) const;

    OrderedMap<DonationType, OrderedMap<LadderTier, const TableDonationData*>> _kingdomDailyDonationTableDataDictionary;
    OrderedMap<DonationType, OrderedMap<LadderTier, RarityMap>> _kingdomDonationDataDictionary;
};

// Which member ranks are in use, what each may do, and the ranks around one.
class TableCustomDataManager::KingdomPositionData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override;
    void ClearData() override;

    bool IsUsedKingdomMemberType(KingdomMemberType memberType) const;
    bool HasAutorityPermissionPossible(KingdomMemberType memberType) const;
    bool IsAuthorityPermissionPossible(KingdomMemberType memberType, KingdomAuthorityType authorityType) const;
    // The next lower / higher rank in use; NONE when there is none.
    KingdomMemberType GetKingdomMemberTypeToPrevMemberType(KingdomMemberType memberType) const;
    KingdomMemberType GetKingdomMemberTypeToNextMemberType(KingdomMemberType memberType) const;
    bool HasKingdomMemberTypeToPrevMemberType(KingdomMemberType memberType) const;
    bool HasKingdomMemberTypeToNextMemberType(KingdomMemberType memberType) const;

private:
    KingdomMemberType WalkToUsedRank(KingdomMemberType from, int step) const;

    OrderedMap<KingdomMemberType, bool> _memberTypeUseList;
    OrderedMap<KingdomMemberType, const std::vector<KingdomAuthorityType>*> _memberAuthorityList;
};

// Kingdom card upgrade costs by card rarity and by summon type.
class TableCustomDataManager::KingdomUnitUpgradeData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override;
    void ClearData() override;

    const TableKingdomUpgradeCostData* GetKingdomUnitUpgradeData(CardRarity cardRarity) const;
    const TableKingdomUpgradeCostData* GetKingdomNonUnitUpgradeData(UnitSummonType unitSummonType) const;

private:
    OrderedMap<CardRarity, const TableKingdomUpgradeCostData*> _kingdomUpgradeCostDataSeparatedByCardRarity;
    OrderedMap<UnitSummonType, const TableKingdomUpgradeCostData*> _kingdomUpgradeCostDataSeparatedByUnitSummonType;
};

// The kingdom level at which each kingdom card opens.
class TableCustomDataManager::KingdomUnitKingdomLvData : public TableCustomDataManager::TableCustomData {
public:
    using LevelMap = OrderedMap<int, int>;

    void InitializeData() override;
    void ClearData() override;

    int GetUnitAppearKingdomLv(int tableNo) const;
    // (card table number, kingdom level) in the order of the build.
    const LevelMap& GetEnumerator() const { return _kingdomUnitAppearKingdomLvDataDictionary; }

private:
    LevelMap _kingdomUnitAppearKingdomLvDataDictionary;
};

}  // namespace krov

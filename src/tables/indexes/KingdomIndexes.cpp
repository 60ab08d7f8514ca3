/*
 * Indexes the kingdom sheets: donation limits, member ranks and their authorities, upgrade costs,
 * and the kingdom level that opens each card. InitializeData fills the maps and the getters only
 * read them. Several maps point at rows, or at lists inside rows, that the sheets own, so the
 * sheets must stay loaded while the indexes are in use. How repeated keys are handled differs:
 * maps filled with Add keep the first entry, those filled with Set take the last.
 */
#include "tables/indexes/KingdomIndexes.h"

#include <algorithm>
#include <string>

#include "framework/Debug.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/content/KingdomTables.h"

namespace krov {

namespace {

// Reads a list that may be shorter than the one it runs beside: with {5, 7}, position 1 gives 7
// and position 2 gives 0 instead of reading past the end.
template <class V>
V At(const std::vector<V>& list, size_t i) {
    return i < list.size() ? list[i] : V{};
}

}  // namespace

// --- donations ---

void TableCustomDataManager::KingdomDonationData::InitializeData() {
    for (const auto& [no, row] : TableDonation::GetSheet()) {
        DonationType type = row->donationType();
        LadderTier tier = row->ladderTier();
        if (!_kingdomDailyDonationTableDataDictionary.Contains(type)) _kingdomDailyDonationTableDataDictionary.Add(type, {});
        // One row is accepted per donation type and ladder tier. Skipping a repeated row here,
        // before the rarity part, keeps both maps built from the same row.
        if (!_kingdomDailyDonationTableDataDictionary.Find(type)->Add(tier, row.get())) {
            Debug::LogErrorWithAdditionalData(
                "[KingdomDonationLimitData] InitializeData, _kingdomDailyDonationTableDataDictionary[tempDonationType] "
                "already contain type. type= ",
                EnumName(type));
            continue;
        }
        if (!_kingdomDonationDataDictionary.Contains(type)) _kingdomDonationDataDictionary.Add(type, {});
        auto& tiers = *_kingdomDonationDataDictionary.Find(type);
        if (!tiers.Contains(tier)) tiers.Add(tier, {});
        RarityMap& rarities = *tiers.Find(tier);
        const auto& rarityList = row->donationRarityList();
        for (size_t i = 0; i < rarityList.size(); ++i) {
            CardRarity rarity = rarityList[i];
            // Skips the entry but still advances i, which keeps the parallel lists in step. With
            // rarities {NONE, X} and maximum counts {0, 5}, X gets 5.
            if (rarity == CardRarity::NONE) continue;
            // Within one row the first entry of a rarity is kept; a repeat only brings a warning.
            if (rarities.Contains(rarity)) {
                Debug::LogWarning(
                    "[KingdomDonationLimitData] InitializeData, "
                    "_kingdomDonationDataDictionary[tempDonationType][tempLadderTier] already contain data. cardRarity= " +
                    EnumName(rarity));
                continue;
            }
            // The four lists are read at the rarity's position, and a list too short for it yields
            // 0 for that field.
            rarities.Add(rarity, DonationData{row->no(), type, tier, rarity, At(row->donationMaxCountList(), i),
                                              At(row->kingdomExpList(), i), At(row->playerExpList(), i),
                                              At(row->rewardGoldList(), i)});
        }
    }
}

void TableCustomDataManager::KingdomDonationData::ClearData() {
    _kingdomDailyDonationTableDataDictionary.clear();
    _kingdomDonationDataDictionary.clear();
}

// Serves the getters that need the whole row. It gives null if either the type or the tier is
// unknown and logs nothing, leaving that to the caller.
const TableDonationData* TableCustomDataManager::KingdomDonationData::FindRow(DonationType donationType,
                                                                              LadderTier ladderTier) const {
    const auto* tiers = _kingdomDailyDonationTableDataDictionary.Find(donationType);
    const auto* row = tiers ? tiers->Find(ladderTier) : nullptr;
    return row ? *row : nullptr;
}

int TableCustomDataManager::KingdomDonationData::GetDonationTableNo(DonationType donationType,
                                                                   LadderTier ladderTier) const {
    const auto* row = FindRow(donationType, ladderTier);
    return row ? row->no() : 0;
}

int TableCustomDataManager::KingdomDonationData::GetNextDonationCoolTime(DonationType donationType,
                                                                        LadderTier ladderTier) const {
    const auto* row = FindRow(donationType, ladderTier);
    // A cool time of 0 can mean a row without waiting time or no row at all; GetDonationTableNo
    // likewise gives 0 for a missing row.
    return row ? row->nextDonationTime() : 0;
}

// Returns the limits per rarity and writes the daily total through the reference. Both maps are
// filled from the same rows, so an unknown type and tier logs two errors, gives null and sets the
// total to 0.
const TableCustomDataManager::KingdomDonationData::RarityMap*
TableCustomDataManager::KingdomDonationData::GetDonationLimitDataDictionary(
    DonationType donationType, LadderTier ladderTier, int& kingdomUserDailyTotalDonationLimitCount) const {
    const auto* tiers = _kingdomDonationDataDictionary.Find(donationType);
    const RarityMap* result = tiers ? tiers->Find(ladderTier) : nullptr;
    const std::string detail = EnumName(donationType) + " ladderTier= ";
    if (!result)
        Debug::LogErrorWithAdditionalData(
            "[KingdomDonationLimitData] GetDonationData, returnDonationDataDictionary is null. donationType= " + detail,
            EnumName(ladderTier));
    const auto* row = FindRow(donationType, ladderTier);
    // The total is written on every call, so nothing of the caller's earlier value remains. A row
    // whose own limit is 0 is logged as well, though its rarity map is still returned.
    kingdomUserDailyTotalDonationLimitCount = row ? row->dailyDonationCardLimit() : 0;
    if (kingdomUserDailyTotalDonationLimitCount == 0)
        Debug::LogErrorWithAdditionalData(
            "[KingdomDonationLimitData] GetDonationData, kingdomUserDailyTotalDonationLimitCount is zero. "
            "donationType= " +
                detail,
            EnumName(ladderTier));
    return result;
}

// --- member ranks ---

void TableCustomDataManager::KingdomPositionData::InitializeData() {
    for (const auto& [no, row] : TableKingdomPosition::GetSheet()) {
        bool used = row->kingdomPositionUseType() > 0;
        // Unused ranks are recorded too, with false. WalkToUsedRank depends on this to tell a rank
        // to step over from one the sheet doesn't have.
        _memberTypeUseList.Set(row->kingdomPosition(), used);
        // Stores the address of the row's own list rather than a copy, and only for ranks in use.
        if (used) _memberAuthorityList.Set(row->kingdomPosition(), &row->kingdomAuthorityList());
    }
}

void TableCustomDataManager::KingdomPositionData::ClearData() {
    _memberTypeUseList.clear();
    _memberAuthorityList.clear();
}

bool TableCustomDataManager::KingdomPositionData::IsUsedKingdomMemberType(KingdomMemberType memberType) const {
    const bool* used = _memberTypeUseList.Find(memberType);
    // A rank missing from the sheet counts as unused.
    return used && *used;
}

bool TableCustomDataManager::KingdomPositionData::HasAutorityPermissionPossible(KingdomMemberType memberType) const {
    auto* const* list = _memberAuthorityList.Find(memberType);
    // True if the rank is in use and has at least one authority, whichever it is. The null test
    // must precede the dereference, as unused ranks may have no list.
    return IsUsedKingdomMemberType(memberType) && list && !(*list)->empty();
}

bool TableCustomDataManager::KingdomPositionData::IsAuthorityPermissionPossible(
    KingdomMemberType memberType, KingdomAuthorityType authorityType) const {
    auto* const* list = _memberAuthorityList.Find(memberType);
    return IsUsedKingdomMemberType(memberType) && list &&
           std::find((*list)->begin(), (*list)->end(), authorityType) != (*list)->end();
}

// Steps through the rank values from the neighbour of the given rank, so that rank itself is never
// tested first. If 3 and 5 are in use and 4 is listed as unused, going up from 3 gives 5; if 4 is
// not listed at all, the walk ends there with NONE. That first unlisted value is also what ends
// the loop, so step must not be 0.
KingdomMemberType TableCustomDataManager::KingdomPositionData::WalkToUsedRank(KingdomMemberType from, int step) const {
    for (auto rank = static_cast<KingdomMemberType>(ToInt(from) + step);;
         rank = static_cast<KingdomMemberType>(ToInt(rank) + step)) {
        const bool* used = _memberTypeUseList.Find(rank);
        if (!used) return KingdomMemberType::NONE;
        if (*used) return rank;
    }
}

KingdomMemberType TableCustomDataManager::KingdomPositionData::GetKingdomMemberTypeToPrevMemberType(
    KingdomMemberType memberType) const {
    // Ranks below EliteKnight get NONE without a walk; EliteKnight itself still looks at the
    // values beneath it.
    if (memberType < KingdomMemberType::EliteKnight) return KingdomMemberType::NONE;
    return WalkToUsedRank(memberType, -1);
}

KingdomMemberType TableCustomDataManager::KingdomPositionData::GetKingdomMemberTypeToNextMemberType(
    KingdomMemberType memberType) const {
    // The upper counterpart: only ranks above Duke are turned away here, and from Duke the walk
    // ends at the first value the sheet lacks.
    if (memberType > KingdomMemberType::Duke) return KingdomMemberType::NONE;
    return WalkToUsedRank(memberType, +1);
}

bool TableCustomDataManager::KingdomPositionData::HasKingdomMemberTypeToPrevMemberType(
    KingdomMemberType memberType) const {
    return GetKingdomMemberTypeToPrevMemberType(memberType) != KingdomMemberType::NONE;
}

bool TableCustomDataManager::KingdomPositionData::HasKingdomMemberTypeToNextMemberType(
    KingdomMemberType memberType) const {
    return GetKingdomMemberTypeToNextMemberType(memberType) != KingdomMemberType::NONE;
}

// --- kingdom card costs ---

void TableCustomDataManager::KingdomUnitUpgradeData::InitializeData() {
    for (const auto& [no, row] : TableKingdomUpgradeCost::GetSheet()) {
        // The two tests are independent, so one row can serve both as the cost of a rarity and as
        // the cost of a summon type. NONE in either column keeps the row out of that map, and a
        // later row with the same key replaces the earlier one.
        if (row->kingdomCardType() != CardRarity::NONE)
            _kingdomUpgradeCostDataSeparatedByCardRarity.Set(row->kingdomCardType(), row.get());
        if (row->kingdomInfoType() != UnitSummonType::NONE)
            _kingdomUpgradeCostDataSeparatedByUnitSummonType.Set(row->kingdomInfoType(), row.get());
    }
}

void TableCustomDataManager::KingdomUnitUpgradeData::ClearData() {
    _kingdomUpgradeCostDataSeparatedByCardRarity.clear();
    _kingdomUpgradeCostDataSeparatedByUnitSummonType.clear();
}

const TableKingdomUpgradeCostData* TableCustomDataManager::KingdomUnitUpgradeData::GetKingdomUnitUpgradeData(
    CardRarity cardRarity) const {
    auto* const* row = _kingdomUpgradeCostDataSeparatedByCardRarity.Find(cardRarity);
    return row ? *row : nullptr;
}

const TableKingdomUpgradeCostData* TableCustomDataManager::KingdomUnitUpgradeData::GetKingdomNonUnitUpgradeData(
    UnitSummonType unitSummonType) const {
    auto* const* row = _kingdomUpgradeCostDataSeparatedByUnitSummonType.Find(unitSummonType);
    // Null means that no cost row names the summon type; it is not logged, so callers have to
    // check.
    return row ? *row : nullptr;
}

// --- kingdom card opening levels ---

void TableCustomDataManager::KingdomUnitKingdomLvData::InitializeData() {
    for (const auto& [level, row] : TableKingdomInfo::GetSheet()) {
        for (int cardTableNo : row->kingdomLVOpenCardList()) {
            // A card is expected under one level only. If a second level lists it, the level
            // entered first stays and the error names the level that was refused.
            if (!_kingdomUnitAppearKingdomLvDataDictionary.Add(cardTableNo, level))
                Debug::LogErrorWithAdditionalData(
                    "[KingdomUnitKingdomLvData] InitializeData, KingdomInfoData kingdomLVOpenCardList is wrong. Kingdom "
                    "Lv= " +
                        std::to_string(level) + ", cardTableNo= ",
                    std::to_string(cardTableNo));
        }
    }
}

void TableCustomDataManager::KingdomUnitKingdomLvData::ClearData() { _kingdomUnitAppearKingdomLvDataDictionary.clear(); }

int TableCustomDataManager::KingdomUnitKingdomLvData::GetUnitAppearKingdomLv(int tableNo) const {
    const int* level = _kingdomUnitAppearKingdomLvDataDictionary.Find(tableNo);
    // Zero means that no kingdom level lists the card in its opening list.
    return level ? *level : 0;
}

}  // namespace krov

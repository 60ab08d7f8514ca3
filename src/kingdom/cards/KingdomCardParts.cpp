/*
 * Shared lookups for the kingdom card pages: the user's kingdom and membership, rank checks, the
 * upgrade cost row and the kingdom's points. They hold no state and ask the user storage, the
 * kingdom pool or the table indexes afresh on each call. IsKing, HasRight, CostRow and
 * KingdomPoints accept null and answer false, null or zero, so a lookup's result can be passed
 * straight on.
 */
#include "kingdom/cards/KingdomCardParts.h"

#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov::kingdom_cards {

std::shared_ptr<KingdomData> UserKingdom() {
    auto user = StorageUser::instance().userData();
    // Kingdom number 0 stands for no kingdom, so the pool is not asked for it.
    if (!user || user->GetUserKingdomNo() == 0) return nullptr;
    return KingdomDataPoolManager::instance().GetKingdomData(user->GetUserKingdomNo());
}

std::shared_ptr<KingdomUserData> UserMembership(const KingdomData* kingdom) {
    return KingdomMembership(kingdom, StorageUser::instance().userNo());
}

bool IsKing(const KingdomUserData* member) { return member && member->memberType() == KingdomMemberType::King; }

std::shared_ptr<TableCustomDataManager::KingdomPositionData> RightsIndex() {
    return TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomPositionData>(
        TableCustomDataManager::kKingdomPositionData);
}

bool HasRight(const KingdomUserData* member, KingdomAuthorityType right) {
    if (!member) return false;
    auto rights = RightsIndex();
    // A missing index and a missing right both give false; callers that must tell them apart ask
    // RightsIndex first.
    return rights && rights->IsAuthorityPermissionPossible(member->memberType(), right);
}

const TableKingdomUpgradeCostData* CostRow(const CardData* card) {
    const TableCardData* row = card ? card->cardTableData() : nullptr;
    if (!row) return nullptr;
    auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomUnitUpgradeData>(
        TableCustomDataManager::kKingdomUnitUpgradeData);
    return index ? index->GetKingdomUnitUpgradeData(row->rarity()) : nullptr;
}

uint64_t KingdomPoints(const KingdomData* kingdom) {
    return kingdom ? kingdom->GetKingdomWealthQuantity(WealthType::KingdomPoint) : 0;
}

}  // namespace krov::kingdom_cards

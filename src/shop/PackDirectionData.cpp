/*
 * Turns a granted product into a display entry holding the current quantity, the change, the card
 * to show and the number of copies gained. ConvertToData picks the source by wealth type, reading
 * the user's storage or the pooled kingdom at the moment of the call. Entries with the same key
 * can then be merged through UpdateData, and SetDisplayValue derives the number to show from the
 * stored quantity. Lookups that fail leave a zero or an empty card in the entry instead of
 * preventing it.
 */
#include "shop/PackDirectionData.h"

#include <algorithm>
#include <cmath>

#include "framework/Debug.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {

std::shared_ptr<KingdomData> PooledKingdom(uint64_t kingdomNo) {
    return KingdomDataPoolManager::instance().GetKingdomData(kingdomNo);
}

// Returns 0 both for a kingdom that is not pooled and for one without points.
uint64_t KingdomPoint(uint64_t kingdomNo) {
    const auto kingdom = PooledKingdom(kingdomNo);
    return kingdom ? kingdom->GetKingdomWealthQuantity(WealthType::KingdomPoint) : 0;
}

// The kingdom's own record of the card of that table number.
std::shared_ptr<CardData> KingdomCard(uint64_t kingdomNo, uint64_t cardTableNo) {
    const auto kingdom = PooledKingdom(kingdomNo);
    if (!kingdom) return nullptr;
    return kingdom->GetKingdomCardData(static_cast<int>(cardTableNo));
}

// Copies converted into wealth: the amount over the return per copy, rounded up.
int32_t ReturnedCopies(int32_t deltaQuantity, int returnPerCopy) {
    // Guards the division; a missing return rate yields no copies. With a rate of 100, an amount
    // of 250 gives 2.5 and so 3 copies.
    if (returnPerCopy <= 0) return 0;
    return static_cast<int32_t>(std::ceil(static_cast<float>(deltaQuantity) / static_cast<float>(returnPerCopy)));
}

// Takes the number of the user's special record, not a table number, and goes through that record
// to its table row. The result is a new CardData made for showing, separate from the user's stored
// cards.
std::shared_ptr<CardData> SpecialCardForDisplay(uint64_t specialNo) {
    const auto special = StorageUser::instance().GetSpecialData(specialNo);
    if (!special) return nullptr;
    const auto* row = TableCardSpecial::GetData(special->specialTableNo());
    if (!row) return nullptr;
    auto card = std::make_shared<CardData>(special->no(), row->baseCardIndex(), 1, 1, 0, 0, 0, 0);
    card->SetSpecialData(special->cardTableNo());
    return card;
}

// Here the argument is a table number, unlike in SpecialCardForDisplay; it becomes the number of
// the new card as well.
std::shared_ptr<CardData> GuardianCardForDisplay(uint64_t uniqueTableNo) {
    const auto unique = StorageUser::instance().GetPlacementUniqueCardData(static_cast<int>(uniqueTableNo));
    if (!unique) return nullptr;
    return std::make_shared<CardData>(uniqueTableNo, unique->tableNo(), 1, 1, 0, 0, 0, 0);
}

// The user's kingdom, or 0 (logged) when there is none to read.
uint64_t KingdomToRead(const char* what) {
    // Missing user data is treated like a user without a kingdom.
    const auto user = StorageUser::instance().userData();
    const uint64_t kingdomNo = user ? user->GetUserKingdomNo() : 0;
    if (kingdomNo == 0) {
        Debug::LogError(std::string("[PackDirectionData] ConvertToData, User kingdomNo is 0 when processing ") + what +
                        ".");
        return 0;
    }
    // A known kingdom number is not sufficient, since its data must also be in the pool. Returning
    // 0 for both failures lets callers test a single value.
    if (!PooledKingdom(kingdomNo)) {
        Debug::LogError(std::string("[PackDirectionData] ConvertToData, kingdomData is null when processing ") +
                        what + ".");
        return 0;
    }
    return kingdomNo;
}

}  // namespace


// The display value starts equal to the current value and changes only through SetDisplayValue.
PackDirectionData::PackDirectionData(uint64_t key, WealthType wealthType, DirectionType directionType,
                                     uint64_t currentValue, int32_t deltaValue, std::shared_ptr<CardData> cardData,
                                     int32_t gainCardQuantity)
    : key_(key),
      wealthType_(wealthType),
      directionType_(directionType),
      currentValue_(currentValue),
      displayValue_(currentValue),
      deltaValue_(deltaValue),
      cardData_(std::move(cardData)),
      gainCardQuantity_(gainCardQuantity) {}

// Never returns null. The quantities are a snapshot of the holdings at call time, so the entry
// does not follow later changes until UpdateData brings in a newer one.
std::shared_ptr<PackDirectionData> PackDirectionData::ConvertToData(uint64_t key, const ProductData& product) {
    StorageUser& user = StorageUser::instance();
    const uint64_t subValue = product.subValue();
    std::shared_ptr<CardData> card;
    uint64_t current = 0;
    int32_t gained = 0;
    switch (product.wealthType()) {
        case WealthType::Gold:
            current = user.gold();
            // With the Card direction the gold came from converted copies: the sub value names the
            // card, and its rarity selects the return rate from which the number of copies is
            // worked back.
            if (product.directionType() == DirectionType::Card) {
                card = user.GetCardData(subValue);
                const auto* table = card ? card->cardTableData() : nullptr;
                const auto* cost = table ? TableCardUpgradeCost::GetData(static_cast<int>(table->rarity())) : nullptr;
                gained = cost ? ReturnedCopies(product.deltaQuantity(), cost->maxCardValueExcessReturnGold()) : 0;
            }
            break;
        case WealthType::Card:
            // The card is found by the product's own number here, while the gold case above uses
            // the sub value.
            card = user.GetCardData(product.no());
            current = card ? static_cast<uint64_t>(card->quantity()) : 0;
            gained = product.deltaQuantity();
            break;
        case WealthType::Special:
            card = SpecialCardForDisplay(product.no());
            break;
        case WealthType::KingdomPoint:
            // Without a readable kingdom the entry keeps 0 and no card, but is still returned with
            // its change.
            if (const uint64_t kingdomNo = KingdomToRead("KingdomPoint")) {
                current = KingdomPoint(kingdomNo);
                if (product.directionType() == DirectionType::KingdomCard) {
                    card = KingdomCard(kingdomNo, subValue);
                    const auto* table = card ? card->cardTableData() : nullptr;
                    const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomUnitUpgradeData>(
                        TableCustomDataManager::TableCustomDataType::kKingdomUnitUpgradeData);
                    // The rate depends on the card's rarity; a missing card, index or cost row
                    // gives 0 copies.
                    const auto* cost = table && index ? index->GetKingdomUnitUpgradeData(table->rarity()) : nullptr;
                    gained = cost ? ReturnedCopies(product.deltaQuantity(), cost->maxCardValueExcessReturnKingdomPoint())
                                  : 0;
                }
            }
            break;
        case WealthType::KingdomCard:
            if (const uint64_t kingdomNo = KingdomToRead("KingdomCard")) {
                card = KingdomCard(kingdomNo, subValue);
                current = card ? static_cast<uint64_t>(card->quantity()) : 0;
                gained = product.deltaQuantity();
            }
            break;
        case WealthType::CastleGuardian:
            card = GuardianCardForDisplay(subValue);
            break;
        case WealthType::CostumeCoin:
            current = user.costumeCoin();
            // The direction decides how the sub value is read: as a guardian's table number or as
            // a special record's number. Other directions show coins without a card.
            if (product.directionType() == DirectionType::CastleGuardian) card = GuardianCardForDisplay(subValue);
            if (product.directionType() == DirectionType::Special) card = SpecialCardForDisplay(subValue);
            break;
        default:
            current = user.GetUserWealthQuantity(product.wealthType());
            break;
    }
    return std::make_shared<PackDirectionData>(key, product.wealthType(), product.directionType(), current,
                                               product.deltaQuantity(), std::move(card), gained);
}

// Merges a later entry into this one. The newer holding replaces the old one while the changes add
// up: 100 with a change of 10, merged with 130 and 20, gives 130 and 30. The display value is left
// alone, so SetDisplayValue has to follow for it to reflect the new holding.
void PackDirectionData::UpdateData(const PackDirectionData& other) {
    if (other.key_ != key_) {
        Debug::LogError("[PackDirectionData] UpdateData, key is not equal.");
        return;
    }
    currentValue_ = other.currentValue_;
    deltaValue_ += other.deltaValue_;
    cardData_ = other.cardData_;
    gainCardQuantity_ += other.gainCardQuantity_;
}

// Counts back from the current value: with 500 held, 200 shows 300, 600 shows 0 and -50 shows 550.
// Zero leaves the display value as it is.
void PackDirectionData::SetDisplayValue(int reduceValue) {
    // Held at 0: a holding below the later grants would wrap the unsigned count.
    if (reduceValue > 0)
        displayValue_ = currentValue_ - std::min(currentValue_, static_cast<uint64_t>(reduceValue));
    else if (reduceValue < 0)
        displayValue_ = currentValue_ + static_cast<uint64_t>(-static_cast<int64_t>(reduceValue));
}

}  // namespace krov

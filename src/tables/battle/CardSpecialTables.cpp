/*
 * Defines the two special-card tables and finds a special card's shop item by its position in the
 * base card's row.
 */
#include "tables/battle/CardSpecialTables.h"

#include <algorithm>

namespace krov {

KROV_TABLE_DEFINE(CardSpecial, "tabledata/58_CardSpecial")
KROV_TABLE_DEFINE(CardSlotSpecial, "tabledata/64_CardSlotSpecial")

int ShopItemOfSpecialCard(int baseCardNo, int specialCardNo) {
    const auto* row = TableCardSpecial::GetData(baseCardNo);
    if (!row) return -1;
    const auto& cards = row->specialUnitLinkList();
    auto found = std::find(cards.begin(), cards.end(), specialCardNo);
    if (found == cards.end()) return -1;
    size_t i = static_cast<size_t>(found - cards.begin());
    // A card at index 4 gives -1 when only four shop items are listed.
    return i < row->shopItemLinkList().size() ? row->shopItemLinkList()[i] : -1;
}

}  // namespace krov

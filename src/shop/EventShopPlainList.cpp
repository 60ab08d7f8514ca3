/*
 * Filters the opened event shops down to the plain list and answers whether anything in that list
 * can be bought. Both functions share one filter, so the list and the offer agree.
 */
#include "shop/EventShopPlainList.h"

#include <algorithm>
#include <memory>

#include "framework/enums/EventEnums.h"
#include "rules/ShopPackRules.h"
#include "state/StorageEvent.h"
#include "state/StorageShop.h"
#include "state/records/events/EventData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/content/EventTables.h"

namespace krov {

namespace {

bool IsLeftOutOfPlainList(const EventData& event) {
    const TableEventShopData* row = TableEventShop::GetData(event.increase());
    if (!row) return false;
    if (row->eventActivate() != EventActivate::NONE || row->shopOrder() == -1) return true;
    if (row->eventUIType() != EventUIType::ShopArenaPass) return false;
    // An arena pass without items has no purchase to look up, so it is left out.
    if (row->itemInfoList().empty()) return true;
    const auto pass = StorageShop::instance().GetEventShopItemPackData(row->itemInfoList().front());
    // A pass with no purchase record stays listed; a buy count of 1 removes it.
    return pass && pass->buyCount() > 0;
}

}  // namespace

std::vector<EventData> PlainEventShopList() {
    std::vector<EventData> shops = StorageEvent::instance().GetOpenedEventShopList();
    std::erase_if(shops, IsLeftOutOfPlainList);
    return shops;
}

bool IsAbleToBuyInPlainEventShopList() {
    std::vector<std::shared_ptr<EventData>> shops;
    // The list is a fresh copy, so its events can be moved from.
    for (EventData& shop : PlainEventShopList()) shops.push_back(std::make_shared<EventData>(std::move(shop)));
    return KROVUtil::IsAbleToBuyAnyEventShopItem(&shops);
}

}  // namespace krov

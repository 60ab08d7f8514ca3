#pragma once

#include "engine/Link.h"

namespace krov {

class PopupBase;
class TableEventShopData;

// The event shop popup above the events area, opened on one shop.
class EventShopOpening : public engine::RequiredLink<EventShopOpening, "EventShopOpening"> {
public:
    // The open popup, showing only the first running shop that sells the
    // pack; none, with the popup closed again, when none sells it.
    virtual PopupBase* OpenPopupIfItemsOnSale(int shopItemPackTableNo) = 0;
    // The plain opening with the given shop's tab selected when it is listed.
    virtual void OpenOnShop(const TableEventShopData* eventShopTableData) = 0;
};

}  // namespace krov

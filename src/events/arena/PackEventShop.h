#pragma once

#include "framework/InstalledLink.h"

namespace krov {

class PopupBase;

// The event shop above the events area, opened on the shop that sells a pack.
class PackEventShop : public InstalledLink<PackEventShop> {
public:
    // The open event shop popup, showing only the first running shop that
    // sells the pack; none, with the popup closed again, when none sells it.
    virtual PopupBase* OpenPopupIfItemsOnSale(int shopItemPackTableNo) = 0;
};

}  // namespace krov

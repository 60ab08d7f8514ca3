#pragma once

#include "framework/Enum.h"

namespace krov {

// What a shop slot sells; it chooses the buy popup and the refusal texts.
#define KROV_ENUM_ShopSaleType(X)                                                                        \
    X(kNone, 0) X(kCardSlot, 1) X(kPack, 2) X(kGold, 3) X(kCandy, 4) X(kBuff, 5) X(kSpecialCard, 6) \
        X(kSpecialOffer, 7) X(kCoupon, 8)
KROV_DECLARE_ENUM(ShopSaleType)

}  // namespace krov

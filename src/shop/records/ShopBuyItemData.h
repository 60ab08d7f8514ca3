#pragma once

#include <cstdint>

#include "framework/enums/GameEnumsMToZ.h"

namespace krov {

// A price to pay for a shop item pack.
struct ShopBuyItemData {
    int no = 0;
    WealthType wealthType = WealthType::NONE;
    int32_t wealthValue = 0;
};

}  // namespace krov

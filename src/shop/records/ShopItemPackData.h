#pragma once

#include <string>

#include "framework/enums/GameEnumsMToZ.h"

namespace krov {

// One product of the shop, keyed by its shop item pack row: how often it was bought.
class ShopItemPackData {
public:
    virtual ~ShopItemPackData() = default;

    void UpdateBuyCount(int buyCount, int accumulatedBuyCount) {
        buyCount_ = buyCount;
        accumulatedBuyCount_ = accumulatedBuyCount;
    }

    int tableNo() const { return tableNo_; }
    int buyCount() const { return buyCount_; }
    int accumulatedBuyCount() const { return accumulatedBuyCount_; }

private:
    int tableNo_ = 0;
    int buyCount_ = 0;
    int accumulatedBuyCount_ = 0;
};

// One grant of a reply: the wealth it changes and by how much (negative for a spend).
struct ProductData {
    WealthType wealthType = WealthType::NONE;
    int deltaQuantity = 0;
};

}  // namespace krov

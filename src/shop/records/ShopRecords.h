#pragma once

#include <cstdint>
#include <string>

namespace krov {

enum class WealthType : int;

// The user's purchases of one shop item pack.
class ShopItemPackData {
public:
    explicit ShopItemPackData(int tableNo = 0, int buyCount = 0) : tableNo(tableNo), buyCount(buyCount) {}
    int tableNo = 0;
    int buyCount = 0;
};

// How often a shop item was gained in the current period, and when the
// period resets (unix milliseconds as text).
class ShopItemLimitData {
public:
    int tableNo = 0;
    int32_t count = 0;
    std::string resetTime;
};

// A price to pay for a shop item pack.
class ShopBuyItemData {
public:
    int no = 0;
    WealthType wealthType{};
    int32_t wealthValue = 0;
};

// One grant of a reply: the wealth it changes and by how much (negative for a spend).
class ProductData {
public:
    WealthType wealthType{};
    int64_t deltaQuantity = 0;
};

}  // namespace krov

#pragma once

#include <cstdint>
#include <string>

namespace krov {

enum class WealthType : int;

// One purchase choice that a confirmation popup hands to its buyer: the
// shop item pack row, its display name and the price to pay.
struct ShopBuyItemData {
    ShopBuyItemData() = default;
    ShopBuyItemData(int no, std::string packageName, WealthType wealthType, int32_t wealthValue)
        : no(no), packageName(std::move(packageName)), wealthType(wealthType), wealthValue(wealthValue) {}

    int no = 0;
    std::string packageName;
    WealthType wealthType{};
    int32_t wealthValue = 0;
};

}  // namespace krov

#pragma once

#include <cstdint>
#include <string>

namespace krov {

enum class WealthType : int;

// One purchase choice that a confirmation popup hands to its buyer: the
// shop item pack row, its display name and the price to pay. A value.
class ShopBuyItemData {
public:
    ShopBuyItemData() = default;
    ShopBuyItemData(int no, std::string packageName, WealthType wealthType, int32_t wealthValue)
        : _wealthType(wealthType), _packageName(std::move(packageName)), _no(no), _wealthValue(wealthValue) {}

    WealthType wealthType() const { return _wealthType; }
    const std::string& packageName() const { return _packageName; }
    int no() const { return _no; }
    int32_t wealthValue() const { return _wealthValue; }

private:
    WealthType _wealthType{};
    std::string _packageName;
    int _no = 0;
    int32_t _wealthValue = 0;
};

}  // namespace krov

#pragma once

namespace krov {

class ShopBuyItemData;

// The shop's purchase of a pack sold for real money: the device's store sells
// it under the pack's store product identifier; the game server is not asked.
namespace StorePurchase {
void Purchase(const ShopBuyItemData& shopBuyItemData);
}

}  // namespace krov

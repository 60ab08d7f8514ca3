/*
 * Keeps the product ids in a list per engine run, reached only through PerEngine's With, so each
 * access holds the lock and a new engine starts empty.
 */
#include "platform/Store.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct StoreState {
    std::vector<std::string> purchases;
};
PerEngine<StoreState>& storeState() {
    static PerEngine<StoreState> s;
    return s;
}
}  // namespace

void Store::Purchase(const std::string& productId) {
    storeState().With([&](StoreState& s) { s.purchases.push_back(productId); });
}

std::vector<std::string> Store::purchasedProductIds() {
    // Returns a copy, since the lock is released once With returns.
    return storeState().With([](StoreState& s) { return s.purchases; });
}

}  // namespace platform

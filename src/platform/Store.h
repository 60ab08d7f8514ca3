#pragma once

#include <string>
#include <vector>

namespace platform {

// The device's app store, headless: it records the products whose purchase
// for real money it was asked to start.
class Store {
public:
    static void Purchase(const std::string& productId);
    // Every purchase started in the running engine, oldest first.
    static std::vector<std::string> purchasedProductIds();
};

}  // namespace platform

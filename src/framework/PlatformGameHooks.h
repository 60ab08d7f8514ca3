#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/DateTime.h"
#include "framework/GSingleton.h"

namespace krov {

enum class LadderTier : int;
enum class WealthType : int;

// 00:00:00 of the day after `time`'s date.
constexpr DateTime StartOfNextDay(DateTime time) {
    constexpr int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;
    return {(time.ticks / kTicksPerDay + 1) * kTicksPerDay};
}

// The signed-in user as analytics report it.
struct SignedInUserInfo {
    uint64_t userNo = 0;
    int32_t level = 0;
    LadderTier tier{};
};

// A shop item's gain-limit record of the signed-in account.
struct ShopItemLimitInfo {
    int32_t count = 0;
    std::string resetTime;  // unix milliseconds as text
};

// The price of a shop item pack.
struct ShopItemPackPrice {
    WealthType wealthType{};
    int32_t wealthValue = 0;
    std::string storeProductId;  // the store's product identifier
};

// What the framework's platform services read from the game: the signed-in
// user, the shop tables, the server clock and one game-server request.
// These live in areas built on top of the framework, which fill the hooks
// when they start (each new engine starts empty). An empty hook answers the
// neutral value: no user, no record, no row, the device clock, no request.
class PlatformGameHooks : public GSingleton<PlatformGameHooks> {
public:
    std::function<uint64_t()> signedInUserNo;
    // None before the user record exists.
    std::function<std::optional<SignedInUserInfo>()> signedInUser;
    std::function<std::optional<ShopItemLimitInfo>(int32_t shopItemTableNo)> shopItemLimit;
    // The shop item row's gain limit; none when the row does not exist.
    std::function<std::optional<int32_t>(int32_t shopItemTableNo)> shopItemAbleToGainCount;
    std::function<std::optional<ShopItemPackPrice>(int32_t shopItemPackTableNo)> shopItemPack;
    // The lobby server's clock.
    std::function<DateTime()> lobbyServerTime;
    // Requests the account's wealth and calls back once the reply is applied
    // (never when the request fails).
    std::function<void(std::function<void()> applied)> requestUserWealthInfo;

    uint64_t UserNo() const { return signedInUserNo ? signedInUserNo() : 0; }
    std::optional<SignedInUserInfo> User() const { return signedInUser ? signedInUser() : std::nullopt; }
    std::optional<ShopItemLimitInfo> ShopItemLimit(int32_t no) const {
        return shopItemLimit ? shopItemLimit(no) : std::nullopt;
    }
    std::optional<int32_t> ShopItemAbleToGainCount(int32_t no) const {
        return shopItemAbleToGainCount ? shopItemAbleToGainCount(no) : std::nullopt;
    }
    std::optional<ShopItemPackPrice> ShopItemPack(int32_t no) const {
        return shopItemPack ? shopItemPack(no) : std::nullopt;
    }
    DateTime LobbyServerTime() const { return lobbyServerTime ? lobbyServerTime() : DateTime::UtcNow(); }
    void RequestUserWealthInfo(std::function<void()> applied) const {
        if (requestUserWealthInfo) requestUserWealthInfo(std::move(applied));
    }
};

}  // namespace krov

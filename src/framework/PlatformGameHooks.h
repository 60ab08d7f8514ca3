#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Link.h"
#include "framework/DateTime.h"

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

// The signed-in account and the shop rows the platform services read; the
// account store above implements it. Required.
class SignedInAccount : public engine::RequiredLink<SignedInAccount, "SignedInAccount"> {
public:
    virtual uint64_t UserNo() const = 0;
    // None before the user record exists.
    virtual std::optional<SignedInUserInfo> User() const = 0;
    virtual std::optional<ShopItemLimitInfo> ShopItemLimit(int32_t shopItemTableNo) const = 0;
    // The shop item row's gain limit; none when the row does not exist.
    virtual std::optional<int32_t> ShopItemAbleToGainCount(int32_t shopItemTableNo) const = 0;
    virtual std::optional<ShopItemPackPrice> ShopItemPack(int32_t shopItemPackTableNo) const = 0;
};

// The lobby server's clock, whose one owner is the server time manager above. Required.
class LobbyServerClock : public engine::RequiredLink<LobbyServerClock, "LobbyServerClock"> {
public:
    virtual DateTime Now() const = 0;
    // 00:00:00 of the day after the lobby server's current date.
    virtual DateTime GetMidNightTime() const = 0;
    // Whether `time` has been reached on the lobby server's clock.
    virtual bool IsTimeOver(DateTime time) const = 0;
};

// The game API's request of the account's wealth. Required.
class UserWealthRequest : public engine::RequiredLink<UserWealthRequest, "UserWealthRequest"> {
public:
    // Calls back once the reply is applied, never when the request fails.
    virtual void RequestUserWealthInfo(std::function<void()> applied) = 0;
};

// What the platform services read, through the installed links; without one
// the neutral answer: no user, no record, no row, the device clock, no request.
struct PlatformGame {
    static uint64_t UserNo();
    static std::optional<SignedInUserInfo> User();
    static std::optional<ShopItemLimitInfo> ShopItemLimit(int32_t shopItemTableNo);
    static std::optional<int32_t> ShopItemAbleToGainCount(int32_t shopItemTableNo);
    static std::optional<ShopItemPackPrice> ShopItemPack(int32_t shopItemPackTableNo);
    static DateTime LobbyServerTime();
    static DateTime GetLobbyMidNightTime();
    static bool IsLobbyTimeOver(DateTime time);
    static void RequestUserWealthInfo(std::function<void()> applied);
};

}  // namespace krov

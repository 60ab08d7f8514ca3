#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/PlatformGameHooks.h"

namespace testsupport {

// The account, the lobby clock and the wealth request as a test answers for
// them; an empty entry gives the neutral answer. Installed while it lives.
class PlatformGameStub {
public:
    PlatformGameStub() {
        krov::SignedInAccount::Install(std::make_shared<Account>(*this));
        krov::LobbyServerClock::Install(std::make_shared<Clock>(*this));
        krov::UserWealthRequest::Install(std::make_shared<Wealth>(*this));
    }
    ~PlatformGameStub() {
        krov::SignedInAccount::Install(nullptr);
        krov::LobbyServerClock::Install(nullptr);
        krov::UserWealthRequest::Install(nullptr);
    }
    PlatformGameStub(const PlatformGameStub&) = delete;
    PlatformGameStub& operator=(const PlatformGameStub&) = delete;

    std::function<uint64_t()> signedInUserNo;
    std::function<std::optional<krov::SignedInUserInfo>()> signedInUser;
    std::function<std::optional<krov::ShopItemLimitInfo>(int32_t)> shopItemLimit;
    std::function<std::optional<int32_t>(int32_t)> shopItemAbleToGainCount;
    std::function<std::optional<krov::ShopItemPackPrice>(int32_t)> shopItemPack;
    std::function<krov::DateTime()> lobbyServerTime;
    std::function<void(std::function<void()>)> requestUserWealthInfo;

private:
    struct Account : krov::SignedInAccount {
        explicit Account(const PlatformGameStub& stub) : s(stub) {}
        uint64_t UserNo() const override { return s.signedInUserNo ? s.signedInUserNo() : 0; }
        std::optional<krov::SignedInUserInfo> User() const override {
            return s.signedInUser ? s.signedInUser() : std::nullopt;
        }
        std::optional<krov::ShopItemLimitInfo> ShopItemLimit(int32_t no) const override {
            return s.shopItemLimit ? s.shopItemLimit(no) : std::nullopt;
        }
        std::optional<int32_t> ShopItemAbleToGainCount(int32_t no) const override {
            return s.shopItemAbleToGainCount ? s.shopItemAbleToGainCount(no) : std::nullopt;
        }
        std::optional<krov::ShopItemPackPrice> ShopItemPack(int32_t no) const override {
            return s.shopItemPack ? s.shopItemPack(no) : std::nullopt;
        }
        const PlatformGameStub& s;
    };
    struct Clock : krov::LobbyServerClock {
        explicit Clock(const PlatformGameStub& stub) : s(stub) {}
        krov::DateTime Now() const override { return s.lobbyServerTime ? s.lobbyServerTime() : krov::DateTime::UtcNow(); }
        const PlatformGameStub& s;
    };
    struct Wealth : krov::UserWealthRequest {
        explicit Wealth(const PlatformGameStub& stub) : s(stub) {}
        void RequestUserWealthInfo(std::function<void()> applied) override {
            if (s.requestUserWealthInfo) s.requestUserWealthInfo(std::move(applied));
        }
        const PlatformGameStub& s;
    };
};

}  // namespace testsupport

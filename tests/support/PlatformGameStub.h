/*
 * Lets a test script three framework links through the function fields of one shared object.
 * Install creates that object, wraps it in three small adapters and hands one adapter to each
 * link. An adapter looks up its field at every call, so a field the test sets or changes later
 * counts from the next call on.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/PlatformGameHooks.h"

namespace testsupport {

// The account, the lobby clock and the wealth request as a test answers for
// them; an empty entry gives the neutral answer. Install puts a new stub in
// the running engine's links, which keep it for the engine's life.
class PlatformGameStub {
public:
    // The stub holds no pointer back to its adapters, so the shared pointers form no cycle. Fields
    // may be filled in after this returns.
    static std::shared_ptr<PlatformGameStub> Install() {
        const auto stub = std::make_shared<PlatformGameStub>();
        krov::SignedInAccount::Install(std::make_shared<Account>(stub));
        krov::LobbyServerClock::Install(std::make_shared<Clock>(stub));
        krov::UserWealthRequest::Install(std::make_shared<Wealth>(stub));
        return stub;
    }

    // A function stored here should not capture the stub's own shared pointer, since the stub
    // would then keep itself alive.
    std::function<uint64_t()> signedInUserNo;
    std::function<std::optional<krov::SignedInUserInfo>()> signedInUser;
    std::function<std::optional<krov::ShopItemLimitInfo>(int32_t)> shopItemLimit;
    std::function<std::optional<int32_t>(int32_t)> shopItemAbleToGainCount;
    std::function<std::optional<krov::ShopItemPackPrice>(int32_t)> shopItemPack;
    std::function<krov::DateTime()> lobbyServerTime;
    std::function<void(std::function<void()>)> requestUserWealthInfo;

private:
    struct Account : krov::SignedInAccount {
        explicit Account(std::shared_ptr<const PlatformGameStub> stub) : s(std::move(stub)) {}
        uint64_t UserNo() const override { return s->signedInUserNo ? s->signedInUserNo() : 0; }
        std::optional<krov::SignedInUserInfo> User() const override {
            return s->signedInUser ? s->signedInUser() : std::nullopt;
        }
        std::optional<krov::ShopItemLimitInfo> ShopItemLimit(int32_t no) const override {
            return s->shopItemLimit ? s->shopItemLimit(no) : std::nullopt;
        }
        std::optional<int32_t> ShopItemAbleToGainCount(int32_t no) const override {
            return s->shopItemAbleToGainCount ? s->shopItemAbleToGainCount(no) : std::nullopt;
        }
        std::optional<krov::ShopItemPackPrice> ShopItemPack(int32_t no) const override {
            return s->shopItemPack ? s->shopItemPack(no) : std::nullopt;
        }
        // Const keeps an adapter from replacing entries; calling a std::function through it still
        // works.
        std::shared_ptr<const PlatformGameStub> s;
    };
    struct Clock : krov::LobbyServerClock {
        explicit Clock(std::shared_ptr<const PlatformGameStub> stub) : s(std::move(stub)) {}
        krov::DateTime Now() const override { return s->lobbyServerTime ? s->lobbyServerTime() : krov::DateTime::UtcNow(); }
        // Derived from Now(), so a scripted lobbyServerTime moves midnight along with it.
        krov::DateTime GetMidNightTime() const override { return krov::StartOfNextDay(Now()); }
        // The bound is inclusive: a time equal to Now() is already over.
        bool IsTimeOver(krov::DateTime time) const override { return time <= Now(); }
        std::shared_ptr<const PlatformGameStub> s;
    };
    struct Wealth : krov::UserWealthRequest {
        explicit Wealth(std::shared_ptr<const PlatformGameStub> stub) : s(std::move(stub)) {}
        void RequestUserWealthInfo(std::function<void()> applied) override {
            // With no entry, `applied` is dropped uncalled. A test of what follows the reply must
            // set the entry and call `applied` itself, at once or later.
            if (s->requestUserWealthInfo) s->requestUserWealthInfo(std::move(applied));
        }
        std::shared_ptr<const PlatformGameStub> s;
    };
};

}  // namespace testsupport

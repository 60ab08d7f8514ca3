/*
 * Forwards account, shop, clock and wealth calls to whichever link is installed at that moment,
 * and gives a fixed answer when there is none. The link is looked up on every call and nothing is
 * kept here, so a newly installed link serves the very next call.
 */
#include "framework/PlatformGameHooks.h"

namespace krov {

uint64_t PlatformGame::UserNo() {
    const SignedInAccount* account = SignedInAccount::Installed();
    return account ? account->UserNo() : 0;
}

std::optional<SignedInUserInfo> PlatformGame::User() {
    const SignedInAccount* account = SignedInAccount::Installed();
    return account ? account->User() : std::nullopt;
}

std::optional<ShopItemLimitInfo> PlatformGame::ShopItemLimit(int32_t shopItemTableNo) {
    const SignedInAccount* account = SignedInAccount::Installed();
    return account ? account->ShopItemLimit(shopItemTableNo) : std::nullopt;
}

std::optional<int32_t> PlatformGame::ShopItemAbleToGainCount(int32_t shopItemTableNo) {
    const SignedInAccount* account = SignedInAccount::Installed();
    return account ? account->ShopItemAbleToGainCount(shopItemTableNo) : std::nullopt;
}

std::optional<ShopItemPackPrice> PlatformGame::ShopItemPack(int32_t shopItemPackTableNo) {
    const SignedInAccount* account = SignedInAccount::Installed();
    return account ? account->ShopItemPack(shopItemPackTableNo) : std::nullopt;
}

DateTime PlatformGame::LobbyServerTime() {
    const LobbyServerClock* clock = LobbyServerClock::Installed();
    return clock ? clock->Now() : DateTime::UtcNow();
}

// Without a clock link, 13:00 UTC on 1 May gives 00:00 on 2 May, and exactly 00:00 on 1 May gives
// 2 May too.
DateTime PlatformGame::GetLobbyMidNightTime() {
    const LobbyServerClock* clock = LobbyServerClock::Installed();
    return clock ? clock->GetMidNightTime() : StartOfNextDay(DateTime::UtcNow());
}

// The fallback counts a time equal to now as over.
bool PlatformGame::IsLobbyTimeOver(DateTime time) {
    const LobbyServerClock* clock = LobbyServerClock::Installed();
    return clock ? clock->IsTimeOver(time) : time <= DateTime::UtcNow();
}

// Without a link, the callback is dropped and never runs.
void PlatformGame::RequestUserWealthInfo(std::function<void()> applied) {
    if (UserWealthRequest* request = UserWealthRequest::Installed()) request->RequestUserWealthInfo(std::move(applied));
}

}  // namespace krov

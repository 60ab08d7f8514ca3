#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace krov {

// Announces a rewarded advert to the game server ("ads/start"), then raises
// the input blocker and shows the advert; `watched` or `noMoreAds` follows,
// unless the owner behind `alive` is gone by then. An advert skipped or
// failed lowers the blocker and calls neither.
void StartRewardedAdvert(int adsTableNo, std::weak_ptr<bool> alive, std::function<void()> watched,
                         std::function<void()> noMoreAds, std::optional<int> shopCardIndex = {});

}  // namespace krov

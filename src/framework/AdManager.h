#pragma once

#include <cstdint>
#include <functional>

#include "framework/DateTime.h"

namespace krov {

// When a rewarded advert may be offered: a daily total across all adverts
// and a per-advert limit and cool-down, both kept by the game server as
// shop-item gain limits and judged on the lobby server's clock.
class AdManager {
public:
    // The shop item whose gain limit is the daily total of adverts.
    static constexpr int32_t AD_DAILY_TOTAL_LIMIT_TABLE_NO = 73;

    // A reset time that is no unix time is logged and refuses the advert.
    static bool IsRemainingDailyTotalAd(DateTime& nextAbleTime);
    static bool AbleToShowAd(int32_t shopItemLimitTableNo, DateTime& nextAbleTime);
    // AbleToShowAd, and the lobby clock has reached `nextAbleTime`.
    static bool IsAdsAbleUI(int32_t adTableNo, bool& isAbleToShowAd, DateTime& nextAbleTime);
    // The failure callback at once when no advert can be shown; a skipped or
    // failed advert calls only `unwatchedCallback` (see VideoAdsHelper).
    static void ShowRewardedAd(std::function<void()> initSuccessCallback, std::function<void()> initFailCallback,
                               std::function<void()> unwatchedCallback = {});
};

}  // namespace krov

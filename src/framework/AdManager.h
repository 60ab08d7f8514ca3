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

    static bool IsRemainingDailyTotalAd(DateTime& nextAbleTime);
    static bool AbleToShowAd(int32_t shopItemLimitTableNo, DateTime& nextAbleTime);
    // AbleToShowAd, and the lobby clock has reached `nextAbleTime`.
    static bool IsAdsAbleUI(int32_t adTableNo, bool& isAbleToShowAd, DateTime& nextAbleTime);
    static void ShowRewardedAd(std::function<void()> initSuccessCallback, std::function<void()> initFailCallback);
};

}  // namespace krov

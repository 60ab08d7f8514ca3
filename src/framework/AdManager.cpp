#include "framework/AdManager.h"

#include <optional>
#include <string>

#include "framework/Debug.h"
#include "framework/NumberText.h"
#include "framework/PlatformGameHooks.h"
#include "framework/Util.h"
#include "framework/VideoAdsHelper.h"

namespace krov {

namespace {

// The row's gain limit, or none (logged) when the shop item row is missing.
std::optional<int32_t> AbleToGainCount(int32_t tableNo) {
    auto count = PlatformGame::ShopItemAbleToGainCount(tableNo);
    if (!count)
        Debug::LogErrorWithAdditionalData("[AdManager] AbleToShowAd, shopItemTableData is null. tableNo= ",
                                          std::to_string(tableNo));
    return count;
}

// The record's reset time as a date, or none (logged) when the server sent
// a text that is no unix time: the advert is then refused.
std::optional<DateTime> ResetDateTime(int32_t tableNo, const ShopItemLimitInfo& record) {
    try {
        return Util::ConvertUnixTimeToDateTime(record.resetTime);
    } catch (const NumberFormatError& error) {
        Debug::LogErrorWithAdditionalData("[AdManager] AbleToShowAd, resetTime is not a unix time. tableNo= ",
                                          std::to_string(tableNo) + " " + error.what());
        return std::nullopt;
    }
}

// The record's reset time read as a number; called once it converted.
double ResetTimeNumber(const ShopItemLimitInfo& record) {
    double value = 0;
    TryParseDouble(record.resetTime, value);
    return value;
}

}  // namespace

bool AdManager::IsRemainingDailyTotalAd(DateTime& nextAbleTime) {
    nextAbleTime = PlatformGame::GetLobbyMidNightTime();
    auto record = PlatformGame::ShopItemLimit(AD_DAILY_TOTAL_LIMIT_TABLE_NO);
    if (!record) return true;
    auto reset = ResetDateTime(AD_DAILY_TOTAL_LIMIT_TABLE_NO, *record);
    if (!reset) return false;
    nextAbleTime = *reset;
    auto limit = AbleToGainCount(AD_DAILY_TOTAL_LIMIT_TABLE_NO);
    return limit && record->count < *limit;
}

bool AdManager::AbleToShowAd(int32_t shopItemLimitTableNo, DateTime& nextAbleTime) {
    if (!IsRemainingDailyTotalAd(nextAbleTime)) return false;
    // None only while the application quits.
    VideoAdsHelper* ads = VideoAdsHelper::instance();
    if (!ads || !ads->IsReadyAds()) return false;
    auto record = PlatformGame::ShopItemLimit(shopItemLimitTableNo);
    if (!record) return false;
    auto limit = AbleToGainCount(shopItemLimitTableNo);
    if (!limit || record->count >= *limit) return false;
    auto reset = ResetDateTime(shopItemLimitTableNo, *record);
    if (!reset) return false;
    nextAbleTime = *reset;
    return ResetTimeNumber(*record) > 0;
}

bool AdManager::IsAdsAbleUI(int32_t adTableNo, bool& isAbleToShowAd, DateTime& nextAbleTime) {
    nextAbleTime = DateTime::UtcNow();
    isAbleToShowAd = AbleToShowAd(adTableNo, nextAbleTime);
    return isAbleToShowAd && PlatformGame::IsLobbyTimeOver(nextAbleTime);
}

void AdManager::ShowRewardedAd(std::function<void()> initSuccessCallback, std::function<void()> initFailCallback,
                               std::function<void()> unwatchedCallback) {
    VideoAdsHelper* ads = VideoAdsHelper::instance();
    if (!ads) {
        if (initFailCallback) initFailCallback();
        return;
    }
    ads->ShowRewardedAd(std::move(initSuccessCallback), std::move(initFailCallback), std::move(unwatchedCallback));
}

}  // namespace krov

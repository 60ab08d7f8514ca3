#pragma once

#include <functional>

#include "framework/MonoSingleton.h"

namespace krov {

// The rewarded-video advert service: initialised when the singleton is
// created, shows the placement "rewardedVideo".
class VideoAdsHelper : public MonoSingleton<VideoAdsHelper> {
public:
    static constexpr const char* REWARDED_VIDEO_ID = "rewardedVideo";
    // The service's Android game identifier (a build setting).
    static constexpr const char* kAndroidGameIdSetting = "ADS_GAME_ID_ANDROID";
    static constexpr const char* kDefaultAndroidGameId = "3712094";

    bool IsReadyAds() const;
    // `initSuccessCallback` runs once the advert was watched to its end;
    // `initFailCallback` at once when no advert is ready. A skipped or
    // failed advert calls neither: it lowers the unkeyed input blocker its
    // callers raise for the advert, so the screen is usable again.
    void ShowRewardedAd(std::function<void()> initSuccessCallback, std::function<void()> initFailCallback);

protected:
    void OnInitialize() override;

private:
    void HandleShowResult(int result);
    void EndWithoutReward();

    std::function<void()> _rewardCallback;
};

}  // namespace krov

#pragma once

#include <functional>

#include "framework/MonoSingleton.h"

namespace krov {

// The rewarded-video advert service: initialised when the singleton is
// created, shows the placement "rewardedVideo".
class VideoAdsHelper : public MonoSingleton<VideoAdsHelper> {
public:
    static constexpr const char* REWARDED_VIDEO_ID = "rewardedVideo";
    // The service's game identifiers, build settings; the client initialises with the Android one.
    static constexpr const char* kIosGameIdSetting = "ADS_GAME_ID_IOS";
    static constexpr const char* kDefaultIosGameId = "3712095";
    static constexpr const char* kAndroidGameIdSetting = "ADS_GAME_ID_ANDROID";
    static constexpr const char* kDefaultAndroidGameId = "3712094";

    bool IsReadyAds() const;
    // `initSuccessCallback` runs once the advert was watched to its end;
    // `initFailCallback` at once when no advert is ready. A skipped or
    // failed advert calls neither: only `unwatchedCallback`, with which the
    // caller takes down what it raised for the advert (its input blocker).
    void ShowRewardedAd(std::function<void()> initSuccessCallback, std::function<void()> initFailCallback,
                        std::function<void()> unwatchedCallback = {});

protected:
    void OnInitialize() override;

private:
    void HandleShowResult(int result);

    std::function<void()> _rewardCallback;
    std::function<void()> _unwatchedCallback;
};

}  // namespace krov

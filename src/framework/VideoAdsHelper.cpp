#include "framework/VideoAdsHelper.h"

#include "framework/BuildSettings.h"
#include "framework/Debug.h"
#include "platform/RewardedVideoService.h"

namespace krov {

using Service = platform::RewardedVideoService;

void VideoAdsHelper::OnInitialize() {
    Service::Current().Initialize(BuildSettings::Get(kAndroidGameIdSetting, kDefaultAndroidGameId), false);
}

bool VideoAdsHelper::IsReadyAds() const { return Service::Current().IsReady(REWARDED_VIDEO_ID); }

void VideoAdsHelper::ShowRewardedAd(std::function<void()> initSuccessCallback, std::function<void()> initFailCallback,
                                    std::function<void()> unwatchedCallback) {
    _rewardCallback = std::move(initSuccessCallback);
    _unwatchedCallback = std::move(unwatchedCallback);
    if (!IsReadyAds()) {
        if (initFailCallback) initFailCallback();
        return;
    }
    engine::Ref<VideoAdsHelper> self(this);
    Service::Current().Show(REWARDED_VIDEO_ID, [self](Service::ShowResult result) {
        if (self) self->HandleShowResult(static_cast<int>(result));
    });
}

// The callbacks are called through copies: one may start the next advert, which replaces them.
void VideoAdsHelper::HandleShowResult(int result) {
    auto call = [](const std::function<void()>& callback) {
        if (auto copy = callback) copy();
    };
    switch (static_cast<Service::ShowResult>(result)) {
        case Service::ShowResult::Finished:
            Debug::Log("[VideoAdsHelper] HandlerShowResult, The ad was successfully shown.");
            call(_rewardCallback);
            break;
        case Service::ShowResult::Skipped:
            Debug::Log("[VideoAdsHelper] HandlerShowResult, The ad was skipped before reaching the end.");
            call(_unwatchedCallback);
            break;
        case Service::ShowResult::Failed:
            Debug::LogError("[VideoAdsHelper] HandlerShowResult, The ad failed to be shown.");
            call(_unwatchedCallback);
            break;
    }
}

}  // namespace krov

#include "framework/VideoAdsHelper.h"

#include "framework/BuildSettings.h"
#include "framework/Debug.h"
#include "framework/GlobalUIEventBlocker.h"
#include "platform/RewardedVideoService.h"

namespace krov {

using Service = platform::RewardedVideoService;

void VideoAdsHelper::OnInitialize() {
    Service::Current().Initialize(BuildSettings::Get(kAndroidGameIdSetting, kDefaultAndroidGameId), false);
}

bool VideoAdsHelper::IsReadyAds() const { return Service::Current().IsReady(REWARDED_VIDEO_ID); }

void VideoAdsHelper::ShowRewardedAd(std::function<void()> initSuccessCallback, std::function<void()> initFailCallback) {
    _rewardCallback = std::move(initSuccessCallback);
    if (!IsReadyAds()) {
        if (initFailCallback) initFailCallback();
        return;
    }
    engine::Ref<VideoAdsHelper> self(this);
    Service::Current().Show(REWARDED_VIDEO_ID, [self](Service::ShowResult result) {
        if (self) self->HandleShowResult(static_cast<int>(result));
    });
}

void VideoAdsHelper::HandleShowResult(int result) {
    switch (static_cast<Service::ShowResult>(result)) {
        case Service::ShowResult::Finished:
            Debug::Log("[VideoAdsHelper] HandlerShowResult, The ad was successfully shown.");
            if (auto reward = std::exchange(_rewardCallback, nullptr)) reward();
            break;
        case Service::ShowResult::Skipped:
            Debug::Log("[VideoAdsHelper] HandlerShowResult, The ad was skipped before reaching the end.");
            EndWithoutReward();
            break;
        case Service::ShowResult::Failed:
            Debug::LogError("[VideoAdsHelper] HandlerShowResult, The ad failed to be shown.");
            EndWithoutReward();
            break;
    }
}

void VideoAdsHelper::EndWithoutReward() {
    _rewardCallback = nullptr;
    if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance()) blocker->CloseBlocker();
}

}  // namespace krov

/*
 * Tracks one advert at a time: Show stores its callback and, if PlayBy has set a playback, starts
 * a timer that calls FinishShow. Timer and tests both end the advert through FinishShow, so the
 * callback runs at most once. PlayBy affects later shows only.
 */
#include "platform/RewardedVideoService.h"

#include "platform/PerEngine.h"
#include "platform/RealTimeCall.h"

namespace platform {

RewardedVideoService& RewardedVideoService::Current() { return CurrentForEngine<RewardedVideoService>(); }

void RewardedVideoService::Initialize(std::string gameId, bool testMode) {
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    ++initializeCount_;
}

bool RewardedVideoService::IsReady(const std::string& placementId) const { return ready_.contains(placementId); }

void RewardedVideoService::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
    shown_.push_back(placementId);
    pending_ = std::move(onResult);
    // An earlier advert's timer must go, or it would end this one early with its own result.
    StopPlaying();
    if (!playback_) return;
    playing_ = CallAfterRealSeconds(playback_->seconds, [this, result = playback_->result] {
        // The hook has already been removed when this runs; clearing the id keeps StopPlaying from
        // cancelling it again.
        playing_.reset();
        FinishShow(result);
    });
}

void RewardedVideoService::SetReady(const std::string& placementId, bool ready) {
    if (ready)
        ready_.insert(placementId);
    else
        ready_.erase(placementId);
}

void RewardedVideoService::PlayBy(float seconds, ShowResult result) { playback_ = Playback{seconds, result}; }

bool RewardedVideoService::FinishShow(ShowResult result) {
    StopPlaying();
    // Emptied before the call, so the callback can show another advert without losing its new
    // callback.
    auto onResult = std::exchange(pending_, nullptr);
    if (!onResult) return false;
    onResult(result);
    return true;
}

void RewardedVideoService::StopPlaying() {
    if (auto call = std::exchange(playing_, std::nullopt)) CancelRealTimeCall(*call);
}

}  // namespace platform

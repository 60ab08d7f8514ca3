#include "platform/RewardedVideoService.h"

#include "platform/PerEngine.h"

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
}

void RewardedVideoService::SetReady(const std::string& placementId, bool ready) {
    if (ready)
        ready_.insert(placementId);
    else
        ready_.erase(placementId);
}

bool RewardedVideoService::FinishShow(ShowResult result) {
    auto onResult = std::exchange(pending_, nullptr);
    if (!onResult) return false;
    onResult(result);
    return true;
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// The rewarded-video advert SDK, headless: a test says which placements have
// an advert ready and ends the advert being shown. State belongs to the
// running engine; main thread only.
class RewardedVideoService {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    static RewardedVideoService& Current();

    void Initialize(std::string gameId, bool testMode);
    bool IsReady(const std::string& placementId) const;
    void Show(const std::string& placementId, std::function<void(ShowResult)> onResult);

    // Test side.
    void SetReady(const std::string& placementId, bool ready);
    // Ends the advert being shown with `result`; false when none is shown.
    bool FinishShow(ShowResult result);
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    int initializeCount() const { return initializeCount_; }
    const std::vector<std::string>& shownPlacements() const { return shown_; }

private:

    std::string gameId_;
    bool testMode_ = false;
    int initializeCount_ = 0;
    std::set<std::string> ready_;
    std::vector<std::string> shown_;
    std::function<void(ShowResult)> pending_;
};

}  // namespace platform

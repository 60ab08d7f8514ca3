#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// The rewarded-video advert SDK, headless: the application or a test says
// which placements have an advert ready, and either the advert being shown
// plays by itself for a set time or a test ends it. State belongs to the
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
    // Every advert shown from now on ends by itself with `result` in the
    // first frame at or past `seconds` of real time after it was shown.
    void PlayBy(float seconds, ShowResult result);
    // Ends the advert being shown with `result`; false when none is shown.
    bool FinishShow(ShowResult result);
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    int initializeCount() const { return initializeCount_; }
    const std::vector<std::string>& shownPlacements() const { return shown_; }

private:
    struct Playback {
        float seconds;
        ShowResult result;
    };
    void StopPlaying();

    std::string gameId_;
    bool testMode_ = false;
    int initializeCount_ = 0;
    std::set<std::string> ready_;
    std::vector<std::string> shown_;
    std::function<void(ShowResult)> pending_;
    std::optional<Playback> playback_;
    std::optional<int> playing_;
};

}  // namespace platform

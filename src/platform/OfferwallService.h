#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// The notifications of the offerwall SDK, each carrying the placement name.
struct OfferwallListener {
    std::function<void(const std::string& placement)> onRequestSuccess;
    std::function<void(const std::string& placement, const std::string& error)> onRequestFailure;
    std::function<void(const std::string& placement)> onContentReady;
    std::function<void(const std::string& placement)> onContentDismiss;
};

// A placement of the offerwall, created by name; its content is asked for by that name.
struct OfferwallPlacement {
    std::string name;
};

// The offerwall SDK, headless: it records what was asked of it; the
// application or a test says which placements have content, and either the
// service answers by itself or a test raises the notifications. State
// belongs to the running engine; main thread only.
class OfferwallService {
public:
    static OfferwallService& Current();

    void SetUserId(std::string userId);
    void AddListener(OfferwallListener listener);
    OfferwallPlacement CreatePlacement(const std::string& name);
    void RequestContent(const std::string& placement);
    bool IsContentAvailable(const std::string& placement) const { return available_.contains(placement); }
    void ShowContent(const std::string& placement);

    // Test side.
    void SetContentAvailable(const std::string& placement, bool available);
    // From now on each content request is answered as succeeded in the next
    // frame, and shown content is dismissed `dismissSeconds` of real time
    // after it was shown, as a player who looked and closed it.
    void AnswerBy(float dismissSeconds);
    void NotifyRequestSuccess(const std::string& placement);
    void NotifyRequestFailure(const std::string& placement, const std::string& error);
    void NotifyContentReady(const std::string& placement);
    void NotifyContentDismiss(const std::string& placement);
    const std::string& userId() const { return userId_; }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    const std::vector<std::string>& createdPlacements() const { return created_; }
    const std::vector<std::string>& contentRequests() const { return requests_; }
    const std::vector<std::string>& shownPlacements() const { return shown_; }

private:
    template <class Member, class... Args>
    void Notify(Member member, const Args&... args);

    std::string userId_;
    std::optional<float> dismissSeconds_;
    std::vector<OfferwallListener> listeners_;
    std::set<std::string> available_;
    std::vector<std::string> created_;
    std::vector<std::string> requests_;
    std::vector<std::string> shown_;
};

}  // namespace platform

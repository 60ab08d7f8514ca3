#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/AnalyticsService.h"

namespace platform {

// What the analytics SDK's dependency check reports.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

// The mobile analytics SDK, headless: the dependency check completes when a
// test completes it (on the test's thread, as the SDK completes it on one of
// its own), or, once told how the device answers, by itself in the next
// frame; logged events are recorded. State belongs to the running engine.
// Safe to call from any thread.
class MobileAnalyticsService {
public:
    static MobileAnalyticsService& Current();

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void LogEvent(std::string name, AnalyticsParameters parameters);
    // The device's side: every later check completes with `status` by itself.
    void AnswerChecksWith(DependencyStatus status);

    // Test side: runs the pending check's completion; false when none waits.
    bool CompleteDependencyCheck(DependencyStatus status);
    int dependencyCheckCount();
    std::vector<AnalyticsEvent> loggedEvents();
};

}  // namespace platform

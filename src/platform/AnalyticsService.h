#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/EventParameters.h"

namespace platform {

// Parameters of a custom event, in the order they were added.
using AnalyticsParameters = EventParameters;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;
};

// The engine's analytics back-end, headless: it records each custom event so
// that tests can read what was sent. Events belong to the running engine; a
// new engine starts with none. Safe to call from any thread.
class AnalyticsService {
public:
    static AnalyticsService& Current();

    void CustomEvent(std::string name, AnalyticsParameters parameters);
    std::vector<AnalyticsEvent> sentEvents();
    void Clear();

private:
    void ForgetEventsOfEarlierEngine();

    std::mutex mutex_;
    uint64_t engineId_ = 0;
    std::vector<AnalyticsEvent> sent_;
};

}  // namespace platform

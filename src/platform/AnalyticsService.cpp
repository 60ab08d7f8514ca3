/*
 * Keeps one process-wide list of custom events under a mutex and empties it lazily: adding or
 * reading first compares the stored engine id with the running engine's.
 */
#include "platform/AnalyticsService.h"

#include "engine/Engine.h"

namespace platform {

AnalyticsService& AnalyticsService::Current() {
    static AnalyticsService service;
    return service;
}

// The caller must already hold mutex_, since no lock is taken here.
void AnalyticsService::ForgetEventsOfEarlierEngine() {
    const uint64_t running = engine::Engine::CurrentId();
    if (running == engineId_) return;
    engineId_ = running;
    sent_.clear();
}

void AnalyticsService::CustomEvent(std::string name, AnalyticsParameters parameters) {
    std::lock_guard lock(mutex_);
    ForgetEventsOfEarlierEngine();
    sent_.push_back({std::move(name), std::move(parameters)});
}

std::vector<AnalyticsEvent> AnalyticsService::sentEvents() {
    std::lock_guard lock(mutex_);
    ForgetEventsOfEarlierEngine();
    return sent_;
}

void AnalyticsService::Clear() {
    std::lock_guard lock(mutex_);
    sent_.clear();
}

}  // namespace platform

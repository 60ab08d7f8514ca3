#include "platform/MobileAnalyticsService.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct State {
    std::function<void(DependencyStatus)> pendingCheck;
    int checks = 0;
    std::vector<AnalyticsEvent> logged;
};
PerEngine<State>& state() {
    static PerEngine<State> s;
    return s;
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

MobileAnalyticsService& MobileAnalyticsService::Current() {
    static MobileAnalyticsService service;
    return service;
}

void MobileAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    state().With([&](State& s) {
        s.pendingCheck = std::move(done);
        ++s.checks;
    });
}

void MobileAnalyticsService::LogEvent(std::string name, AnalyticsParameters parameters) {
    state().With([&](State& s) { s.logged.push_back({std::move(name), std::move(parameters)}); });
}

bool MobileAnalyticsService::CompleteDependencyCheck(DependencyStatus status) {
    auto done = state().With([](State& s) { return std::exchange(s.pendingCheck, nullptr); });
    if (!done) return false;
    done(status);
    return true;
}

int MobileAnalyticsService::dependencyCheckCount() {
    return state().With([](State& s) { return s.checks; });
}

std::vector<AnalyticsEvent> MobileAnalyticsService::loggedEvents() {
    return state().With([](State& s) { return s.logged; });
}

}  // namespace platform

/*
 * Imitates an SDK whose dependency check is started in one call and completed in another, and
 * records logged events. CheckAndFixDependenciesAsync stores the callback, and
 * CompleteDependencyCheck takes it out and runs it, called either directly or through a scheduled
 * call once AnswerChecksWith has set an answer.
 */
#include "platform/MobileAnalyticsService.h"

#include <optional>

#include "platform/PerEngine.h"
#include "platform/RealTimeCall.h"

namespace platform {

namespace {
struct MobileAnalyticsState {
    std::function<void(DependencyStatus)> pendingCheck;
    // While this is empty, a check waits for a direct call to CompleteDependencyCheck.
    std::optional<DependencyStatus> answer;
    int checks = 0;
    std::vector<AnalyticsEvent> logged;
};
PerEngine<MobileAnalyticsState>& mobileAnalyticsState() {
    static PerEngine<MobileAnalyticsState> s;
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
    // Covers a value outside the enumerators, so the result is never null.
    return "UnavailableOther";
}

MobileAnalyticsService& MobileAnalyticsService::Current() {
    static MobileAnalyticsService service;
    return service;
}

void MobileAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const auto answer = mobileAnalyticsState().With([&](MobileAnalyticsState& s) {
        s.pendingCheck = std::move(done);
        ++s.checks;
        return s.answer;
    });
    // The status is captured now, so a later AnswerChecksWith does not alter this call. If the
    // check has been completed by hand in the meantime, the scheduled call finds no callback and
    // does nothing.
    if (answer) CallAfterRealSeconds(0, [this, status = *answer] { CompleteDependencyCheck(status); });
}

void MobileAnalyticsService::AnswerChecksWith(DependencyStatus status) {
    // A check already waiting is not completed by this; only checks started afterwards see the
    // answer.
    mobileAnalyticsState().With([&](MobileAnalyticsState& s) { s.answer = status; });
}

void MobileAnalyticsService::LogEvent(std::string name, AnalyticsParameters parameters) {
    mobileAnalyticsState().With([&](MobileAnalyticsState& s) { s.logged.push_back({std::move(name), std::move(parameters)}); });
}

bool MobileAnalyticsService::CompleteDependencyCheck(DependencyStatus status) {
    // Taking the callback out before running it means it runs once at most, and lets it start a
    // new check without that one being wiped.
    auto done = mobileAnalyticsState().With([](MobileAnalyticsState& s) { return std::exchange(s.pendingCheck, nullptr); });
    if (!done) return false;
    done(status);
    return true;
}

int MobileAnalyticsService::dependencyCheckCount() {
    return mobileAnalyticsState().With([](MobileAnalyticsState& s) { return s.checks; });
}

std::vector<AnalyticsEvent> MobileAnalyticsService::loggedEvents() {
    return mobileAnalyticsState().With([](MobileAnalyticsState& s) { return s.logged; });
}

}  // namespace platform

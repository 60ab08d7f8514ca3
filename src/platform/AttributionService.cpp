/*
 * Records what the attribution SDK is told in a state object kept per engine, which the methods
 * reach through With on one PerEngine holder. The service object has no fields of its own, so the
 * shared instance carries nothing from one engine to the next.
 */
#include "platform/AttributionService.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct AttributionServiceState {
    std::string devKey;
    std::string appId;
    bool started = false;
    std::vector<AttributionEvent> sent;
};
PerEngine<AttributionServiceState>& attributionServiceState() {
    static PerEngine<AttributionServiceState> s;
    return s;
}
}  // namespace

AttributionService& AttributionService::Current() {
    static AttributionService service;
    return service;
}

void AttributionService::InitSDK(std::string devKey, std::string appId) {
    // Only the settings are stored; started changes in StartSDK alone, and neither call checks
    // that the other came first.
    attributionServiceState().With([&](AttributionServiceState& s) {
        s.devKey = std::move(devKey);
        s.appId = std::move(appId);
    });
}

void AttributionService::StartSDK() {
    attributionServiceState().With([](AttributionServiceState& s) { s.started = true; });
}

void AttributionService::SendEvent(std::string name, EventParameters values) {
    attributionServiceState().With([&](AttributionServiceState& s) { s.sent.push_back({std::move(name), std::move(values)}); });
}

std::string AttributionService::devKey() {
    return attributionServiceState().With([](AttributionServiceState& s) { return s.devKey; });
}
std::string AttributionService::appId() {
    return attributionServiceState().With([](AttributionServiceState& s) { return s.appId; });
}
bool AttributionService::started() {
    return attributionServiceState().With([](AttributionServiceState& s) { return s.started; });
}
std::vector<AttributionEvent> AttributionService::sentEvents() {
    // The lambda returns by value, so the caller gets a copy that later events leave unchanged.
    return attributionServiceState().With([](AttributionServiceState& s) { return s.sent; });
}

}  // namespace platform

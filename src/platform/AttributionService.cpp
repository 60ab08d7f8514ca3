#include "platform/AttributionService.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct State {
    std::string devKey;
    std::string appId;
    bool started = false;
    std::vector<AttributionEvent> sent;
};
PerEngine<State>& state() {
    static PerEngine<State> s;
    return s;
}
}  // namespace

AttributionService& AttributionService::Current() {
    static AttributionService service;
    return service;
}

void AttributionService::InitSDK(std::string devKey, std::string appId) {
    state().With([&](State& s) {
        s.devKey = std::move(devKey);
        s.appId = std::move(appId);
    });
}

void AttributionService::StartSDK() {
    state().With([](State& s) { s.started = true; });
}

void AttributionService::SendEvent(std::string name, std::map<std::string, std::string> values) {
    state().With([&](State& s) { s.sent.push_back({std::move(name), std::move(values)}); });
}

std::string AttributionService::devKey() {
    return state().With([](State& s) { return s.devKey; });
}
std::string AttributionService::appId() {
    return state().With([](State& s) { return s.appId; });
}
bool AttributionService::started() {
    return state().With([](State& s) { return s.started; });
}
std::vector<AttributionEvent> AttributionService::sentEvents() {
    return state().With([](State& s) { return s.sent; });
}

}  // namespace platform

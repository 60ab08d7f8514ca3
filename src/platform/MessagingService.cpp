#include "platform/MessagingService.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct State {
    std::string subscriptionError;
    std::vector<std::function<void(const std::string&)>> tokenListeners;
    std::vector<std::function<void(const std::string&)>> messageListeners;
    std::vector<std::string> topicCalls;
};
PerEngine<State>& state() {
    static PerEngine<State> s;
    return s;
}

void Add(std::vector<std::function<void(const std::string&)>> State::*list,
         std::function<void(const std::string&)> listener) {
    const std::string error = state().With([&](State& s) {
        if (s.subscriptionError.empty()) (s.*list).push_back(std::move(listener));
        return s.subscriptionError;
    });
    if (!error.empty()) throw MessagingError(error);
}

void Deliver(std::vector<std::function<void(const std::string&)>> State::*list, const std::string& value) {
    auto listeners = state().With([&](State& s) { return s.*list; });
    for (auto& listener : listeners) listener(value);
}
}  // namespace

MessagingService& MessagingService::Current() {
    static MessagingService service;
    return service;
}

void MessagingService::AddTokenReceived(std::function<void(const std::string&)> listener) {
    Add(&State::tokenListeners, std::move(listener));
}

void MessagingService::AddMessageReceived(std::function<void(const std::string&)> listener) {
    Add(&State::messageListeners, std::move(listener));
}

void MessagingService::SubscribeTopic(const std::string& topic) {
    state().With([&](State& s) { s.topicCalls.push_back("+" + topic); });
}

void MessagingService::UnsubscribeTopic(const std::string& topic) {
    state().With([&](State& s) { s.topicCalls.push_back("-" + topic); });
}

void MessagingService::FailSubscriptionsWith(std::string error) {
    state().With([&](State& s) { s.subscriptionError = std::move(error); });
}

void MessagingService::DeliverToken(const std::string& token) { Deliver(&State::tokenListeners, token); }

void MessagingService::DeliverMessage(const std::string& message) { Deliver(&State::messageListeners, message); }

std::vector<std::string> MessagingService::topicCalls() {
    return state().With([](State& s) { return s.topicCalls; });
}

int MessagingService::tokenListenerCount() {
    return state().With([](State& s) { return static_cast<int>(s.tokenListeners.size()); });
}

}  // namespace platform

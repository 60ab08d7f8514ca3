/*
 * Keeps token and message listeners, topic calls and a simulated subscription error in state held
 * per engine. Both kinds of listener share two helpers: Add registers one or throws, and Deliver
 * passes a value to those registered. A pointer to a member of the state tells the helpers which
 * list to use.
 */
#include "platform/MessagingService.h"

#include "platform/PerEngine.h"

namespace platform {

namespace {
struct MessagingServiceState {
    std::string subscriptionError;
    std::vector<std::function<void(const std::string&)>> tokenListeners;
    std::vector<std::function<void(const std::string&)>> messageListeners;
    std::vector<std::string> topicCalls;
};
PerEngine<MessagingServiceState>& messagingServiceState() {
    static PerEngine<MessagingServiceState> s;
    return s;
}

void Add(std::vector<std::function<void(const std::string&)>> MessagingServiceState::*list,
         std::function<void(const std::string&)> listener) {
    const std::string error = messagingServiceState().With([&](MessagingServiceState& s) {
        // While an error is set the listener is not stored, so a failed registration leaves the
        // list unchanged. The error text is returned so that the throw happens after With has
        // finished.
        if (s.subscriptionError.empty()) (s.*list).push_back(std::move(listener));
        return s.subscriptionError;
    });
    if (!error.empty()) throw MessagingError(error);
}

void Deliver(std::vector<std::function<void(const std::string&)>> MessagingServiceState::*list, const std::string& value) {
    // The listeners run from a copy, outside With. One that registers another during delivery
    // therefore does not disturb this loop, and the newcomer first hears the next value.
    auto listeners = messagingServiceState().With([&](MessagingServiceState& s) { return s.*list; });
    for (auto& listener : listeners) listener(value);
}
}  // namespace

MessagingService& MessagingService::Current() {
    static MessagingService service;
    return service;
}

void MessagingService::AddTokenReceived(std::function<void(const std::string&)> listener) {
    Add(&MessagingServiceState::tokenListeners, std::move(listener));
}

void MessagingService::AddMessageReceived(std::function<void(const std::string&)> listener) {
    Add(&MessagingServiceState::messageListeners, std::move(listener));
}

void MessagingService::SubscribeTopic(const std::string& topic) {
    // The simulated error is not consulted here, so topic calls are recorded even while adding
    // listeners fails.
    messagingServiceState().With([&](MessagingServiceState& s) { s.topicCalls.push_back("+" + topic); });
}

void MessagingService::UnsubscribeTopic(const std::string& topic) {
    messagingServiceState().With([&](MessagingServiceState& s) { s.topicCalls.push_back("-" + topic); });
}

void MessagingService::FailSubscriptionsWith(std::string error) {
    // Holds for both kinds of listener until replaced; an empty text lets registrations succeed
    // again.
    messagingServiceState().With([&](MessagingServiceState& s) { s.subscriptionError = std::move(error); });
}

void MessagingService::DeliverToken(const std::string& token) { Deliver(&MessagingServiceState::tokenListeners, token); }

void MessagingService::DeliverMessage(const std::string& message) { Deliver(&MessagingServiceState::messageListeners, message); }

std::vector<std::string> MessagingService::topicCalls() {
    return messagingServiceState().With([](MessagingServiceState& s) { return s.topicCalls; });
}

int MessagingService::tokenListenerCount() {
    return messagingServiceState().With([](MessagingServiceState& s) { return static_cast<int>(s.tokenListeners.size()); });
}

}  // namespace platform

#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Raised by the messaging SDK when a subscription fails.
class MessagingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The push-messaging SDK, headless: a test delivers tokens and messages (on
// any thread) and reads the topic calls. State belongs to the running engine.
class MessagingService {
public:
    static MessagingService& Current();

    // Throws MessagingError while a test makes subscriptions fail.
    void AddTokenReceived(std::function<void(const std::string& token)> listener);
    void AddMessageReceived(std::function<void(const std::string& message)> listener);
    void SubscribeTopic(const std::string& topic);
    void UnsubscribeTopic(const std::string& topic);

    // Test side.
    void FailSubscriptionsWith(std::string error);
    void DeliverToken(const std::string& token);
    void DeliverMessage(const std::string& message);
    // "+topic" for a subscription, "-topic" for its end, in call order.
    std::vector<std::string> topicCalls();
    int tokenListenerCount();
};

}  // namespace platform

#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"

namespace engine {
class UILabel;
class UIPanel;
class UIScrollView;
}  // namespace engine

namespace krov {

// The kind of top-notification banner: with a typed-in title, or message only.
enum class TopNotificationType : int { kNormal = 1, kTranslucent = 2 };

// One banner of the top notifications: pops in, opens its message area,
// shows (and scrolls when too wide) the message, closes, fades out and then
// hands its kind to the end action.
class TopNotificationPrefab : public engine::Component {
public:
    enum class Parts : int { kTitleLabel = 1, kMessageAreaBackground = 2, kMessageScroll = 3 };
    enum class MessageScrollParts : int { kMessageLabel = 1 };
    static constexpr float TITLE_ONE_TEXT_DIRECTION_TIME = 0.1f;
    static constexpr float TITLE_MAX_DIRECTION_TIME = 0.1f;
    // Seconds per unit of sideways scrolling.
    static constexpr float MESSAGE_TIME = 0.03f;
    static constexpr const char* kNormalDirection = "NormalDirection";
    static constexpr const char* kTranslucentDirection = "TranslucentDirection";

    using EndAction = std::function<void(TopNotificationType)>;

    void Initialize();
    void SetData(std::string titleText, std::string messageText, EndAction noticeEndAction);
    void SetNotificationType(TopNotificationType notificationType) { _notificationType = notificationType; }
    TopNotificationType notificationType() const { return _notificationType; }

    const engine::UILabel* titleLabel() const { return _titleLabel; }
    const engine::UILabel* messageLabel() const { return _messageLabel; }
    const engine::GameObject* messageAreaBackground() const { return _messageAreaBackground; }

protected:
    void Awake() override { Initialize(); }

private:
    engine::Routine Direction(bool isNormal, EndAction noticeEndAction);
    engine::Routine TypeTitle();
    // Scrolls the message sideways by half of what its printed width
    // exceeds the view width noted when the banner began.
    engine::Routine ShowMessage(float viewWidth);

    engine::UILabel* _titleLabel = nullptr;
    engine::GameObject* _messageAreaBackground = nullptr;
    engine::UIScrollView* _messageScrollView = nullptr;
    engine::UILabel* _messageLabel = nullptr;
    engine::UIPanel* _parentPanel = nullptr;
    std::string _titleText;
    std::string _messageText;
    float _firstDisplayTime = 2.0f;
    float _lastDisplayTime = 1.2f;
    TopNotificationType _notificationType = TopNotificationType::kNormal;
    bool _isInitialize = false;
};

}  // namespace krov

#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class UILabel;
class UISprite;
class UITweener;
class UIWidget;
}  // namespace engine

namespace krov {

class ChatMessageData;

// The base of every chat list item: the backboard whose height is the
// item's, the sender's labels, the elapsed-time label, and the watch that
// hides the item once its message is finished.
class BaseChatItem : public engine::Component {
public:
    enum class BaseParts : int { kBackboard = 0, kUserNick = 1, kUserID = 2, kTime = 9 };
    static constexpr const char* kUpdateChatItemRoutine = "UpdateChatItem";
    static constexpr const char* kUpdateChatTimeRoutine = "UpdateChatTime";
    static constexpr double kTimeRefreshSeconds = 60;

    // Once; subclasses call it first and then bind their own parts.
    virtual void Initialize();
    virtual void SetData(std::shared_ptr<ChatMessageData> messageData);
    // Run every frame by the removal watch of battle-request and donation items.
    virtual void UpdateItem() {}

    bool HasObject(int key) const { return _parts.count(key) != 0; }
    void SetUpdateCoroutine(bool isActive);
    // Lays every widget of the item out now, so that the backboard's height
    // follows the text just filled in before it is measured.
    void UpdateWidgets();
    float GetBackboardHeight() const;

    const std::shared_ptr<ChatMessageData>& messageData() const { return _messageData; }
    uint64_t messageSequence() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    engine::GameObject* Part(int key) const;
    // The sender's rank badge, shown for a kingdom member in the kingdom channel; the rank's name stays hidden.
    void ShowKingdomMemberType(engine::UISprite* sprite, engine::UILabel* label) const;

private:
    engine::Routine UpdateChatItem();
    engine::Routine UpdateChatTime();

    std::vector<engine::UIWidget*> _chatItemWidgetArray;
    engine::UITweener* _chatTweener = nullptr;
    std::map<int, engine::GameObject*> _parts;
    engine::UIWidget* _chatBackboard = nullptr;
    engine::UILabel* _chatUserNickName = nullptr;
    engine::UILabel* _chatUserID = nullptr;
    engine::UILabel* _chatTime = nullptr;
    std::shared_ptr<ChatMessageData> _messageData;
    bool _isInitialize = false;
};

// The item of an ordinary text message and of the kingdom system lines:
// the text and, in the kingdom channel, the sender's rank badge.
class NormalChatItem : public BaseChatItem {
public:
    enum class NormalChatParts : int { kMessage = 10, kKingdomMemberTypeImage = 21, kKingdomMemberTypeLabel = 22 };

    void Initialize() override;
    void SetData(std::shared_ptr<ChatMessageData> messageData) override;

private:
    engine::UILabel* _chatMessage = nullptr;
    engine::UISprite* _kingdomMemberTypeImageSprite = nullptr;
    engine::UILabel* _kingdomMemberTypeLabel = nullptr;
};

}  // namespace krov

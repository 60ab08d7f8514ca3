#pragma once

#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Enum.h"

namespace engine {
class SpringPanel;
class UIPanel;
class UIScrollView;
}  // namespace engine

namespace krov {

class BaseChatItem;
class ChatMessageData;

// The item template of a chat message kind; the member name is the
// template's name under "ChattingItem/".
#define KROV_ENUM_ChatPrefabType(X)                                                                \
    X(None, 0) X(NormalMineChatItem, 1) X(NormalChatItem, 2) X(RequestBattleChatItem, 3)           \
    X(RequestDonationChatItem, 4) X(JoinChatItem, 5) X(LeftChatItem, 6) X(PromoteChatItem, 7)      \
    X(DelegationChatItem, 8) X(KickingChatItem, 9) X(DemoteChatItem, 10) X(JoinAcceptChatItem, 11) \
    X(JoinRejectChatItem, 12) X(ChangeNickChatItem, 13) X(KingdomReplayChatItem, 14)               \
    X(KingdomReplayShareChatItem, 15) X(EmoticonMineChatItem, 16) X(EmoticonChatItem, 17)
KROV_DECLARE_ENUM(ChatPrefabType)

// Shows one channel's messages as a scrolling list, newest at the bottom,
// laying the list out again every frame while active and recycling item
// objects per template. It reads the channel list and never changes it.
class ChattingListViewer : public engine::Component {
public:
    using MessageList = std::list<std::shared_ptr<ChatMessageData>>;
    static constexpr const char* CHAT_PREFAB_PATH = "ChattingItem/";
    static constexpr float NEXT_CHAT_GAP = 10.0f;
    static constexpr float kSpringStrength = 15.0f;
    static constexpr const char* kUpdateRoutine = "UpdateChatItemList";

    void Initialize();
    void SetListViewerActivation(bool isActive);
    // The list stays shared with its store; a null list keeps the previous one.
    void SetChatMessageDataListRefrence(const MessageList* list);
    void Refresh();
    void ClearShownAllChat();
    void SetResetPosition() { _isResetPosition = true; }
    bool IsScrollPlacedAtEnd(float adjustingValue) const;
    void SetScrollToEnd();
    void SetScrollPosition(float yPosition);
    // The visible band as (upper, lower) in the panel's space.
    std::pair<float, float> GetScrollDisplayHeight() const;

    static ChatPrefabType GetChatPrefabType(const std::shared_ptr<ChatMessageData>& messageData);
    BaseChatItem* GetBaseChatItem(ChatPrefabType chatPrefabType);

    const std::vector<BaseChatItem*>& currentShownItems() const { return _currentShownItems; }
    float lastChatSpringYPosition() const { return _lastChatSpringYPosition; }
    bool isActive() const { return _isActive; }

private:
    engine::Routine UpdateChatItemList();
    // One layout pass over the shown items and the channel list.
    void LayOut();
    void SetCurrentShownChatItemUpdate(bool isActive);

    std::vector<BaseChatItem*> _currentShownItems;
    std::vector<BaseChatItem*> _nextShownItems;
    std::map<ChatPrefabType, std::vector<BaseChatItem*>> _baseChatItemObjectPoolListDictionary;
    const MessageList* _chatMessageDataListRefrence = nullptr;
    engine::UIScrollView* _scrollView = nullptr;
    engine::UIPanel* _scrollPanel = nullptr;
    engine::SpringPanel* _springPanel = nullptr;
    float _scrollStartYPosition = 0;
    engine::Vec2 _scrollPanelSize;
    float _lastChatSpringYPosition = 0;
    float _adjustYPosition = 0;
    bool _isResetPosition = false;
    bool _isInitialize = false;
    bool _isActive = false;
};

}  // namespace krov

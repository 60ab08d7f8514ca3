/*
 * Shows a borrowed message list as a scrolling column of pooled chat items. While the viewer is
 * active, a routine runs LayOut every frame: it places the items already shown, drops those whose
 * message left the list, adds items for new messages and then moves the scroll. Items are matched
 * to messages by sequence number. Initialize and SetChatMessageDataListRefrence should precede
 * SetListViewerActivation, which in turn needs the object to be active in the hierarchy.
 */
#include "social/chat/ChattingListViewer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/SocialEnums.h"
#include "net/socket/SocketChatMessages.h"
#include "social/chat/BaseChatItem.h"
#include "state/StorageUser.h"
#include "state/records/replay/ReplayData.h"

namespace krov {

// Without a scroll view the viewer stays uninitialised, so a later call tries again.
void ChattingListViewer::Initialize() {
    if (_isInitialize) return;
    _scrollView = gameObject().GetComponent<engine::UIScrollView>();
    if (!_scrollView) {
        Debug::LogError("[ChattingListViewer] Initialize, _scrollView is Null");
        return;
    }
    _springPanel = gameObject().GetComponent<engine::SpringPanel>();
    if (!_springPanel) {
        _springPanel = gameObject().AddComponent<engine::SpringPanel>();
        // An added spring stays disabled until there is a movement to make.
        _springPanel->SetEnabled(false);
    }
    _scrollPanel = _scrollView->panel();
    if (_scrollPanel) {
        _scrollPanelSize = _scrollPanel->GetViewSize();
        // The bottom edge of the view, where the first item goes; later ones follow downwards.
        // With centre 0 and height 800 it is -400.
        _scrollStartYPosition = _scrollPanel->clipCenter.y - 0.5f * _scrollPanel->viewSize.y;
    }
    _isInitialize = true;
}

void ChattingListViewer::SetListViewerActivation(bool isActive) {
    if (isActive) {
        // Returns without remembering the request, so a caller has to activate again once the
        // object is shown.
        if (!gameObject().activeInHierarchy()) return;
        _isActive = true;
        if (_scrollView) _scrollView->ResetMomentum();
        StopRoutine(kUpdateRoutine);
        StartRoutine(UpdateChatItemList(), kUpdateRoutine);
    } else {
        _isActive = false;
        StopRoutine(kUpdateRoutine);
    }
    SetCurrentShownChatItemUpdate(isActive);
}

void ChattingListViewer::SetCurrentShownChatItemUpdate(bool isActive) {
    for (BaseChatItem* item : _currentShownItems) item->SetUpdateCoroutine(isActive);
}

// The pointer is borrowed: the list has to outlive its use here, as LayOut reads it every frame. A
// null argument leaves the former list in place.
void ChattingListViewer::SetChatMessageDataListRefrence(const MessageList* list) {
    if (!list) {
        Debug::LogError("[ChattingListViewer] SetChatMessageDataListRefrence, chatMessageDataList is null");
        return;
    }
    _chatMessageDataListRefrence = list;
}

void ChattingListViewer::Refresh() {
    _currentShownItems.clear();
    _isResetPosition = true;
}

void ChattingListViewer::ClearShownAllChat() {
    // Hiding the items is what makes them available to GetBaseChatItem again.
    for (BaseChatItem* item : _currentShownItems) item->gameObject().SetActive(false);
    _currentShownItems.clear();
    Debug::Log("[ChattingListView] ClearShownAllChat");
}

bool ChattingListViewer::IsScrollPlacedAtEnd(float adjustingValue) const {
    if (!_isInitialize || !_scrollPanel) return false;
    // At the end the clip offset cancels the content height. With clip centre 0 and a height of
    // 300, an offset of -300 gives 0, while scrolling back by 120 gives -180 and a result of 120,
    // which a limit of 50 rejects.
    return _lastChatSpringYPosition + _scrollPanel->clipOffset.y < adjustingValue;
}

void ChattingListViewer::SetScrollToEnd() {
    // _springPanel is set only where _scrollView is known to exist, so this test covers both
    // pointers.
    if (!_springPanel) return;
    const engine::Vec3 local = _scrollView->gameObject().localPosition();
    const engine::Vec3 end{local.x, _lastChatSpringYPosition, 0};
    _scrollView->gameObject().SetLocalPosition(end);
    // The clip moves opposite to the panel, so the visible window stays put while the content
    // shifts beneath it. A spring still in motion is retargeted, or it would pull the view away
    // from the end.
    if (_scrollPanel)
        _scrollPanel->clipOffset = {_scrollPanel->clipOffset.x, -_lastChatSpringYPosition - _scrollPanel->clipCenter.y};
    if (_springPanel->isMoving()) _springPanel->target = end;
}

// Caps the target at the end of the content: with an end of 300, a request for 500 goes to 300.
// There is no lower limit.
void ChattingListViewer::SetScrollPosition(float yPosition) {
    if (!_springPanel) return;
    const engine::Vec3 local = _scrollView->gameObject().localPosition();
    engine::SpringPanel::Begin(_scrollView->gameObject(),
                               {local.x, std::min(_lastChatSpringYPosition, yPosition), local.z},
                               _springPanel->strength);
}

std::pair<float, float> ChattingListViewer::GetScrollDisplayHeight() const {
    if (!_scrollPanel) return {0.0f, 0.0f};
    const float offset = _scrollPanel->clipOffset.y;
    // Slightly more than half the view, so the range reaches a little past both edges. For height
    // 800 and offset -300 it is 140 to -740, upper bound first, where the view itself spans 100 to
    // -700.
    const float half = 0.55f * _scrollPanel->viewSize.y;
    return {offset + half, offset - half};
}

// None means the message gets no item, as for notices and null messages. Only text and emoticon
// messages have a separate form for the user's own.
ChatPrefabType ChattingListViewer::GetChatPrefabType(const std::shared_ptr<ChatMessageData>& messageData) {
    if (!messageData) {
        Debug::LogError("[ChattingListViewer] GetChatPrefabType, chatResponse is Null");
        return ChatPrefabType::None;
    }
    const bool own = messageData->userNo() == StorageUser::instance().userNo();
    switch (messageData->chatType()) {
        case ChatType::kChat: return own ? ChatPrefabType::NormalMineChatItem : ChatPrefabType::NormalChatItem;
        case ChatType::kRequestBattle: return ChatPrefabType::RequestBattleChatItem;
        case ChatType::kDonation: return ChatPrefabType::RequestDonationChatItem;
        case ChatType::kNotice: return ChatPrefabType::None;
        case ChatType::kJoin: return ChatPrefabType::JoinChatItem;
        case ChatType::kLeft: return ChatPrefabType::LeftChatItem;
        case ChatType::kBanish: return ChatPrefabType::KickingChatItem;
        case ChatType::kPromote: return ChatPrefabType::PromoteChatItem;
        case ChatType::kDelegation: return ChatPrefabType::DelegationChatItem;
        case ChatType::kDemote: return ChatPrefabType::DemoteChatItem;
        case ChatType::kJoinAccept: return ChatPrefabType::JoinAcceptChatItem;
        case ChatType::kJoinReject: return ChatPrefabType::JoinRejectChatItem;
        case ChatType::kChangeNick: return ChatPrefabType::ChangeNickChatItem;
        case ChatType::kKingdomReplay: {
            // Without the expected message type or replay data, the message counts as a shared
            // replay rather than a friendly battle.
            const auto* replay = dynamic_cast<const KingdomReplayMessageData*>(messageData.get());
            const bool friendly =
                replay && replay->replayData() &&
                replay->replayData()->recordData().battleMode() == BattleModeType::KingdomFriendshipBattle;
            return friendly ? ChatPrefabType::KingdomReplayChatItem : ChatPrefabType::KingdomReplayShareChatItem;
        }
        case ChatType::kEmoticonChat:
            return own ? ChatPrefabType::EmoticonMineChatItem : ChatPrefabType::EmoticonChatItem;
    }
    return ChatPrefabType::None;
}

BaseChatItem* ChattingListViewer::GetBaseChatItem(ChatPrefabType chatPrefabType) {
    // Pools are kept per prefab type, since an item can only be reused for the same layout.
    // Indexing creates an empty pool on first use.
    auto& pool = _baseChatItemObjectPoolListDictionary[chatPrefabType];
    // An item may hide itself for a message it cannot show (a malformed emoticon)
    // and still stand for that message: only items the list no longer shows are free.
    const auto listed = [this](const BaseChatItem* item) {
        return std::find(_nextShownItems.begin(), _nextShownItems.end(), item) != _nextShownItems.end();
    };
    for (BaseChatItem* item : pool)
        if (!item->gameObject().activeSelf() && !listed(item)) {
            item->gameObject().SetActive(true);
            return item;
        }
    engine::GameObject* object =
        ResourceLoader::CreatePrefab(CHAT_PREFAB_PATH + EnumName(chatPrefabType), &gameObject(), false);
    BaseChatItem* item = object ? object->GetComponent<BaseChatItem>() : nullptr;
    if (!item) {
        Debug::LogError("[ChattingListViewer] GetBaseChatItem, no chat item for " + EnumName(chatPrefabType));
        return nullptr;
    }
    // Binds the parts that SetData writes to, so it has to happen before the item is returned. The
    // item is also returned active, as SetData starts no routines otherwise.
    item->Initialize();
    pool.push_back(item);
    object->SetActive(true);
    return item;
}

engine::Routine ChattingListViewer::UpdateChatItemList() {
    while (true) {
        LayOut();
        co_await engine::NextFrame();
    }
}

// Works as a full pass from the top each time. _adjustYPosition is the y of the next item and sum
// the net height change. With a start of -400, three new items of 100 including the gap go to
// -400, -500 and -600, leaving -700; raising the content by 300 brings that end back to -400.
void ChattingListViewer::LayOut() {
    const MessageList* list = _chatMessageDataListRefrence;
    if (!list || list->empty()) return;
    _adjustYPosition = _scrollStartYPosition;
    _lastChatSpringYPosition = 0;
    float sum = 0;

    uint64_t firstSequence = 0;
    for (BaseChatItem* item : _currentShownItems) {
        const uint64_t sequence = item->messageSequence();
        if (firstSequence == 0) {
            firstSequence = sequence;
        } else if (sequence < firstSequence) {
            // Compares with the first sequence, not the neighbour: 5, 9, 7 passes while 5, 4
            // resets. The break has to follow at once, because ClearShownAllChat empties the
            // vector being walked.
            Debug::LogWarning("[ChattingListViewer] UpdateChatItemList, Chatting sequence has problem. reset.");
            ClearShownAllChat();
            _isResetPosition = true;
            break;
        }
    }

    const auto held = [list](uint64_t sequence) {
        return std::any_of(list->begin(), list->end(), [sequence](const auto& m) { return m && m->sequence() == sequence; });
    };
    _nextShownItems.clear();
    for (BaseChatItem* item : _currentShownItems) {
        const float h = item->GetBackboardHeight() + NEXT_CHAT_GAP;
        item->gameObject().SetLocalPosition({0, _adjustYPosition, 0});
        _adjustYPosition -= h;
        // A dropped item gives its space back to the next one. It is hidden and not carried over,
        // so the loop below may already reuse it.
        if (!held(item->messageSequence())) {
            _adjustYPosition += h;
            _lastChatSpringYPosition -= h;
            item->gameObject().SetActive(false);
            sum -= h;
        } else {
            _lastChatSpringYPosition += h;
            _nextShownItems.push_back(item);
        }
    }

    for (const std::shared_ptr<ChatMessageData>& message : *list) {
        const auto kept = std::find_if(_nextShownItems.begin(), _nextShownItems.end(), [&message](BaseChatItem* item) {
            return message && item->messageSequence() == message->sequence();
        });
        if (kept != _nextShownItems.end()) {
            // A different message object with the same sequence refreshes the item in place
            // instead of adding a second one.
            if ((*kept)->messageData() != message) (*kept)->SetData(message);
            continue;
        }
        const ChatPrefabType kind = GetChatPrefabType(message);
        if (kind == ChatPrefabType::None) continue;
        BaseChatItem* item = GetBaseChatItem(kind);
        if (!item) continue;
        item->SetData(message);
        // The height is read below, and before this layout step it could still be that of the
        // reused item's former text.
        item->UpdateWidgets();
        item->gameObject().SetLocalPosition({0, _adjustYPosition, 0});
        const float h = item->GetBackboardHeight() + NEXT_CHAT_GAP;
        _lastChatSpringYPosition += h;
        _adjustYPosition -= h;
        // New items go to the end whatever their message's place in the list, so the order on
        // screen holds only if new messages are appended.
        _nextShownItems.push_back(item);
        sum += h;
    }

    if (_isResetPosition) {
        SetScrollToEnd();
        _isResetPosition = false;
    } else if (sum != 0 && !std::isnan(sum) && _scrollView) {
        const engine::Vec3 local = _scrollView->gameObject().localPosition();
        _springPanel = engine::SpringPanel::Begin(_scrollView->gameObject(), {local.x, local.y + sum, local.z},
                                                  kSpringStrength);
    }
    // With a start of -400 and a panel height of 800, content of 300 ends at -700 and leaves
    // scrolling off; content of 500 ends at -900 and turns it on.
    if (_scrollView) _scrollView->SetEnabled(_adjustYPosition < -_scrollPanelSize.y);
    // Swapping keeps the storage of both vectors for the next frame; the old list left in
    // _nextShownItems is cleared before its next use.
    std::swap(_currentShownItems, _nextShownItems);
}

}  // namespace krov

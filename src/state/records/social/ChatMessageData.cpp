#include "state/records/social/ChatMessageData.h"

#include <string>
#include <utility>

#include "framework/Debug.h"

namespace krov {

void ChatMessageData::SetChatTargetData(int channel, ChatServerType serverType) {
    _channel = channel;
    _chatServerType = serverType;
}

void ChatMessageData::SetRemovedAction(RemovedAction action) { _removedAction = std::move(action); }

void ChatMessageData::SetRemoveData(bool isRemoveData) {
    Debug::LogWarning(std::string("[StorageChatMessage] SetRemoved, isRemoveData= ") + (isRemoveData ? "True" : "False"));
    _isRemoveData = isRemoveData;
    if (!isRemoveData || !_removedAction) return;
    // The holder may drop its last reference to this message from the callback:
    // the callback runs from a copy and nothing of this object is used after it.
    const RemovedAction action = _removedAction;
    action(_channel, _chatServerType, _sequence);
}

}  // namespace krov

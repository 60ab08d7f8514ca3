#include "state/records/social/ChatMessageData.h"

#include <string>
#include <utility>

#include "framework/Debug.h"

namespace krov {

ChatMessageData::ChatMessageData(uint64_t userNo, std::string userID, std::string nickName, uint64_t sequence,
                                 std::string message, ChatType chatType, int64_t timeMillisecond)
    : _userNo(userNo),
      _userID(std::move(userID)),
      _nickName(std::move(nickName)),
      _sequence(sequence),
      _message(std::move(message)),
      _chatType(chatType) {
    if (timeMillisecond >= 1) _serverTime = DateTime::FromUnixMilliseconds(timeMillisecond);
}

void ChatMessageData::SetChatTargetData(int channel, ChatServerType serverType) {
    _channel = channel;
    _chatServerType = serverType;
}

void ChatMessageData::SetRemovedAction(RemovedAction action) { _removedAction = std::move(action); }

void ChatMessageData::SetRemoveData(bool isRemoveData) {
    Debug::LogWarning(std::string("[StorageChatMessage] SetRemoved, isRemoveData= ") + (isRemoveData ? "True" : "False"));
    _isRemoveData = isRemoveData;
    if (!_removedAction) return;
    // The holder may drop its last reference to this message from the callback:
    // the callback runs from a copy and nothing of this object is used after it.
    const RemovedAction action = _removedAction;
    action(_channel, _chatServerType, _sequence);
}

}  // namespace krov

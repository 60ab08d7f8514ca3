#pragma once

#include <cstdint>
#include <functional>

#include "framework/Enum.h"

namespace krov {

enum class ChatType : int;

// The socket server a chat message came through; kStart and kCount bound the range.
#define KROV_ENUM_ChatServerType(X) X(kStart, 1) X(kMessage, 1) X(kMatchmaking, 2) X(kCount, 3)
KROV_DECLARE_ENUM(ChatServerType)

// One chat message as the server numbered it; the base of the donation,
// battle-request, system and replay messages. A new message belongs to no
// channel yet.
class ChatMessageData {
public:
    using RemovedAction = std::function<void(int channel, ChatServerType serverType, uint64_t sequence)>;

    ChatMessageData(uint64_t sequence, ChatType chatType) : _sequence(sequence), _chatType(chatType) {}
    virtual ~ChatMessageData() = default;

    uint64_t sequence() const { return _sequence; }
    ChatType chatType() const { return _chatType; }
    int channel() const { return _channel; }
    ChatServerType chatServerType() const { return _chatServerType; }
    bool isRemoveData() const { return _isRemoveData; }
    // Whether the message is finished and its list item should go; kinds
    // with their own end conditions add them.
    virtual bool IsRemoveData() const { return _isRemoveData; }

    void SetChatTargetData(int channel, ChatServerType serverType);
    // Replaces an earlier callback.
    void SetRemovedAction(RemovedAction action);
    // Marks the message removed (or not); only a removal tells its holder,
    // which then drops the message.
    void SetRemoveData(bool isRemoveData);

private:
    uint64_t _sequence;
    ChatType _chatType;
    int _channel = 0;
    ChatServerType _chatServerType = ChatServerType::kStart;
    bool _isRemoveData = false;
    RemovedAction _removedAction;
};

}  // namespace krov

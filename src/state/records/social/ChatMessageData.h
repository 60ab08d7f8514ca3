#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "framework/DateTime.h"
#include "framework/Enum.h"

namespace krov {

enum class ChatType : int;

// The socket server a chat message came through; kStart and kCount bound the range.
#define KROV_ENUM_ChatServerType(X) X(kStart, 1) X(kMessage, 1) X(kMatchmaking, 2) X(kCount, 3)
KROV_DECLARE_ENUM(ChatServerType)

// One chat message as the server numbered it: who sent it (for a system
// line, whom it is about), its text and its time; the base of the
// donation, battle-request, system and replay messages. A new message
// belongs to no channel yet.
class ChatMessageData {
public:
    using RemovedAction = std::function<void(int channel, ChatServerType serverType, uint64_t sequence)>;

    // A time stamp (milliseconds since 1970) below 1 leaves the message without a time.
    ChatMessageData(uint64_t userNo, std::string userID, std::string nickName, uint64_t sequence, std::string message,
                    ChatType chatType, int64_t timeMillisecond);
    virtual ~ChatMessageData() = default;

    uint64_t userNo() const { return _userNo; }
    const std::string& userID() const { return _userID; }
    const std::string& nickName() const { return _nickName; }
    uint64_t sequence() const { return _sequence; }
    const std::string& message() const { return _message; }
    ChatType chatType() const { return _chatType; }
    const std::optional<DateTime>& serverTime() const { return _serverTime; }
    int channel() const { return _channel; }
    ChatServerType chatServerType() const { return _chatServerType; }
    bool isRemoveData() const { return _isRemoveData; }
    // Whether the message is finished and its list item should go; kinds
    // with their own end conditions add them.
    virtual bool IsRemoveData() const { return _isRemoveData; }

    void SetChatTargetData(int channel, ChatServerType serverType);
    // Replaces an earlier callback.
    void SetRemovedAction(RemovedAction action);
    // Sets the removed flag and then tells the holder either way, which
    // drops the message from its channel.
    void SetRemoveData(bool isRemoveData);

private:
    uint64_t _userNo;
    std::string _userID;
    std::string _nickName;
    uint64_t _sequence;
    std::string _message;
    ChatType _chatType;
    std::optional<DateTime> _serverTime;
    bool _isRemoveData = false;
    int _channel = 0;
    ChatServerType _chatServerType = ChatServerType::kMessage;
    RemovedAction _removedAction;
};

// A kingdom event line: the user it is about, and the other user of the
// event (the acting king, or the same user for a nickname change).
class KingdomSystemMessageData : public ChatMessageData {
public:
    KingdomSystemMessageData(uint64_t userNo, std::string nickName, uint64_t sequence, std::string message,
                             ChatType chatType, int64_t timeMillisecond, uint64_t otherUserNo, std::string otherUserNick)
        : ChatMessageData(userNo, "", std::move(nickName), sequence, std::move(message), chatType, timeMillisecond),
          _otherUserNo(otherUserNo),
          _otherUserNick(std::move(otherUserNick)) {}

    uint64_t otherUserNo() const { return _otherUserNo; }
    const std::string& otherUserNick() const { return _otherUserNick; }

private:
    uint64_t _otherUserNo;
    std::string _otherUserNick;
};

// The same shape and constructor as a kingdom event line; no server
// message is read into it.
class KingdomSystemMessageMessageData : public KingdomSystemMessageData {
public:
    using KingdomSystemMessageData::KingdomSystemMessageData;
};

}  // namespace krov

#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "framework/GSingleton.h"
#include "state/records/social/ChatMessageData.h"

namespace krov {

enum class ChatType : int;

// The chat messages received per channel (a message-protocol target number),
// oldest first, with what each socket server said about the channel: the
// room joined there, the users logged on in it and how many messages to keep.
class StorageChatMessage : public GSingleton<StorageChatMessage> {
public:
    using ChatServerType = krov::ChatServerType;
    using MessageList = std::list<std::shared_ptr<ChatMessageData>>;
    using UserNoList = std::vector<uint64_t>;

    // The channel's room on one server, while the client is joined there.
    class ChannelRoomData {
    public:
        int64_t roomIndex() const { return _roomIndex; }
        void SetRoomIndex(int64_t roomIndex) { _roomIndex = roomIndex; }
        const std::vector<uint64_t>& chatSequenceList() const { return _chatSequenceList; }
        const UserNoList& logonUserNoList() const { return _logonUserNoList; }

        void SetLogonUserNoList(UserNoList userNoList) { _logonUserNoList = std::move(userNoList); }
        void AddLogonUserNo(uint64_t userNo) { _logonUserNoList.push_back(userNo); }
        void RemoveLogonUserNo(uint64_t userNo);
        bool HasLogonUserNo(uint64_t userNo) const;
        void AddChatSequenceList(uint64_t sequence) { _chatSequenceList.push_back(sequence); }
        void RemoveChatSequence(uint64_t sequence);
        void Clear();

    private:
        int64_t _roomIndex = -1;
        std::vector<uint64_t> _chatSequenceList;  // in arrival order
        UserNoList _logonUserNoList;
    };

    class ChannelData {
    public:
        // -1 while no server gave a limit: then every message not of a protected kind is removed at once.
        int maxChattingCount() const { return _maxChattingCount; }
        uint64_t chatLastSequence() const { return _chatLastSequence; }
        MessageList& chatMessageDataList() { return _chatMessageDataList; }

        ChannelRoomData* GetRoomData(ChatServerType serverType);
        ChannelRoomData& GetOrAddRoomData(ChatServerType serverType) { return _channelRoomDataDictionary[serverType]; }
        int GetMaxChattingCountByChatServerType(ChatServerType serverType) const;
        void SetMaxChattingCountByChatServerType(ChatServerType serverType, int count);

        std::shared_ptr<ChatMessageData> FindMessage(uint64_t sequence) const;
        // Puts `message` where the held message of its sequence stands; false when none does.
        bool ReplaceChatData(const std::shared_ptr<ChatMessageData>& message);
        void AddChatData(ChatServerType serverType, std::shared_ptr<ChatMessageData> message);
        bool RemoveChatData(ChatServerType serverType, uint64_t sequence);
        // Removes the oldest messages not of a protected kind until the limit holds or none is left.
        void ReduceChatMessageDataByChatType(ChatServerType serverType, const std::vector<ChatType>& protectedTypes);
        // Empties `list` and fills it with the held messages after `sequence`, in order.
        void GetChatMessageDataListByAfterSequence(MessageList& list, uint64_t sequence) const;
        std::shared_ptr<ChatMessageData> GetChatMessageDataLinkedListFirst() const;
        // An empty list stands for both servers.
        void ClearChannelRoomData(const std::vector<ChatServerType>& serverTypes);

    private:
        void InsertInSequenceOrder(std::shared_ptr<ChatMessageData> message);
        void ClearData();

        std::map<ChatServerType, ChannelRoomData> _channelRoomDataDictionary;
        std::map<ChatServerType, int> _maxChattingCountDictionary;
        int _maxChattingCount = -1;
        uint64_t _chatLastSequence = 0;
        MessageList _chatMessageDataList;
    };

    StorageChatMessage();
    StorageChatMessage(const StorageChatMessage&) = delete;
    StorageChatMessage& operator=(const StorageChatMessage&) = delete;

    // The channel's own list, not a copy.
    MessageList& GetChatMessageDataList(int channel);
    void SetChannelRoomIndex(int channel, ChatServerType serverType, int64_t roomIndex);
    int64_t GetChannelRoomIndex(int channel, ChatServerType serverType);
    void SetMaxChattingCount(int channel, ChatServerType serverType, int count);
    uint64_t GetChatLastSequence(int channel);
    void AddChatData(int channel, ChatServerType serverType, std::shared_ptr<ChatMessageData> message);
    bool RemoveChatMessageData(int channel, ChatServerType serverType, uint64_t sequence);
    // The removal callback handed to every added message.
    void ChatMessageDataRemoveAction(int channel, ChatServerType serverType, uint64_t sequence);
    std::shared_ptr<ChatMessageData> GetChatMessageData(int channel, uint64_t sequence);

    void SetLogonUserNoList(int channel, ChatServerType serverType, UserNoList userNoList);
    void AddLogonUserNo(int channel, ChatServerType serverType, uint64_t userNo);
    void RemoveLogonUserNo(int channel, ChatServerType serverType, uint64_t userNo);
    bool HasLogonUserNo(int channel, ChatServerType serverType, uint64_t userNo);

    void ClearChannelData(int channel);
    void ClearChannelDataByChatTarget(int channel, const std::vector<ChatServerType>& serverTypes);

    ChannelData& GetChannelData(int channel) { return _channelDataDictionary[channel]; }

private:
    std::map<int, ChannelData> _channelDataDictionary;
    // Messages may outlive the store; their callbacks reach it only while it lives.
    std::shared_ptr<StorageChatMessage*> _self;
};

}  // namespace krov

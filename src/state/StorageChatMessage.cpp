/*
 * Keeps each channel's messages in ascending sequence order and trims them to a limit summed from
 * the servers' limits. SetChannelRoomIndex has to come first for a server, because it creates the
 * room entry without which new messages and logon changes are dropped. AddChatData replaces a
 * message already held under the same sequence or files a new one, then gives it a callback that
 * leads back to RemoveChatMessageData. Messages of both servers share one list per channel, which
 * is emptied only when no room is left.
 */
#include "state/StorageChatMessage.h"

#include "framework/enums/SocialEnums.h"

#include <algorithm>
#include <utility>

namespace krov {

namespace {

// Kept whatever the limit: players must answer them.
const std::vector<ChatType> kProtectedChatTypes = {ChatType::kRequestBattle, ChatType::kDonation, ChatType::kNotice};

// Erases one match at most and does nothing when there is none. AddLogonUserNo doesn't look for
// duplicates, so a user added twice is still found after one removal.
template <class List, class Value>
void EraseFirst(List& list, const Value& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void StorageChatMessage::ChannelRoomData::RemoveLogonUserNo(uint64_t userNo) { EraseFirst(_logonUserNoList, userNo); }

bool StorageChatMessage::ChannelRoomData::HasLogonUserNo(uint64_t userNo) const {
    return std::find(_logonUserNoList.begin(), _logonUserNoList.end(), userNo) != _logonUserNoList.end();
}

void StorageChatMessage::ChannelRoomData::RemoveChatSequence(uint64_t sequence) {
    EraseFirst(_chatSequenceList, sequence);
}

void StorageChatMessage::ChannelRoomData::Clear() {
    _roomIndex = -1;
    _chatSequenceList.clear();
    _logonUserNoList.clear();
}

// Null means that no room is open on that server. The pointer stays good while the other server's
// room is added, since map entries don't move, but not after ClearChannelRoomData erases this one.
StorageChatMessage::ChannelRoomData* StorageChatMessage::ChannelData::GetRoomData(ChatServerType serverType) {
    auto it = _channelRoomDataDictionary.find(serverType);
    return it == _channelRoomDataDictionary.end() ? nullptr : &it->second;
}

int StorageChatMessage::ChannelData::GetMaxChattingCountByChatServerType(ChatServerType serverType) const {
    auto it = _maxChattingCountDictionary.find(serverType);
    return it == _maxChattingCountDictionary.end() ? -1 : it->second;
}

// Limits of 50 and 30 give 80; setting the second to -1 afterwards brings it back to 50. If every
// limit is negative, the sum stays -1 and the total isn't changed. Nothing is trimmed here: a
// lower limit takes effect when the next new message is added.
void StorageChatMessage::ChannelData::SetMaxChattingCountByChatServerType(ChatServerType serverType, int count) {
    _maxChattingCountDictionary[serverType] = count;
    // Negative limits take no part; a sum of 0 keeps the limit in force.
    int sum = -1;
    for (const auto& [type, value] : _maxChattingCountDictionary)
        if (value >= 0) sum = sum < 0 ? value : sum + value;
    if (sum > 0) _maxChattingCount = sum;
}

std::shared_ptr<ChatMessageData> StorageChatMessage::ChannelData::FindMessage(uint64_t sequence) const {
    for (const auto& message : _chatMessageDataList)
        if (message->sequence() == sequence) return message;
    return nullptr;
}

// The new message takes over the old one's place, so order, count, last sequence and the room's
// sequence list need no update.
bool StorageChatMessage::ChannelData::ReplaceChatData(const std::shared_ptr<ChatMessageData>& message) {
    for (auto& held : _chatMessageDataList) {
        if (held->sequence() == message->sequence()) {
            held = message;
            return true;
        }
    }
    return false;
}

void StorageChatMessage::ChannelData::AddChatData(ChatServerType serverType, std::shared_ptr<ChatMessageData> message) {
    ChannelRoomData* room = GetRoomData(serverType);
    // Without a room on this server the message is dropped, and the caller isn't told.
    if (!room) return;
    // Read before the pointer is moved into the list, because message is empty from then on.
    const uint64_t sequence = message->sequence();
    // With 5, 8 and 9 held, a late 7 goes in before 8 and the last sequence stays 9. A number
    // equal to the last one can be appended, since no held message is newer.
    if (sequence < _chatLastSequence) {
        InsertInSequenceOrder(std::move(message));
    } else {
        _chatMessageDataList.push_back(std::move(message));
        _chatLastSequence = sequence;
    }
    // Noted before the trimming, which may remove this very message and then has to find its
    // number in the room's list.
    room->AddChatSequenceList(sequence);
    // A channel that no server gave a limit (-1) keeps only the protected kinds.
    if (static_cast<int64_t>(_chatMessageDataList.size()) > _maxChattingCount)
        ReduceChatMessageDataByChatType(serverType, kProtectedChatTypes);
}

void StorageChatMessage::ChannelData::InsertInSequenceOrder(std::shared_ptr<ChatMessageData> message) {
    // Finds the first held message with a greater sequence; insertion goes in front of it, so the
    // list stays ascending.
    auto later = std::find_if(_chatMessageDataList.begin(), _chatMessageDataList.end(),
                              [&](const auto& held) { return held->sequence() > message->sequence(); });
    // When the newer messages were removed meanwhile, every held one is older: the end keeps the order.
    _chatMessageDataList.insert(later, std::move(message));
}

// The number leaves the room's list even if the message itself is no longer held; the result
// speaks only for the message. _chatLastSequence isn't lowered when the newest message goes.
bool StorageChatMessage::ChannelData::RemoveChatData(ChatServerType serverType, uint64_t sequence) {
    if (ChannelRoomData* room = GetRoomData(serverType)) room->RemoveChatSequence(sequence);
    auto it = std::find_if(_chatMessageDataList.begin(), _chatMessageDataList.end(),
                           [&](const auto& held) { return held->sequence() == sequence; });
    if (it == _chatMessageDataList.end()) return false;
    _chatMessageDataList.erase(it);
    return true;
}

void StorageChatMessage::ChannelData::ReduceChatMessageDataByChatType(ChatServerType serverType,
                                                                      const std::vector<ChatType>& protectedTypes) {
    // Signed on purpose of the -1 limit: 3 messages give an excess of 4, and the loop then ends at
    // the end of the list. With a limit of 3 and a notice followed by four ordinary messages, the
    // excess is 2, so the notice stays and the two oldest ordinary ones go.
    int64_t excess = static_cast<int64_t>(_chatMessageDataList.size()) - _maxChattingCount;
    for (auto it = _chatMessageDataList.begin(); excess > 0 && it != _chatMessageDataList.end();) {
        // The iterator steps on before the removal, which would invalidate it if it still stood on
        // the erased node. The copied pointer keeps the message alive meanwhile.
        const std::shared_ptr<ChatMessageData> message = *it++;
        if (std::find(protectedTypes.begin(), protectedTypes.end(), message->chatType()) != protectedTypes.end())
            continue;
        RemoveChatData(serverType, message->sequence());
        --excess;
    }
}

// The comparison is strict, so the message numbered `sequence` is left out. Don't pass the
// channel's own list: it is cleared before the search.
void StorageChatMessage::ChannelData::GetChatMessageDataListByAfterSequence(MessageList& list,
                                                                            uint64_t sequence) const {
    list.clear();
    for (const auto& message : _chatMessageDataList)
        if (message->sequence() > sequence) list.push_back(message);
}

std::shared_ptr<ChatMessageData> StorageChatMessage::ChannelData::GetChatMessageDataLinkedListFirst() const {
    return _chatMessageDataList.empty() ? nullptr : _chatMessageDataList.front();
}

// Closes the rooms named and then lets ClearData decide about the messages. A server without a
// room is skipped, but ClearData runs regardless, so a channel with no rooms at all loses its
// messages as well.
void StorageChatMessage::ChannelData::ClearChannelRoomData(const std::vector<ChatServerType>& serverTypes) {
    const std::vector<ChatServerType> both = {ChatServerType::kMessage, ChatServerType::kMatchmaking};
    for (ChatServerType serverType : serverTypes.empty() ? both : serverTypes) {
        auto it = _channelRoomDataDictionary.find(serverType);
        if (it == _channelRoomDataDictionary.end()) continue;
        it->second.Clear();
        _channelRoomDataDictionary.erase(it);
    }
    ClearData();
}

void StorageChatMessage::ChannelData::ClearData() {
    // The messages stay while a room of the other server remains.
    if (!_channelRoomDataDictionary.empty()) return;
    // The last sequence starts over together with the list. The chat limits aren't reset, so a
    // channel that is joined again keeps them until a server sends new ones.
    _chatLastSequence = 0;
    _chatMessageDataList.clear();
}

// The shared pointer owns a small cell holding the store's address, not the store itself. The cell
// goes when the store does, and that is how the callbacks notice.
StorageChatMessage::StorageChatMessage() : _self(std::make_shared<StorageChatMessage*>(this)) {}

// GetChannelData creates a channel on first use, so even a read for an unknown number leaves an
// empty entry behind.
StorageChatMessage::MessageList& StorageChatMessage::GetChatMessageDataList(int channel) {
    return GetChannelData(channel).chatMessageDataList();
}

void StorageChatMessage::SetChannelRoomIndex(int channel, ChatServerType serverType, int64_t roomIndex) {
    GetChannelData(channel).GetOrAddRoomData(serverType).SetRoomIndex(roomIndex);
}

// -1 covers both a missing room and a room whose index was never set.
int64_t StorageChatMessage::GetChannelRoomIndex(int channel, ChatServerType serverType) {
    const ChannelRoomData* room = GetChannelData(channel).GetRoomData(serverType);
    return room ? room->roomIndex() : -1;
}

void StorageChatMessage::SetMaxChattingCount(int channel, ChatServerType serverType, int count) {
    GetChannelData(channel).SetMaxChattingCountByChatServerType(serverType, count);
}

uint64_t StorageChatMessage::GetChatLastSequence(int channel) { return GetChannelData(channel).chatLastSequence(); }

void StorageChatMessage::AddChatData(int channel, ChatServerType serverType, std::shared_ptr<ChatMessageData> message) {
    ChannelData& channelData = GetChannelData(channel);
    // The message must not be null, as its sequence is read at once. It is passed on as a copy of
    // the pointer because the lines below still need it.
    if (!channelData.ReplaceChatData(message)) channelData.AddChatData(serverType, message);
    message->SetChatTargetData(channel, serverType);
    // The callback captures a weak pointer. A captured shared one would keep the cell alive after
    // the store is gone, and the callback would follow a dead address.
    std::weak_ptr<StorageChatMessage*> store = _self;
    message->SetRemovedAction([store](int removedChannel, ChatServerType removedServer, uint64_t sequence) {
        if (auto self = store.lock()) (*self)->ChatMessageDataRemoveAction(removedChannel, removedServer, sequence);
    });
}

bool StorageChatMessage::RemoveChatMessageData(int channel, ChatServerType serverType, uint64_t sequence) {
    return GetChannelData(channel).RemoveChatData(serverType, sequence);
}

// Drops the result: a message that was already trimmed or removed is simply not found.
void StorageChatMessage::ChatMessageDataRemoveAction(int channel, ChatServerType serverType, uint64_t sequence) {
    RemoveChatMessageData(channel, serverType, sequence);
}

std::shared_ptr<ChatMessageData> StorageChatMessage::GetChatMessageData(int channel, uint64_t sequence) {
    return GetChannelData(channel).FindMessage(sequence);
}

// Replaces the whole list instead of merging. With no room open the numbers are discarded, so the
// room index has to be set first.
void StorageChatMessage::SetLogonUserNoList(int channel, ChatServerType serverType, UserNoList userNoList) {
    if (ChannelRoomData* room = GetChannelData(channel).GetRoomData(serverType))
        room->SetLogonUserNoList(std::move(userNoList));
}

void StorageChatMessage::AddLogonUserNo(int channel, ChatServerType serverType, uint64_t userNo) {
    if (ChannelRoomData* room = GetChannelData(channel).GetRoomData(serverType)) room->AddLogonUserNo(userNo);
}

void StorageChatMessage::RemoveLogonUserNo(int channel, ChatServerType serverType, uint64_t userNo) {
    if (ChannelRoomData* room = GetChannelData(channel).GetRoomData(serverType)) room->RemoveLogonUserNo(userNo);
}

// False also when the server has no room, not only when the user is logged off.
bool StorageChatMessage::HasLogonUserNo(int channel, ChatServerType serverType, uint64_t userNo) {
    const ChannelRoomData* room = GetChannelData(channel).GetRoomData(serverType);
    return room && room->HasLogonUserNo(userNo);
}

// The empty list selects both servers, so no room remains and the messages are always emptied too.
void StorageChatMessage::ClearChannelData(int channel) { GetChannelData(channel).ClearChannelRoomData({}); }

// Naming one server closes its room but keeps the channel's messages, including those that came
// through it, as long as the other server's room is open.
void StorageChatMessage::ClearChannelDataByChatTarget(int channel, const std::vector<ChatServerType>& serverTypes) {
    GetChannelData(channel).ClearChannelRoomData(serverTypes);
}

}  // namespace krov

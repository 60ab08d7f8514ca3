/*
 * Checks the chat store by feeding it messages with chosen sequence numbers and reading back which
 * ones it still holds, in what order. A server needs a room on the channel before its messages are
 * stored, so most tests call Join() or SetChannelRoomIndex() first. What is held is recorded
 * twice, in the channel's message list and in the room's list of sequences, and several tests
 * compare both because each removal has to reach the two. Messages leave through the limit, by
 * sequence, through their own removed flag or when a server is cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Log.h"
#include "framework/enums/SocialEnums.h"
#include "state/StorageChatMessage.h"

namespace {

using krov::ChatMessageData;
using krov::ChatServerType;
using krov::ChatType;
using krov::StorageChatMessage;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int kKingdom = 3;
constexpr auto kMessage = ChatServerType::kMessage;
constexpr auto kMatchmaking = ChatServerType::kMatchmaking;

// Only the sequence and the kind vary. The stamp is 0, so these messages carry no server time and
// the order seen in the tests can come from the sequence alone.
std::shared_ptr<ChatMessageData> Message(uint64_t sequence, ChatType type = ChatType::kChat) {
    return std::make_shared<ChatMessageData>(0, "", "", sequence, "", type, 0);
}

class StorageChatMessageTest : public testing::Test {
protected:
    // Returns the sequences as the channel list holds them, without sorting, so a comparison with
    // it checks the order as well as the content.
    std::vector<uint64_t> Sequences(int channel = kKingdom) {
        std::vector<uint64_t> sequences;
        for (const auto& message : store.GetChatMessageDataList(channel)) sequences.push_back(message->sequence());
        return sequences;
    }
    // The room is what lets AddChatData store messages of this server. No test reads the room
    // number 10 back; what counts is that it is not -1, the answer for a server without a room.
    void Join(ChatServerType server, int limit) {
        store.SetChannelRoomIndex(kKingdom, server, 10);
        store.SetMaxChattingCount(kKingdom, server, limit);
    }
    // Both ends are included: Range(2, 51) holds 50 values, a full list under a limit of 50.
    static std::vector<uint64_t> Range(uint64_t first, uint64_t last) {
        std::vector<uint64_t> range;
        for (uint64_t s = first; s <= last; ++s) range.push_back(s);
        return range;
    }

    StorageChatMessage store;
};

TEST(ChatMessageDataTest, AMessageHasATimeOnlyFromAStampOfOneOrMoreAndStartsOnTheMessageServer) {
    const struct {
        int64_t stamp;
        bool hasTime;
    } cases[] = {{0, false}, {-5, false}, {1, true}, {1'700'000'000'000, true}};
    // The border lies between 0 and 1: 0 and negative stamps mean no time, and 1 is already a
    // valid stamp.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        const ChatMessageData message(7, "id7", "seven", 3, "hi", ChatType::kChat, c.stamp);
        EXPECT_EQ(message.userNo(), 7u);
        EXPECT_EQ(message.userID(), "id7");
        EXPECT_EQ(message.nickName(), "seven");
        EXPECT_EQ(message.message(), "hi");
        EXPECT_EQ(message.chatServerType(), ChatServerType::kMessage);
        // ASSERT ends the test on a mismatch, so the dereference below never meets an empty
        // optional.
        ASSERT_EQ(message.serverTime().has_value(), c.hasTime);
        if (c.hasTime) {
            EXPECT_EQ(message.serverTime()->ticks, krov::DateTime::FromUnixMilliseconds(c.stamp).ticks);
        }
    }
    const krov::KingdomSystemMessageData line(7, "target", 4, "text", ChatType::kPromote, 0, 8, "king");
    EXPECT_EQ(line.userID(), "") << "a kingdom event line has no public id";
    EXPECT_EQ(line.otherUserNick(), "king");
}

TEST_F(StorageChatMessageTest, LimitRemovesTheOldestUnprotectedMessage) {
    Join(kMessage, 50);
    // Fifty messages fill the limit exactly and lose nothing. The 51st makes one too many, and
    // sequence 1 pays for it.
    for (uint64_t s = 1; s <= 50; ++s) store.AddChatData(kKingdom, kMessage, Message(s));
    store.AddChatData(kKingdom, kMessage, Message(51));
    EXPECT_THAT(Sequences(), ElementsAreArray(Range(2, 51)));

    // A second store with ten protected messages at its old end. Message 51 pushes the count over
    // 50, the removal passes over 1 to 10, and 11 is the oldest plain message. That leaves 10 at
    // index 9 and 12 at index 10.
    StorageChatMessage requests;
    requests.SetChannelRoomIndex(kKingdom, kMessage, 1);
    requests.SetMaxChattingCount(kKingdom, kMessage, 50);
    for (uint64_t s = 1; s <= 50; ++s)
        requests.AddChatData(kKingdom, kMessage, Message(s, s <= 10 ? ChatType::kRequestBattle : ChatType::kChat));
    requests.AddChatData(kKingdom, kMessage, Message(51));
    auto& list = requests.GetChatMessageDataList(kKingdom);
    // The steps to index 9 and 10 below would run past the end of a shorter list.
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ((*std::next(list.begin(), 9))->sequence(), 10u);
    EXPECT_EQ((*std::next(list.begin(), 10))->sequence(), 12u) << "the eleventh oldest went";
}

TEST_F(StorageChatMessageTest, ProtectedKindsOutlastTheLimit) {
    Join(kMessage, 50);
    const ChatType kinds[] = {ChatType::kRequestBattle, ChatType::kDonation, ChatType::kNotice};
    // The remainder cycles through the three protected kinds, so 1 is a donation, 2 a notice and 3
    // a battle request, and no plain message is among the 50.
    for (uint64_t s = 1; s <= 50; ++s) store.AddChatData(kKingdom, kMessage, Message(s, kinds[s % 3]));
    store.AddChatData(kKingdom, kMessage, Message(51));
    EXPECT_THAT(Sequences(), ElementsAreArray(Range(1, 50))) << "the new plain message removed itself";
    EXPECT_THAT(store.GetChannelData(kKingdom).GetRoomData(kMessage)->chatSequenceList(),
                ElementsAreArray(Range(1, 50)));
    // The last sequence counts what has arrived, not what is held, so it moves to 51 although that
    // message is gone.
    EXPECT_EQ(store.GetChatLastSequence(kKingdom), 51u);
}

// A channel that no server gave a limit holds only the protected kinds: a
// plain message goes again at once, and every earlier plain one with it.
TEST_F(StorageChatMessageTest, ChannelWithoutLimitKeepsOnlyTheProtectedKinds) {
    // Only a room is set, no limit, so the messages are stored while the channel's limit keeps its
    // starting value of -1.
    store.SetChannelRoomIndex(kKingdom, kMatchmaking, 4);
    const ChatType kinds[] = {ChatType::kRequestBattle, ChatType::kDonation, ChatType::kNotice};
    for (uint64_t s = 1; s <= 30; ++s) store.AddChatData(kKingdom, kMatchmaking, Message(s, kinds[s % 3]));
    EXPECT_EQ(store.GetChannelData(kKingdom).maxChattingCount(), -1);
    EXPECT_THAT(Sequences(), ElementsAreArray(Range(1, 30))) << "protected kinds stay whatever their number";

    store.AddChatData(kKingdom, kMatchmaking, Message(31));
    EXPECT_THAT(Sequences(), ElementsAreArray(Range(1, 30))) << "the plain message removed itself";
    EXPECT_EQ(store.GetChatLastSequence(kKingdom), 31u);
    EXPECT_THAT(store.GetChannelData(kKingdom).GetRoomData(kMatchmaking)->chatSequenceList(),
                ElementsAreArray(Range(1, 30)));

    // A plain message that replaced a held one (replacing reduces nothing) goes with the next added message.
    store.AddChatData(kKingdom, kMatchmaking, Message(5));
    // Sequence 5 was a notice (5 % 3 is 2) and is now plain, yet it is still held.
    EXPECT_EQ(store.GetChatMessageData(kKingdom, 5)->chatType(), ChatType::kChat);
    store.AddChatData(kKingdom, kMatchmaking, Message(32, ChatType::kNotice));
    EXPECT_EQ(store.GetChatMessageData(kKingdom, 5), nullptr);
    // The count is unchanged from before: 32 came in and the plain 5 went out.
    EXPECT_EQ(store.GetChatMessageDataList(kKingdom).size(), 30u);
}

TEST_F(StorageChatMessageTest, LimitIsTheSumOfTheServersLimits) {
    struct Case {
        int message, matchmaking, expected;
    };
    // A server's -1 means it gave no limit and is left out of the sum, so 50 and -1 make 50, not
    // 49. A sum of zero is not taken over, which leaves the starting -1.
    for (const Case& c : {Case{50, 20, 70}, Case{50, -1, 50}, Case{0, 0, -1}, Case{-1, -1, -1}, Case{0, 7, 7}}) {
        // Each case needs a new channel. On a shared one the zero sum of the third case would keep
        // the 50 of the case before it.
        StorageChatMessage::ChannelData channel;
        channel.SetMaxChattingCountByChatServerType(kMessage, c.message);
        channel.SetMaxChattingCountByChatServerType(kMatchmaking, c.matchmaking);
        EXPECT_EQ(channel.maxChattingCount(), c.expected) << c.message << " + " << c.matchmaking;
    }
    StorageChatMessage::ChannelData channel;
    channel.SetMaxChattingCountByChatServerType(kMessage, 30);
    channel.SetMaxChattingCountByChatServerType(kMessage, 0);
    EXPECT_EQ(channel.maxChattingCount(), 30) << "a zero sum keeps the limit in force";
    EXPECT_EQ(channel.GetMaxChattingCountByChatServerType(kMatchmaking), -1);
}

TEST_F(StorageChatMessageTest, MessagesStayInSequenceOrder) {
    Join(kMessage, 50);
    for (uint64_t s : {3, 5, 9}) store.AddChatData(kKingdom, kMessage, Message(s));
    // 7 arrives after 9 and has to be placed between 5 and 9. A late message does not lower the
    // last sequence, which stays 9.
    store.AddChatData(kKingdom, kMessage, Message(7));
    EXPECT_THAT(Sequences(), ElementsAre(3, 5, 7, 9));
    EXPECT_EQ(store.GetChatLastSequence(kKingdom), 9u);
    store.AddChatData(kKingdom, kMessage, Message(12));
    EXPECT_THAT(Sequences(), ElementsAre(3, 5, 7, 9, 12));
    EXPECT_EQ(store.GetChatLastSequence(kKingdom), 12u);

    // With the newest ones removed, an older late arrival goes to the end, which keeps the order.
    store.RemoveChatMessageData(kKingdom, kMessage, 12);
    // Now 3, 5 and 7 are held while the last sequence is still 12. The 8 that follows is below the
    // last sequence but above everything held, so the last sequence alone cannot decide where a
    // message goes.
    store.RemoveChatMessageData(kKingdom, kMessage, 9);
    store.AddChatData(kKingdom, kMessage, Message(8));
    EXPECT_THAT(Sequences(), ElementsAre(3, 5, 7, 8));
    EXPECT_EQ(store.GetChatLastSequence(kKingdom), 12u) << "removing never lowers the last sequence";
}

TEST_F(StorageChatMessageTest, HeldSequenceIsReplacedInPlace) {
    Join(kMessage, 50);
    for (uint64_t s : {1, 2, 3}) store.AddChatData(kKingdom, kMessage, Message(s));
    // The pointer is kept so that the test can check below that the store holds this very object,
    // not the old message with new content.
    auto replacement = Message(2, ChatType::kNotice);
    // Replacing needs no room on the given server.
    store.AddChatData(kKingdom, kMatchmaking, replacement);
    EXPECT_THAT(Sequences(), ElementsAre(1, 2, 3));
    EXPECT_EQ(store.GetChatMessageData(kKingdom, 2), replacement);
    // The room that first took sequence 2 still lists it, once and in its old place, although the
    // message now names the other server.
    EXPECT_THAT(store.GetChannelData(kKingdom).GetRoomData(kMessage)->chatSequenceList(), ElementsAre(1, 2, 3));
    EXPECT_EQ(replacement->chatServerType(), kMatchmaking);
}

TEST_F(StorageChatMessageTest, MessageForAServerWithoutRoomIsNotStoredButTargeted) {
    auto message = Message(4);
    // A fresh message also reads as kMessage in the first test, so both enumerators have to stand
    // for the same value.
    EXPECT_EQ(message->chatServerType(), ChatServerType::kStart);
    store.AddChatData(kKingdom, kMessage, message);
    EXPECT_TRUE(store.GetChatMessageDataList(kKingdom).empty());
    // Channel and server are written into the message before the room is looked up, so they are
    // set even when nothing is stored.
    EXPECT_EQ(message->channel(), kKingdom);
    EXPECT_EQ(message->chatServerType(), kMessage);
    // -1 answers both for a known channel without that room and for a channel number that was
    // never used.
    EXPECT_EQ(store.GetChannelRoomIndex(kKingdom, kMessage), -1);
    EXPECT_EQ(store.GetChannelRoomIndex(99, kMatchmaking), -1);
}

// The removal callback runs whatever the flag: a message marked not removed
// leaves its channel too.
TEST_F(StorageChatMessageTest, SettingTheRemovedFlagEitherWayTakesTheMessageOut) {
    Join(kMessage, 50);
    // The test keeps its own reference, because the flag is set on the message and not through the
    // store.
    auto message = Message(6);
    store.AddChatData(kKingdom, kMessage, message);
    store.AddChatData(kKingdom, kMessage, Message(7));
    engine::LogCapture log;
    message->SetRemoveData(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[StorageChatMessage] SetRemoved, isRemoveData= False"));
    EXPECT_FALSE(message->isRemoveData());
    EXPECT_THAT(Sequences(), ElementsAre(7));
}

TEST_F(StorageChatMessageTest, MarkingAMessageRemovedTakesItOutOfTheStore) {
    Join(kMessage, 50);
    auto message = Message(6);
    store.AddChatData(kKingdom, kMessage, message);
    store.AddChatData(kKingdom, kMessage, Message(7));
    engine::LogCapture log;
    // Nothing is called on the store here. The message reaches it through the callback it received
    // when it was added.
    message->SetRemoveData(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[StorageChatMessage] SetRemoved, isRemoveData= True"));
    EXPECT_TRUE(message->isRemoveData());
    EXPECT_THAT(Sequences(), ElementsAre(7));
    // The room's sequence list has to lose 6 together with the channel list, or the two would
    // disagree about what is held.
    EXPECT_TRUE(store.GetChannelData(kKingdom).GetRoomData(kMessage)->chatSequenceList() == std::vector<uint64_t>{7});

    // The store's last reference goes inside the callback, and a store that is gone is not called.
    auto last = store.GetChatMessageData(kKingdom, 7);
    std::weak_ptr<ChatMessageData> watch = last;
    // After this the store holds the one strong reference to message 7, and the test only watches
    // it.
    last.reset();
    // The temporary from lock() lives until the end of the statement. It keeps the message alive
    // while the store drops it inside the callback, and the message is destroyed right after, so
    // the watch has expired on the next line.
    watch.lock()->SetRemoveData(true);
    EXPECT_TRUE(watch.expired());
    auto outliving = Message(1);
    {
        StorageChatMessage shortLived;
        shortLived.AddChatData(kKingdom, kMessage, outliving);
    }
    // The store was destroyed at the end of the block above, while the message still has the
    // callback it got there.
    outliving->SetRemoveData(true);
}

TEST_F(StorageChatMessageTest, ClearingOneServerKeepsMessagesOfTheOther) {
    Join(kMessage, 50);
    store.SetChannelRoomIndex(kKingdom, kMatchmaking, 2);
    for (uint64_t s : {1, 2}) store.AddChatData(kKingdom, kMessage, Message(s));
    // The cleared server has a room but no messages. It loses the room, and what the other
    // server's room lists stays.
    store.ClearChannelDataByChatTarget(kKingdom, {kMatchmaking});
    EXPECT_THAT(Sequences(), ElementsAre(1, 2));
    EXPECT_EQ(store.GetChatLastSequence(kKingdom), 2u);
    EXPECT_EQ(store.GetChannelRoomIndex(kKingdom, kMatchmaking), -1);
    store.ClearChannelDataByChatTarget(kKingdom, {kMessage});
    EXPECT_TRUE(Sequences().empty());
    // Clearing starts the sequence count again at 0, unlike removing single messages, which leaves
    // it where it was.
    EXPECT_EQ(store.GetChatLastSequence(kKingdom), 0u);
    EXPECT_EQ(store.GetChannelData(kKingdom).maxChattingCount(), 50) << "limits survive clearing";

    // Clearing took the rooms away, so they are set again; otherwise message 3 would not be stored
    // and the check below would prove nothing.
    Join(kMessage, 50);
    store.SetChannelRoomIndex(kKingdom, kMatchmaking, 2);
    store.AddChatData(kKingdom, kMessage, Message(3));
    store.ClearChannelData(kKingdom);
    EXPECT_TRUE(Sequences().empty());
    EXPECT_EQ(store.GetChannelRoomIndex(kKingdom, kMessage), -1);
}

TEST_F(StorageChatMessageTest, LogonUsersAreKeptPerRoom) {
    store.AddLogonUserNo(kKingdom, kMessage, 5);
    EXPECT_FALSE(store.HasLogonUserNo(kKingdom, kMessage, 5)) << "no room yet";
    store.SetChannelRoomIndex(kKingdom, kMessage, 1);
    // The list allows duplicates: {5, 6} becomes {5, 6, 5} with the add, and the removal takes the
    // first 5 only, which leaves {6, 5}.
    store.SetLogonUserNoList(kKingdom, kMessage, {5, 6});
    store.AddLogonUserNo(kKingdom, kMessage, 5);
    store.RemoveLogonUserNo(kKingdom, kMessage, 5);
    EXPECT_THAT(store.GetChannelData(kKingdom).GetRoomData(kMessage)->logonUserNoList(), ElementsAre(6, 5));
    EXPECT_TRUE(store.HasLogonUserNo(kKingdom, kMessage, 6));
    EXPECT_FALSE(store.HasLogonUserNo(kKingdom, kMatchmaking, 6));
}

TEST_F(StorageChatMessageTest, MessagesAfterASequence) {
    Join(kMessage, 50);
    for (uint64_t s : {2, 4, 6}) store.AddChatData(kKingdom, kMessage, Message(s));
    // The list starts with an unrelated message to show that the call replaces its content.
    // Otherwise the size below would be 3.
    StorageChatMessage::MessageList after = {Message(99)};
    // The bound itself is excluded: after 2 come 4 and 6.
    store.GetChannelData(kKingdom).GetChatMessageDataListByAfterSequence(after, 2);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.front()->sequence(), 4u);
    EXPECT_EQ(store.GetChannelData(kKingdom).GetChatMessageDataLinkedListFirst()->sequence(), 2u);
    EXPECT_EQ(store.GetChannelData(7).GetChatMessageDataLinkedListFirst(), nullptr);
}

}  // namespace

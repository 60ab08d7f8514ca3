/*
 * Drives the message server client against a scripted socket peer. A test signs a user in, starts
 * the connection, reads the requests reaching the peer, pushes envelopes back, and pumps the
 * handler until the effect shows in the chat store, the user record, the log or an installed hook.
 * The free functions build the pushes; the fixture wraps the start, the waits and the two joins.
 * Order matters: the world chat is joined before the kingdom room, and a line is found by its
 * channel and sequence. Since pushes take effect while pumping, a test for "nothing happened"
 * relies on a later marker or a short silence.
 */
#include "net/socket/MessageServerManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

#include "FakeBattleLink.h"
#include "engine/Layout.h"
#include "SocketManagerFixture.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/MessagePopup.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/SocialEnums.h"
#include "net/battle/BattleLinkServices.h"
#include "net/socket/MatchmakingNetHandler.h"
#include "net/socket/MessageNetHandler.h"
#include "net/socket/SocketChatMessages.h"
#include "net/socket/SocketServiceHooks.h"
#include "state/StorageBattle.h"
#include "state/StorageChatMessage.h"
#include "state/StorageReplay.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageUserHooks.h"
#include "state/records/social/ChatMessageData.h"
#include "state/records/replay/ReplayData.h"
#include "support/OpenCountingView.h"
#include "widgets/ToastMessage.h"

namespace message_server_manager_test {

namespace MsgP = MessageProtocol;
using krov::ChatServerType;
using krov::ChatType;
using krov::proto::MakeEnvelope;
using MsgP::PacketType;
using MsgP::Target;
using MsgR = MsgP::Response;

// The manager's queries and the chat store take a channel as an int, while envelopes carry the
// Target enum, so the tests need both forms.
constexpr int kChannel = static_cast<int>(Target::CHANNEL);
constexpr int kKingdom = static_cast<int>(Target::KINGDOM);

// Used both to fill pushes and as the expected value in comparisons. Number 0 stands in the world
// chat join, where the request asks for a room to be assigned instead of naming one.
MsgP::GroupInfo Group(Target target, uint64_t no) {
    MsgP::GroupInfo g;
    g.Target = target;
    g.No = no;
    return g;
}

// Builds a chat line from user 5, who is not the signed-in user 42. The room number is 12 whatever
// the target, to match the world chat room the join answers hand out.
MsgR Chat(uint64_t sequence, Target target, const std::string& text) {
    MsgR::Chatting chat;
    chat.Sender.emplace();
    chat.Sender->UserNo = 5;
    chat.Sender->Nick = "five";
    chat.Sender->Id = "id5";
    chat.ReceiveGroup = Group(target, 12);
    chat.Message = text;
    chat.Sequence = sequence;
    chat.TimeStamp = 1000;
    return MakeEnvelope<MsgR>(std::move(chat));
}

// The user number decides what the push exercises: 42 is the signed-in user, whose own kingdom
// membership can change, and another number is a fellow member who only yields a line.
MsgR Leave(uint64_t sequence, uint64_t userNo, const std::string& nick = "leaver") {
    MsgR::KingdomLeave leave;
    leave.ReceiveGroup = Group(Target::KINGDOM, 77);
    leave.Sequence = sequence;
    leave.UserNo = userNo;
    leave.Nick = nick;
    leave.TimeStamp = 1000;
    return MakeEnvelope<MsgR>(std::move(leave));
}

// A kingdom event of `body`'s kind: the king (9) acting on the member `targetNo`.
template <class Body>
MsgR KingdomAction(Body body, uint64_t sequence, uint64_t targetNo, int64_t time = 1000) {
    // Body can be any event type with these members, since they are set by name. A field
    // particular to one kind, such as a rank, has to be set before the body is handed in, because
    // the result is already an envelope.
    body.ReceiveGroup = Group(Target::KINGDOM, 77);
    body.Sequence = sequence;
    body.KingUserNo = 9;
    body.KingUserNick = "king";
    body.TargetUserNo = targetNo;
    // 42 is the signed-in user, so a delegation to 42 reads "UI800 king me " in the chat, while
    // one to 60 reads "UI800 king member ".
    body.TargetUserNick = targetNo == 42 ? "me" : "member";
    body.KingdomNo = 77;
    body.TimeStamp = time;
    return MakeEnvelope<MsgR>(std::move(body));
}
// Builds a promotion or a demotion. The rank goes in first, then KingdomAction fills the fields
// that both kinds share and wraps the body.
template <class Body>
MsgR RankChange(uint64_t sequence, uint64_t targetNo, uint64_t memberType) {
    Body body;
    // The two kinds keep the rank under different names. The choice has to be made at compile
    // time, since an ordinary if would compile both branches for each Body and fail on the member
    // that kind lacks. A Body other than the promotion is taken to be a demotion.
    if constexpr (std::is_same_v<Body, MsgR::KingdomMemberPromote>)
        body.PromotedMemberType = memberType;
    else
        body.DemotedMemberType = memberType;
    return KingdomAction(std::move(body), sequence, targetNo);
}

// Chat lines and server messages travel in two separate lists of the answer, and both are history
// to the client. Users 5 and 6 are listed as on line in each answer, which gives the presence
// checks a known start.
MsgR JoinAnswer(Target target, uint64_t no, std::vector<MsgR> chats = {}, std::vector<MsgR> serverMessages = {}) {
    MsgR::Join join;
    join.JoinGroup = Group(target, no);
    join.ChatRecordList = std::move(chats);
    join.ServerMessageRecordList = std::move(serverMessages);
    join.OnUserNoList = {5, 6};
    return MakeEnvelope<MsgR>(std::move(join));
}

class MessageServerManagerTest : public sockettest::SocketManagerFixture {
protected:
    // A fatal failure here keeps the test body from running, so a peer that did not start is
    // reported with its own error instead of as a series of timeouts. The account source is
    // installed before a test signs in.
    void SetUp() override {
        ASSERT_TRUE(peer.started()) << peer.error();
        krov::SignedInAccount::Install(std::make_shared<krov::AccountOfStorageUser>());
    }

    krov::MessageServerManager_Clone& server() { return *krov::MessageServerManager::instance(); }
    krov::MessageNetHandler_Clone& handler() { return *krov::MessageNetHandler::instance(); }

    // Connecting needs pumping, so the running heartbeat is used as the sign that the link is up.
    // The world chat join goes out as part of this, which is why tests read one request straight
    // after Start before looking for their own.
    bool Start() {
        server().Initialize(peer.url());
        return PumpUntil(handler(), [&] { return server().isHeartbeatRunning(); });
    }
    // The condition should be one that is false before the push and that this push brings about.
    // One that already holds would end the wait without showing that the push was applied.
    bool PushAndWait(const MsgR& push, const std::function<bool()>& done) {
        Push(push);
        return PumpUntil(handler(), done);
    }
    // Joins the world chat (room 12) and, for a user in kingdom 77, the kingdom room.
    // The kingdom room's join answer carries `kingdomRecords` as its past server messages.
    void JoinBoth(std::vector<MsgR> kingdomRecords = {}) {
        // The helper returns void because the ASSERT macros leave a function with a plain return.
        // Both join requests are read here, so the next request a caller sees was caused by the
        // caller's own steps.
        SignIn(77);
        ASSERT_TRUE(Start());
        ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());
        // The wait is for the kingdom join having been requested, not merely for the world chat
        // being joined, because the next line expects that request at the peer.
        ASSERT_TRUE(
            PushAndWait(JoinAnswer(Target::CHANNEL, 12), [&] { return server().IsJoinRequestChannel(kKingdom); }));
        ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());
        ASSERT_TRUE(PushAndWait(JoinAnswer(Target::KINGDOM, 77, {}, std::move(kingdomRecords)),
                                [&] { return server().IsJoinedChannel(kKingdom); }));
    }
    // Gives the sequences in the order the store lists them, so one comparison checks which lines
    // exist, their order and that none is doubled.
    std::vector<uint64_t> Sequences(int channel) {
        std::vector<uint64_t> out;
        for (const auto& m : krov::StorageChatMessage::instance().GetChatMessageDataList(channel))
            out.push_back(m->sequence());
        return out;
    }
    // Gives 0 for a user in no kingdom and also when there is no user record, so tests can wait
    // for 0 after a leave or a banish without a null check.
    uint64_t KingdomNo() {
        auto user = krov::StorageUser::instance().userData();
        return user ? user->GetUserKingdomNo() : 0;
    }

    // Sends the server error `code`, then a marker event; true once either the marker or a forced logout came.
    bool ServerError(int code) {
        // The log is emptied first, since a marker line left by an earlier call would end the wait
        // before this error had been handled.
        log.Clear();
        peer.Command({{"cmd", "emit"}, {"event", "serverError"}, {"args", {{{"code", code}}}}});
        // The marker follows the error on the same connection, so its log line shows that the
        // error has been dealt with. A forced logout closes the connection and the marker may not
        // arrive, hence the second way for the wait to end.
        peer.Command({{"cmd", "emit"}, {"event", "marker"}});
        return PumpUntil(handler(), [&] { return log.Contains("eventName=marker") || handler().isForceDisconnect(); });
    }
    // Waits in real time, without pumping the handler. A request that does arrive is consumed by
    // the check, so it cannot be read again afterwards.
    bool NoRequestWithin100Ms() { return !NextRequest<MsgP::Request>(std::chrono::milliseconds(100)).has_value(); }

    engine::LogCapture log;
};

TEST_F(MessageServerManagerTest, JoinsTheWorldChatThenTheKingdomRoom) {
    SignIn(77);
    ASSERT_TRUE(Start());
    const auto join = NextRequest<MsgP::Request>();
    ASSERT_TRUE(join.has_value());
    EXPECT_EQ(join->PacketType, PacketType::join);
    // Number 0 together with the automatic assignment flag leaves the choice of room to the
    // server. The answer below names room 12, and that number is what the client keeps.
    EXPECT_EQ(join->JoinField->JoinGroup, Group(Target::CHANNEL, 0));
    EXPECT_TRUE(join->JoinField->ChannelAutoAssign);

    // The answer's records are replayed in ascending sequence across its lists, as history.
    ASSERT_TRUE(
        PushAndWait(JoinAnswer(Target::CHANNEL, 12, {Chat(9, Target::CHANNEL, "b"), Chat(4, Target::CHANNEL, "a")}),
                    [&] { return server().IsJoinedChannel(kChannel); }));
    auto& chat = krov::StorageChatMessage::instance();
    // The index comes from the answer's group, since the request named none. User 6 in the next
    // check comes from the list of on-line users in the same answer.
    EXPECT_EQ(chat.GetChannelRoomIndex(kChannel, ChatServerType::kMessage), 12);
    EXPECT_TRUE(chat.HasLogonUserNo(kChannel, ChatServerType::kMessage, 6));
    // The records were pushed as 9 and then 4, and must be listed as 4 and then 9.
    EXPECT_EQ(Sequences(kChannel), (std::vector<uint64_t>{4, 9}));

    // This request appears only after the world chat has been answered. Its number is the
    // signed-in user's kingdom, 77, so no automatic assignment is asked for.
    const auto kingdomJoin = NextRequest<MsgP::Request>();
    ASSERT_TRUE(kingdomJoin.has_value());
    EXPECT_EQ(kingdomJoin->JoinField->JoinGroup, Group(Target::KINGDOM, 77));
    EXPECT_FALSE(kingdomJoin->JoinField->ChannelAutoAssign);
}

TEST_F(MessageServerManagerTest, AUserWithoutAKingdomJoinsOnlyTheWorldChatAndOtherRoomsGetIndexOne) {
    // Kingdom number 0 means the user belongs to no kingdom, so there is no second room to ask
    // for.
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());
    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::CHANNEL, 12), [&] { return server().IsJoinedChannel(kChannel); }));
    // The friends room was never requested, yet its answer marks it joined. The answer names room
    // 99, but the index stored is 1: the room number is not taken over for this channel.
    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::FRIENDS, 99),
                            [&] { return server().IsJoinedChannel(static_cast<int>(Target::FRIENDS)); }));
    EXPECT_EQ(krov::StorageChatMessage::instance().GetChannelRoomIndex(static_cast<int>(Target::FRIENDS),
                                                                       ChatServerType::kMessage),
              1);
    // Both sides are checked: the manager's own flag says no kingdom join was requested, and the
    // peer sees none either.
    EXPECT_FALSE(server().IsJoinRequestChannel(kKingdom));
    EXPECT_FALSE(NextRequest<MsgP::Request>(std::chrono::milliseconds(100)).has_value());
}

TEST_F(MessageServerManagerTest, ChatIsSentOnlyOnAJoinedRoomAndPushedChatIsStored) {
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());
    // The world chat is not joined yet, so this text must be dropped and not queued. The proof
    // comes below: the first request read after the join is "hello".
    server().RequestChat(Target::CHANNEL, "too early");
    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::CHANNEL, 12), [&] { return server().IsJoinedChannel(kChannel); }));
    server().RequestChat(Target::CHANNEL, "hello");
    const auto sent = NextRequest<MsgP::Request>();
    ASSERT_TRUE(sent.has_value());
    ASSERT_EQ(sent->PacketType, PacketType::chatting);
    EXPECT_EQ(sent->ChattingField->Message, "hello");
    // The line is addressed to room 12 from the join answer, and the sender fields are filled from
    // the signed-in account, not from the caller.
    EXPECT_EQ(sent->ChattingField->ReceiveGroup, Group(Target::CHANNEL, 12));
    EXPECT_EQ(sent->ChattingField->Sender->UserNo, 42u);
    EXPECT_EQ(sent->ChattingField->Sender->Nick, "me");
    EXPECT_EQ(sent->ChattingField->Sender->Id, "id-42");
    // A request that cannot be written reaches the caller, and nothing leaves.
    MsgP::Request unwritable;
    // A join body left without its fields cannot be encoded, and SendBinaryData throws before
    // anything is written. The text "after" being the very next request shows that no fragment
    // went out and that the connection is still usable.
    unwritable.PacketType = PacketType::join;
    unwritable.JoinField.emplace();
    EXPECT_THROW(handler().SendBinaryData("binaryEvent", unwritable), krov::proto::ProtocolError);
    server().RequestChat(Target::CHANNEL, "after");
    const auto next = NextRequest<MsgP::Request>();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->ChattingField->Message, "after");

    // A joined room whose index is 0 takes no chat.
    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::FRIENDS, 99),
                            [&] { return server().IsJoinedChannel(static_cast<int>(Target::FRIENDS)); }));
    // The join answer gave this room a valid index, so it is overwritten to reach the refusal.
    // Both 0 and -1 are refused with the same error line, whose wording names -1 in either case.
    for (const int64_t roomIndex : {0, -1}) {
        SCOPED_TRACE(roomIndex);
        krov::StorageChatMessage::instance().SetChannelRoomIndex(static_cast<int>(Target::FRIENDS),
                                                                 ChatServerType::kMessage, roomIndex);
        log.Clear();
        server().RequestChat(Target::FRIENDS, "nowhere");
        EXPECT_TRUE(NoRequestWithin100Ms());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SendChat, Room Index is -1. channel= FRIENDS"));
    }

    Push(Chat(1, Target::NONE_TG, "dropped"));
    ASSERT_TRUE(
        PushAndWait(Chat(2, Target::CHANNEL, "###EmoticonChat&3:1"), [&] { return !Sequences(kChannel).empty(); }));
    EXPECT_EQ(Sequences(kChannel), std::vector<uint64_t>{2});
    auto entry = std::dynamic_pointer_cast<krov::ChatMessageData>(
        krov::StorageChatMessage::instance().GetChatMessageData(kChannel, 2));
    ASSERT_NE(entry, nullptr);
    // The push is an ordinary chatting message. Its kind is recognised from the "###EmoticonChat"
    // prefix of the text.
    EXPECT_EQ(entry->chatType(), ChatType::kEmoticonChat);
    EXPECT_EQ(entry->nickName(), "five");
}

TEST_F(MessageServerManagerTest, LeavingTheKingdomTakesEffectOnlyLive) {
    JoinBoth();
    ASSERT_EQ(KingdomNo(), 77u);
    // In the kingdom room's history the user's own leave only adds the line.
    peer.Command({{"cmd", "disconnectAll"}});
    // Losing the connection clears the joined state, so the whole join sequence has to run again.
    // The number of the user's kingdom is kept meanwhile, which lets the client ask for the same
    // room.
    ASSERT_TRUE(PumpUntil(handler(), [&] { return !server().IsJoinedChannel(kKingdom); }));
    Step(0.5);
    ASSERT_TRUE(PumpUntil(handler(), [&] { return server().IsJoinRequestChannel(kChannel); }));
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());
    // After a reconnection the order is the same as at the start: the kingdom room is requested
    // once the world chat has been answered.
    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::CHANNEL, 12), [&] { return server().IsJoinRequestChannel(kKingdom); }));
    // The leave names user 42, the signed-in user, but it sits among the answer's past server
    // messages. It must be shown without being acted on, or each rejoin would replay an old
    // departure.
    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::KINGDOM, 77, {}, {Leave(3, 42, "[ff0000]me")}),
                            [&] { return server().IsJoinedChannel(kKingdom); }));
    EXPECT_EQ(Sequences(kKingdom), std::vector<uint64_t>{3});
    const auto line = std::dynamic_pointer_cast<krov::ChatMessageData>(
        krov::StorageChatMessage::instance().GetChatMessageData(kKingdom, 3));
    ASSERT_NE(line, nullptr);
    // The nickname contains bracketed markup, which must reach the text unchanged.
    EXPECT_NE(line->message().find("UI550 [ff0000]me"), std::string::npos) << line->message();
    EXPECT_EQ(KingdomNo(), 77u);

    ASSERT_TRUE(PushAndWait(Leave(4, 42), [&] { return KingdomNo() == 0; }));
}

TEST_F(MessageServerManagerTest, PresenceAndNoticesAreApplied) {
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());
    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::CHANNEL, 12), [&] { return server().IsJoinedChannel(kChannel); }));
    auto& chat = krov::StorageChatMessage::instance();
    MsgR::Login login;
    login.ReceiveGroup = Group(Target::CHANNEL, 12);
    login.UserNo = 5;  // already listed by the join answer
    // The join answer already lists user 5. Logging on again must not add a second entry, which
    // the list {5} below confirms.
    Push(MakeEnvelope<MsgR>(login));
    MsgR::Logout logout;
    logout.ReceiveGroup = Group(Target::CHANNEL, 12);
    logout.UserNo = 6;
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MsgR>(logout),
                            [&] { return !chat.HasLogonUserNo(kChannel, ChatServerType::kMessage, 6); }));
    // This is a reference into the store, not a copy, so the check near the end of the presence
    // part sees later changes through the same name.
    const auto& room = *chat.GetChannelData(kChannel).GetRoomData(ChatServerType::kMessage);
    EXPECT_EQ(room.logonUserNoList(), std::vector<uint64_t>{5});
    // Removing a user who is not listed must leave the list alone.
    logout.UserNo = 99;  // not on line
    Push(MakeEnvelope<MsgR>(logout));

    // The kingdom room was never joined: it has no set for either message to change.
    login.ReceiveGroup = logout.ReceiveGroup = Group(Target::KINGDOM, 77);
    login.UserNo = 8;
    Push(MakeEnvelope<MsgR>(login));
    // User 5 is on line in the world chat, so a logout filed under the wrong room would remove
    // them there. The final list {5, 7} shows that it did not.
    logout.UserNo = 5;
    Push(MakeEnvelope<MsgR>(logout));
    login.ReceiveGroup = Group(Target::CHANNEL, 12);
    login.UserNo = 7;  // a marker that the two before it were applied
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MsgR>(login),
                            [&] { return chat.HasLogonUserNo(kChannel, ChatServerType::kMessage, 7); }));
    EXPECT_FALSE(chat.HasLogonUserNo(kKingdom, ChatServerType::kMessage, 8));
    // Besides not recording user 8, the two messages must not create room data for a channel that
    // was never joined.
    EXPECT_EQ(chat.GetChannelData(kKingdom).GetRoomData(ChatServerType::kMessage), nullptr);
    EXPECT_EQ(room.logonUserNoList(), (std::vector<uint64_t>{5, 7}));

    std::vector<std::pair<uint64_t, std::string>> banners;
    // A recorder takes the place of the real display and keeps the sequence and title; the
    // remaining arguments are ignored.
    krov::MessageServerManager_Clone::ScheduledBanner::Install(
        [&](uint64_t sequence, int64_t, int64_t, int, const std::string& title, const std::string&) {
            banners.emplace_back(sequence, title);
        });
    MsgR notices;
    notices.PacketType = PacketType::notice;
    // Both notices carry the same text and travel in one envelope, so the sequence alone accounts
    // for the difference in the result: sequence 0 gives an empty title and 8 gives "UI404".
    MsgR::Notice a, b;
    a.Sequence = 0;
    a.Message = R"({"message":"m","args":[]})";
    b.Sequence = 8;
    b.Message = a.Message;
    notices.NoticeField = {a, b};
    ASSERT_TRUE(PushAndWait(notices, [&] { return banners.size() == 2; }));
    EXPECT_EQ(banners[0], (std::pair<uint64_t, std::string>{0, ""}));
    EXPECT_EQ(banners[1], (std::pair<uint64_t, std::string>{8, "UI404"}));
}

// Being banished redraws the lobby's chat at once, and only in the lobby; being made the
// kingdom's master shows its banner at once, in any scene.
TEST_F(MessageServerManagerTest, AnOwnBanishRedrawsTheLobbyChatAndAnOwnDelegationShowsItsBanner) {
    int redraws = 0;
    std::vector<std::pair<std::string, std::string>> banners;
    krov::MessageServerManager_Clone::ChatRefresh::Install([&] { ++redraws; });
    krov::MessageServerManager_Clone::Banner::Install(
        [&](const std::string& title, const std::string& message) { banners.emplace_back(title, message); });
    // Both events target user 42, the signed-in user, since events about other members cause
    // neither a banner nor a redraw.
    auto action = [](auto body, uint64_t sequence) {
        body.ReceiveGroup = Group(Target::KINGDOM, 77);
        body.Sequence = sequence;
        body.KingUserNo = 9;
        body.KingUserNick = "king";
        body.TargetUserNo = 42;
        body.TargetUserNick = "me";
        body.KingdomNo = 77;
        return MakeEnvelope<MsgR>(std::move(body));
    };
    // The lobby has to be the current scene before the banish arrives, because the redraw depends
    // on the scene at that moment.
    engine().RegisterScene({2, "Lobby", {}, {}});
    engine().LoadScene(2);
    Step();
    ASSERT_EQ(krov::SceneChanger::curScene(), krov::SceneList::Lobby);
    JoinBoth();
    // The delegation comes first, while the user is still in kingdom 77; the banish then sets the
    // kingdom number to 0.
    ASSERT_TRUE(PushAndWait(action(MsgR::KingdomMasterDelegation{}, 3), [&] { return !banners.empty(); }));
    // The whole list is compared, so this also shows that exactly one banner came up.
    EXPECT_EQ(banners, (std::vector<std::pair<std::string, std::string>>{{"UI865", "UI800 king me "}}));
    ASSERT_TRUE(PushAndWait(action(MsgR::KingdomBanish{}, 4), [&] { return KingdomNo() == 0; }));
    // The counter has run since before the joins, so a total of 1 also shows that neither joining
    // nor the delegation redraws the chat.
    EXPECT_EQ(redraws, 1);
}

// Banished live in the lobby: from one of the kingdom's own views the player is
// taken to the kingdom view over the lobby; from the kingdom view or the
// founding view no view changes. The chat is redrawn either way.
TEST_F(MessageServerManagerTest, AnOwnBanishOnAKingdomViewReturnsToTheKingdomView) {
    using krov::UIViewNo;
    using testsupport::OpenCountingView;
    int redraws = 0;
    krov::MessageServerManager_Clone::ChatRefresh::Install([&] { ++redraws; });
    engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
    Step();
    // The component has to be registered before the prefab is instantiated, because the prefab
    // refers to it by this name.
    engine::ComponentRegistry::Global().Register<OpenCountingView>("OpenCountingView");
    engine::GameObject::Create("Back")->AddComponent<krov::BackButton>();
    // Each view uses the same component that counts its openings. The set covers the three views
    // that can be open when the banish comes, plus the main view that should lie under the kingdom
    // view afterwards.
    engine::Prefab views("Views", R"({"name": "3_ContentsView", "children": [
        {"name": "10_KingdomView", "components": [{"type": "OpenCountingView"}]},
        {"name": "11_KingdomMainView", "components": [{"type": "OpenCountingView"}]},
        {"name": "12_KingdomCreateView", "components": [{"type": "OpenCountingView"}]},
        {"name": "99_ContentsMainView", "components": [{"type": "OpenCountingView"}]}]})");
    krov::ContentsUIBase::InitializeAllView(engine::Engine::Current().Instantiate(views, nullptr));
    auto* kingdomView = krov::ContentsUIBase::GetView<OpenCountingView>(UIViewNo::kKingdomView);
    ASSERT_NE(kingdomView, nullptr);
    JoinBoth();

    // The view open when the banish arrives, and whether the player should be moved from it to the
    // kingdom view.
    struct Case {
        UIViewNo open;
        bool returns;
    };
    // Raised before each use, so the three banishes get sequences 21, 22 and 23 and none replaces
    // an earlier line.
    uint64_t sequence = 20;
    for (const Case& c : {Case{UIViewNo::kKingdomView, false}, Case{UIViewNo::kKingdomCreateView, false},
                          Case{UIViewNo::kKingdomMainView, true}}) {
        SCOPED_TRACE(static_cast<int>(c.open));
        // The previous case ended with the user in no kingdom. Without signing in again, the wait
        // for kingdom number 0 would be met before the new banish was handled.
        SignIn(77);
        krov::ContentsUIBase::GetView(c.open)->OpenView();
        // Both counts are read after the view is opened. In the first case the opened view is the
        // kingdom view itself, and its own opening must not be counted as a return.
        const int opensBefore = kingdomView->opens;
        const int redrawsBefore = redraws;
        ASSERT_TRUE(PushAndWait(KingdomAction(MsgR::KingdomBanish{}, ++sequence, 42), [&] { return KingdomNo() == 0; }));
        EXPECT_EQ(redraws, redrawsBefore + 1);
        // From the kingdom's main view the count grows by one. From the kingdom view or the
        // founding view it stays as it was, and the current view is still the one opened above.
        EXPECT_EQ(kingdomView->opens, opensBefore + (c.returns ? 1 : 0));
        ASSERT_NE(krov::ContentsUIBase::currentView(), nullptr);
        EXPECT_EQ(krov::ContentsUIBase::currentView()->viewNo(), c.returns ? UIViewNo::kKingdomView : c.open);
        if (c.returns) {
            ASSERT_FALSE(krov::BackButton::openViewList().empty());
            // Returning must also rebuild the list behind the back button, with the contents main
            // view at its front.
            EXPECT_EQ(krov::BackButton::openViewList().front(), UIViewNo::kContentsMainView) << "the lobby under it";
        }
    }
}

TEST_F(MessageServerManagerTest, AKingdomReplayIsStoredOnceAndPostedToTheRoom) {
    JoinBoth();
    MsgR::NewKingdomReplay replay;
    replay.ReceiveGroup = Group(Target::KINGDOM, 77);
    replay.Sequence = 11;
    replay.Nick = "n";
    replay.Comment = "look";
    replay.DownloadURL = "http://replays/r1";
    replay.RoomToken = "r1";
    replay.TableKey = "k";
    replay.BattleModeType = 4;
    replay.WinnerTeamColor = 1;
    auto user = [](uint64_t userNo, int color) {
        MsgP::ReplayUserInfo info;
        info.UserNo = userNo;
        info.Nick = "u" + std::to_string(userNo);
        info.TeamColor = color;
        return info;
    };
    // Three participants for three situations: colour 1 is the opposing side, colour 0 belongs to
    // no side and is skipped, and colour 2 is the signed-in user's side.
    replay.Users = {user(7, 1), user(9, 0), user(42, 2)};
    auto score = [](int color, int tiles, int camps) {
        MsgP::ReplayScore s;
        s.TeamColor = color;
        s.Score = tiles;
        s.CastleScore = camps;
        return s;
    };
    // The third score has a colour that neither side uses. Its values of 99 would stand out if it
    // were counted in either total.
    replay.Scores = {score(1, 3, 1), score(2, 5, 2), score(3, 99, 99)};
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MsgR>(replay), [&] { return !Sequences(kKingdom).empty(); }));
    auto stored = krov::StorageReplay::instance().GetReplayData("r1");
    ASSERT_NE(stored, nullptr);
    const krov::RecordData& record = stored->recordData();
    EXPECT_EQ(record.downloadURL(), "http://replays/r1");
    EXPECT_EQ(record.roomToken(), "r1");
    EXPECT_EQ(record.tableKey(), "k");
    EXPECT_EQ(record.expireTime(), -1) << "a push never expires";
    EXPECT_EQ(record.battleMode(), krov::BattleModeType::KingdomFriendshipBattle);
    EXPECT_EQ(record.userList().size(), 2u) << "colour 0 is skipped";
    // The signed-in user played red, so the record is turned for display.
    EXPECT_TRUE(stored->isTeamSwap());
    EXPECT_EQ(record.ownerUserNo(), 42u);
    // With the sides turned, the user's colour 2 supplies the allied figures, 5 tiles and 2 camps,
    // and colour 1 supplies the enemy's 3 tiles. The winner goes through the same turn, so the
    // pushed colour 1 is reported as Red.
    EXPECT_EQ(record.winnerTeamColor(), krov::TeamColor::Red);
    EXPECT_EQ(record.alliesTileScore(), 5);
    EXPECT_EQ(record.alliesCampDestroyCount(), 2);
    EXPECT_EQ(record.enemiesTileScore(), 3);
    auto entry = std::dynamic_pointer_cast<krov::KingdomReplayMessageData>(
        krov::StorageChatMessage::instance().GetChatMessageData(kKingdom, 11));
    ASSERT_NE(entry, nullptr);
    // Both pointers must be equal: the chat line refers to the record in the replay store and does
    // not hold a copy.
    EXPECT_EQ(entry->replayData(), stored);
    EXPECT_EQ(entry->message(), "look");

    // A second push of the same battle is another line on the first push's record.
    replay.Sequence = 12;
    replay.Comment = "again";
    // The address and the battle mode differ from the first push while the room token stays "r1".
    // The checks below show that the token decides and that the stored record keeps its first
    // values.
    replay.DownloadURL = "http://replays/other";
    replay.BattleModeType = 12;
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MsgR>(replay), [&] { return Sequences(kKingdom).size() == 2; }));
    auto again = std::dynamic_pointer_cast<krov::KingdomReplayMessageData>(
        krov::StorageChatMessage::instance().GetChatMessageData(kKingdom, 12));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->replayData(), stored);
    // The comment belongs to the line, not to the record, so two lines on one battle can carry
    // different texts.
    EXPECT_EQ(again->message(), "again");
    EXPECT_EQ(krov::StorageReplay::instance().GetReplayData("r1"), stored);
    EXPECT_EQ(stored->recordData().downloadURL(), "http://replays/r1");
    EXPECT_EQ(stored->recordData().battleMode(), krov::BattleModeType::KingdomFriendshipBattle);

    // Without a room token nothing names the record in the store: each such push is a line on a record of
    // its own, never on another token-less push's battle.
    std::vector<std::shared_ptr<krov::ReplayData>> tokenless;
    // A missing token and an empty one are treated alike: neither may serve as a key in the store.
    for (const std::optional<std::string>& token : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        // The sequences become 13 and 14, which keeps the lines apart. The address is built from
        // the sequence, so each line can be matched to its own push.
        replay.Sequence += 1;
        replay.RoomToken = token;
        replay.DownloadURL = "http://replays/" + std::to_string(replay.Sequence);
        // The wait needs the plain number of this round to look the line up, so it is copied out
        // of the push.
        const uint64_t sequence = replay.Sequence;
        ASSERT_TRUE(PushAndWait(MakeEnvelope<MsgR>(replay), [&] {
            return krov::StorageChatMessage::instance().GetChatMessageData(kKingdom, sequence) != nullptr;
        }));
        auto line = std::dynamic_pointer_cast<krov::KingdomReplayMessageData>(
            krov::StorageChatMessage::instance().GetChatMessageData(kKingdom, sequence));
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->replayData(), nullptr);
        EXPECT_EQ(line->replayData()->recordData().downloadURL(), replay.DownloadURL);
        tokenless.push_back(line->replayData());
    }
    // The two records must be separate objects, and neither may be the one stored under "r1".
    // Nothing may be found under the empty token either, or a later push without a token could
    // pick it up.
    EXPECT_NE(tokenless[0], tokenless[1]);
    EXPECT_NE(tokenless[0], stored);
    EXPECT_EQ(krov::StorageReplay::instance().GetReplayData(""), nullptr);
}

// The push's participants are taken as they come, however many.
TEST_F(MessageServerManagerTest, AKingdomReplayWithManyParticipantsIsStoredAndPosted) {
    JoinBoth();
    MsgR::NewKingdomReplay replay;
    replay.ReceiveGroup = Group(Target::KINGDOM, 77);
    replay.Sequence = 12;
    replay.Nick = replay.Comment = replay.DownloadURL = replay.TableKey = "";
    replay.RoomToken = "crowd";
    // The users are numbered 1 to 9, so the signed-in user 42 is not among them, and their colour
    // is 1 because colour 0 would be left out of the list.
    replay.Users.resize(9);
    for (std::size_t i = 0; i < replay.Users.size(); ++i) {
        replay.Users[i].UserNo = i + 1;
        replay.Users[i].Nick = "u";
        replay.Users[i].TeamColor = 1;
    }
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MsgR>(replay), [&] { return !Sequences(kKingdom).empty(); }));
    const auto stored = krov::StorageReplay::instance().GetReplayData("crowd");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->recordData().userList().size(), 9u);
}

// A join answer's past records are replayed in the order of this key: the sequence of a chat line, a
// donation or a kingdom event; 0 for a record whose body is missing and for every other record, a kingdom
// replay included, so that those come first. The chat store's own order hides it.
TEST(MessageServerManagerPastRecords, AreOrderedByTheSequenceOfTheirBody) {
    using Server = krov::MessageServerManager_Clone;
    // The key function and the comparison are static, so this test needs neither the fixture nor a
    // connection. The distinct sequences show which record a wrong key came from.
    MsgR::IndividualDonationUpdate donation;
    donation.Sequence = 22;
    MsgR::KingdomJoin join;
    join.Sequence = 23;
    MsgR::ChangeNickname nickname;
    nickname.Sequence = 31;
    MsgR::NewKingdomReplay replay;
    replay.Sequence = 32;
    MsgR::Login login;
    // The type announces a chat line but no body is set, so there is no sequence to read and the
    // key falls back to 0.
    MsgR bareChat;
    bareChat.PacketType = PacketType::chatting;
    // The envelope still holds a chat body with sequence 33, but its type says kingdomJoin. The
    // key is looked up by type, finds no such body and is 0, not 33.
    MsgR mislabelled = Chat(33, Target::CHANNEL, "x");
    mislabelled.PacketType = PacketType::kingdomJoin;
    struct Case {
        const char* name;
        MsgR record;
        uint64_t key;
    };
    const Case cases[] = {
        {"chat line", Chat(21, Target::CHANNEL, "a"), 21},
        {"donation", MakeEnvelope<MsgR>(donation), 22},
        {"joined", MakeEnvelope<MsgR>(join), 23},
        {"left", Leave(24, 5), 24},
        {"banished", KingdomAction(MsgR::KingdomBanish{}, 25, 60), 25},
        {"promoted", RankChange<MsgR::KingdomMemberPromote>(26, 60, 5), 26},
        {"crowned", KingdomAction(MsgR::KingdomMasterDelegation{}, 27, 60), 27},
        {"demoted", RankChange<MsgR::KingdomMemberDemote>(28, 60, 3), 28},
        {"accepted", KingdomAction(MsgR::KingdomJoinAccept{}, 29, 61), 29},
        {"declined", KingdomAction(MsgR::KingdomJoinReject{}, 30, 62), 30},
        {"renamed", MakeEnvelope<MsgR>(nickname), 31},
        {"kingdom replay", MakeEnvelope<MsgR>(replay), 0},
        {"log-on", MakeEnvelope<MsgR>(login), 0},
        {"chat line without its body", bareChat, 0},
        {"a type naming a body it lacks", mislabelled, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Server::GetSequence(c.record), c.key) << c.name;

    // As a signed number this sequence would be negative and sort before 1. Compared unsigned it
    // is the larger one, so the result is 1.
    const MsgR high = Chat(1ull << 63, Target::CHANNEL, "late");
    // The replay's own sequence is 32, yet its key is 0, so it sorts before a chat line with
    // sequence 1.
    EXPECT_EQ(Server::SortPastChatBySequence(MakeEnvelope<MsgR>(replay), Chat(1, Target::CHANNEL, "a")), -1);
    EXPECT_EQ(Server::SortPastChatBySequence(high, Chat(1, Target::CHANNEL, "a")), 1) << "unsigned keys";
    // Equal keys compare as 0 even for records of different kinds, here a leave and a chat line.
    EXPECT_EQ(Server::SortPastChatBySequence(Leave(7, 5), Chat(7, Target::CHANNEL, "a")), 0);
}

TEST_F(MessageServerManagerTest, UnknownPushTypesAreLeftToTheHandlersLog) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // These values select no response handler. The pushes must still be read and end in the "No
    // Action" log line.
    for (int type : {0, 1, 719, 720}) {
        MsgR push;
        push.PacketType = static_cast<PacketType>(type);
        // Cleared on each round, because the line left by the previous type would satisfy the wait
        // at once.
        log.Clear();
        ASSERT_TRUE(PushAndWait(push, [&] { return log.Contains("RunSocketBinaryResponseDelegate, No Action"); }))
            << type;
    }
}

// Bytes that are no envelope, and envelopes whose type names a body they lack,
// are each dropped with their error line; the connection goes on.
TEST_F(MessageServerManagerTest, BadPushesAreLoggedAndDroppedAndTheNextOneIsRead) {
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());
    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::CHANNEL, 12), [&] { return server().IsJoinedChannel(kChannel); }));
    // Encodes an envelope that carries its type and nothing else, for the cases where the body is
    // missing altogether.
    const auto bare = [](PacketType type) {
        MsgR push;
        push.PacketType = type;
        return MsgR::SerializeToBytes(push);
    };
    // The bytes are pushed as they stand, past the usual encoding, and the line is the log text
    // that shows where the push was dropped.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* line;
    };
    const Case cases[] = {
        {"a length running past the end", {0x0a, 0xff}, "BinaryResponseFromServer, undecodable attachment"},
        {"a packet type that is no varint", {0x08, 0xff}, "BinaryResponseFromServer, undecodable attachment"},
        {"a chat line without its line", bare(PacketType::chatting), "ApplyChat, chatting without its body or sender"},
        {"a log-on without its body", bare(PacketType::login), "ProcessResponseData, login without its body"},
        // A body whose room is missing names no channel to file the user or the line under.
        {"a log-on without its room", {0x08, 0x86, 0x07, 0xb2, 0x38, 0x02, 0x28, 0x05},
         "ProcessResponseData, login without its body"},
        {"a log-off without its room", {0x08, 0x87, 0x07, 0xba, 0x38, 0x02, 0x28, 0x05},
         "ProcessResponseData, logout without its body"},
        {"a kingdom replay without its room", {0x08, 0xbd, 0x05, 0xea, 0x2b, 0x02, 0x28, 0x09},
         "ApplyKingdomBattleReplayChatData, newKingdomReplay without its body"},
        {"a heartbeat answer without its body", bare(PacketType::latency), "ProcessResponseData, latency without its body"},
        // A join answer whose room is missing names no channel to mark joined.
        {"a join answer without its room", {0x08, 0x65, 0xaa, 0x06, 0x02, 0x68, 0x05},
         "ApplyJoin, packetResponse.Join is NULL"},
        // A writer and a line, but no room to file the line under.
        {"a chat line without its room", {0x08, 0xc9, 0x01, 0xca, 0x0c, 0x05, 0x0a, 0x00, 0x22, 0x01, 0x61},
         "ApplyChat, chatting without its body or sender"},
        {"a donation update without its body", bare(PacketType::individualDonationUpdate),
         "ApplyDonation, individualDonationUpdate without its body"},
        {"a donation update without its room", {0x08, 0xf5, 0x03, 0xaa, 0x1f, 0x04, 0x18, 0x05, 0x28, 0x07},
         "ApplyDonation, individualDonationUpdate without its body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        PushBytes(c.bytes);
        ASSERT_TRUE(PumpUntil(handler(), [&] { return log.Contains(c.line); }));
        // The "No Action" line would mean that the type was not recognised. Its absence shows that
        // the push was refused for its content and not passed on as unknown.
        EXPECT_FALSE(log.Contains("No Action in Response Delegates"));
    }
    // The eight kingdom events share one form of error line that differs only in the type's name,
    // so the expected text is built from that name.
    for (PacketType type : {PacketType::kingdomJoin, PacketType::kingdomLeave, PacketType::kingdomBanish,
                            PacketType::kingdomMemberPromote, PacketType::kingdomMasterDelegation,
                            PacketType::kingdomMemberDemote, PacketType::kingdomJoinAccept,
                            PacketType::kingdomJoinReject}) {
        const std::string line = "ProcessResponseData, " + krov::EnumName(type) + " without its body";
        SCOPED_TRACE(line);
        log.Clear();
        PushBytes(bare(type));
        ASSERT_TRUE(PumpUntil(handler(), [&] { return log.Contains(line); }));
    }
    // None of the refused pushes may have left a line in the world chat. The valid line that
    // follows shows that the same connection still reads.
    EXPECT_TRUE(Sequences(kChannel).empty());
    ASSERT_TRUE(PushAndWait(Chat(3, Target::CHANNEL, "still here"), [&] { return !Sequences(kChannel).empty(); }));
    EXPECT_EQ(Sequences(kChannel), std::vector<uint64_t>{3});
}

TEST_F(MessageServerManagerTest, ServerErrorsByCode) {
    SignIn(77);
    ASSERT_TRUE(Start());
    // Clearing the log and sending the marker afterwards follow the fixture's ServerError: the
    // marker shows the error was handled, and a forced logout ends the wait without it.
    auto error = [&](int code) {
        log.Clear();
        peer.Command({{"cmd", "emit"}, {"event", "serverError"}, {"args", {{{"code", code}}}}});
        peer.Command({{"cmd", "emit"}, {"event", "marker"}});
        return PumpUntil(handler(), [&] { return log.Contains("eventName=marker") || handler().isForceDisconnect(); });
    };
    ASSERT_TRUE(error(53003));
    // Two records are compared here. The requests list holds the toasts asked for, while the
    // fixture's own list stays empty for a toast shown without sound.
    ASSERT_EQ(krov::ToastMessage::requests().size(), 1u);
    EXPECT_EQ(krov::ToastMessage::requests()[0].message, "in progress");
    EXPECT_TRUE(toasts.empty()) << "no sound";
    ASSERT_TRUE(error(53004));
    ASSERT_EQ(krov::ToastMessage::requests().size(), 2u);
    EXPECT_EQ(krov::ToastMessage::requests()[1].message, "bad network");
    // Unlike the toast before it, this one is also checked for its display time, 0.75.
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests()[1].time, 0.75f);
    EXPECT_TRUE(toasts.empty()) << "no sound";
    ASSERT_TRUE(error(55001));
    EXPECT_EQ(toasts, std::vector<std::string>{"chat ban"});
    // Besides the toast, this code takes the user out of the kingdom locally, so the number drops
    // to 0 although no kingdom event was pushed.
    ASSERT_TRUE(error(4302));
    EXPECT_EQ(toasts.back(), "UI190");
    EXPECT_EQ(KingdomNo(), 0u);
    ASSERT_TRUE(error(4324));
    EXPECT_NE(krov::MessagePopup::currentMessagePopup(), nullptr) << "left to the generic popup";

    const std::shared_ptr<sockettest::FakeBattleLink> link = sockettest::FakeBattleLink::Install();
    // The battle link is made to look as if it were connecting, so that the forced logout has
    // something to close. The count of 1 shows it is closed once.
    link->connecting = true;
    ASSERT_TRUE(error(55000));
    EXPECT_TRUE(handler().isForceDisconnect());
    EXPECT_EQ(link->disconnects, 1);
    EXPECT_TRUE(krov::GlobalMobileMessagePopup::isServerKeyExceptionPopupOpen());
    // After a forced logout the socket itself is given up, not merely marked, so nothing is left
    // to reconnect with.
    EXPECT_EQ(handler().SocketManager(), nullptr);
}

TEST_F(MessageServerManagerTest, TheHeartbeatIsSilentAndItsEchoSetsTheLatency) {
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());  // the world-chat join
    // The beat is driven by the timer clock, so advancing it by 1000 produces one without waiting
    // in real time.
    timerClock->Advance(1000);
    const auto beat = NextRequest<MsgP::Request>();
    ASSERT_TRUE(beat.has_value());
    ASSERT_EQ(beat->PacketType, PacketType::latency);
    // Sending a request normally leaves this kind of line in the log. The repeating beat is kept
    // out of it.
    EXPECT_FALSE(log.Contains("SendBinaryData, requestData.PacketType= latency"));
    // The latency is the wall clock's time minus the send time that the echo returns. The beat was
    // stamped 1,001,000, so an echo read at 1,001,040 gives 40.
    wallClock().SetUtcMs(1'001'040);
    MsgR::Latency echo;
    echo.SendTime = beat->LatencyField->SendTime;
    ASSERT_TRUE(PushAndWait(MakeEnvelope<MsgR>(echo), [&] { return server().currentLatency() == 40; }));
}

}  // namespace message_server_manager_test

namespace message_server_manager_test {

TEST_F(MessageServerManagerTest, TheAccountStoreJoinsTheKingdomRoomAndTheBattleLinkClosesBothConnections) {
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());
    // The world chat has not been answered here and the signed-in user has no kingdom. The call
    // through the account store's hook must still request room 88 by itself.
    krov::SocketKingdomChannels().JoinKingdomChannels(88);
    const auto join = NextRequest<MsgP::Request>();
    ASSERT_TRUE(join.has_value());
    EXPECT_EQ(join->JoinField->JoinGroup, Group(Target::KINGDOM, 88));

    // One call has to shut both the message connection and the matchmaking connection against
    // reconnecting.
    krov::SocketConnectionsOfServers().DisconnectForGood();
    EXPECT_TRUE(handler().isForceDisconnect());
    EXPECT_TRUE(krov::MatchmakingNetHandler::instance()->isForceDisconnect());
}

// The kingdom room whose number is already stored as the room's index is not asked for again; another
// kingdom's room is.
TEST_F(MessageServerManagerTest, TheKingdomRoomAlreadyStoredIsNotJoinedAgain) {
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());  // the world-chat join
    // Stores the index directly, as if room 88 had been joined, without any answer from the peer.
    krov::StorageChatMessage::instance().SetChannelRoomIndex(kKingdom, ChatServerType::kMessage, 88);
    server().JoinKingdomChannel(88);
    // A frame is run after each call, so a join it had started would have gone out before the
    // check for silence.
    Step();
    EXPECT_TRUE(NoRequestWithin100Ms());
    EXPECT_FALSE(server().IsJoinRequestChannel(kKingdom));
    server().JoinKingdomChannel(89);
    Step();
    const auto join = NextRequest<MsgP::Request>();
    ASSERT_TRUE(join.has_value());
    EXPECT_EQ(join->JoinField->JoinGroup, Group(Target::KINGDOM, 89));
}

// Every kingdom event becomes one kingdom chat line: its kind, the member it is about as the line's user, the
// acting king as the other user, the nicknames (and a rank's display name) as the text's arguments.
TEST_F(MessageServerManagerTest, EachKingdomEventBecomesItsChatLine) {
    JoinBoth();
    MsgR::KingdomJoin join;
    join.ReceiveGroup = Group(Target::KINGDOM, 77);
    join.Sequence = 10;
    join.UserNo = 50;
    join.Nick = "newcomer";
    join.TimeStamp = 0;  // no server time
    MsgR::KingdomLeave leave;
    leave.ReceiveGroup = Group(Target::KINGDOM, 77);
    leave.Sequence = 11;
    leave.UserNo = 51;
    leave.Nick = "leaver";
    leave.TimeStamp = 1000;
    // The last field tells whether the line must also name the acting king. Joining and leaving
    // are the member's own acts and have no second user.
    struct Case {
        MsgR push;
        ChatType type;
        uint64_t userNo;
        std::string nick;
        std::string text;
        bool hasOtherUser;
    };
    // Sequences run from 10 to 19 in table order. The texts have room for three arguments and an
    // unfilled one leaves just its space, so the trailing blanks count. The rank cases cover named
    // ranks, such as 6 giving "UI58", rank 1 giving "-", and rank 9, which has no name and gives
    // an empty argument.
    const std::vector<Case> cases = {
        {MakeEnvelope<MsgR>(join), ChatType::kJoin, 50, "newcomer", "UI551 newcomer  ", false},
        {MakeEnvelope<MsgR>(leave), ChatType::kLeft, 51, "leaver", "UI550 leaver  ", false},
        {KingdomAction(MsgR::KingdomBanish{}, 12, 60), ChatType::kBanish, 60, "member", "UI320 king member ", true},
        {RankChange<MsgR::KingdomMemberPromote>(13, 60, 6), ChatType::kPromote, 60, "member", "UI801 king member UI58",
         true},
        {RankChange<MsgR::KingdomMemberPromote>(14, 60, 1), ChatType::kPromote, 60, "member", "UI801 king member -",
         true},
        {RankChange<MsgR::KingdomMemberPromote>(15, 60, 9), ChatType::kPromote, 60, "member", "UI801 king member ",
         true},
        {KingdomAction(MsgR::KingdomMasterDelegation{}, 16, 60), ChatType::kDelegation, 60, "member",
         "UI800 king member ", true},
        {RankChange<MsgR::KingdomMemberDemote>(17, 60, 2), ChatType::kDemote, 60, "member", "UI851 king member UI62",
         true},
        {KingdomAction(MsgR::KingdomJoinAccept{}, 18, 61), ChatType::kJoinAccept, 61, "member", "UI802 king member ",
         true},
        {KingdomAction(MsgR::KingdomJoinReject{}, 19, 62), ChatType::kJoinReject, 62, "member", "UI803 king member ",
         true},
    };
    for (const Case& c : cases) Push(c.push);
    // All pushes are sent first, and the count of stored lines shows that each produced a line of
    // its own.
    ASSERT_TRUE(PumpUntil(handler(), [&] { return Sequences(kKingdom).size() == cases.size(); }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The expected line is found by its position in the table, so a new case must go at the
        // end and carry the next sequence.
        const uint64_t sequence = 10 + i;
        SCOPED_TRACE(sequence);
        const auto line = krov::StorageChatMessage::instance().GetChatMessageData(kKingdom, sequence);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->chatType(), c.type);
        EXPECT_EQ(line->userNo(), c.userNo);
        EXPECT_EQ(line->nickName(), c.nick);
        EXPECT_EQ(line->message(), c.text);
        EXPECT_EQ(line->serverTime().has_value(), sequence != 10) << "a time stamp of 0 leaves the line without a time";
        const auto system = std::dynamic_pointer_cast<krov::KingdomSystemMessageData>(line);
        // Events by the king are stored as a type that also holds the other user; a join or a
        // leave must not be, so the cast is expected to fail for the first two cases.
        ASSERT_EQ(system != nullptr, c.hasOtherUser);
        if (system) {
            EXPECT_EQ(system->otherUserNo(), 9u);
            EXPECT_EQ(system->otherUserNick(), "king");
        }
    }
    EXPECT_EQ(KingdomNo(), 77u) << "events about other members leave the user's kingdom";
}

// Membership events are the kingdom's own: their lines go to the kingdom chat whatever room the server named,
// none included.
TEST_F(MessageServerManagerTest, KingdomEventsAreFiledInTheKingdomChatWhateverRoomTheyName) {
    JoinBoth();
    // A leave of sequence 30 by user 51 "a", without field 2.
    PushBytes({0x08, 0xc8, 0x05, 0xc2, 0x2c, 0x07, 0x28, 0x1e, 0x58, 0x33, 0x62, 0x01, 0x61});
    // Takes the body back out of a finished envelope so that its room can be changed to the world
    // chat's before it is wrapped again.
    MsgR::KingdomJoinAccept elsewhere =
        *krov::proto::BodyOf<MsgR::KingdomJoinAccept>(KingdomAction(MsgR::KingdomJoinAccept{}, 31, 61));
    elsewhere.ReceiveGroup = Group(Target::CHANNEL, 12);
    Push(MakeEnvelope<MsgR>(elsewhere));
    ASSERT_TRUE(PumpUntil(handler(), [&] { return Sequences(kKingdom).size() == 2; }));
    // Both lines are in the kingdom chat, the one without a room and the one naming room 12, and
    // the world chat stays empty.
    EXPECT_EQ(Sequences(kKingdom), (std::vector<uint64_t>{30, 31}));
    EXPECT_TRUE(Sequences(kChannel).empty());
}

// A later event with a sequence already shown takes that line's place.
TEST_F(MessageServerManagerTest, AKingdomEventWithAShownSequenceReplacesThatLine) {
    JoinBoth();
    ASSERT_TRUE(PushAndWait(RankChange<MsgR::KingdomMemberPromote>(20, 60, 5),
                            [&] { return Sequences(kKingdom).size() == 1; }));
    ASSERT_TRUE(PushAndWait(RankChange<MsgR::KingdomMemberDemote>(20, 60, 3), [&] {
        auto line = krov::StorageChatMessage::instance().GetChatMessageData(kKingdom, 20);
        return line && line->chatType() == ChatType::kDemote;
    }));
    EXPECT_EQ(Sequences(kKingdom), std::vector<uint64_t>{20});
    EXPECT_EQ(krov::StorageChatMessage::instance().GetChatMessageData(kKingdom, 20)->message(),
              "UI851 king member UI61");
}

// The user's own banish and crowning act only when they arrive live: as past records of the join answer they
// are chat lines alone. Crowned live, the cached kingdom record is expired so that the next use reloads it; a
// promotion of the user changes nothing but its line.
TEST_F(MessageServerManagerTest, OwnKingdomEventsActOnlyLive) {
    std::vector<std::pair<std::string, std::string>> banners;
    krov::MessageServerManager_Clone::Banner::Install(
        [&](const std::string& title, const std::string& message) { banners.emplace_back(title, message); });
    {
        // The kingdom record further down is built from table data, so these tables have to be in
        // place first.
        UseShippedData("tabledata/1002_CounntyCodeString.txt");
        // The shipped kingdom filters, naming a text this fixture holds.
        std::string sheet;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/520_KingdomFilter.txt", sheet));
        // The header row is left as it is. In the other rows each second cell from the fifth on is
        // pointed at text 190, except for cells holding -1, which are left alone.
        dataDir().Write("tabledata/520_KingdomFilter.txt", modestest::EditSheet(sheet, [](modestest::Cells& cells) {
                            if (cells[0] == "no") return;
                            for (size_t i = 4; i < cells.size(); i += 2)
                                if (cells[i] != "-1") cells[i] = "190";
                        }));
    }
    // Puts kingdom 77 into the pool as a usable cached record, so that a later expiry is visible
    // as a change from available to not available.
    krov::KingdomDataPoolManager::instance().AddKingdomData(
        krov::KingdomData::ConvertToData(krov::HTTPResponse(nlohmann::json{{"kingdomNo", 77}}), nullptr));
    auto kingdom = krov::KingdomDataPoolManager::instance().GetKingdomData(77);
    ASSERT_NE(kingdom, nullptr);
    ASSERT_TRUE(kingdom->IsDataAvailable());
    // Requests may already be recorded, so later checks compare with this starting count. Within
    // this test the name hides the fixture's list of toasts.
    const size_t toasts = krov::ToastMessage::requests().size();

    // The records are handed over with the banish, 6, ahead of the delegation, 5. Both name the
    // signed-in user, so either would have a visible effect if it were treated as live.
    JoinBoth({KingdomAction(MsgR::KingdomBanish{}, 6, 42), KingdomAction(MsgR::KingdomMasterDelegation{}, 5, 42)});
    EXPECT_EQ(Sequences(kKingdom), (std::vector<uint64_t>{5, 6})) << "past records in sequence order";
    EXPECT_EQ(KingdomNo(), 77u);
    EXPECT_EQ(krov::ToastMessage::requests().size(), toasts);
    EXPECT_TRUE(banners.empty());
    EXPECT_TRUE(kingdom->IsDataAvailable());

    // A live promotion of the user is the contrast to the two events below: the third line
    // appears, but no banner, toast or change of kingdom.
    ASSERT_TRUE(PushAndWait(RankChange<MsgR::KingdomMemberPromote>(7, 42, 5),
                            [&] { return Sequences(kKingdom).size() == 3; }));
    EXPECT_EQ(KingdomNo(), 77u);
    EXPECT_TRUE(banners.empty());
    EXPECT_EQ(krov::ToastMessage::requests().size(), toasts);

    ASSERT_TRUE(PushAndWait(KingdomAction(MsgR::KingdomMasterDelegation{}, 8, 42), [&] { return !banners.empty(); }));
    EXPECT_EQ(banners.back(), (std::pair<std::string, std::string>{"UI865", "UI800 king me "}));
    // Only the cached record's validity changes. The user stays in kingdom 77, as the next check
    // shows.
    EXPECT_FALSE(kingdom->IsDataAvailable()) << "the next use asks the server";
    EXPECT_EQ(KingdomNo(), 77u);

    // The banish comes last because it clears the kingdom number that the earlier checks rely on.
    // Its toast repeats the text of the chat line.
    ASSERT_TRUE(PushAndWait(KingdomAction(MsgR::KingdomBanish{}, 9, 42), [&] { return KingdomNo() == 0; }));
    ASSERT_EQ(krov::ToastMessage::requests().size(), toasts + 1);
    EXPECT_EQ(krov::ToastMessage::requests().back().message, "UI320 king me ");
}

// One join goes out however often the server says "connectSuccess"; without its answer it goes out again
// after every 5 s of frame time, and the answer ends the re-sending.
TEST_F(MessageServerManagerTest, AJoinIsSentOnceAndRepeatedEveryFiveSecondsUntilAnswered) {
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value());
    log.Clear();
    // A repeated "connectSuccess" starts a second join routine. The marker shows that the event
    // has been handled, and the frame of zero length then lets that routine run without adding to
    // the waiting time.
    peer.Command({{"cmd", "emit"}, {"event", "connectSuccess"}});
    peer.Command({{"cmd", "emit"}, {"event", "marker"}});
    ASSERT_TRUE(PumpUntil(handler(), [&] { return log.Contains("eventName=marker"); }));
    Step(0);
    EXPECT_TRUE(NoRequestWithin100Ms()) << "the second join routine found the join requested";

    // The waiting time adds up over frames: 2.5 and 2.4 make 4.9 s, still under the limit, and the
    // next 0.2 brings it to 5.1 s and triggers the repeat.
    Step(2.5);
    Step(2.4);
    EXPECT_TRUE(NoRequestWithin100Ms()) << "4.9 s without an answer";
    Step(0.2);
    const auto again = NextRequest<MsgP::Request>();
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(again->PacketType, PacketType::join);
    EXPECT_EQ(again->JoinField->JoinGroup, Group(Target::CHANNEL, 0));
    Step(5.1);
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value()) << "and again 5 s later";
    // A single frame longer than the interval must not lead to several requests; the check that
    // follows finds no second one.
    Step(7);
    ASSERT_TRUE(NextRequest<MsgP::Request>().has_value()) << "a frame longer than 5 s sends once";
    EXPECT_TRUE(NoRequestWithin100Ms());

    ASSERT_TRUE(PushAndWait(JoinAnswer(Target::CHANNEL, 12), [&] { return server().IsJoinedChannel(kChannel); }));
    Step(0);
    EXPECT_TRUE(log.Contains("JoinRoomEnumerator, Join. channel= 2"));
    // Twelve more seconds pass, enough for two further repeats if the answer had not ended the
    // waiting.
    Step(6);
    Step(6);
    EXPECT_TRUE(NoRequestWithin100Ms());
}

// Contents switched off: the popup of UI strings 405 and 311 with the server's text, whose OK goes to the
// login scene; the connection stays.
TEST_F(MessageServerManagerTest, ContentsOffOpensThePopupWhoseOkGoesToTheLoginScene) {
    SignIn(0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ServerError(1008));
    // Unlike the codes that force a logout, this one leaves the connection as it is; the player
    // leaves through the popup's button.
    EXPECT_FALSE(handler().isForceDisconnect());
    krov::MessagePopup* popup = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->type(), krov::MessagePopup::PopupType::Yes);
    EXPECT_EQ(popup->titleText(), "UI405");
    EXPECT_EQ(popup->messageText(), "contents off");
    EXPECT_EQ(popup->buttonTexts(), std::vector<std::string>{"UI311"});
    // Pressing OK asks for the scene change, so the check looks at the next scene, not at the
    // current one.
    popup->OkButtonClick();
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
}

// An expired key logs out as a duplicate login does: no reconnection and the native popup.
TEST_F(MessageServerManagerTest, AnExpiredKeyForcesTheLogout) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // This code forces the logout, so the wait may end on the disconnect flag without the marker
    // having arrived.
    ASSERT_TRUE(ServerError(1006));
    EXPECT_TRUE(handler().isForceDisconnect());
    EXPECT_TRUE(krov::GlobalMobileMessagePopup::isServerKeyExceptionPopupOpen());
}

// A forced logout in a single-player battle ends that battle's timer and opens the native popup.
TEST_F(MessageServerManagerTest, AForcedLogoutInASingleBattleEndsItsTimer) {
    SignIn(0);
    ASSERT_TRUE(Start());
    // Stands for the running battle and counts how often its timer is ended.
    const auto battle = std::make_shared<sockettest::EndingBattle>();
    krov::RunningBattle::Install(battle);
    // The battle, its mode and the single-player scene are all set before the error arrives, since
    // the logout acts on the state it finds at that moment.
    krov::StorageBattle::instance().SetBattleModeAndRule(krov::BattleModeType::LadderAI, 1);
    engine().LoadScene(krov::ToInt(krov::SceneList::SingleInGame));
    Step();
    ASSERT_TRUE(ServerError(55007));
    EXPECT_TRUE(handler().isForceDisconnect());
    // The count must be exactly 1, so the logout may not end the timer a second time on its way to
    // the popup.
    EXPECT_EQ(battle->timerEnds, 1);
    EXPECT_TRUE(krov::GlobalMobileMessagePopup::isServerKeyExceptionPopupOpen());
}

}  // namespace message_server_manager_test

/*
 * Joins the message server's rooms, sends chat lines and heartbeats, and applies pushes to the
 * chat storage, the user's kingdom state and the donation records. A join runs as a routine; its
 * answer records the room, marks the channel joined and then replays the room's history through
 * the same path as live pushes. A flag tells the two apart, so old records fill the chat without
 * repeating their effects on the user's kingdom or card quantities. The CHANNEL room comes first,
 * since its answer starts the kingdom join, and a chat line goes out only once its channel is
 * joined.
 */
#include "net/socket/MessageServerManager.h"

#include <algorithm>

#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SceneChanger.h"
#include "framework/TextFormat.h"
#include "framework/enums/SocialEnums.h"
#include "net/socket/MessageNetHandler.h"
#include "net/socket/SocketChatMessages.h"
#include "rules/ChatBodies.h"
#include "rules/DisplayNames.h"
#include "state/StorageChatMessage.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/replay/ReplayData.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"
#include "wire/protocol/Envelope.h"
#include "wire/protocol/SocketTime.h"

namespace krov {

namespace MsgP = MessageProtocol;
using Push = MsgP::Response;

namespace {

// Passed to the storage as a channel's message limit on every join.
constexpr int kMaxKeptMessages = 50;
constexpr int kKingdomChannel = static_cast<int>(MsgP::Target::KINGDOM);

// A kingdom line of the chat, with the nicknames as they came: label codes
// only colour or style a text, as in every other chat line.
std::string UIText(int no, std::initializer_list<std::string> names) {
    std::vector<FormatArgument> args;
    for (const std::string& name : names) args.emplace_back(name);
    return TextFormat::Format(TableUIString::GetUIString(no), args, TextFormat::MissingArgument::Empty);
}

// Files an entry under the kingdom channel. The kingdom notices use it because, unlike for chat or
// donations, no receiving group is read from their bodies.
void AddKingdomChat(std::shared_ptr<ChatMessageData> entry) {
    StorageChatMessage::instance().AddChatData(kKingdomChannel, ChatServerType::kMessage, std::move(entry));
}

// The target comes first and the acting king last. Both are a number with a nickname, so swapped
// pairs would still compile and put the wrong person in the entry.
std::shared_ptr<KingdomSystemMessageData> KingdomActionEntry(uint64_t targetNo, const std::string& targetNick,
                                                             uint64_t sequence, std::string text, ChatType type,
                                                             int64_t time, uint64_t kingNo,
                                                             const std::string& kingNick) {
    return std::make_shared<KingdomSystemMessageData>(targetNo, targetNick, sequence, std::move(text), type, time,
                                                      kingNo, kingNick);
}

// The user's own kingdom views, which a banish closes.
bool IsKingdomView(UIViewNo view) {
    switch (view) {
        case UIViewNo::kKingdomMainView:
        case UIViewNo::kKingdomSearchView:
        case UIViewNo::kKingdomBattleInfoView:
        case UIViewNo::kKingdomDeckSettingView:
        case UIViewNo::kKingdomCardListView:
        case UIViewNo::kKingdomCardDetailView:
        case UIViewNo::kKingdomInfoView:
        case UIViewNo::kKingdomDetailInfoView:
        case UIViewNo::kKingdomSettingView:
        case UIViewNo::kKingdomBattleRewardInfoView:
        case UIViewNo::kKingdomBattlePersonalRewardView:
        case UIViewNo::kKingdomBattleKingdomRewardView:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The handler goes to the base first, because messageNetHandler() reads it back from there for the
// delegate. The delegate holds a Ref and answers false once the manager is gone, so a late push
// does not reach a destroyed object.
void MessageServerManager_Clone::Initialize(const std::string& serverUrl) {
    SocketIOServerManagerBase::Initialize(serverUrl, MessageNetHandler::instance(), ChatServerType::kMessage,
                                          !QVConfigHandler::instance().IsLive());
    if (MessageNetHandler_Clone* handler = messageNetHandler()) {
        handler->SetProcessResponseDataDelegate([ref = engine::Ref<MessageServerManager_Clone>(this)](const Push& p) {
            return ref && ref->ResponseDataFromServer(p);
        });
    }
}

// Null when the base has no handler or one of another type, so the result needs a test before use.
MessageNetHandler_Clone* MessageServerManager_Clone::messageNetHandler() const {
    return dynamic_cast<MessageNetHandler_Clone*>(socketIONetHandlerBase());
}

void MessageServerManager_Clone::AllocateRequestChannelDictionary() {
    AllocateDefaultChannels([](int channel) { return EnumName(static_cast<MsgP::Target>(channel)); });
}

// An open socket is not enough: ApplyJoin marks the channel joined when the server's answer
// arrives, and a request made between the two is refused.
bool MessageServerManager_Clone::IsRequestAble(int channel) {
    MessageNetHandler_Clone* handler = messageNetHandler();
    return handler && handler->IsSocketOpen() && IsJoinedChannel(channel);
}

// Stops the routines too, so a join begun by StartJoin does not go on after the connection is
// closed.
void MessageServerManager_Clone::DisconnectFromServer() {
    SocketIOServerManagerBase::DisconnectFromServer();
    StopAllRoutines();
}

// Asks for no particular room: number 0 with automatic assignment. The room comes back in the join
// answer, where ApplyJoin stores its number as the room index.
void MessageServerManager_Clone::JoinChannel() { StartJoin(MsgP::Target::CHANNEL, 0, true); }

// Here the kingdom's number is the room number, so no assignment is asked for. The join is skipped
// when that room is already recorded: with index 42 stored, 42 returns at once and 43 starts a
// join. The -1 of an unrecorded room is tested before the cast, which would turn it into the
// largest unsigned value.
void MessageServerManager_Clone::JoinKingdomChannel(uint64_t kingdomNo) {
    const int64_t roomIndex =
        StorageChatMessage::instance().GetChannelRoomIndex(kKingdomChannel, ChatServerType::kMessage);
    if (roomIndex != -1 && static_cast<uint64_t>(roomIndex) == kingdomNo) return;
    StartJoin(MsgP::Target::KINGDOM, kingdomNo, false);
}

// JoinGroup must be filled before the routine starts, as JoinRoomEnumerator reads the target
// through it without a test.
void MessageServerManager_Clone::StartJoin(MsgP::Target target, uint64_t no, bool channelAutoAssign) {
    MsgP::Request::Join join;
    join.JoinGroup.emplace();
    join.JoinGroup->Target = target;
    join.JoinGroup->No = no;
    join.ChannelAutoAssign = channelAutoAssign;
    StartRoutine(JoinRoomEnumerator(proto::MakeEnvelope<MsgP::Request>(std::move(join))), "JoinRoomEnumerator");
}

// The lambda keeps its own copy of the request, since the parameter is gone once this function has
// returned, and looks the handler up when it is called instead of holding on to a pointer.
engine::Routine MessageServerManager_Clone::JoinRoomEnumerator(MsgP::Request joinRequest) {
    const int channel = static_cast<int>(joinRequest.JoinField->JoinGroup->Target);
    return JoinRoomRoutine(
        channel,
        [this, joinRequest] {
            if (MessageNetHandler_Clone* handler = messageNetHandler())
                handler->SendBinaryData(std::string(BINARY_EVENT_NAME), joinRequest);
        },
        "JoinRoomEnumerator, messageNetHandler is null");
}

// The packet is built on the first beat and reused; later beats change only SendTime. That must be
// set anew each time, because the latency is worked out from the SendTime in the answer.
void MessageServerManager_Clone::RequestHeartBeat() {
    if (!_heartbeatRequestPacket)
        _heartbeatRequestPacket = proto::MakeEnvelope<MsgP::Request>(MsgP::Request::Latency{});
    _heartbeatRequestPacket->LatencyField->SendTime = HeartbeatUtcTicks();
    if (MessageNetHandler_Clone* handler = messageNetHandler())
        handler->SendBinaryData(std::string(BINARY_EVENT_NAME), *_heartbeatRequestPacket);
}

// Drops the message without telling the caller when the channel cannot take a request or has no
// room index above 0. The second test also keeps the later cast to unsigned exact.
void MessageServerManager_Clone::RequestChat(MsgP::Target channel, const std::string& message) {
    if (!IsRequestAble(static_cast<int>(channel))) return;
    const int64_t roomIndex = GetChannelRoomIndex(static_cast<int>(channel));
    if (roomIndex <= 0) {
        InsertLogError("SendChat, Room Index is -1. channel= " + EnumName(channel), false);
        return;
    }
    MsgP::Request::Chatting chat;
    chat.Sender.emplace();
    // Without user data the sender is still present, but its nick, number and id keep their
    // defaults.
    if (auto user = StorageUser::instance().userData()) {
        chat.Sender->Nick = user->nickName();
        chat.Sender->UserNo = user->userNo();
        chat.Sender->Id = user->userID();
    }
    chat.ReceiveGroup.emplace();
    chat.ReceiveGroup->No = static_cast<uint64_t>(roomIndex);
    chat.ReceiveGroup->Target = channel;
    chat.Message = message;
    // IsRequestAble has already found the handler, hence no null test here.
    messageNetHandler()->SendBinaryData(std::string(BINARY_EVENT_NAME),
                                        proto::MakeEnvelope<MsgP::Request>(std::move(chat)));
}

// Entry point for live pushes, hence the false flag; ApplyJoin passes true for records from the
// history.
bool MessageServerManager_Clone::ResponseDataFromServer(const Push& response) {
    return ProcessResponseData(response, false);
}

// Returns true for each type it knows, even when the body is missing and nothing was applied;
// false is left for types that neither this switch nor ApplyKingdomNotice lists. isRegisterPacket
// is true for records replayed by a join and matters only to donations and kingdom notices.
bool MessageServerManager_Clone::ProcessResponseData(const Push& response, bool isRegisterPacket) {
    const MsgP::PacketType type = response.PacketType;
    // Heartbeat answers keep recurring, so they are left out of the log.
    if (type != MsgP::PacketType::latency) InsertLog("ProcessBinaryData, Response Packet= " + EnumName(type));
    auto missing = [&] {
        InsertLogError("ProcessResponseData, " + EnumName(type) + " without its body", false);
        return true;
    };
    StorageChatMessage& chat = StorageChatMessage::instance();
    switch (type) {
        case MsgP::PacketType::join:
            ApplyJoin(response);
            return true;
        case MsgP::PacketType::chatting:
            ApplyChat(response);
            return true;
        case MsgP::PacketType::individualDonationUpdate:
            ApplyDonation(response, isRegisterPacket);
            return true;
        case MsgP::PacketType::newKingdomReplay:
            ApplyKingdomBattleReplayChatData(response);
            return true;
        case MsgP::PacketType::login: {
            const auto* body = proto::BodyOf<Push::Login>(response);
            if (!body || !body->ReceiveGroup) return missing();
            const int channel = static_cast<int>(body->ReceiveGroup->Target);
            // The join answer may already have listed this user, so the number is added only if
            // absent, which keeps one entry per user.
            if (!chat.HasLogonUserNo(channel, ChatServerType::kMessage, body->UserNo))
                chat.AddLogonUserNo(channel, ChatServerType::kMessage, body->UserNo);
            return true;
        }
        case MsgP::PacketType::logout: {
            const auto* body = proto::BodyOf<Push::Logout>(response);
            if (!body || !body->ReceiveGroup) return missing();
            const int channel = static_cast<int>(body->ReceiveGroup->Target);
            if (chat.HasLogonUserNo(channel, ChatServerType::kMessage, body->UserNo))
                chat.RemoveLogonUserNo(channel, ChatServerType::kMessage, body->UserNo);
            return true;
        }
        case MsgP::PacketType::latency: {
            const auto* body = proto::BodyOf<Push::Latency>(response);
            if (!body) return missing();
            // Latency runs from the SendTime in the answer, the field RequestHeartBeat fills, to
            // the moment the answer is applied, so time spent waiting to be processed counts too.
            SetCurrentLatency(proto::LatencyMilliseconds(DateTime::UtcNow().ticks, body->SendTime));
            return true;
        }
        case MsgP::PacketType::notice:
            // One push can carry several notices, and an empty list counts as handled with nothing
            // shown. Only a notice with sequence 0 goes without the title text 404.
            for (const Push::Notice& notice : response.NoticeField) {
                const std::string title = notice.Sequence == 0 ? std::string() : TableUIString::GetUIString(404);
                ScheduledBanner::Call(notice.Sequence, notice.StartTime, notice.EndTime, notice.ShowCount, title,
                                      notice.Message.value_or(""));
            }
            return true;
        default:
            return ApplyKingdomNotice(response, isRegisterPacket);
    }
}

// Writes one chat line per notice and then, for some live pushes about the user, applies the
// effect as well. On replay the line is enough: the history can hold a leave or banish from before
// the user joined again, and repeating it would clear the present kingdom.
bool MessageServerManager_Clone::ApplyKingdomNotice(const Push& response, bool isRegisterPacket) {
    const MsgP::PacketType type = response.PacketType;
    const uint64_t me = StorageUser::instance().userNo();
    auto missing = [&] {
        InsertLogError("ProcessResponseData, " + EnumName(type) + " without its body", false);
        return true;
    };
    auto rankName = [](uint64_t memberType) {
        return KROVUtil::GetKingdomUserMemberTypeName(static_cast<KingdomMemberType>(memberType));
    };
    switch (type) {
        case MsgP::PacketType::kingdomJoin:
        case MsgP::PacketType::kingdomLeave: {
            const bool join = type == MsgP::PacketType::kingdomJoin;
            // Only the body of the packet's own type is looked up, so one pointer is always null.
            // After the test below, join tells which of the two may be read.
            const Push::KingdomJoin* joinBody = join ? proto::BodyOf<Push::KingdomJoin>(response) : nullptr;
            const Push::KingdomLeave* leaveBody = join ? nullptr : proto::BodyOf<Push::KingdomLeave>(response);
            if (!joinBody && !leaveBody) return missing();
            const uint64_t userNo = join ? joinBody->UserNo : leaveBody->UserNo;
            const std::string nick = (join ? joinBody->Nick : leaveBody->Nick).value_or("");
            AddKingdomChat(std::make_shared<ChatMessageData>(
                userNo, "", nick, join ? joinBody->Sequence : leaveBody->Sequence, UIText(join ? 551 : 550, {nick}),
                join ? ChatType::kJoin : ChatType::kLeft, join ? joinBody->TimeStamp : leaveBody->TimeStamp));
            if (!join && !isRegisterPacket && userNo == me) StorageUser::instance().ClearKingdomData();
            return true;
        }
        case MsgP::PacketType::kingdomBanish: {
            const auto* b = proto::BodyOf<Push::KingdomBanish>(response);
            if (!b) return missing();
            const std::string king = b->KingUserNick.value_or(""), target = b->TargetUserNick.value_or("");
            const std::string text = UIText(320, {king, target});
            AddKingdomChat(KingdomActionEntry(b->TargetUserNo, target, b->Sequence, text, ChatType::kBanish,
                                              b->TimeStamp, b->KingUserNo, king));
            if (!isRegisterPacket && b->TargetUserNo == me) ApplyOwnBanish(text);
            return true;
        }
        // Promotions and demotions add a rank name as the third argument. They change no stored
        // user data here, even when the user is the target.
        case MsgP::PacketType::kingdomMemberPromote: {
            const auto* b = proto::BodyOf<Push::KingdomMemberPromote>(response);
            if (!b) return missing();
            const std::string king = b->KingUserNick.value_or(""), target = b->TargetUserNick.value_or("");
            AddKingdomChat(KingdomActionEntry(b->TargetUserNo, target, b->Sequence,
                                              UIText(801, {king, target, rankName(b->PromotedMemberType)}),
                                              ChatType::kPromote, b->TimeStamp, b->KingUserNo, king));
            return true;
        }
        case MsgP::PacketType::kingdomMemberDemote: {
            const auto* b = proto::BodyOf<Push::KingdomMemberDemote>(response);
            if (!b) return missing();
            const std::string king = b->KingUserNick.value_or(""), target = b->TargetUserNick.value_or("");
            AddKingdomChat(KingdomActionEntry(b->TargetUserNo, target, b->Sequence,
                                              UIText(851, {king, target, rankName(b->DemotedMemberType)}),
                                              ChatType::kDemote, b->TimeStamp, b->KingUserNo, king));
            return true;
        }
        case MsgP::PacketType::kingdomMasterDelegation: {
            const auto* b = proto::BodyOf<Push::KingdomMasterDelegation>(response);
            if (!b) return missing();
            const std::string king = b->KingUserNick.value_or(""), target = b->TargetUserNick.value_or("");
            const std::string text = UIText(800, {king, target});
            AddKingdomChat(KingdomActionEntry(b->TargetUserNo, target, b->Sequence, text, ChatType::kDelegation,
                                              b->TimeStamp, b->KingUserNo, king));
            if (!isRegisterPacket && b->TargetUserNo == me) ApplyOwnDelegation(text);
            return true;
        }
        case MsgP::PacketType::kingdomJoinAccept:
        case MsgP::PacketType::kingdomJoinReject: {
            // Accept and reject have separate body types with matching fields, so each value is
            // picked by this flag; at most one of a and r is non-null.
            const bool accept = type == MsgP::PacketType::kingdomJoinAccept;
            const auto* a = accept ? proto::BodyOf<Push::KingdomJoinAccept>(response) : nullptr;
            const auto* r = accept ? nullptr : proto::BodyOf<Push::KingdomJoinReject>(response);
            if (!a && !r) return missing();
            const std::string king = (accept ? a->KingUserNick : r->KingUserNick).value_or("");
            const std::string target = (accept ? a->TargetUserNick : r->TargetUserNick).value_or("");
            AddKingdomChat(KingdomActionEntry(
                accept ? a->TargetUserNo : r->TargetUserNo, target, accept ? a->Sequence : r->Sequence,
                UIText(accept ? 802 : 803, {king, target}), accept ? ChatType::kJoinAccept : ChatType::kJoinReject,
                accept ? a->TimeStamp : r->TimeStamp, accept ? a->KingUserNo : r->KingUserNo, king));
            return true;
        }
        case MsgP::PacketType::changeNickname: {
            const auto* b = proto::BodyOf<Push::ChangeNickname>(response);
            if (!b) return missing();
            const std::string before = b->BeforeNick.value_or(""), after = b->AfterNick.value_or("");
            // There is no second person here: the user fills both the target and the king place
            // under the new nickname, and the old one is kept only in the text.
            AddKingdomChat(KingdomActionEntry(b->UserNo, after, b->Sequence, UIText(1005, {before, after}),
                                              ChatType::kChangeNick, b->TimeStamp, b->UserNo, after));
            return true;
        }
        default:
            return false;
    }
}

// The toast and the clearing apply in every scene, while views are touched only in the lobby. If a
// kingdom view is open, all views are closed, the main view is put back as the base and the
// kingdom view is opened again, so the user does not stay on a page of the lost kingdom. From
// other lobby views only the chat is refreshed.
void MessageServerManager_Clone::ApplyOwnBanish(const std::string& text) {
    ToastMessage::SetMessage(text, 0.75f, 0);
    StorageUser::instance().ClearKingdomData();
    if (SceneChanger::curScene() != SceneList::Lobby) return;
    ContentsUIBase* view = ContentsUIBase::currentView();
    if (view && IsKingdomView(view->viewNo())) {
        BackButton::CloseAllOpenView();
        // Added after the close, or it would be closed with the rest.
        BackButton::AddView(UIViewNo::kContentsMainView);
        if (ContentsUIBase* kingdomView = ContentsUIBase::GetView(UIViewNo::kKingdomView)) kingdomView->OpenView();
        if (PopupBase* popup = PopupBase::current()) popup->CloseAllPopup();
    }
    ChatRefresh::Call();
}

// The banner shows even when no kingdom data is at hand. After that the pooled kingdom has its
// available time set to now; without a pooled entry there is nothing to adjust and the case is
// only logged.
void MessageServerManager_Clone::ApplyOwnDelegation(const std::string& text) {
    Banner::Call(TableUIString::GetUIString(865), text);
    auto user = StorageUser::instance().userData();
    if (!user || !user->kingdomBaseData()) {
        InsertLogError("ResponseBinaryFromServer(PacketType.kingdomMasterDelegation), kingdomBaseData is null.", false);
        return;
    }
    const uint64_t kingdomNo = user->GetUserKingdomNo();
    if (auto kingdom = KingdomDataPoolManager::instance().GetKingdomData(kingdomNo)) {
        kingdom->SetDataAvailableTimeToNow();
    } else {
        InsertLogError(
            "ResponseBinaryFromServer(PacketType.kingdomMasterDelegation), kingdomData is null. kingdomNo= " +
                std::to_string(kingdomNo),
            false);
    }
}

// Records the room first and replays its history last, so the replayed entries land in a channel
// whose index, message limit and logon list are already set. Without a JoinGroup the channel is
// unknown, so the answer is logged and nothing changes.
void MessageServerManager_Clone::ApplyJoin(const Push& packetResponse) {
    const auto* join = proto::BodyOf<Push::Join>(packetResponse);
    if (!join || !join->JoinGroup) {
        InsertLogError("ApplyJoin, packetResponse.Join is NULL", false);
        return;
    }
    const MsgP::Target target = join->JoinGroup->Target;
    const int channel = static_cast<int>(target);
    // For targets other than CHANNEL and KINGDOM the index is a fixed 1, which is enough for
    // RequestChat, as that refuses 0 and below.
    int64_t roomIndex = 1;
    if (target == MsgP::Target::CHANNEL) {
        roomIndex = static_cast<int64_t>(join->JoinGroup->No);
        auto user = StorageUser::instance().userData();
        // The kingdom join is chained to the CHANNEL answer and needs a kingdom number other than
        // 0; missing user data counts as 0.
        if (const uint64_t kingdomNo = user ? user->GetUserKingdomNo() : 0; kingdomNo != 0)
            JoinKingdomChannel(kingdomNo);
    } else if (target == MsgP::Target::KINGDOM) {
        roomIndex = static_cast<int64_t>(join->JoinGroup->No);
    }
    StorageChatMessage& chat = StorageChatMessage::instance();
    chat.SetChannelRoomIndex(channel, ChatServerType::kMessage, roomIndex);
    chat.SetMaxChattingCount(channel, ChatServerType::kMessage, kMaxKeptMessages);
    chat.SetLogonUserNoList(channel, ChatServerType::kMessage, join->OnUserNoList);
    SetJoinedChannelData(channel, true);

    // Three lists are merged and sorted into one timeline. The sort is stable, so equal sequences
    // keep the order donation, server message, chat: donation 9, server message 4 and chats 4 and
    // 2 are applied as chat 2, server message 4, chat 4, donation 9.
    std::vector<Push> records = join->DonationRecordList;
    records.insert(records.end(), join->ServerMessageRecordList.begin(), join->ServerMessageRecordList.end());
    records.insert(records.end(), join->ChatRecordList.begin(), join->ChatRecordList.end());
    std::stable_sort(records.begin(), records.end(),
                     [](const Push& x, const Push& y) { return SortPastChatBySequence(x, y) < 0; });
    for (const Push& record : records) ProcessResponseData(record, true);
}

// Stores the converted text but looks for the emoticon prefix in the raw message, since the
// conversion may have changed it. A chat with target NONE_TG belongs to no channel and is dropped
// without a log entry; a missing message becomes an empty one.
void MessageServerManager_Clone::ApplyChat(const Push& packetResponse) {
    const auto* body = proto::BodyOf<Push::Chatting>(packetResponse);
    if (!body || !body->Sender || !body->ReceiveGroup) {
        InsertLogError("ApplyChat, chatting without its body or sender", false);
        return;
    }
    const MsgP::Target channel = body->ReceiveGroup->Target;
    if (channel == MsgP::Target::NONE_TG) return;
    const std::string raw = body->Message.value_or("");
    const std::string text = KROVUtil::ConvertPrefixToFixedChat(raw);
    if (QVConfigHandler::instance().IsReporterOn()) Debug::Log("[ChattingManager] ConvertedChat, " + text);
    const ChatType type = KROVUtil::IsEmoticonChatPrefixString(raw) ? ChatType::kEmoticonChat : ChatType::kChat;
    StorageChatMessage::instance().AddChatData(
        static_cast<int>(channel), ChatServerType::kMessage,
        std::make_shared<ChatMessageData>(body->Sender->UserNo, body->Sender->Id.value_or(""),
                                          body->Sender->Nick.value_or(""), body->Sequence, text, type, body->TimeStamp));
}

// Replays are shared by room token: the first push with a token creates the record, and later ones
// reuse it unchanged. The chat line is added either way and refers to the shared replay.
void MessageServerManager_Clone::ApplyKingdomBattleReplayChatData(const Push& packetResponse) {
    const auto* body = proto::BodyOf<Push::NewKingdomReplay>(packetResponse);
    if (!body || !body->ReceiveGroup) {
        InsertLogError("ApplyKingdomBattleReplayChatData, newKingdomReplay without its body", false);
        return;
    }
    const std::string roomToken = body->RoomToken.value_or("");
    StorageReplay& replays = StorageReplay::instance();
    std::shared_ptr<ReplayData> replay = replays.GetReplayData(roomToken);
    if (!replay) {
        replay = std::make_shared<ReplayData>();
        replay->SetRecordData(RecordData(*body));
        replays.AddReplayData(roomToken, replay);
    }
    StorageChatMessage::instance().AddChatData(
        static_cast<int>(body->ReceiveGroup->Target), ChatServerType::kMessage,
        std::make_shared<KingdomReplayMessageData>(body->UserNo, body->UserId.value_or(""), body->Nick.value_or(""),
                                                   body->Sequence, body->Comment.value_or(""), ChatType::kKingdomReplay,
                                                   body->TimeStamp, replay));
}

// Gives the sort key for the history in ApplyJoin. A missing body and an unlisted type both give
// 0, which places the record before those with a positive sequence.
uint64_t MessageServerManager_Clone::GetSequence(const Push& rs) {
    auto sequenceOf = [](const auto* body) -> uint64_t { return body ? body->Sequence : 0; };
    switch (rs.PacketType) {
        case MsgP::PacketType::chatting:
            return sequenceOf(proto::BodyOf<Push::Chatting>(rs));
        case MsgP::PacketType::individualDonationUpdate:
            return sequenceOf(proto::BodyOf<Push::IndividualDonationUpdate>(rs));
        case MsgP::PacketType::kingdomJoin:
            return sequenceOf(proto::BodyOf<Push::KingdomJoin>(rs));
        case MsgP::PacketType::kingdomLeave:
            return sequenceOf(proto::BodyOf<Push::KingdomLeave>(rs));
        case MsgP::PacketType::kingdomBanish:
            return sequenceOf(proto::BodyOf<Push::KingdomBanish>(rs));
        case MsgP::PacketType::kingdomMemberPromote:
            return sequenceOf(proto::BodyOf<Push::KingdomMemberPromote>(rs));
        case MsgP::PacketType::kingdomMasterDelegation:
            return sequenceOf(proto::BodyOf<Push::KingdomMasterDelegation>(rs));
        case MsgP::PacketType::kingdomMemberDemote:
            return sequenceOf(proto::BodyOf<Push::KingdomMemberDemote>(rs));
        case MsgP::PacketType::kingdomJoinAccept:
            return sequenceOf(proto::BodyOf<Push::KingdomJoinAccept>(rs));
        case MsgP::PacketType::kingdomJoinReject:
            return sequenceOf(proto::BodyOf<Push::KingdomJoinReject>(rs));
        case MsgP::PacketType::changeNickname:
            return sequenceOf(proto::BodyOf<Push::ChangeNickname>(rs));
        default:
            return 0;
    }
}

// Compares rather than subtracts: the sequences are unsigned 64-bit, so 3 - 5 would wrap to a huge
// positive number, and narrowing a difference to int could lose its sign. Here 3 against 5 gives
// -1, 5 against 3 gives 1 and equal values give 0.
int MessageServerManager_Clone::SortPastChatBySequence(const Push& x, const Push& y) {
    const uint64_t a = GetSequence(x);
    const uint64_t b = GetSequence(y);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Handles the first push of a donation request and each later update, matched by sequence. The
// chat entry is brought up to date whoever made the request; the card quantity, the counted
// donations and the saved donor list concern only the user's own. For a replayed record the card
// quantity is left alone, but the count still runs, so donors who are not yet in the saved list
// are not passed over.
void MessageServerManager_Clone::ApplyDonation(const Push& packetResponse, bool isRegisterPacket) {
    const auto* u = proto::BodyOf<Push::IndividualDonationUpdate>(packetResponse);
    if (!u || !u->ReceiveGroup) {
        InsertLogError("ApplyDonation, individualDonationUpdate without its body", false);
        return;
    }
    const int channel = static_cast<int>(u->ReceiveGroup->Target);
    StorageChatMessage& chat = StorageChatMessage::instance();
    // An entry of another kind under the same sequence fails the cast and is treated as absent, so
    // a new donation entry is added.
    auto entry = std::dynamic_pointer_cast<DonationMessageData>(chat.GetChatMessageData(channel, u->Sequence));
    if (!entry) {
        auto card = std::make_shared<CardData>(u->ReceiverCardNo, static_cast<int>(u->DonationCardTableNo), 1,
                                               static_cast<int>(u->DonationCardQuantity), 1, 0, 0, 0);
        entry = std::make_shared<DonationMessageData>(
            u->DonationRegisterUserNo, u->DonationRegisterUserId.value_or(""), u->DonationRegisterUserNick.value_or(""),
            u->Sequence, u->ChattingMessage.value_or(""), ChatType::kDonation, u->TimeStamp,
            static_cast<int>(u->DonationCardLimitQuantity), std::move(card));
        chat.AddChatData(channel, ChatServerType::kMessage, entry);
    }
    // New and existing entries both pass through here. The finished state is read after these
    // updates, so that it is judged on the new values.
    entry->SetEndTime(u->EndTime);
    entry->SetDonationProgressList(u->DonationProgressList);
    entry->SetCounting(static_cast<int>(u->DonationCardQuantity));
    const bool finished = entry->IsRemoveData();
    const std::shared_ptr<CardData>& requested = entry->donateCardData();
    // Own needs both the requester's number and the same card. An entry without a card is never
    // own, which is why requested can be used below without a further test.
    const bool own = u->DonationRegisterUserNo == StorageUser::instance().userNo() && requested &&
                     u->ReceiverCardNo == requested->cardNo();
    if (!own) {
        if (finished) entry->SetRemoveData(true);
        return;
    }
    // The quantity is assigned, not added, and a replayed record may carry an outdated one, so
    // only live pushes set it. If the user's storage lacks the card, the request's copy still gets
    // the quantity and keeps its own level and arena values.
    if (!isRegisterPacket) {
        const int quantity = static_cast<int>(u->ReceiverCardQuantity);
        if (auto card = StorageUser::instance().GetCardData(u->ReceiverCardNo)) {
            card->UpdateCardData(card->level(), quantity, card->arenaRank(), card->arenaTrophy());
            requested->UpdateCardData(card->level(), quantity, card->arenaRank(), card->arenaTrophy());
        } else {
            requested->UpdateCardData(requested->level(), quantity, requested->arenaRank(), requested->arenaTrophy());
            InsertLogError("ApplyDonation, cardData is null. cardNo= " + std::to_string(u->ReceiverCardNo), false);
        }
        InsertLog("ApplyDonation, cardCurrentQuantity= " + std::to_string(quantity));
    }
    // The saved donors must be read before the list is saved or deleted below, because the count
    // sets the old list against the new one. If the save came first, both sides would be the same.
    const std::string key = proto::DonationRecordKey(u->Sequence, u->ReceiverCardNo);
    proto::CountNewDonations(_displayDonationDataDictionary, u->ReceiverCardNo, GetRecordDonationProgressListData(key),
                             u->DonationProgressList);
    // An open request saves its donors for the next update to compare with. A finished one has no
    // further use for them, so its key is deleted and the entry is marked for removal.
    if (!finished) {
        SetDonationProgressListToString(u->DonationProgressList, key);
        return;
    }
    QVPlayerPrefs::DeleteKey(key);
    entry->SetRemoveData(true);
}

// Duplicate and unreadable entries cost one log line each; the donors that could be parsed are
// still returned.
proto::DonorMap MessageServerManager_Clone::GetRecordDonationProgressListData(const std::string& key) {
    proto::StoredDonors stored = proto::ParseDonationRecord(QVPlayerPrefs::GetList(key));
    for (uint64_t userNo : stored.duplicates)
        InsertLogError(
            "GetRecordDonationListData, donationProgressDictionary already conatin key. key= " + std::to_string(userNo),
            false);
    for (const std::string& entry : stored.malformed)
        InsertLogError("GetRecordDonationListData, unreadable entry skipped: " + entry, false);
    // donors is a member of a local object, which a plain return would copy; the move avoids that.
    return std::move(stored.donors);
}

// Writes the entries that GetRecordDonationProgressListData later reads under the same key, so the
// formats of the two proto helpers must stay in step.
void MessageServerManager_Clone::SetDonationProgressListToString(const std::vector<MsgP::DonationProgress>& list,
                                                                 const std::string& key) {
    QVPlayerPrefs::SetList(key, proto::DonationRecordEntries(list));
}

// Returns a copy, so the caller can walk through it while further pushes change the counts; those
// changes do not show in it.
std::vector<MessageServerManager_Clone::DisplayDonationEntry>
MessageServerManager_Clone::GetDisplayDonationDataDictionaryEnumerator() const {
    return {_displayDonationDataDictionary.begin(), _displayDonationDataDictionary.end()};
}

// The flag is set even for an empty value, so that nothing to show can be told from not set yet,
// which the optional alone cannot express.
void MessageServerManager_Clone::SetShowDonatedData(std::optional<ShowDonatedData> showDonatedData) {
    _showDonatedData = std::move(showDonatedData);
    _isShowDonatedDataSettingComplete = true;
}

// Both are cleared together; a flag left set would make the empty value read as a completed
// setting.
void MessageServerManager_Clone::ResetShowDonatedData() {
    _showDonatedData.reset();
    _isShowDonatedDataSettingComplete = false;
}

}  // namespace krov

/*
 * Turns matchmaking calls into request packets and applies the server's answers to the chat
 * storage and to MatchmakingManager. Initialize ties the net handler to this manager; a channel
 * must then be joined before a customized match can be opened or accepted, while an official match
 * needs only an open socket. Outgoing packets pass through Send, and incoming ones through
 * ProcessResponseData, which picks the action by packet type. A join answer feeds its stored
 * records back through that same method, so past and live events change the state in the same way.
 */
#include "net/socket/MatchmakingServerManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "net/battle/PVPNetHandler.h"
#include "net/socket/MatchmakingManager.h"
#include "net/socket/MatchmakingNetHandler.h"
#include "net/socket/SocketChatMessages.h"
#include "state/StorageChatMessage.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"
#include "wire/protocol/Envelope.h"
#include "wire/protocol/SocketTime.h"

namespace krov {

namespace MP = MatchmakingProtocol;

namespace {

// Gives 0 both when nobody is signed in and when the user has no kingdom, so callers need a single
// test.
uint64_t SignedInUserKingdomNo() {
    auto user = StorageUser::instance().userData();
    return user ? user->GetUserKingdomNo() : 0;
}

MP::GroupInfo Group(MP::Target target, uint64_t no) {
    MP::GroupInfo group;
    group.Target = target;
    group.No = no;
    return group;
}

// Reads the clock kept for the lobby server, not the device's own, so a wrong device time does not
// go straight into the packet.
int64_t LobbyUnixMilliseconds() {
    return static_cast<int64_t>(
        Util::ConvertDateTimeToUnixTime(ServerTimeManager::instance().GetServerTime(ServerType::kLobby)));
}

}  // namespace

void MatchmakingServerManager_Clone::Initialize(const std::string& serverUrl) {
    // The base call comes first because it is given the net handler that matchmakingNetHandler()
    // then fetches back from the base.
    SocketIOServerManagerBase::Initialize(serverUrl, MatchmakingNetHandler::instance(), ChatServerType::kMatchmaking,
                                          !QVConfigHandler::instance().IsLive());
    if (MatchmakingNetHandler_Clone* handler = matchmakingNetHandler()) {
        // The delegate holds a Ref and tests it on each call, so a response that comes when the
        // Ref is empty is answered with false instead of reaching the manager.
        handler->SetProcessResponseDataDelegate(
            [ref = engine::Ref<MatchmakingServerManager_Clone>(this)](const MP::Response& response) {
                return ref && ref->ResponseDataFromServer(response);
            });
    }
}

MatchmakingNetHandler_Clone* MatchmakingServerManager_Clone::matchmakingNetHandler() const {
    // The base stores a general handler type; the cast gives null when there is no handler or it
    // is of another type, and the callers test for that.
    return dynamic_cast<MatchmakingNetHandler_Clone*>(socketIONetHandlerBase());
}

void MatchmakingServerManager_Clone::AllocateRequestChannelDictionary() {
    AllocateDefaultChannels([](int channel) { return EnumName(static_cast<MP::Target>(channel)); });
}

// Checks the connection only. Official matching and cancelling use this form, as they do not
// depend on a joined channel.
bool MatchmakingServerManager_Clone::IsRequestAble() {
    MatchmakingNetHandler_Clone* handler = matchmakingNetHandler();
    return handler && handler->IsSocketOpen();
}

// Stricter than the form without arguments: the socket must be open and the channel joined. Only
// the second failure is logged, with the channel number as its text; a closed socket fails
// silently.
bool MatchmakingServerManager_Clone::IsRequestAble(int channel) {
    if (!IsRequestAble()) return false;
    if (IsJoinedChannel(channel)) return true;
    InsertLogError(std::to_string(channel), true);
    return false;
}

// Stops running routines, so a join still in progress does not go on after the disconnect, and
// then clears the current matching, whose answers can no longer arrive over this link.
void MatchmakingServerManager_Clone::DisconnectFromServer() {
    SocketIOServerManagerBase::DisconnectFromServer();
    StopAllRoutines();
    if (MatchmakingManager* manager = MatchmakingManager::instance()) manager->ClearCurrentMatchingData();
}

void MatchmakingServerManager_Clone::JoinChannel() {
    // Without a kingdom there is no room to join, so nothing is sent for a user whose number is 0.
    if (const uint64_t kingdomNo = SignedInUserKingdomNo(); kingdomNo != 0) JoinKingdomChannel(kingdomNo);
}

void MatchmakingServerManager_Clone::JoinKingdomChannel(uint64_t kingdomNo) {
    const int64_t roomIndex = GetChannelRoomIndex(static_cast<int>(MP::Target::KINGDOM));
    // Already in that kingdom's room, so no second join is sent. The test for -1 must stay ahead
    // of the cast: as an unsigned value -1 becomes 18446744073709551615, which would otherwise be
    // compared as if it were a kingdom number.
    if (roomIndex != -1 && static_cast<uint64_t>(roomIndex) == kingdomNo) return;
    MP::Request::Join join;
    join.JoinGroup = Group(MP::Target::KINGDOM, kingdomNo);
    StartRoutine(JoinRoomEnumerator(proto::MakeEnvelope<MP::Request>(std::move(join))), "JoinRoomEnumerator");
}

// The request must be a join envelope with its JoinGroup set, because both are dereferenced
// without a test; JoinKingdomChannel fills them in. The lambda keeps its own copy of the request,
// so it does not depend on the parameter, which ends with this function.
engine::Routine MatchmakingServerManager_Clone::JoinRoomEnumerator(MP::Request joinRequest) {
    const int channel = static_cast<int>(joinRequest.JoinField->JoinGroup->Target);
    return JoinRoomRoutine(
        channel, [this, joinRequest] { Send(joinRequest); }, "JoinRoomEnumerator, matchmakingNetHandler is null");
}

// The last step for every request built here. False means that there was no handler or that the
// handler did not send the packet, and most request methods pass this result on to their caller.
bool MatchmakingServerManager_Clone::Send(const MP::Request& request) {
    MatchmakingNetHandler_Clone* handler = matchmakingNetHandler();
    return handler && handler->SendBinaryData(std::string(BINARY_EVENT_NAME), request);
}

void MatchmakingServerManager_Clone::RequestHeartBeat() {
    // The envelope is built on the first heartbeat and then reused, with only its send time
    // rewritten. The server's answer brings a SendTime back, from which the latency case works out
    // the delay.
    if (!_heartbeatRequestPacket) {
        _heartbeatRequestPacket = proto::MakeEnvelope<MP::Request>(MP::Request::Latency{});
    }
    _heartbeatRequestPacket->LatencyField->SendTime = HeartbeatUtcTicks();
    Send(*_heartbeatRequestPacket);
}

uint32_t MatchmakingServerManager_Clone::CurrentLatencyField() const {
    return proto::CurrentLatency(currentLatency());
}

// Converts a signed room index to the unsigned number used in packets and accepts only values from
// 1 up. Both -1 and 0 end in the log and give nullopt, so a caller stops before it addresses a
// group that does not exist. For example, 42 gives 42, while 0 gives no room.
std::optional<uint64_t> MatchmakingServerManager_Clone::RoomIndexOrLog(MP::Target channel, const std::string& operation) {
    const int64_t roomIndex = GetChannelRoomIndex(static_cast<int>(channel));
    if (roomIndex >= 1) return static_cast<uint64_t>(roomIndex);
    InsertLogError(operation + ", Room Index is -1. channel= " + EnumName(channel), false);
    return std::nullopt;
}

// A true result means only that the request was sent. The matching is recorded later, when the
// requestOfficialMatch answer comes in.
bool MatchmakingServerManager_Clone::RequestMatching(BattleModeType battleModeType, int battleRuleTableNo) {
    if (!IsRequestAble()) return false;
    InsertLog("RequestMatching, BattleMode= " + EnumName(battleModeType));
    // A kingdom battle needs a kingdom to fight for, so it is turned down here rather than sent
    // with no kingdom behind it.
    if (battleModeType == BattleModeType::KingdomBattle && SignedInUserKingdomNo() == 0) {
        InsertLogError("RequestMatching, Mode is kingdom. But user kingdomNo is 0", false);
        return false;
    }
    MP::Request::RequestOfficialMatch body;
    body.BattleModeType = static_cast<uint32_t>(battleModeType);
    body.BattleRule = static_cast<uint32_t>(battleRuleTableNo);
    body.CurrentLatency = CurrentLatencyField();
    return Send(proto::MakeEnvelope<MP::Request>(std::move(body)));
}

// Chooses between two packets by mode. A kingdom friendship battle is closed by token, sequence
// and room; any other mode is cancelled by its mode alone, and channel, token and seq are then
// ignored. The local matching is not touched here: it is cleared when the cancel or close answer
// arrives.
bool MatchmakingServerManager_Clone::RequestMatchingCancel(BattleModeType battleModeType, MP::Target channel,
                                                           const std::optional<std::string>& token, uint64_t seq) {
    if (!IsRequestAble()) return false;
    if (battleModeType == BattleModeType::KingdomFriendshipBattle) {
        // The close packet names the group that saw the open match, so without a valid room
        // nothing is sent and the matching stays as it was.
        const std::optional<uint64_t> room = RoomIndexOrLog(channel, "RequestMatchingCancel");
        if (!room) return false;
        MP::Request::CloseCustomizeMatch body;
        body.Sequence = seq;
        body.BattleModeType = static_cast<uint32_t>(battleModeType);
        body.MatchmakingToken = token;
        body.ReceiveGroup = Group(channel, *room);
        return Send(proto::MakeEnvelope<MP::Request>(std::move(body)));
    }
    MP::Request::CancelOfficialMatch body;
    body.BattleModeType = static_cast<uint32_t>(battleModeType);
    return Send(proto::MakeEnvelope<MP::Request>(std::move(body)));
}

bool MatchmakingServerManager_Clone::RequestExceptAiBattle(int64_t sendTime) {
    if (!IsRequestAble()) return false;
    MP::Request::ExceptAiBattle body;
    body.SendTime = sendTime;
    return Send(proto::MakeEnvelope<MP::Request>(std::move(body)));
}

void MatchmakingServerManager_Clone::RequestEnterAiBattle(int64_t sendTime) {
    if (!IsRequestAble()) return;
    MP::Request::EnterAiBattle body;
    body.SendTime = sendTime;
    Send(proto::MakeEnvelope<MP::Request>(std::move(body)));
}

// Shared by the kingdom and friend variants, which differ only in the tier and in the operation
// name used for the log. The channel must be joined and have a valid room index, because the offer
// is addressed to that room.
bool MatchmakingServerManager_Clone::RequestCustomizeMatchOpen(BattleModeType battleModeType, int battleRuleTableNo,
                                                               MP::Target channel, std::optional<int> mapTier,
                                                               const std::string& message,
                                                               const std::string& operation) {
    if (!IsRequestAble(static_cast<int>(channel))) return false;
    const std::optional<uint64_t> room = RoomIndexOrLog(channel, operation);
    if (!room) return false;
    MP::Request::OpenCustomizeMatch body;
    body.BattleModeType = static_cast<uint32_t>(battleModeType);
    body.BattleRule = static_cast<uint32_t>(battleRuleTableNo);
    body.CurrentLatency = CurrentLatencyField();
    body.ReceiveGroup = Group(channel, *room);
    body.Message = message;
    // Set only for friend matches. The kingdom variant passes nullopt, which leaves Tier at
    // whatever the packet starts with, so a missing tier is not the same as passing 0.
    if (mapTier) body.Tier = static_cast<uint32_t>(*mapTier);
    return Send(proto::MakeEnvelope<MP::Request>(std::move(body)));
}

bool MatchmakingServerManager_Clone::RequestCustomizeKingdomMatchOpen(BattleModeType battleModeType,
                                                                      int battleRuleTableNo, MP::Target channel,
                                                                      const std::string& message) {
    return RequestCustomizeMatchOpen(battleModeType, battleRuleTableNo, channel, std::nullopt, message,
                                     "RequestCustomizeKingdomMatchOpen");
}

bool MatchmakingServerManager_Clone::RequestCustomizeFriendMatchOpen(BattleModeType battleModeType,
                                                                     int battleRuleTableNo, MP::Target channel, int mapTier,
                                                                     const std::string& message) {
    return RequestCustomizeMatchOpen(battleModeType, battleRuleTableNo, channel, mapTier, message,
                                     "RequestCustomizeFriendMatchOpen");
}

// Accepts a match somebody else opened. Token and sequence must be those of the offer being
// accepted; the sequence is also the key by which the answer later finds the offer's chat message.
bool MatchmakingServerManager_Clone::RequestCustomizedMatchAccept(BattleModeType battleModeType, MP::Target channel,
                                                                  const std::optional<std::string>& token,
                                                                  uint64_t seq, const std::string& operation) {
    if (!IsRequestAble(static_cast<int>(channel))) return false;
    const std::optional<uint64_t> room = RoomIndexOrLog(channel, operation);
    if (!room) return false;
    MP::Request::AttendCustomizeMatch body;
    body.Sequence = seq;
    body.BattleModeType = static_cast<uint32_t>(battleModeType);
    body.CurrentLatency = CurrentLatencyField();
    body.MatchmakingToken = token;
    body.ReceiveGroup = Group(channel, *room);
    return Send(proto::MakeEnvelope<MP::Request>(std::move(body)));
}

bool MatchmakingServerManager_Clone::RequestCustomizedKingdomMatchAccept(BattleModeType battleModeType, MP::Target channel,
                                                                         const std::optional<std::string>& token,
                                                                         uint64_t seq) {
    return RequestCustomizedMatchAccept(battleModeType, channel, token, seq, "RequestCustomizedKingdomMatchAccept");
}

bool MatchmakingServerManager_Clone::RequestCustomizedFriendMatchAccept(BattleModeType battleModeType, MP::Target channel,
                                                                        const std::optional<std::string>& token,
                                                                        uint64_t seq) {
    return RequestCustomizedMatchAccept(battleModeType, channel, token, seq, "RequestCustomizedFriendMatchAccept");
}

bool MatchmakingServerManager_Clone::ResponseDataFromServer(const MP::Response& responseData) {
    return ProcessResponseData(responseData, false);
}

// Returns true for each packet type it knows, even when the body is missing, and false only for a
// type without a case. The result therefore says that the type was recognised, not that the state
// changed.
bool MatchmakingServerManager_Clone::ProcessResponseData(const MP::Response& response, bool) {
    const MP::PacketType type = response.PacketType;
    if (type != MP::PacketType::latency && QVConfigHandler::instance().IsReporterOn())
        Debug::LogWarning("[MatchmakingServerManager] ProcessBinaryData, Response Packet : " + EnumName(type));
    MatchmakingManager* matchmaking = MatchmakingManager::instance();
    // Shared exit for a packet whose body does not fit its type: it logs the type and returns
    // true, so the packet counts as handled but changes nothing.
    auto missing = [&] {
        InsertLogError("ProcessResponseData, " + EnumName(type) + " without its body", false);
        return true;
    };
    switch (type) {
        case MP::PacketType::join:
            ApplyJoin(response);
            return true;
        case MP::PacketType::requestOfficialMatch: {
            const auto* body = proto::BodyOf<MP::Response::RequestOfficialMatch>(response);
            if (!body) return missing();
            // The empty string is a token that is present but empty, not an absent one. This keeps
            // a close answer without a token from ending an official matching.
            if (matchmaking)
                matchmaking->SetCurrentMatchingData(static_cast<BattleModeType>(body->BattleModeType), MP::Target::CHANNEL,
                                                    0, "", 0, static_cast<float>(body->WaitingTime),
                                                    body->ActiveAICancel);
            InsertLog("ProcessResponseData, PacketType.requestOfficialMatch - Searching");
            return true;
        }
        case MP::PacketType::cancelOfficialMatch:
            if (!proto::BodyOf<MP::Response::CancelOfficialMatch>(response)) return missing();
            if (matchmaking) matchmaking->ClearCurrentMatchingData();
            InsertLog("ProcessResponseData, PacketType.cancelOfficialMatch");
            return true;
        case MP::PacketType::exceptAiBattle: {
            const auto* body = proto::BodyOf<MP::Response::ExceptAiBattle>(response);
            if (!body) return missing();
            // Only a granted exclusion is shown to the player; with IsExcept false the answer
            // passes without a message.
            if (body->IsExcept) ToastMessage::SetMessage(TableUIString::GetUIString(1197), 0.75f, 0);
            return true;
        }
        case MP::PacketType::openCustomizeMatch: {
            const auto* body = proto::BodyOf<MP::Response::OpenCustomizeMatch>(response);
            if (!body || !body->ReceiveGroup) return missing();
            ApplyOpenCustomizeMatch(*body);
            return true;
        }
        case MP::PacketType::attendCustomizeMatch: {
            const auto* body = proto::BodyOf<MP::Response::AttendCustomizeMatch>(response);
            if (!body || !body->ReceiveGroup) return missing();
            ApplyAttendCustomizeMatch(*body);
            return true;
        }
        case MP::PacketType::closeCustomizeMatch: {
            const auto* body = proto::BodyOf<MP::Response::CloseCustomizeMatch>(response);
            if (!body || !body->ReceiveGroup) return missing();
            ApplyCloseCustomizeMatch(*body);
            return true;
        }
        case MP::PacketType::successMatchmaking: {
            const auto* body = proto::BodyOf<MP::Response::SuccessMatchmaking>(response);
            if (!body) return missing();
            // A found match goes straight to the battle start with the hosts, port and token from
            // the packet. A missing token is passed as an empty string.
            if (matchmaking)
                matchmaking->StartGame(PVPNetHandler_Clone::ConvertHostInfoToHostInfoDataList(
                                           &body->PvpHosts, static_cast<int32_t>(body->PvpPort)),
                                       body->PvpAuthToken.value_or(""),
                                       static_cast<BattleModeType>(body->BattleModeType),
                                       static_cast<int>(body->BattleRule), false);
            return true;
        }
        case MP::PacketType::aiBattleRecommend: {
            const auto* body = proto::BodyOf<MP::Response::AiBattleRecommend>(response);
            if (!body) return missing();
            // The last argument is inverted: AlertAIBattle true starts the battle with
            // isLadderPoint false, and false starts it with true.
            if (matchmaking)
                matchmaking->StartAIGame(static_cast<int>(body->AiTableNo), body->AiBattleToken.value_or(""),
                                         static_cast<BattleModeType>(body->BattleModeType),
                                         static_cast<int>(body->BattleRule), !body->AlertAIBattle);
            // Sent after StartAIGame has returned, and also when there is no MatchmakingManager to
            // start the game.
            RequestEnterAiBattle(LobbyUnixMilliseconds());
            return true;
        }
        case MP::PacketType::latency: {
            const auto* body = proto::BodyOf<MP::Response::Latency>(response);
            if (!body) return missing();
            // The delay is worked out from the current UTC ticks and the SendTime in the answer,
            // so both must be in the same tick unit.
            SetCurrentLatency(proto::LatencyMilliseconds(DateTime::UtcNow().ticks, body->SendTime));
            return true;
        }
        default:
            return false;
    }
}

// Posts the offer to the kingdom chat and, for the user who opened it, also records it as the
// current matching. It needs ReceiveGroup to be set, which ProcessResponseData checks before the
// call.
void MatchmakingServerManager_Clone::ApplyOpenCustomizeMatch(const MP::Response::OpenCustomizeMatch& open) {
    InsertLog("ProcessResponseData, PacketType.openCustomizeMatch ack.EnteryUserCount : " +
              std::to_string(open.EntryUserCount));
    // Offers to any other target are only logged; they add no chat message and no matching.
    if (open.ReceiveGroup->Target != MP::Target::KINGDOM) return;
    const auto mode = static_cast<BattleModeType>(open.BattleModeType);
    StorageChatMessage::instance().AddChatData(
        static_cast<int>(MP::Target::KINGDOM), ChatServerType::kMatchmaking,
        std::make_shared<RequestBattleMessageData>(open.OpenUserNo, open.OpenUserId.value_or(""),
                                                   open.OpenUserNick.value_or(""), open.Sequence,
                                                   open.Message.value_or(""), ChatType::kRequestBattle, open.TimeStamp,
                                                   mode, static_cast<int>(open.EntryUserCount), open.MatchmakingToken));
    // Everyone in the room sees the offer, but only its opener is waiting for an opponent, so
    // other users' current matching must not be overwritten. The token is kept as an optional,
    // since a later close answer compares it in that form.
    if (open.OpenUserNo == StorageUser::instance().userNo()) {
        if (MatchmakingManager* matchmaking = MatchmakingManager::instance())
            matchmaking->SetCurrentMatchingData(mode, MP::Target::KINGDOM, open.ReceiveGroup->No, open.MatchmakingToken,
                                                open.Sequence, 0, false);
    }
}

// Updates the entry count on the offer's chat message and records the matching for the user who
// joined. As with an open offer, ReceiveGroup must be set and other targets are ignored.
void MatchmakingServerManager_Clone::ApplyAttendCustomizeMatch(const MP::Response::AttendCustomizeMatch& attend) {
    if (attend.ReceiveGroup->Target != MP::Target::KINGDOM) return;
    InsertLog("ProcessResponseData, PacketType.attendCustomizeMatch ack.EntryUserCount : " +
              std::to_string(attend.EntryUserCount));
    // The offer is looked up by sequence number. The result is null when no such message is stored
    // or when it is of another kind, and only the chat update is then skipped.
    auto message = std::dynamic_pointer_cast<RequestBattleMessageData>(
        StorageChatMessage::instance().GetChatMessageData(static_cast<int>(MP::Target::KINGDOM), attend.Sequence));
    // SetCounting takes the new count and its result decides whether the offer is marked for
    // removal; a false result leaves the message in place.
    if (message && message->SetCounting(static_cast<int>(attend.EntryUserCount))) message->SetRemoveData(true);
    // Only the user who accepted takes over this matching; for everybody else the answer changes
    // the chat message alone.
    if (attend.SenderUserNo == StorageUser::instance().userNo()) {
        if (MatchmakingManager* matchmaking = MatchmakingManager::instance())
            matchmaking->SetCurrentMatchingData(static_cast<BattleModeType>(attend.BattleModeType), MP::Target::KINGDOM,
                                                attend.ReceiveGroup->No, attend.MatchmakingToken,
                                                attend.Sequence, 0, false);
    }
}

// Works for any target, unlike the open and attend steps. The chat message and the current
// matching are handled separately: the message is found by channel and sequence, the matching by
// token, so one can end without the other.
void MatchmakingServerManager_Clone::ApplyCloseCustomizeMatch(const MP::Response::CloseCustomizeMatch& close) {
    if (auto message = StorageChatMessage::instance().GetChatMessageData(static_cast<int>(close.ReceiveGroup->Target),
                                                                         close.Sequence))
        message->SetRemoveData(true);
    MatchmakingManager* matchmaking = MatchmakingManager::instance();
    // An absent token matches only a matching that has none, never the empty token of an official matching.
    if (matchmaking && close.MatchmakingToken == matchmaking->GetCurrentMatchingBattleToken())
        matchmaking->ClearCurrentMatchingData();
}

// Marks the channel as joined and then replays the matchmaking records that came with the answer.
// An answer without a group changes nothing, so the channel does not become joined.
void MatchmakingServerManager_Clone::ApplyJoin(const MP::Response& packetResponse) {
    const auto* join = proto::BodyOf<MP::Response::Join>(packetResponse);
    if (!join || !join->JoinGroup) {
        Debug::LogError("[MatchmakingServerManager] ApplyJoin, packetResponse.Join is NULL");
        return;
    }
    const MP::Target target = join->JoinGroup->Target;
    const int channel = static_cast<int>(target);
    // Kingdom and user rooms have numbers of their own. Other targets get the fixed index 1, the
    // lowest value RoomIndexOrLog accepts, so joining one does not leave it without a usable room.
    const int64_t roomIndex =
        target == MP::Target::KINGDOM || target == MP::Target::USER ? static_cast<int64_t>(join->JoinGroup->No) : 1;
    StorageChatMessage::instance().SetChannelRoomIndex(channel, ChatServerType::kMatchmaking, roomIndex);
    SetJoinedChannelData(channel, true);
    // Copied because the response is const and the list has to be reordered.
    std::vector<MP::Response> records = join->MatchmakingRecordList;
    // Replay must run from old to new, since an attend record needs the chat message added by its
    // open record. Both carry the same sequence, so the sort must be stable to keep them in the
    // order the server sent. Sequences 7, 5, 7 become 5, 7, 7, with the two sevens in their first
    // order.
    std::stable_sort(records.begin(), records.end(),
                     [](const MP::Response& x, const MP::Response& y) { return SortPastChatBySequence(x, y) < 0; });
    // Replayed records take the same path as live packets, so an open offer by this user found
    // among them becomes the current matching again.
    for (const MP::Response& record : records) ProcessResponseData(record, false);
}

// Gives the sort key for replay. Types without a case and packets without a body yield 0, which
// puts them ahead of any record with a positive sequence. The generic lambda lets one null test
// serve three body types.
uint64_t MatchmakingServerManager_Clone::GetSequence(const MP::Response& rs) {
    auto sequenceOf = [](const auto* body) -> uint64_t { return body ? body->Sequence : 0; };
    switch (rs.PacketType) {
        case MP::PacketType::openCustomizeMatch:
            return sequenceOf(proto::BodyOf<MP::Response::OpenCustomizeMatch>(rs));
        case MP::PacketType::attendCustomizeMatch:
            return sequenceOf(proto::BodyOf<MP::Response::AttendCustomizeMatch>(rs));
        case MP::PacketType::closeCustomizeMatch:
            return sequenceOf(proto::BodyOf<MP::Response::CloseCustomizeMatch>(rs));
        default:
            return 0;
    }
}

int MatchmakingServerManager_Clone::SortPastChatBySequence(const MP::Response& x, const MP::Response& y) {
    const uint64_t a = GetSequence(x);
    const uint64_t b = GetSequence(y);
    // Compares instead of subtracting, because the numbers are unsigned: 3 - 5 would wrap to a
    // huge positive value, whereas this gives -1. The caller treats a result below 0 as "x comes
    // first", and equal numbers must give 0 for the sort to stay valid.
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace krov

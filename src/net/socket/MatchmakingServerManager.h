#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/NetSingleton.h"
#include "net/socket/SocketIOServerManagerBase.h"
#include "wire/protocol/MatchmakingProtocol.h"

namespace krov {

class MatchmakingNetHandler_Clone;
enum class BattleModeType : int;

// The matchmaking server's channel manager: joins the kingdom room, sends
// the heartbeat, builds every matchmaking request and applies every answer
// to the matching under way, the kingdom chat and the battle hand-over.
class MatchmakingServerManager_Clone : public SocketIOServerManagerBase {
public:
    static constexpr float RE_JOIN_TIME = 5.0f;
    static constexpr bool SORT_ORDER_BY = false;

    void Initialize(const std::string& serverUrl) override;
    void AllocateRequestChannelDictionary() override;
    void JoinChannel() override;
    void RequestHeartBeat() override;
    MatchmakingNetHandler_Clone* matchmakingNetHandler() const;

    bool IsRequestAble();
    bool IsRequestAble(int channel) override;
    void DisconnectFromServer() override;
    void JoinKingdomChannel(uint64_t kingdomNo);

    bool RequestMatching(BattleModeType battleModeType, int battleRuleTableNo);
    bool RequestMatchingCancel(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                               const std::optional<std::string>& token, uint64_t seq);
    bool RequestExceptAiBattle(int64_t sendTime);
    void RequestEnterAiBattle(int64_t sendTime);
    bool RequestCustomizeKingdomMatchOpen(BattleModeType battleModeType, int battleRuleTableNo,
                                          MatchmakingProtocol::Target channel, const std::string& message);
    bool RequestCustomizeFriendMatchOpen(BattleModeType battleModeType, int battleRuleTableNo,
                                         MatchmakingProtocol::Target channel, int mapTier, const std::string& message);
    // A token that the invitation lacked is left unset: the request then cannot be written and is not sent.
    bool RequestCustomizedKingdomMatchAccept(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                                             const std::optional<std::string>& token, uint64_t seq);
    bool RequestCustomizedFriendMatchAccept(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                                            const std::optional<std::string>& token, uint64_t seq);

    bool ResponseDataFromServer(const MatchmakingProtocol::Response& responseData);
    bool ProcessResponseData(const MatchmakingProtocol::Response& packetResponse, bool isRegisterPacket);
    // Replays the join's earlier records in ascending unsigned sequence, as if they arrived live.
    void ApplyJoin(const MatchmakingProtocol::Response& packetResponse);

    // The Sequence of an open, attend or close record whose body its packet type names; 0 for any other.
    static uint64_t GetSequence(const MatchmakingProtocol::Response& rs);
    static int SortPastChatBySequence(const MatchmakingProtocol::Response& x, const MatchmakingProtocol::Response& y);

private:
    engine::Routine JoinRoomEnumerator(MatchmakingProtocol::Request joinRequest);
    bool Send(const MatchmakingProtocol::Request& request);
    uint32_t CurrentLatencyField() const;
    // The channel's room index when it is above 0; otherwise logs `operation` + ", Room Index is -1. channel= ".
    std::optional<uint64_t> RoomIndexOrLog(MatchmakingProtocol::Target channel, const std::string& operation);
    bool RequestCustomizeMatchOpen(BattleModeType battleModeType, int battleRuleTableNo,
                                   MatchmakingProtocol::Target channel, std::optional<int> mapTier,
                                   const std::string& message, const std::string& operation);
    bool RequestCustomizedMatchAccept(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                                      const std::optional<std::string>& token, uint64_t seq,
                                      const std::string& operation);
    void ApplyOpenCustomizeMatch(const MatchmakingProtocol::Response::OpenCustomizeMatch& open);
    void ApplyAttendCustomizeMatch(const MatchmakingProtocol::Response::AttendCustomizeMatch& attend);
    void ApplyCloseCustomizeMatch(const MatchmakingProtocol::Response::CloseCustomizeMatch& close);

    // Touched by the heartbeat thread only.
    std::optional<MatchmakingProtocol::Request> _heartbeatRequestPacket;
};

class MatchmakingServerManager : public NetSingleton<MatchmakingServerManager_Clone> {};

}  // namespace krov

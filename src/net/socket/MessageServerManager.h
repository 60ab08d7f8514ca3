#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/NetSingleton.h"
#include "net/protocol/MessageProtocol.h"
#include "net/socket/SocketIOServerManagerBase.h"

namespace krov {

class MessageNetHandler_Clone;

// The message server's channel manager: joins the world chat and the
// kingdom room, keeps the heartbeat, sends chat and applies every push to
// the chat store, the user's kingdom, the top banners and the replay store.
class MessageServerManager_Clone : public SocketIOServerManagerBase {
public:
    static constexpr float RE_JOIN_TIME = 5.0f;
    static constexpr bool SORT_ORDER_BY = false;

    void Initialize(const std::string& serverUrl) override;
    MessageNetHandler_Clone* messageNetHandler() const;

    bool IsRequestAble(int channel) override;
    void DisconnectFromServer() override;
    void JoinKingdomChannel(uint64_t kingdomNo);
    void RequestChat(MessageProtocol::Target channel, const std::string& message);

    bool ResponseDataFromServer(const MessageProtocol::Response& response);
    bool ProcessResponseData(const MessageProtocol::Response& response, bool isRegisterPacket);
    void ApplyJoin(const MessageProtocol::Response& packetResponse);
    void ApplyChat(const MessageProtocol::Response& packetResponse);
    void ApplyKingdomBattleReplayChatData(const MessageProtocol::Response& packetResponse);
    static uint64_t GetSequence(const MessageProtocol::Response& rs);
    static int SortPastChatBySequence(const MessageProtocol::Response& x, const MessageProtocol::Response& y);

protected:
    void AllocateRequestChannelDictionary() override;
    void JoinChannel() override;
    void RequestHeartBeat() override;

private:
    engine::Routine JoinRoomEnumerator(MessageProtocol::Request joinRequest);
    void StartJoin(MessageProtocol::Target target, uint64_t no, bool channelAutoAssign);
    bool ApplyKingdomNotice(const MessageProtocol::Response& response, bool isRegisterPacket);
    void ApplyOwnBanish(const std::string& text);
    void ApplyOwnDelegation(const std::string& text);

    // Touched by the heartbeat thread only.
    std::optional<MessageProtocol::Request> _heartbeatRequestPacket;
};

class MessageServerManager : public NetSingleton<MessageServerManager_Clone> {};

}  // namespace krov

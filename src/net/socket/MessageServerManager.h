#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Link.h"
#include "framework/NetSingleton.h"
#include "net/socket/SocketIOServerManagerBase.h"
#include "wire/protocol/DonationRecords.h"
#include "wire/protocol/MessageProtocol.h"

namespace krov {

class MessageNetHandler_Clone;

// One card's donations handed to the lobby's donated-card popup.
class ShowDonatedData {
public:
    ShowDonatedData(uint64_t cardNo, proto::DonorMap donationProgressDataDic)
        : _cardNo(cardNo), _donationProgressDataDic(std::move(donationProgressDataDic)) {}
    // The member's card that received copies.
    uint64_t cardNo() const { return _cardNo; }
    // The donors of that card by user number, in the order they first gave.
    const proto::DonorMap& donationProgressDataDic() const { return _donationProgressDataDic; }

private:
    uint64_t _cardNo;
    proto::DonorMap _donationProgressDataDic;
};

// The message server's channel manager: joins the world chat and the
// kingdom room, keeps the heartbeat, sends chat and applies every push to
// the chat store, the user's kingdom, the top banners and the replay store.
class MessageServerManager_Clone : public SocketIOServerManagerBase {
public:
    static constexpr float RE_JOIN_TIME = 5.0f;
    static constexpr bool SORT_ORDER_BY = false;
    static constexpr std::string_view DONATION_RECORD_KEY = proto::DONATION_RECORD_KEY;
    static constexpr char DONATION_SPLIT_KEY = proto::DONATION_SPLIT_KEY;
    using DisplayDonationEntry = std::pair<uint64_t, proto::DonorMap>;
    // The lobby's top banners and chat view, handed each push at once: a
    // server notice queued on its schedule, a banner shown now, the chat redrawn.
    using ScheduledBanner =
        engine::RequiredFunctionLink<void(uint64_t sequence, int64_t startTime, int64_t endTime, int showCount,
                                          const std::string& titleText, const std::string& messageText),
                                     "MessageServerManager::ScheduledBanner">;
    using Banner = engine::RequiredFunctionLink<void(const std::string& titleText, const std::string& messageText),
                                                "MessageServerManager::Banner">;
    using ChatRefresh = engine::RequiredFunctionLink<void(), "MessageServerManager::ChatRefresh">;

    void Initialize(const std::string& serverUrl) override;
    void AllocateRequestChannelDictionary() override;
    void JoinChannel() override;
    void RequestHeartBeat() override;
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
    // Donation progress of the user's own requests.
    void ApplyDonation(const MessageProtocol::Response& packetResponse, bool isRegisterPacket);
    proto::DonorMap GetRecordDonationProgressListData(const std::string& key);
    void SetDonationProgressListToString(const std::vector<MessageProtocol::DonationProgress>& list,
                                         const std::string& key);
    bool HasDisplayDonationData() const { return !_displayDonationDataDictionary.empty(); }
    // A snapshot: the caller may remove the current card and walk on.
    std::vector<DisplayDonationEntry> GetDisplayDonationDataDictionaryEnumerator() const;
    void RemoveCardNoFromDisplayDonationData(uint64_t cardNo) { _displayDonationDataDictionary.Remove(cardNo); }
    void SetShowDonatedData(std::optional<ShowDonatedData> showDonatedData);
    void ResetShowDonatedData();
    const std::optional<ShowDonatedData>& showDonatedData() const { return _showDonatedData; }
    bool isShowDonatedDataSettingComplete() const { return _isShowDonatedDataSettingComplete; }

    static uint64_t GetSequence(const MessageProtocol::Response& rs);
    static int SortPastChatBySequence(const MessageProtocol::Response& x, const MessageProtocol::Response& y);

private:
    engine::Routine JoinRoomEnumerator(MessageProtocol::Request joinRequest);
    void StartJoin(MessageProtocol::Target target, uint64_t no, bool channelAutoAssign);
    bool ApplyKingdomNotice(const MessageProtocol::Response& response, bool isRegisterPacket);
    void ApplyOwnBanish(const std::string& text);
    void ApplyOwnDelegation(const std::string& text);

    // Touched by the heartbeat thread only.
    std::optional<MessageProtocol::Request> _heartbeatRequestPacket;
    proto::DisplayDonationMap _displayDonationDataDictionary;
    std::optional<ShowDonatedData> _showDonatedData;
    bool _isShowDonatedDataSettingComplete = false;
};

class MessageServerManager : public NetSingleton<MessageServerManager_Clone> {};

}  // namespace krov

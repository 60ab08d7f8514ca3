#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "state/CardRecords.h"
#include "state/records/social/ChatMessageData.h"
#include "wire/protocol/MessageRecords.h"

namespace krov {

enum class ChatType : int;

class ReplayData;
enum class BattleModeType : int;

// A shared battle replay.
class KingdomReplayMessageData : public ChatMessageData {
public:
    KingdomReplayMessageData(uint64_t userNo, std::string userId, std::string nickName, uint64_t sequence,
                             std::string message, ChatType chatType, int64_t timeMillisecond,
                             std::shared_ptr<ReplayData> replayData)
        : ChatMessageData(userNo, std::move(userId), std::move(nickName), sequence, std::move(message), chatType,
                          timeMillisecond),
          _replayData(std::move(replayData)) {}

    const std::shared_ptr<ReplayData>& replayData() const { return _replayData; }

private:
    std::shared_ptr<ReplayData> _replayData;
};

// A custom-match invitation with its required and current entry counts.
class RequestBattleMessageData : public ChatMessageData {
public:
    RequestBattleMessageData(uint64_t userNo, std::string userId, std::string nickName, uint64_t seq,
                             std::string message, ChatType type, int64_t timeMillisecond, BattleModeType battleModeType,
                             int battleEntryCount, std::optional<std::string> battleToken)
        : ChatMessageData(userNo, std::move(userId), std::move(nickName), seq, std::move(message), type,
                          timeMillisecond),
          _battleModeType(battleModeType),
          _battleEntryCount(battleEntryCount),
          _battleToken(std::move(battleToken)) {}

    BattleModeType battleModeType() const { return _battleModeType; }
    int battleEntryCount() const { return _battleEntryCount; }
    int currentCount() const { return _currentCount; }
    // None when the invitation came without a token: accepting it then sends nothing.
    const std::optional<std::string>& battleToken() const { return _battleToken; }

    bool isCountMax() const { return _currentCount >= _battleEntryCount; }
    // Stores the current entry count; true once it has reached the required count.
    bool SetCounting(int value) {
        _currentCount = value;
        return isCountMax();
    }
    // Also finished once everybody it asked for has entered.
    bool IsRemoveData() const override { return ChatMessageData::IsRemoveData() || isCountMax(); }

private:
    BattleModeType _battleModeType;
    int _currentCount = 0;
    int _battleEntryCount;
    std::optional<std::string> _battleToken;
};

// A kingdom member's card-donation request: the requested card, how many
// copies arrived of how many asked, until when, and who gave them.
class DonationMessageData : public ChatMessageData {
public:
    DonationMessageData(uint64_t userNo, std::string userId, std::string nickName, uint64_t sequence,
                        std::string message, ChatType chatType, int64_t timeMillisecond, int maxCount,
                        std::shared_ptr<CardData> donateCardData)
        : ChatMessageData(userNo, std::move(userId), std::move(nickName), sequence, std::move(message), chatType,
                          timeMillisecond),
          _donateCardData(std::move(donateCardData)),
          _maxCount(maxCount) {}

    const std::shared_ptr<CardData>& donateCardData() const { return _donateCardData; }
    int currentCount() const { return _currentCount; }
    int maxCount() const { return _maxCount; }
    // The zero date-time until an end time is set.
    DateTime endDateTime() const { return _endDateTime; }
    bool isCountMax() const { return _currentCount >= _maxCount; }
    const std::vector<MessageProtocol::DonationProgress>& donationProgressList() const { return _donationProgressList; }

    void SetEndTime(int64_t time) {
        if (time == _endTime) return;
        _endTime = time;
        _endDateTime = DateTime::FromUnixMilliseconds(time);
    }
    void SetDonationProgressList(const std::vector<MessageProtocol::DonationProgress>& list) {
        _donationProgressList = list;
    }
    // Whether the request is now full.
    bool SetCounting(int value) {
        _currentCount = value;
        return isCountMax();
    }
    // The copies one donor has given to this request: the first entry of that donor, else 0.
    int GetDonationQuantity(uint64_t userNo) const {
        for (const auto& progress : _donationProgressList)
            if (progress.UserNo == userNo) return progress.Quantity;
        return 0;
    }
    // Marked removed, past its end time on the lobby clock, or complete.
    bool IsRemoveData() const override;

private:
    std::shared_ptr<CardData> _donateCardData;
    int _currentCount = 0;
    int _maxCount;
    int64_t _endTime = 0;
    DateTime _endDateTime;
    std::vector<MessageProtocol::DonationProgress> _donationProgressList;
};

}  // namespace krov

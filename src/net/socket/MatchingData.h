#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/enums/BattleModeType.h"
#include "wire/protocol/MatchmakingProtocol.h"

namespace krov {

// The one matching under way (MatchmakingManager::MatchingData): created
// with the manager and never replaced, so that the wait widgets may hold it.
// Its token is the invitation's as the server gave it: none when the record
// came without one, which differs from the empty token of an official matching
// and of no matching at all.
class MatchingData {
public:
    void SetData(BattleModeType battleModeType, MatchmakingProtocol::Target channel, uint64_t channelRoomIndex,
                 std::optional<std::string> battleToken, uint64_t sequence, float matchingEstimatedTime, bool isActivateNoAIButton) {
        _battleModeType = battleModeType;
        _channel = channel;
        _channelRoomIndex = channelRoomIndex;
        _battleToken = std::move(battleToken);
        _sequence = sequence;
        _matchingEstimatedTime = matchingEstimatedTime;
        _isActivateNoAIButton = isActivateNoAIButton;
    }
    void ClearData() { SetData(BattleModeType::NONE, MatchmakingProtocol::Target::NONE_TG, 0, std::string{}, 0, 0, false); }
    // Every field but the estimated time.
    void CopyData(const MatchingData* other) {
        if (!other) return;
        SetData(other->_battleModeType, other->_channel, other->_channelRoomIndex, other->_battleToken,
                other->_sequence, _matchingEstimatedTime, other->_isActivateNoAIButton);
    }
    bool IsUsableData() const { return _battleModeType != BattleModeType::NONE; }

    BattleModeType battleModeType() const { return _battleModeType; }
    MatchmakingProtocol::Target channel() const { return _channel; }
    uint64_t channelRoomIndex() const { return _channelRoomIndex; }
    const std::optional<std::string>& battleToken() const { return _battleToken; }
    uint64_t sequence() const { return _sequence; }
    float matchingEstimatedTime() const { return _matchingEstimatedTime; }
    bool isActivateNoAIButton() const { return _isActivateNoAIButton; }

private:
    BattleModeType _battleModeType = BattleModeType::NONE;
    MatchmakingProtocol::Target _channel = MatchmakingProtocol::Target::NONE_TG;
    uint64_t _channelRoomIndex = 0;
    std::optional<std::string> _battleToken = std::string{};
    uint64_t _sequence = 0;
    float _matchingEstimatedTime = 0;
    bool _isActivateNoAIButton = false;
};

}  // namespace krov

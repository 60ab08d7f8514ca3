#pragma once

#include <cstdint>
#include <memory>

#include "wire/http/ReplyMembers.h"

namespace krov {

// A player's world-raid standing: the raids taken part in, the rank of the
// previous one, the last reward and the score of the current one.
class WorldRaidUserData {
public:
    WorldRaidUserData() = default;
    WorldRaidUserData(int prevRank, uint64_t prevScheduleNo, uint64_t currScheduleNo, bool isPlayPrev, bool isPlayCurr,
                      uint64_t lastReceivedRewardScheduleNo, int rewardShopItemTableNo, int score)
        : _prevRank(prevRank),
          _prevScheduleNo(prevScheduleNo),
          _currScheduleNo(currScheduleNo),
          _isPlayPrev(isPlayPrev),
          _isPlayCurr(isPlayCurr),
          _lastReceivedRewardScheduleNo(lastReceivedRewardScheduleNo),
          _rewardShopItemTableNo(rewardShopItemTableNo),
          _score(score) {}
    // Every one of the eight members must be there; none for no object.
    static std::shared_ptr<WorldRaidUserData> ConvertToData(const ReplyMembers* members);
    // Takes all eight values of a newer record; none changes nothing.
    void UpdateData(const WorldRaidUserData* other);

    int prevRank() const { return _prevRank; }
    uint64_t prevScheduleNo() const { return _prevScheduleNo; }
    uint64_t currScheduleNo() const { return _currScheduleNo; }
    bool isPlayPrev() const { return _isPlayPrev; }
    bool isPlayCurr() const { return _isPlayCurr; }
    uint64_t lastReceivedRewardScheduleNo() const { return _lastReceivedRewardScheduleNo; }
    // The shop item of the reward waiting to be collected; 0 or less when none waits.
    int rewardShopItemTableNo() const { return _rewardShopItemTableNo; }
    int score() const { return _score; }

private:
    int _prevRank = 0;
    uint64_t _prevScheduleNo = 0;
    uint64_t _currScheduleNo = 0;
    bool _isPlayPrev = false;
    bool _isPlayCurr = false;
    uint64_t _lastReceivedRewardScheduleNo = 0;
    int _rewardShopItemTableNo = 0;
    int _score = 0;
};

}  // namespace krov

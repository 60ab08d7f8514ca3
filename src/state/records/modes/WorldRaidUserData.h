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
        : prevRank_(prevRank),
          prevScheduleNo_(prevScheduleNo),
          currScheduleNo_(currScheduleNo),
          isPlayPrev_(isPlayPrev),
          isPlayCurr_(isPlayCurr),
          lastReceivedRewardScheduleNo_(lastReceivedRewardScheduleNo),
          rewardShopItemTableNo_(rewardShopItemTableNo),
          score_(score) {}
    // Every one of the eight members must be there; none for no object.
    static std::shared_ptr<WorldRaidUserData> ConvertToData(const ReplyMembers* members);
    // Takes all eight values of a newer record; none changes nothing.
    void UpdateData(const WorldRaidUserData* other);

    int prevRank() const { return prevRank_; }
    uint64_t prevScheduleNo() const { return prevScheduleNo_; }
    uint64_t currScheduleNo() const { return currScheduleNo_; }
    bool isPlayPrev() const { return isPlayPrev_; }
    bool isPlayCurr() const { return isPlayCurr_; }
    uint64_t lastReceivedRewardScheduleNo() const { return lastReceivedRewardScheduleNo_; }
    // The shop item of the reward waiting to be collected; 0 or less when none waits.
    int rewardShopItemTableNo() const { return rewardShopItemTableNo_; }
    int score() const { return score_; }

private:
    int prevRank_ = 0;
    uint64_t prevScheduleNo_ = 0;
    uint64_t currScheduleNo_ = 0;
    bool isPlayPrev_ = false;
    bool isPlayCurr_ = false;
    uint64_t lastReceivedRewardScheduleNo_ = 0;
    int rewardShopItemTableNo_ = 0;
    int score_ = 0;
};

}  // namespace krov

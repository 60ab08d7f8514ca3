#pragma once

#include <cstdint>
#include <memory>

#include "wire/http/ReplyMembers.h"

namespace krov {

// A player's world-raid standing: the raids taken part in, the rank of the
// previous one, the last reward and the score of the current one.
class WorldRaidUserData {
public:
    // Every one of the eight members must be there; none for no object.
    static std::shared_ptr<WorldRaidUserData> ConvertToData(const ReplyMembers* members);
    // Takes all eight values of a newer record; none changes nothing.
    void UpdateData(const WorldRaidUserData* other);

    int prevRank() const { return prevRank_; }
    uint64_t prevWorldRaidNo() const { return prevWorldRaidNo_; }
    uint64_t currWorldRaidNo() const { return currWorldRaidNo_; }
    bool playPrev() const { return playPrev_; }
    bool playCurr() const { return playCurr_; }
    uint64_t lastRewardNo() const { return lastRewardNo_; }
    int rewardItemTableNo() const { return rewardItemTableNo_; }
    int score() const { return score_; }

private:
    int prevRank_ = 0;
    uint64_t prevWorldRaidNo_ = 0;
    uint64_t currWorldRaidNo_ = 0;
    bool playPrev_ = false;
    bool playCurr_ = false;
    uint64_t lastRewardNo_ = 0;
    int rewardItemTableNo_ = 0;
    int score_ = 0;
};

}  // namespace krov

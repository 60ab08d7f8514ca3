#pragma once

#include <cstdint>
#include <memory>

namespace krov {

class HTTPResponse;

// The user's place on the ladder of rewards for time spent online; its
// times are Unix milliseconds.
class ConnectionRewardData {
public:
    // None for no object.
    static std::shared_ptr<ConnectionRewardData> ConvertToData(const HTTPResponse& json);

    int tableNo() const { return tableNo_; }
    bool hasReceivedAllRewards() const { return hasReceivedAllRewards_; }
    int64_t rewardTime() const { return rewardTime_; }
    int64_t nextResetTime() const { return nextResetTime_; }
    // A step is waiting and the lobby clock has reached its time.
    bool IsRewardReceivePossible() const;

private:
    int tableNo_ = 0;
    bool hasReceivedAllRewards_ = false;
    int64_t rewardTime_ = 0;
    int64_t nextResetTime_ = 0;
};

}  // namespace krov

/*
 * Decodes the reward record from a server response and tests it against the lobby server's time
 * instead of the device clock.
 */
#include "state/records/events/ConnectionRewardData.h"

#include "framework/enums/ServerType.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

std::shared_ptr<ConnectionRewardData> ConnectionRewardData::ConvertToData(const HTTPResponse& json) {
    if (json.IsDataNull()) return nullptr;
    auto data = std::make_shared<ConnectionRewardData>();
    data->tableNo_ = json.DecodeInt("tableNo");
    data->hasReceivedAllRewards_ = json.DecodeBool("hasReceivedAllRewards");
    data->rewardTime_ = json.DecodeInt64("rewardTime");
    data->nextResetTime_ = json.DecodeInt64("nextResetTime");
    return data;
}

bool ConnectionRewardData::IsRewardReceivePossible() const {
    // Table numbers below 1, including the default 0, mean no step is waiting.
    if (tableNo_ < 1 || hasReceivedAllRewards_) return false;
    const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
    // Ticks become whole Unix milliseconds, rounded down, and the reward opens at exactly
    // rewardTime_.
    return (now.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond >= rewardTime_;
}

}  // namespace krov

/*
 * Decodes an HTTP response into a new shared connection reward record, field by field.
 */
#include "events/records/ConnectionRewardData.h"

#include "net/http/core/HTTPResponse.h"

namespace krov {

std::shared_ptr<ConnectionRewardData> ConnectionRewardData::ConvertToData(const HTTPResponse& json) {
    // Null data gives a null pointer rather than a default record.
    if (json.IsDataNull()) return nullptr;
    auto data = std::make_shared<ConnectionRewardData>();
    data->tableNo_ = json.DecodeInt("tableNo");
    data->hasReceivedAllRewards_ = json.DecodeBool("hasReceivedAllRewards");
    data->rewardTime_ = json.DecodeInt64("rewardTime");
    data->nextResetTime_ = json.DecodeInt64("nextResetTime");
    return data;
}

}  // namespace krov

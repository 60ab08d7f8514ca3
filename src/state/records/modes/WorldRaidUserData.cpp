#include "state/records/modes/WorldRaidUserData.h"

namespace krov {

std::shared_ptr<WorldRaidUserData> WorldRaidUserData::ConvertToData(const ReplyMembers* members) {
    if (!members) return nullptr;
    auto member = [&](const char* key) -> const HTTPResponse& {
        return RequiredMember(*members, key, "[WorldRaidUserData] ConvertToData");
    };
    auto data = std::make_shared<WorldRaidUserData>();
    data->prevRank_ = member("prevRank").DecodeInt();
    data->prevWorldRaidNo_ = member("prevWorldRaidNo").DecodeUInt64();
    data->currWorldRaidNo_ = member("currWorldRaidNo").DecodeUInt64();
    data->playPrev_ = member("playPrev").DecodeBool();
    data->playCurr_ = member("playCurr").DecodeBool();
    data->lastRewardNo_ = member("lastRewardNo").DecodeUInt64();
    data->rewardItemTableNo_ = member("rewardItemTableNo").DecodeInt();
    data->score_ = member("score").DecodeInt();
    return data;
}

void WorldRaidUserData::UpdateData(const WorldRaidUserData* other) {
    if (other) *this = *other;
}

}  // namespace krov

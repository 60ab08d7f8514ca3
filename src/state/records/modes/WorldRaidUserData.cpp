/*
 * Decodes a world-raid record from a reply, and copies a newer one over an existing object in
 * place, so its holders see the new values.
 */
#include "state/records/modes/WorldRaidUserData.h"

namespace krov {

std::shared_ptr<WorldRaidUserData> WorldRaidUserData::ConvertToData(const ReplyMembers* members) {
    if (!members) return nullptr;
    auto member = [&](const char* key) -> const HTTPResponse& {
        return RequiredMember(*members, key, "[WorldRaidUserData] ConvertToData");
    };
    // Values are matched by position: two neighbours of one type, such as playPrev and playCurr,
    // could be swapped and still compile.
    return std::make_shared<WorldRaidUserData>(
        member("prevRank").DecodeInt(), member("prevWorldRaidNo").DecodeUInt64(), member("currWorldRaidNo").DecodeUInt64(),
        member("playPrev").DecodeBool(), member("playCurr").DecodeBool(), member("lastRewardNo").DecodeUInt64(),
        member("rewardItemTableNo").DecodeInt(), member("score").DecodeInt());
}

void WorldRaidUserData::UpdateData(const WorldRaidUserData* other) {
    if (other) *this = *other;
}

}  // namespace krov

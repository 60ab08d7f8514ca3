#pragma once

#include <cstdint>
#include <memory>

namespace krov {

class HTTPResponse;
class KingdomData;

// The pieces the kingdom replies share.
class KingdomReplyEntries {
public:
    // The pooled record of the kingdom; none when it is not pooled.
    static std::shared_ptr<KingdomData> PooledKingdom(uint64_t kingdomNo);
    // Decodes "kingdom" when present into a new record (or `existing`) and
    // pools it; none when the reply has none.
    static std::shared_ptr<KingdomData> DecodeAndPoolKingdom(const HTTPResponse& res,
                                                             std::shared_ptr<KingdomData> existing = nullptr);
    // "kingdomDonationLimits", "kingdomDonationTotalLimits" and
    // "kingdomCardLikes", each when present, only for a user with private
    // kingdom data.
    static void MergePrivateKingdomLists(const HTTPResponse& res);
    static void MergeDonationLimits(const HTTPResponse& res);
    static void MergeCardLikes(const HTTPResponse& res);
    // The kingdom-battle calendars, ranking states and ranking reward records,
    // each when present, into the pool.
    static void ApplyPoolLists(const HTTPResponse& res);
    // Merges "kingdomMembers" when present, keeping unlisted members.
    static void UpdateMembersIfPresent(const HTTPResponse& res, KingdomData* kingdom);
};

}  // namespace krov

/*
 * Turns server replies into small records and carries the before-and-after state that some of them
 * keep. The converters give none for an empty reply. The league record also demands each member it
 * reads, while the others decode their fields straight from the reply. Updates compare the
 * incoming values with the held ones before overwriting them, since the result or the tier-rise
 * flag depends on the old state.
 */
#include "state/SmallRecords.h"

#include "framework/enums/LadderTier.h"

namespace krov {

namespace {

// The last tier that counts as outside the league; the comparison in UpdateData is strict, so this
// tier itself is excluded too.
constexpr LadderTier kHighestNonLeagueTier = LadderTier::UnrankedLeague;

}  // namespace

// One body serves both member sources, a ReplyMembers set and an HTTPResponse object, because
// RequiredMember does the lookup for either. The two ConvertToData overloads rule out a missing
// source first.
template <class Members>
std::shared_ptr<ArenaUserData> ArenaUserData::Read(const Members& members) {
    // decltype(auto) hands on exactly what RequiredMember returns, so a reference stays a
    // reference and is not copied.
    auto member = [&](const char* key) -> decltype(auto) {
        return RequiredMember(members, key, "[ArenaUserData] ConvertToData");
    };
    auto tier = [&](const char* key) { return static_cast<LadderTier>(member(key).DecodeInt()); };
    auto arena = std::make_shared<ArenaUserData>();
    arena->tier_ = tier("leagueTier");
    arena->currentMaxTier_ = tier("currMaxLeagueTier");
    arena->rank_ = member("rank").DecodeInt();
    arena->seasonScore_ = member("seasonScore").DecodeInt();
    arena->prevTier_ = tier("prevLeagueTier");
    arena->prevRank_ = member("prevRank").DecodeInt();
    arena->achievedTier_ = tier("achievedLeagueTier");
    arena->maxTier_ = tier("maxLeagueTier");
    arena->maxRank_ = member("maxRank").DecodeInt();
    arena->maxSeasonScore_ = member("maxSeasonScore").DecodeInt();
    arena->currentSeasonNo_ = member("currLeagueNo").DecodeUInt64();
    arena->prevSeasonNo_ = member("prevLeagueNo").DecodeUInt64();
    arena->lastRewardSeasonNo_ = member("lastRewardLeagueNo").DecodeUInt64();
    arena->isAbleToRequestReward_ = member("ableToRequestReward").DecodeBool();
    arena->winningStreakCount_ = member("winningStreakCount").DecodeInt();
    arena->maxWinningStreakCount_ = member("maxWinningStreakCount").DecodeInt();
    return arena;
}

std::shared_ptr<ArenaUserData> ArenaUserData::ConvertToData(const ReplyMembers* members) {
    return members ? Read(*members) : nullptr;
}

std::shared_ptr<ArenaUserData> ArenaUserData::ConvertToData(const HTTPResponse& object) {
    return object.IsEmpty() ? nullptr : Read(object);
}

// A tier outside the league leaves the held tier as it was, but the other values are still taken
// over.
void ArenaUserData::UpdateData(const ArenaUserData* other) {
    if (!other) return;
    if (other->tier_ > kHighestNonLeagueTier) {
        // Must run before the assignment below, which would make both tiers equal. The flag is
        // only ever set here, so an equal or lower tier later on does not clear it;
        // SetChangedArenaTierUpComplete does.
        if (other->tier_ > tier_) isChangeTierUp_ = true;
        tier_ = other->tier_;
    }
    currentMaxTier_ = other->currentMaxTier_;
    rank_ = other->rank_;
    seasonScore_ = other->seasonScore_;
    prevTier_ = other->prevTier_;
    prevRank_ = other->prevRank_;
    achievedTier_ = other->achievedTier_;
    maxTier_ = other->maxTier_;
    maxRank_ = other->maxRank_;
    maxSeasonScore_ = other->maxSeasonScore_;
    currentSeasonNo_ = other->currentSeasonNo_;
    prevSeasonNo_ = other->prevSeasonNo_;
    lastRewardSeasonNo_ = other->lastRewardSeasonNo_;
    isAbleToRequestReward_ = other->isAbleToRequestReward_;
    winningStreakCount_ = other->winningStreakCount_;
    maxWinningStreakCount_ = other->maxWinningStreakCount_;
}

std::shared_ptr<RenewalRewardData> RenewalRewardData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<RenewalRewardData>(static_cast<PastRecordType>(json.DecodeInt("rewardType")),
                                               static_cast<WealthType>(json.DecodeInt("wealthType")),
                                               json.DecodeInt("quantity"), json.DecodeBool("hasAcquired"));
}

std::shared_ptr<UseCouponData> UseCouponData::ConverToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<UseCouponData>(json.DecodeStr("prefix"), json.DecodeStr("type"));
}

std::shared_ptr<ItemData> ItemData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<ItemData>(json.DecodeUInt64("no"), json.DecodeInt("tableNo"), json.DecodeInt("quantity"),
                                      json.DecodeStr("expireTime"), json.DecodeStr("nextAvailableTime"));
}

std::shared_ptr<BattleResultData> BattleResultData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<BattleResultData>(static_cast<BattleModeType>(json.DecodeInt("battleType")),
                                              static_cast<GameResult>(json.DecodeInt("resultType")),
                                              json.DecodeInt("count"));
}

// Shifts the held values to previous even when nothing changed. From gold 100 and tile 5, a call
// with 150 and 3 returns true, and the gains read 50 for gold and 0 for tile; the same call again
// returns false and both gains read 0. Before the first call the previous values are 0, so the
// gains equal the starting amounts.
bool InGameWealthRecordData::UpdateData(uint64_t goldValue, int tileValue, uint64_t worldRaidPointValue) {
    const bool changed =
        goldValue != goldValue_ || tileValue != tileValue_ || worldRaidPointValue != worldRaidPointValue_;
    previousGoldValue_ = goldValue_;
    previousTileValue_ = tileValue_;
    previousWorldRaidPointValue_ = worldRaidPointValue_;
    goldValue_ = goldValue;
    tileValue_ = tileValue;
    worldRaidPointValue_ = worldRaidPointValue;
    return changed;
}

bool InGameStoryRecordData::UpdateData(int subStoryTableNo, bool first, bool second, bool third) {
    const Conditions given{first, second, third};
    // Needs the old stage number and conditions, so it comes before the assignments. A snapshot of
    // another stage returns false but is still stored.
    const bool changed = subStoryTableNo == subStoryTableNo_ && given != current_;
    previous_ = current_;
    subStoryTableNo_ = subStoryTableNo;
    current_ = given;
    return changed;
}

InGameStoryRecordData::Conditions InGameStoryRecordData::GetSubStoryStarUpdatedValues(int subStoryTableNo) const {
    Conditions newlyMet{false, false, false};
    if (subStoryTableNo != subStoryTableNo_) return newlyMet;
    // Only a step from unmet to met counts: previous {true, false, false} and current {true, true,
    // false} give {false, true, false}.
    for (size_t i = 0; i < newlyMet.size(); ++i) newlyMet[i] = !previous_[i] && current_[i];
    return newlyMet;
}

}  // namespace krov

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/DataPoolingDictionary.h"
#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"

namespace krov {

enum class KingdomBattleScheduleType : int;
enum class KingdomHistoryType : int;
enum class KingdomMemberType : int;
enum class WealthType : int;

class HTTPResponse;
class KingdomData;
class KingdomRankingInfoData;
struct KingdomScheduleData;

// The ranking number whose reward a kingdom (or a member) last collected,
// per schedule type.
struct KingdomRankingRewardRecord {
    uint64_t ownerNo = 0;  // the kingdom's or the member's number
    KingdomBattleScheduleType type{};
    uint64_t lastRankingNo = 0;
};
using KingdomRankingRewardData = KingdomRankingRewardRecord;
using KingdomRankingMemberRewardData = KingdomRankingRewardRecord;

// The signed-in user's own kingdom state: donation limits and card likes.
class KingdomPrivateUserData {
public:
    struct DonationLimit {
        uint64_t userNo = 0;
        int cardTableNo = 0;
        int quantity = 0;
    };
    struct DonationTotalLimit {
        uint64_t userNo = 0;
        int type = 0;
        int dailyQuantity = 0;
        int totalQuantity = 0;
    };
    struct CardLike {
        uint64_t userNo = 0;
        int tableNo = 0;
        bool liked = false;
    };
    // Each merges by its key (card table number, donation type, card table
    // number); a null array changes nothing.
    void SetDonationLimitData(const HTTPResponse& array);
    void SetDonationTotalLimitData(const HTTPResponse& array);
    void SetCardLikeData(const HTTPResponse& array);

    const OrderedMap<int, DonationLimit>& donationLimits() const { return donationLimits_; }
    const OrderedMap<int, DonationTotalLimit>& donationTotalLimits() const { return donationTotalLimits_; }
    const OrderedMap<int, CardLike>& cardLikes() const { return cardLikes_; }

private:
    OrderedMap<int, DonationLimit> donationLimits_;
    OrderedMap<int, DonationTotalLimit> donationTotalLimits_;
    OrderedMap<int, CardLike> cardLikes_;
};

// One line of a kingdom's history.
struct KingdomHistoryData {
    uint64_t userNo = 0;
    std::string nick;
    KingdomHistoryType type{};
    KingdomMemberType memberType{};
    WealthType wealthType{};
    int beforeLevel = 0;
    int cardType = 0;
    int cardTableNo = 0;
    int afterLevel = 0;
    int beforeQuantity = 0;
    int afterQuantity = 0;
    // None for no object.
    static std::shared_ptr<KingdomHistoryData> ConvertToData(const HTTPResponse& json);
};

// The kingdoms the client has read, at most ten and the user's own kept,
// with the kingdom-battle calendar, ranking states and reward records.
class KingdomDataPoolManager : public GSingleton<KingdomDataPoolManager> {
public:
    static constexpr int KINGDOM_DATA_MAX_COUNT = 10;
    using ScheduleMap = OrderedMap<KingdomBattleScheduleType, std::vector<std::shared_ptr<KingdomScheduleData>>>;
    using RankingInfoMap = OrderedMap<uint64_t, std::vector<std::shared_ptr<KingdomRankingInfoData>>>;
    using RewardMap = OrderedMap<uint64_t, std::vector<KingdomRankingRewardRecord>>;

    // Who decides which kingdom is the user's own (the user store above);
    // without it no record is pinned.

    std::shared_ptr<KingdomData> GetKingdomData(uint64_t kingdomNo) const;
    // Pins the user's own kingdom; a null record is ignored.
    // The user's own kingdom is never evicted.
    void AddKingdomData(std::shared_ptr<KingdomData> kingdomData, bool isUserKingdom);
    void RemoveKingdomData(uint64_t kingdomNo);
    void ClearAllData();

    // Calendars and ranking states: emptied, then refilled; an entry with a
    // known number (and type) updates it. Null arrays change nothing.
    void SetKingdomScheduleDataDictionay(const HTTPResponse& array) { FillSchedules(schedules_, array); }
    void SetKingdomPrevScheduleDataDictionay(const HTTPResponse& array) { FillSchedules(prevSchedules_, array); }
    void SetCurrentKingdomRankingInfoDataListDictionary(const HTTPResponse& array) { FillRankings(rankings_, array); }
    void SetPreviousKingdomRankingInfoDataListDictionary(const HTTPResponse& array) { FillRankings(prevRankings_, array); }
    // Reward records only merge: one per owner and schedule type.
    void SetKingdomRankingRewardDataListDictionary(const HTTPResponse& array) { MergeRewards(rewards_, array, "kingdomNo"); }
    void SetKingdomRankingMemberRewardDataListDictionary(const HTTPResponse& array) {
        MergeRewards(memberRewards_, array, "userNo");
    }

    const ScheduleMap& kingdomScheduleDataDictionary() const { return schedules_; }
    const ScheduleMap& kingdomPrevScheduleDataDictionary() const { return prevSchedules_; }
    const RankingInfoMap& currentKingdomRankingInfoDataListDictionary() const { return rankings_; }
    const RankingInfoMap& previousKingdomRankingInfoDataListDictionary() const { return prevRankings_; }
    const RewardMap& kingdomRankingRewardDataListDictionary() const { return rewards_; }
    const RewardMap& kingdomRankingMemberRewardDataListDictionary() const { return memberRewards_; }

private:
    static void FillSchedules(ScheduleMap& map, const HTTPResponse& array);
    static void FillRankings(RankingInfoMap& map, const HTTPResponse& array);
    static void MergeRewards(RewardMap& map, const HTTPResponse& array, const char* ownerKey);

    DataPoolingDictionary<KingdomData> pool_{KINGDOM_DATA_MAX_COUNT};
    ScheduleMap schedules_;
    ScheduleMap prevSchedules_;
    RankingInfoMap rankings_;
    RankingInfoMap prevRankings_;
    RewardMap rewards_;
    RewardMap memberRewards_;
};

}  // namespace krov

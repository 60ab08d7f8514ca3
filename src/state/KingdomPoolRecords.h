#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/DataPoolingDictionary.h"
#include "framework/DateTime.h"
#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"
#include "state/records/kingdom/KingdomDonationRecords.h"

namespace krov {

enum class CardRarity : int;
enum class DonationType : int;
enum class KingdomBattleScheduleType : int;
enum class KingdomMemberType : int;
enum class WealthType : int;

class HTTPResponse;
class KingdomData;
class KingdomMemberCardLikeData;
class KingdomRankingInfoData;
class KingdomRankingMemberRewardData;
class KingdomRankingRewardData;
class KingdomScheduleData;

// The signed-in user's own kingdom state: donation limits and card likes.
class KingdomPrivateUserData {
public:
    // The lists start empty.
    KingdomPrivateUserData(int likeLeftCount, std::string lastDonationRequestTime, int lastDailyRewardTableNo,
                           std::string withdrawTime)
        : _kingdomLikeLeftCount(likeLeftCount),
          _kingdomLastDonationRequestTime(std::move(lastDonationRequestTime)),
          _kingdomLastDailyRewardTableNo(lastDailyRewardTableNo),
          _kingdomWithdrawTime(std::move(withdrawTime)) {}
    // From the signed-in player's own member entry; none for no object.
    static std::shared_ptr<KingdomPrivateUserData> ConvertToData(const HTTPResponse& json);
    int kingdomLikeLeftCount() const { return _kingdomLikeLeftCount; }
    const std::string& kingdomLastDonationRequestTime() const { return _kingdomLastDonationRequestTime; }
    int kingdomLastDailyRewardTableNo() const { return _kingdomLastDailyRewardTableNo; }
    const std::string& kingdomWithdrawTime() const { return _kingdomWithdrawTime; }
    void SetKingdomLastIndividualDonationRequestTime(std::string time) {
        _kingdomLastDonationRequestTime = std::move(time);
    }
    // The cards the player donated, summed by rarity; a card without a card
    // row is left out.
    OrderedMap<CardRarity, int> GetDonationCountDictionary() const;
    // The day's quantity of a donation type; 0 without an entry.
    int GetDonationDailyTotalCount(DonationType donationType) const;
    bool IsUserLikeCard(int cardTableNo) const;

    // Each keeps one record per key (card table number, donation type, card
    // table number), a later one updating it; a null array changes nothing.
    void SetDonationLimitData(const HTTPResponse& array);
    void SetDonationTotalLimitData(const HTTPResponse& array);
    void SetCardLikeData(const HTTPResponse& array);

    const OrderedMap<int, KingdomDonationLimitData>& donationLimits() const { return _kingdomDonationLimitDataList; }
    const OrderedMap<int, KingdomDonationTotalLimitData>& donationTotalLimits() const { return _kingdomDonationTotalLimitDataList; }
    // The player's likes by kingdom card table number.
    const OrderedMap<int, std::shared_ptr<KingdomMemberCardLikeData>>& cardLikes() const { return _kingdomMemberCardLikeDataList; }

private:
    int _kingdomLikeLeftCount = 0;
    std::string _kingdomLastDonationRequestTime;
    int _kingdomLastDailyRewardTableNo = 0;
    std::string _kingdomWithdrawTime;
    OrderedMap<int, KingdomDonationLimitData> _kingdomDonationLimitDataList;
    OrderedMap<int, KingdomDonationTotalLimitData> _kingdomDonationTotalLimitDataList;
    OrderedMap<int, std::shared_ptr<KingdomMemberCardLikeData>> _kingdomMemberCardLikeDataList;
};

// The kingdoms the client has read, at most ten and the user's own kept,
// with the kingdom-battle calendar, ranking states and reward records.
class KingdomDataPoolManager : public GSingleton<KingdomDataPoolManager> {
public:
    static constexpr int KINGDOM_DATA_MAX_COUNT = 10;
    using ScheduleMap = OrderedMap<KingdomBattleScheduleType, std::vector<std::shared_ptr<KingdomScheduleData>>>;
    using RankingInfoMap = OrderedMap<uint64_t, std::vector<std::shared_ptr<KingdomRankingInfoData>>>;
    // Per kingdom number, and per member's user number.
    using RewardMap = OrderedMap<uint64_t, std::vector<std::shared_ptr<KingdomRankingRewardData>>>;
    using MemberRewardMap = OrderedMap<uint64_t, std::vector<std::shared_ptr<KingdomRankingMemberRewardData>>>;

    std::shared_ptr<KingdomData> GetKingdomData(uint64_t kingdomNo) const;
    // A null record is ignored. The signed-in user's own kingdom is pinned,
    // decided at each store, so it is never evicted while others are held.
    void AddKingdomData(std::shared_ptr<KingdomData> kingdomData);
    void RemoveKingdomData(uint64_t kingdomNo);
    void ClearAllData();

    // Calendars and ranking states: emptied, then refilled; an entry with a
    // known number (and type) updates it. Null arrays change nothing.
    void SetKingdomScheduleDataDictionay(const HTTPResponse& array) { FillSchedules(_kingdomScheduleDataListDictionary, array); }
    void SetKingdomPrevScheduleDataDictionay(const HTTPResponse& array) { FillSchedules(_kingdomPrevScheduleDataListDictionary, array); }
    void SetCurrentKingdomRankingInfoDataListDictionary(const HTTPResponse& array) {
        SetKingdomRankingInfoDataListDictionary(&_currentKingdomRankingInfoDataListDictionary, array);
    }
    void SetPreviousKingdomRankingInfoDataListDictionary(const HTTPResponse& array) {
        SetKingdomRankingInfoDataListDictionary(&_previousKingdomRankingInfoDataListDictionary, array);
    }
    // Refills whichever ranking map it is handed; a null map is refused with a warning.
    static void SetKingdomRankingInfoDataListDictionary(RankingInfoMap* kingdomRankingInfoDataListDictionary,
                                                        const HTTPResponse& array);
    // Reward records only merge: one per owner and schedule type.
    void SetKingdomRankingRewardDataListDictionary(const HTTPResponse& array);
    void SetKingdomRankingMemberRewardDataListDictionary(const HTTPResponse& array);

    // The windows of a type, or none with a warning when the reply held none.
    const std::vector<std::shared_ptr<KingdomScheduleData>>* GetKingdomScheduleDataList(KingdomBattleScheduleType type) const;
    const std::vector<std::shared_ptr<KingdomScheduleData>>* GetKingdomPrevScheduleDataList(
        KingdomBattleScheduleType type) const;
    // The first current window of a type, or none.
    std::shared_ptr<KingdomScheduleData> GetKingdomScheduleData(KingdomBattleScheduleType type) const;
    // The first current window of a type, or the one numbered `rankingNo`
    // (of the current or the previous windows). An output stays empty when its
    // time is empty or unreadable; false when there is no such window.
    bool GetKingdomSchedule(KingdomBattleScheduleType type, std::optional<DateTime>& startTime,
                            std::optional<DateTime>& endTime) const;
    bool GetKingdomSchedule(KingdomBattleScheduleType type, uint64_t rankingNo, std::optional<DateTime>& startTime,
                            std::optional<DateTime>& endTime) const;
    bool GetPrevKingdomSchedule(KingdomBattleScheduleType type, uint64_t rankingNo, std::optional<DateTime>& startTime,
                                std::optional<DateTime>& endTime) const;

    // A kingdom's first position of a type (and of `rankingNo` unless 0), or none.
    static std::shared_ptr<KingdomRankingInfoData> GetKingdomRankingInfoDataByBattleScheduleType(
        uint64_t kingdomNo, KingdomBattleScheduleType type, const RankingInfoMap& map, uint64_t rankingNo);
    std::shared_ptr<KingdomRankingInfoData> GetPreviousKingdomRankingInfoDataByBattleScheduleType(
        uint64_t kingdomNo, KingdomBattleScheduleType type) const;
    std::shared_ptr<KingdomRankingInfoData> GetCurrentKingdomRankingInfoDataByBattleScheduleType(
        uint64_t kingdomNo, KingdomBattleScheduleType type, uint64_t rankingNo) const;
    const KingdomRankingRewardData* GetRankingRewardDataByKingdomBattleScheduleType(uint64_t kingdomNo,
                                                                                    KingdomBattleScheduleType type) const;
    const KingdomRankingMemberRewardData* GetRankingMemberRewardDataByKingdomBattleScheduleType(
        uint64_t userNo, KingdomBattleScheduleType type) const;

    // The finished ranking whose reward the signed-in user `userNo` may claim
    // now, by the user's own membership record: a King first the kingdom's,
    // then everyone his own; a round before a season. Only rankings that ended strictly after the kingdom was
    // founded (or the member joined) pay; an unreadable time pays nothing.
    std::shared_ptr<KingdomRankingInfoData> GetReceivAbleKingdomRankingInfoData(
        uint64_t kingdomNo, uint64_t userNo, const std::string& kingdomCreatedTime) const;
    bool IsReceivAbleKingdomBattleReward(uint64_t kingdomNo, uint64_t userNo,
                                         const std::string& kingdomCreatedTime) const {
        return GetReceivAbleKingdomRankingInfoData(kingdomNo, userNo, kingdomCreatedTime) != nullptr;
    }

    const ScheduleMap& kingdomScheduleDataDictionary() const { return _kingdomScheduleDataListDictionary; }
    const ScheduleMap& kingdomPrevScheduleDataDictionary() const { return _kingdomPrevScheduleDataListDictionary; }
    const RankingInfoMap& currentKingdomRankingInfoDataListDictionary() const { return _currentKingdomRankingInfoDataListDictionary; }
    const RankingInfoMap& previousKingdomRankingInfoDataListDictionary() const { return _previousKingdomRankingInfoDataListDictionary; }
    const RewardMap& kingdomRankingRewardDataListDictionary() const { return _kingdomRankingRewardDataListDictionary; }
    const MemberRewardMap& kingdomRankingMemberRewardDataListDictionary() const { return _kingdomRankingMemberRewardDataListDictionary; }

private:
    // Whether the previous window numbered like `ranking` ended strictly after `since`.
    bool EndedAfter(const KingdomRankingInfoData& ranking, const std::string& since) const;
    static void FillSchedules(ScheduleMap& map, const HTTPResponse& array);

    DataPoolingDictionary<KingdomData> _kingdomDataPoolingDictionary{KINGDOM_DATA_MAX_COUNT};
    ScheduleMap _kingdomScheduleDataListDictionary;
    ScheduleMap _kingdomPrevScheduleDataListDictionary;
    RankingInfoMap _previousKingdomRankingInfoDataListDictionary;
    RankingInfoMap _currentKingdomRankingInfoDataListDictionary;
    RewardMap _kingdomRankingRewardDataListDictionary;
    MemberRewardMap _kingdomRankingMemberRewardDataListDictionary;
};

}  // namespace krov

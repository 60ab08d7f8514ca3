#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "wire/http/ReplyMembers.h"

namespace krov {

enum class BattleModeType : int;
enum class ContentsOnType : int;
enum class GameResult : int;
enum class LadderTier : int;
enum class PastRecordType : int;
enum class WealthType : int;

// A player's league record: tiers, ranks and scores of this season and
// the previous one, and the seasons' rewards.
class ArenaUserData {
public:
    // Every one of the sixteen members must be there; none for no object.
    static std::shared_ptr<ArenaUserData> ConvertToData(const ReplyMembers* members);
    // The same, read in place from the record's object; none for a null one.
    static std::shared_ptr<ArenaUserData> ConvertToData(const HTTPResponse& object);
    // Takes a newer record; the tier only when it is a league tier, and a
    // rise is kept for the views to show.
    void UpdateData(const ArenaUserData* other);
    void SetChangedArenaTierUpComplete() { isChangeTierUp_ = false; }

    LadderTier tier() const { return tier_; }
    LadderTier currentMaxTier() const { return currentMaxTier_; }
    LadderTier prevTier() const { return prevTier_; }
    LadderTier maxTier() const { return maxTier_; }
    LadderTier achievedTier() const { return achievedTier_; }
    int prevRank() const { return prevRank_; }
    int rank() const { return rank_; }
    int seasonScore() const { return seasonScore_; }
    int winningStreakCount() const { return winningStreakCount_; }
    int maxWinningStreakCount() const { return maxWinningStreakCount_; }
    bool isChangeTierUp() const { return isChangeTierUp_; }
    int maxRank() const { return maxRank_; }
    int maxSeasonScore() const { return maxSeasonScore_; }
    uint64_t currentSeasonNo() const { return currentSeasonNo_; }
    uint64_t prevSeasonNo() const { return prevSeasonNo_; }
    uint64_t lastRewardSeasonNo() const { return lastRewardSeasonNo_; }
    bool isAbleToRequestReward() const { return isAbleToRequestReward_; }

private:
    template <class Members>
    static std::shared_ptr<ArenaUserData> Read(const Members& members);

    LadderTier tier_{};
    LadderTier currentMaxTier_{};
    LadderTier prevTier_{};
    LadderTier maxTier_{};
    LadderTier achievedTier_{};
    int prevRank_ = 0;
    int rank_ = 0;
    int seasonScore_ = 0;
    int winningStreakCount_ = 0;
    int maxWinningStreakCount_ = 0;
    bool isChangeTierUp_ = false;
    int maxRank_ = 0;
    int maxSeasonScore_ = 0;
    uint64_t currentSeasonNo_ = 0;
    uint64_t prevSeasonNo_ = 0;
    uint64_t lastRewardSeasonNo_ = 0;
    bool isAbleToRequestReward_ = false;
};

// A return reward for past payments or battles.
class RenewalRewardData {
public:
    RenewalRewardData(PastRecordType rewardType, WealthType wealthType, int quantity, bool hasAcquired)
        : rewardType_(rewardType), wealthType_(wealthType), quantity_(quantity), hasAcquired_(hasAcquired) {}

    static std::shared_ptr<RenewalRewardData> ConvertToData(const HTTPResponse& json);
    void UpdateData(const RenewalRewardData& other) { *this = other; }

    PastRecordType rewardType() const { return rewardType_; }
    WealthType wealthType() const { return wealthType_; }
    int qty() const { return quantity_; }
    bool hasAcquired() const { return hasAcquired_; }

private:
    PastRecordType rewardType_;
    WealthType wealthType_;
    int quantity_;
    bool hasAcquired_;
};

// A used coupon whose reward is still to be collected; a text the server
// leaves out is none, which no text equals.
class UseCouponData {
public:
    UseCouponData(std::optional<std::string> prefix, std::optional<std::string> type)
        : prefix_(std::move(prefix)), type_(std::move(type)) {}

    static std::shared_ptr<UseCouponData> ConverToData(const HTTPResponse& json);

    const std::optional<std::string>& prefix() const { return prefix_; }
    const std::optional<std::string>& type() const { return type_; }

private:
    std::optional<std::string> prefix_;
    std::optional<std::string> type_;
};

// An owned item; its times are Unix milliseconds as decimal text, none
// when the server sends none.
class ItemData {
public:
    ItemData(uint64_t no, int tableNo, int quantity, std::optional<std::string> expireTime,
             std::optional<std::string> nextAvailableTime)
        : no_(no),
          tableNo_(tableNo),
          quantity_(quantity),
          expireTime_(std::move(expireTime)),
          nextAvailableTime_(std::move(nextAvailableTime)) {}

    static std::shared_ptr<ItemData> ConvertToData(const HTTPResponse& json);

    uint64_t no() const { return no_; }
    int tableNo() const { return tableNo_; }  // shop-item row
    int quantity() const { return quantity_; }
    const std::optional<std::string>& expireTime() const { return expireTime_; }
    const std::optional<std::string>& nextAvailableTime() const { return nextAvailableTime_; }

private:
    uint64_t no_;
    int tableNo_;
    int quantity_;
    std::optional<std::string> expireTime_;
    std::optional<std::string> nextAvailableTime_;
};

// How often a battle mode ended with one result.
class BattleResultData {
public:
    BattleResultData(BattleModeType battleModeType, GameResult resultType, int count)
        : battleModeType_(battleModeType), resultType_(resultType), count_(count) {}

    static std::shared_ptr<BattleResultData> ConvertToData(const HTTPResponse& json);

    BattleModeType battleModeType() const { return battleModeType_; }
    GameResult resultType() const { return resultType_; }
    int count() const { return count_; }

private:
    BattleModeType battleModeType_;
    GameResult resultType_;
    int count_;
};

// The wealth that battles change, before and after the last snapshot.
class InGameWealthRecordData {
public:
    InGameWealthRecordData(uint64_t goldValue, int tileValue, uint64_t worldRaidPointValue)
        : goldValue_(goldValue), tileValue_(tileValue), worldRaidPointValue_(worldRaidPointValue) {}

    // Takes a new snapshot; true when it differs from the last one.
    bool UpdateData(uint64_t goldValue, int tileValue, uint64_t worldRaidPointValue);
    // What the last snapshot gained; 0 when the value fell.
    uint64_t GetGoldGainDeltaValue() const { return Gain(previousGoldValue_, goldValue_); }
    int GetTileGainDeltaValue() const { return tileValue_ > previousTileValue_ ? tileValue_ - previousTileValue_ : 0; }
    uint64_t GetWorldRaidPointGainDeltaValue() const { return Gain(previousWorldRaidPointValue_, worldRaidPointValue_); }

    uint64_t previousGoldValue() const { return previousGoldValue_; }
    int previousTileValue() const { return previousTileValue_; }
    uint64_t previousWorldRaidPointValue() const { return previousWorldRaidPointValue_; }
    uint64_t goldValue() const { return goldValue_; }
    int tileValue() const { return tileValue_; }
    uint64_t worldRaidPointValue() const { return worldRaidPointValue_; }

private:
    static uint64_t Gain(uint64_t previous, uint64_t current) { return current > previous ? current - previous : 0; }

    uint64_t previousGoldValue_ = 0;
    int previousTileValue_ = 0;
    uint64_t previousWorldRaidPointValue_ = 0;
    uint64_t goldValue_;
    int tileValue_;
    uint64_t worldRaidPointValue_;
};

// A story stage's three clear conditions before and after the last snapshot.
class InGameStoryRecordData {
public:
    using Conditions = std::array<bool, 3>;

    InGameStoryRecordData(int subStoryTableNo, bool first, bool second, bool third)
        : subStoryTableNo_(subStoryTableNo), current_{first, second, third} {}

    // Takes a new snapshot; true when it is of the same stage and a
    // condition changed.
    bool UpdateData(int subStoryTableNo, bool first, bool second, bool third);
    // The conditions of the stage newly met by the last snapshot; none met
    // for another stage.
    Conditions GetSubStoryStarUpdatedValues(int subStoryTableNo) const;
    int GetSubStoryTableNo() const { return subStoryTableNo_; }

    int subStoryTableNo() const { return subStoryTableNo_; }
    bool previousFirstClearCondition() const { return previous_[0]; }
    bool previousSecondClearCondition() const { return previous_[1]; }
    bool previousThirdClearCondition() const { return previous_[2]; }
    bool firstClearCondition() const { return current_[0]; }
    bool secondClearCondition() const { return current_[1]; }
    bool thirdClearCondition() const { return current_[2]; }

private:
    int subStoryTableNo_;
    Conditions previous_{false, false, false};
    Conditions current_;
};

// A switched-on content and its period as the server sends it.
class ContentsData {
public:
    ContentsData(ContentsOnType contentsType, double startTime, double endTime)
        : contentsType_(contentsType), startTime_(startTime), endTime_(endTime) {}

    ContentsOnType contentsType() const { return contentsType_; }
    double startTime() const { return startTime_; }
    double endTime() const { return endTime_; }

private:
    ContentsOnType contentsType_;
    double startTime_;
    double endTime_;
};

}  // namespace krov

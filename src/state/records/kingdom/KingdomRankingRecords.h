#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/OrderedMap.h"

namespace krov {

enum class KingdomBattleScheduleType : int;
enum class LogoType : int;

class HTTPResponse;
class KingdomMarkData;

// A kingdom in a ranking of the current or the previous season.
class KingdomRankingData {
public:
    using MarkTableNos = OrderedMap<LogoType, int>;
    KingdomRankingData(uint64_t kingdomNo, int rank, int score, std::string kingdomName, int kingdomLocationIndex, int kingdomLevel,
                       std::string kingNickName, int kingdomMemberCount, int kingdomMaxMemberCountIndex,
                       MarkTableNos kingdomMarkTableNoDictionary);
    // None for no object. A reply without a name or a marks array gives an
    // empty name or emblem.
    static std::shared_ptr<KingdomRankingData> ConvertToData(const HTTPResponse& json);

    uint64_t kingdomNo() const { return _kingdomNo; }
    int rank() const { return _rank; }
    int score() const { return _score; }
    const std::string& kingdomName() const { return _kingdomName; }
    int kingdomLocationIndex() const { return _kingdomLocationIndex; }
    const std::string& kingdomLocation() const { return _kingdomLocation; }
    int kingdomLevel() const { return _kingdomLevel; }
    const std::string& kingNickName() const { return _kingNickName; }
    int kingdomMemberCount() const { return _kingdomMemberCount; }
    int kingdomMaxMemberCountIndex() const { return _kingdomMaxMemberCountIndex; }
    // The member limit at the index; 0 for an index outside the limit list.
    int kingdomMaxMemberCount() const { return _kingdomMaxMemberCount; }
    // The emblem in use: the table number of each part's mark in use.
    const MarkTableNos& kingdomMarkTableNoDictionary() const { return _kingdomMarkTableNoDictionary; }

private:
    uint64_t _kingdomNo;
    int _rank;
    int _score;
    std::string _kingdomName;
    int _kingdomLocationIndex;  // country-code row
    std::string _kingdomLocation;
    int _kingdomLevel;
    std::string _kingNickName;
    int _kingdomMemberCount;
    int _kingdomMaxMemberCountIndex;  // a position in the member-limit filter list
    int _kingdomMaxMemberCount;
    MarkTableNos _kingdomMarkTableNoDictionary;
};

// The winner of a past season; 0 for the kingdom when there is none.
class KingdomSeasonTopRankData {
public:
    using MarkTableNos = OrderedMap<LogoType, int>;
    KingdomSeasonTopRankData(uint64_t kingdomNo, uint64_t seasonNo, int score, std::string kingdomName, int kingdomLocationIndex,
                             std::string kingNickName, std::string startTime, std::string endTime,
                             MarkTableNos kingdomMarkTableNoDictionary);
    // None for no object. A reply without a name or a marks array gives an
    // empty name or emblem.
    static std::shared_ptr<KingdomSeasonTopRankData> ConvertToData(const HTTPResponse& json);

    uint64_t kingdomNo() const { return _kingdomNo; }
    uint64_t seasonNo() const { return _seasonNo; }
    int score() const { return _score; }
    const std::string& kingdomName() const { return _kingdomName; }
    int kingdomLocationIndex() const { return _kingdomLocationIndex; }
    const std::string& kingdomLocation() const { return _kingdomLocation; }
    const std::string& kingNickName() const { return _kingNickName; }
    const MarkTableNos& kingdomMarkTableNoDictionary() const { return _kingdomMarkTableNoDictionary; }
    const std::string& startTime() const { return _startTime; }
    const std::string& endTime() const { return _endTime; }

private:
    uint64_t _kingdomNo;
    uint64_t _seasonNo;
    int _score;
    std::string _kingdomName;
    int _kingdomLocationIndex;  // country-code row
    std::string _kingdomLocation;
    std::string _kingNickName;
    MarkTableNos _kingdomMarkTableNoDictionary;
    std::string _startTime;
    std::string _endTime;
};

// How often a kingdom finished first, second and third.
class KingdomTopRankCountData {
public:
    using MarkTableNos = OrderedMap<LogoType, int>;
    // The location's country name is resolved here, once.
    KingdomTopRankCountData(uint64_t kingdomNo, std::string kingdomName, int kingdomLocationIndex, int firstCount,
                            int secondCount, int thirdCount, MarkTableNos kingdomMarkTableNoDictionary);
    // None for no object; the emblem keeps the used part of each layer.
    static std::shared_ptr<KingdomTopRankCountData> ConvertToData(const HTTPResponse& json);

    uint64_t kingdomNo() const { return _kingdomNo; }
    const std::string& kingdomName() const { return _kingdomName; }
    int kingdomLocationIndex() const { return _kingdomLocationIndex; }
    const std::string& kingdomLocation() const { return _kingdomLocation; }
    int firstCount() const { return _firstCount; }
    int secondCout() const { return _secondCount; }
    int thirdCount() const { return _thirdCount; }
    const MarkTableNos& kingdomMarkTableNoDictionary() const { return _kingdomMarkTableNoDictionary; }

private:
    uint64_t _kingdomNo;
    std::string _kingdomName;
    int _kingdomLocationIndex;
    std::string _kingdomLocation;
    int _firstCount;
    int _secondCount;
    int _thirdCount;
    MarkTableNos _kingdomMarkTableNoDictionary;
};

// One round of a past season.
class KingdomRoundRankData {
public:
    KingdomRoundRankData(int roundIndex, int score, std::string startTime, std::string endTime)
        : _roundIndex(roundIndex), _score(score), _startTime(std::move(startTime)), _endTime(std::move(endTime)) {}
    // None for no object.
    static std::shared_ptr<KingdomRoundRankData> ConvertToData(const HTTPResponse& json);

    int roundIndex() const { return _roundIndex; }
    int score() const { return _score; }
    const std::string& startTime() const { return _startTime; }
    const std::string& endTime() const { return _endTime; }

private:
    int _roundIndex;
    int _score;
    std::string _startTime;
    std::string _endTime;
};

// One ranked kingdom of a past season, with its round scores.
class KingdomSeasonTopRankDetailData {
public:
    using MarkTableNos = OrderedMap<LogoType, int>;
    using RoundList = std::vector<std::shared_ptr<KingdomRoundRankData>>;
    KingdomSeasonTopRankDetailData(uint64_t kingdomNo, int rank, std::string kingdomName, int kingdomLevel, std::string kingNickName,
                                   int kingdomLocationIndex, int kingdomMemberCount, int kingdomMaxMemberCountIndex, int score,
                                   MarkTableNos kingdomMarkTableNoDictionary, RoundList kingdomRoundRankDataList);
    // None for no object. A reply without a name, a marks array or a rounds
    // array gives an empty name, emblem or round list.
    static std::shared_ptr<KingdomSeasonTopRankDetailData> ConvertToData(const HTTPResponse& json);

    uint64_t kingdomNo() const { return _kingdomNo; }
    int rank() const { return _rank; }
    const std::string& kingdomName() const { return _kingdomName; }
    int kingdomLevel() const { return _kingdomLevel; }
    const std::string& kingNickName() const { return _kingNickName; }
    int kingdomLocationIndex() const { return _kingdomLocationIndex; }
    const std::string& kingdomLocation() const { return _kingdomLocation; }
    int kingdomMemberCount() const { return _kingdomMemberCount; }
    int kingdomMaxMemberCountIndex() const { return _kingdomMaxMemberCountIndex; }
    // The member limit at the index; 0 for an index outside the limit list.
    int kingdomMaxMemberCount() const { return _kingdomMaxMemberCount; }
    int score() const { return _score; }
    const MarkTableNos& kingdomMarkTableNoDictionary() const { return _kingdomMarkTableNoDictionary; }
    const RoundList& kingdomRoundRankDataList() const { return _kingdomRoundRankDataList; }

private:
    uint64_t _kingdomNo;
    int _rank;
    std::string _kingdomName;
    int _kingdomLevel;
    std::string _kingNickName;
    int _kingdomLocationIndex;  // country-code row
    std::string _kingdomLocation;
    int _kingdomMemberCount;
    int _kingdomMaxMemberCountIndex;  // a position in the member-limit filter list
    int _kingdomMaxMemberCount;
    int _score;
    MarkTableNos _kingdomMarkTableNoDictionary;
    RoundList _kingdomRoundRankDataList;
};

// One period of the kingdom-battle calendar.
class KingdomScheduleData {
public:
    KingdomScheduleData(KingdomBattleScheduleType battleScheduleType, std::string startTime, std::string endTime, uint64_t no,
                        uint64_t kingdomBattleSeasonNo, int kingdomBattleRoundIndex)
        : _battleScheduleType(battleScheduleType),
          _startTime(std::move(startTime)),
          _endTime(std::move(endTime)),
          _no(no),
          _kingdomBattleSeasonNo(kingdomBattleSeasonNo),
          _kingdomBattleRoundIndex(kingdomBattleRoundIndex) {}
    // None for no element; a missing number, season or round reads as 0.
    static std::shared_ptr<KingdomScheduleData> ConvertToData(const HTTPResponse& json);
    // Takes the times, season and round of the same period; another period
    // is logged and ignored.
    void UpdateData(const KingdomScheduleData& other);
    KingdomBattleScheduleType battleScheduleType() const { return _battleScheduleType; }
    // Unix milliseconds as text; empty when not given.
    const std::string& startTime() const { return _startTime; }
    const std::string& endTime() const { return _endTime; }
    // For a season the season number, and the number its rankings refer to.
    uint64_t no() const { return _no; }
    uint64_t kingdomBattleSeasonNo() const { return _kingdomBattleSeasonNo; }
    int kingdomBattleRoundIndex() const { return _kingdomBattleRoundIndex; }

private:
    KingdomBattleScheduleType _battleScheduleType;
    std::string _startTime;
    std::string _endTime;
    uint64_t _no;
    uint64_t _kingdomBattleSeasonNo;
    int _kingdomBattleRoundIndex;
};

// The last ranking whose kingdom reward a kingdom received, for one
// schedule type.
class KingdomRankingRewardData {
public:
    KingdomRankingRewardData(uint64_t kingdomNo, KingdomBattleScheduleType kingdomBattleScheduleType, uint64_t lastRankingNo)
        : _kingdomNo(kingdomNo), _kingdomBattleScheduleType(kingdomBattleScheduleType), _lastRankingNo(lastRankingNo) {}
    // None for no element; missing keys read as 0.
    static std::shared_ptr<KingdomRankingRewardData> ConvertToData(const HTTPResponse& json);
    // Takes the last ranking of the same kingdom and type; another one is
    // logged and ignored.
    void UpdateData(const KingdomRankingRewardData& other);
    uint64_t kingdomNo() const { return _kingdomNo; }
    KingdomBattleScheduleType kingdomBattleScheduleType() const { return _kingdomBattleScheduleType; }
    uint64_t lastRankingNo() const { return _lastRankingNo; }

private:
    uint64_t _kingdomNo;
    KingdomBattleScheduleType _kingdomBattleScheduleType;
    uint64_t _lastRankingNo;
};

// The same for one member's personal reward.
class KingdomRankingMemberRewardData {
public:
    KingdomRankingMemberRewardData(uint64_t userNo, KingdomBattleScheduleType kingdomBattleScheduleType, uint64_t lastRankingNo)
        : _userNo(userNo), _kingdomBattleScheduleType(kingdomBattleScheduleType), _lastRankingNo(lastRankingNo) {}
    static std::shared_ptr<KingdomRankingMemberRewardData> ConvertToData(const HTTPResponse& json);
    void UpdateData(const KingdomRankingMemberRewardData& other);
    uint64_t userNo() const { return _userNo; }
    KingdomBattleScheduleType kingdomBattleScheduleType() const { return _kingdomBattleScheduleType; }
    uint64_t lastRankingNo() const { return _lastRankingNo; }

private:
    uint64_t _userNo;
    KingdomBattleScheduleType _kingdomBattleScheduleType;
    uint64_t _lastRankingNo;
};

}  // namespace krov

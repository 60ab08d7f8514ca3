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

// A kingdom's emblem in the ranking lists: one part per logo type.
using KingdomMarkParts = OrderedMap<LogoType, std::shared_ptr<KingdomMarkData>>;
// Reads the "kingdomMarks" array (none: no parts, drawn as the emblem
// placeholder); a repeated type is logged and skipped.
KingdomMarkParts DecodeKingdomMarkParts(const HTTPResponse& json, const char* reader);
// The emblem in use: the table number of each part's mark in use.
OrderedMap<LogoType, int> UsedMarkTableNos(const KingdomMarkParts& marks);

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

// The winner of a past season.
struct KingdomSeasonTopRankData {
    uint64_t kingdomNo = 0;
    uint64_t seasonNo = 0;
    int score = 0;
    std::string kingdomName;
    int kingdomLocation = 0;
    std::string kingNick;
    std::string startTime;
    std::string endTime;
    KingdomMarkParts kingdomMarks;
    static std::shared_ptr<KingdomSeasonTopRankData> ConvertToData(const HTTPResponse& json);
};

// How often a kingdom finished first, second and third.
struct KingdomTopRankCountData {
    uint64_t kingdomNo = 0;
    std::string kingdomName;
    int kingdomLocation = 0;
    int firstCount = 0;
    int secondCount = 0;
    int thirdCount = 0;
    KingdomMarkParts kingdomMarks;
    static std::shared_ptr<KingdomTopRankCountData> ConvertToData(const HTTPResponse& json);
};

// One ranked kingdom of a past season, with its round scores.
struct KingdomSeasonTopRankDetailData {
    struct Round {
        int roundIdx = 0;
        int score = 0;
        std::string startTime;
        std::string endTime;
    };
    uint64_t kingdomNo = 0;
    int rank = 0;
    std::string kingdomName;
    int kingdomLevel = 0;
    std::string kingNick;
    int kingdomLocation = 0;
    int kingdomMemberCount = 0;
    int kingdomMaxMemberCount = 0;
    int score = 0;
    KingdomMarkParts kingdomMarks;
    std::vector<Round> rounds;
    static std::shared_ptr<KingdomSeasonTopRankDetailData> ConvertToData(const HTTPResponse& json);
};

// One period of the kingdom-battle calendar.
struct KingdomScheduleData {
    KingdomBattleScheduleType type{};
    std::string startTime;
    std::string endTime;
    uint64_t no = 0;
    uint64_t seasonNo = 0;
    int idx = 0;  // round index
    static std::shared_ptr<KingdomScheduleData> ConvertToData(const HTTPResponse& json);
    // Takes the times, season and round of the same period; another period
    // is logged and ignored.
    void UpdateData(const KingdomScheduleData& other);
};

}  // namespace krov

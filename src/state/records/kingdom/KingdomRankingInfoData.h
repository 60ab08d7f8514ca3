#pragma once

#include <cstdint>
#include <memory>

namespace krov {

enum class KingdomBattleScheduleType : int;

class HTTPResponse;

// Where a kingdom stands in a ranking of a round or a season: its rank and
// the fraction of the ranking above it.
class KingdomRankingInfoData {
public:
    KingdomRankingInfoData(KingdomBattleScheduleType kingdomBattleScheduleType, uint64_t rankingNo, uint64_t kingdomNo, int rank, int score,
                           float percentage)
        : _kingdomBattleScheduleType(kingdomBattleScheduleType),
          _rankingNo(rankingNo),
          _kingdomNo(kingdomNo),
          _rank(rank),
          _score(score),
          _percentage(percentage) {}
    // None for no object.
    static std::shared_ptr<KingdomRankingInfoData> ConvertToData(const HTTPResponse& json);
    // Takes the rank and score of a newer position in the same ranking; a
    // position in another ranking is logged and ignored.
    void UpdateData(const KingdomRankingInfoData& other);

    KingdomBattleScheduleType kingdomBattleScheduleType() const { return _kingdomBattleScheduleType; }
    // The number of the schedule window the ranking ranks.
    uint64_t rankingNo() const { return _rankingNo; }
    uint64_t kingdomNo() const { return _kingdomNo; }
    int rank() const { return _rank; }
    int score() const { return _score; }
    float percentage() const { return _percentage; }

private:
    KingdomBattleScheduleType _kingdomBattleScheduleType;
    uint64_t _rankingNo;
    uint64_t _kingdomNo;
    int _rank;
    int _score;
    float _percentage;
};

}  // namespace krov

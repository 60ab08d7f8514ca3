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
    KingdomRankingInfoData() = default;
    KingdomRankingInfoData(int rank, float percentage) : rank(rank), percentage(percentage) {}
    KingdomRankingInfoData(KingdomBattleScheduleType type, uint64_t no, uint64_t kingdomNo, int rank, int score, float percentage)
        : type(type), no(no), kingdomNo(kingdomNo), rank(rank), score(score), percentage(percentage) {}
    // None for no object.
    static std::shared_ptr<KingdomRankingInfoData> ConvertToData(const HTTPResponse& json);
    // Takes the rank and score of a newer position in the same ranking; a
    // position in another ranking is logged and ignored.
    void UpdateData(const KingdomRankingInfoData& other);

    KingdomBattleScheduleType type{};
    uint64_t no = 0;  // the ranking number
    uint64_t kingdomNo = 0;
    int rank = 0;
    int score = 0;
    float percentage = 0;
};

}  // namespace krov

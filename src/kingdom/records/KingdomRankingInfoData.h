#pragma once

namespace krov {

// Where a kingdom stands in a ranking: its rank and the fraction of the
// ranking above it.
class KingdomRankingInfoData {
public:
    KingdomRankingInfoData(int rank, float percentage) : rank(rank), percentage(percentage) {}

    int rank = 0;
    float percentage = 0;
};

}  // namespace krov

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "widgets/ListViewer.h"

namespace krov {

class PlayerRankingData;

// One ranked player of a mode's ranking list.
struct PlayerRankingRowData : DataStructBase {
    explicit PlayerRankingRowData(std::shared_ptr<PlayerRankingData> row) : ranking(std::move(row)) {}
    std::shared_ptr<PlayerRankingData> ranking;
};
using PlayerRankingRows = std::vector<std::shared_ptr<PlayerRankingRowData>>;

PlayerRankingRows ToRankingRows(const std::vector<std::shared_ptr<PlayerRankingData>>& rankings);
// The ranked player of the row cell tapped last; none for another cell.
std::shared_ptr<PlayerRankingData> TappedRanking();
// Asks for the player's profile and shows it; `afterClose` runs when the
// profile popup closes. User 0 asks nothing.
void RequestPlayerProfile(uint64_t userNo, std::function<void()> afterClose = nullptr);

}  // namespace krov

#pragma once

#include "framework/ContentsUIBase.h"

namespace krov {

class HTTPResponse;

// The hall-of-fame page: shown once the top-rank summary answers, with its
// way to the kingdoms' hall of fame. Its back leads to the ranking hub.
class HallOfFameView final : public ContentsUIBase {
public:
    enum class Parts : int { kLeagueHallOfFameButton = 1, kKingdomHallOfFameButton = 2, kBackButton = 99 };
    enum class RankingType : int { kNormal = 1, kLeague = 2, kWinGame = 3, kKingdom = 4, kCount = 5 };

    // Asks for the summary; the reply shows the page.
    void OpenView() override;
    void RequestHallOfFameInfo();
    void ResponseHallOfFameInfo(const HTTPResponse& reply);
    void OpenKingdomHallOfFame();
    void BackButtonClick();

protected:
    void OnInitialize() override;
};

}  // namespace krov

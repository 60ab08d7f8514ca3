#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/ContentsUIBase.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

class HTTPResponse;

// The ranking hub: the player's own rank in five rankings, each opening
// its list.
class RankingView : public ContentsUIBase {
public:
    enum class RankingType : int { kNormal = 1, kLeague = 2, kWinGame = 3, kKingdom = 4, kWorldTour = 5, kCount = 6 };
    enum class Parts : int { kNormal = 1, kLeague = 2, kWinGame = 3, kKingdom = 4, kWorldTour = 5, kHallOfFame = 6, kBackButton = 99 };
    static constexpr const char* kUnknownRank = "9999";

    // One entry: its rank label and its button.
    class RankItem {
    public:
        enum class RankParts : int { kRank = 1, kButton = 2 };
        explicit RankItem(engine::GameObject* entry);
        void SetButtonEvent(std::function<void()> callback) const;
        void SetRank(const std::string& text) const;
        const engine::UILabel* rank() const { return _rank; }

    private:
        engine::UILabel* _rank = nullptr;
        engine::UIButton* _button = nullptr;
    };

    void OpenView() override;
    void BackButtonClick();
    // The entries' handlers.
    void OpenNormalRanking();
    void OpenLeagueRanking();
    void OpenWinGame();
    void OpenKingdomRanking();
    void OpenWorldTourRanking();
    void OpenHallOfFame();
    void ShowRanks(const HTTPResponse& reply);
    const RankItem* rankItem(RankingType type) const;

protected:
    void OnInitialize() override;

    // The entries' "coming soon" toast; no entry uses it.
    static void CommingSoon();

private:
    std::map<RankingType, RankItem> _rankItemList;
    std::optional<RankItem> _hallOfFameItem;
    const std::map<RankingType, const char*> _decodeKeyList = {
        {RankingType::kNormal, "normalRanking"}, {RankingType::kLeague, "leagueRanking"}, {RankingType::kWinGame, "plunderRanking"},
        {RankingType::kKingdom, "kingdomRanking"}, {RankingType::kWorldTour, "storyRanking"}};
};

}  // namespace krov

#pragma once

#include <map>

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
    void ShowRanks(const HTTPResponse& reply);
    const RankItem* rankItem(RankingType type) const;

protected:
    void OnInitialize() override;

private:
    static void CommingSoon();

    std::map<RankingType, RankItem> _rankItemList;
};

}  // namespace krov

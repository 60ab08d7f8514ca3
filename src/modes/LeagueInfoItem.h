#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

class CardData;
class CardRankGauge;
class InGameCard;

// One card of a league deck with the trophies it gained or lost: the card,
// its arena-rank gauge moving from before to after, the change and the
// hot-time bonus, and a drag handle in scrolling lists.
class LeagueInfoItem : public engine::Component {
public:
    enum class Parts : int { kCardParent = 1, kTrophyDelta = 2, kAdditionalTrophy = 3, kRankGaugeParent = 4, kDrag = 20 };
    static constexpr const char* SUMMON_CARD_PREFAB = "UIUnitCard/SummonCard";
    static constexpr const char* CARD_RANK_GAUGE_PREFAB = "UIComponentPrefab/CardRankGauge";
    // After a short wait, row i starts its gauge at kGaugeStartDelay plus
    // i times kGaugeDelayStep, so the rows move one after another.
    static constexpr float kGaugeWaitTime = 0.1f;
    static constexpr float kGaugeStartDelay = 0.3f;
    static constexpr float kGaugeDelayStep = 0.02f;

    void Initialize();
    void SetData(const std::shared_ptr<CardData>& cardData, int getTrophyDeltaQuantity,
                 int getAdditionalTrophyDeltaQuantity, bool isWin, bool isDragable);
    // Restarts the gauge's move; `index` orders the rows' delays.
    void UpdateData(int index);

    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    const engine::UILabel* trophyDelta() const { return _trophyDelta; }
    const engine::UILabel* additionalTrophy() const { return _additionalTrophy; }
    const engine::GameObject* dragObject() const { return _drag; }
    CardRankGauge* rankGauge() const { return _rankGauge; }

private:
    engine::Routine UpdateGauge(int index);

    InGameCard* _inGameCard = nullptr;
    engine::UILabel* _trophyDelta = nullptr;
    engine::UILabel* _additionalTrophy = nullptr;
    CardRankGauge* _rankGauge = nullptr;
    engine::GameObject* _drag = nullptr;
    std::shared_ptr<CardData> _cardData;
    int _trophyDeltaQuantity = 0;
    int _additionalTrophyDeltaQuantity = 0;
    bool _isInitialize = false;
};

}  // namespace krov

#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "widgets/SelectionWidgets.h"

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
class LeagueInfoItem : public SlotItemBase {
public:
    enum class Parts : int {
        kDragObject = 0, kSummonCardParent = 1, kCardRankGaugeParent = 2, kDeltaTrophy = 3,
        kHotTimeBuffAdditionalDeltaTrophy = 11
    };
    // After a short wait, row i starts its gauge at kGaugeStartDelay plus
    // i times kGaugeDelayStep, so the rows move one after another.
    static constexpr float kGaugeWaitTime = 0.1f;
    static constexpr float kGaugeStartDelay = 0.3f;
    static constexpr float kGaugeDelayStep = 0.02f;

    void SetData(const std::shared_ptr<CardData>& cardData, int getTrophyDeltaQuantity,
                 int getAdditionalTrophyDeltaQuantity, bool isWin, bool isDragable);
    // Restarts the gauge's move; `index` orders the rows' delays.
    void UpdateData(int index);

    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    const engine::UILabel* trophyDelta() const { return _deltaTrophy; }
    const engine::UILabel* additionalTrophy() const { return _hotTimeBuffAdditionalDeletaTrophy; }
    const engine::GameObject* dragObject() const { return _dragObject; }
    CardRankGauge* rankGauge() const { return _cardRankGauge; }
    InGameCard* summonCard() const { return _summonCard; }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool) override {}

private:
    engine::Routine UpdateGauge(int index);

    engine::GameObject* _dragObject = nullptr;
    engine::GameObject* _summonCardParent = nullptr;
    InGameCard* _summonCard = nullptr;
    engine::GameObject* _cardRankGaugeParent = nullptr;
    CardRankGauge* _cardRankGauge = nullptr;
    engine::UILabel* _deltaTrophy = nullptr;
    engine::UILabel* _hotTimeBuffAdditionalDeletaTrophy = nullptr;
    std::shared_ptr<CardData> _cardData;
    int _getTrophyDeltaQuantity = 0;
    int _getAdditionalTrophyDeltaQuantity = 0;
};

}  // namespace krov

#pragma once

#include <string>
#include <vector>

#include "lobby/profile/ProfileBase.h"

namespace engine {
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

class DeckInfoItem;

// The profile's second page: the selected battle deck as card items with its
// average mana cost; a card opens its information without buttons.
class ProfileDeckUI final : public ProfileBase {
public:
    enum class Parts : int { kDeckGrid = 1, kManaAverageCost = 2 };
    static constexpr int BATTLE_DECK_SLOT_COUNT = 8;

    void BattleDeckSlotSelectEvent();
    // One decimal, no leading zero below 1 (".5"); a deck without cards shows "0.0".
    static std::string FormatAverageCost(int costSum, int cardCount);

protected:
    void Initialize() override;
    void RefreshUI() override;

private:
    engine::Ref<engine::UIGrid> _battleDeckGrid;
    engine::Ref<engine::UILabel> _battleDeckManaAverageCostLabel;
    std::vector<engine::Ref<DeckInfoItem>> _battleDeckInfoItemList;
};

}  // namespace krov

#pragma once

#include "engine/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

enum class CardRarity : int;

// One line of a donation rule: a card rarity's icon and how many cards of
// it, with the word that joins it to the line before.
class DonationCardInfo : public engine::Component {
public:
    enum class Parts : int { kRarityIcon = 1, kCountLabel = 2, kPrevLabel = 3 };
    static constexpr const char* CARD_RARITY_NAME_PREFIX = "card_tier_";

    void SetData(CardRarity rarity, int quantity, bool isPrev);

private:
    void Initialize();

    engine::Ref<engine::UISprite> _rarityIcon;
    engine::Ref<engine::UILabel> _countLabel;
    engine::Ref<engine::GameObject> _prevLabel;
    bool _isInitialized = false;
};

}  // namespace krov

#pragma once

#include "engine/Object.h"
#include "framework/ObjectPoolingList.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

class InGameCard;
class TableCardData;

// The card a stage's quest asks the player to use, with its name; a tap
// opens the card's information.
class StoryCardInfoItem : public engine::Component, public ObjectPoolingBase {
public:
    enum class Parts : int { SummonCardParent = 1, CardName = 2 };

    void ObjectInitialize() override;
    // A card number without a row hides the item.
    void SetData(int cardTableNo);
    void CardItemClick();

    const TableCardData* cardTableData() const { return _cardTableData; }
    InGameCard* summonCard() const { return _summonCard.get(); }

private:
    engine::Ref<engine::GameObject> _summonCardParent;
    engine::Ref<engine::UILabel> _cardName;
    engine::Ref<InGameCard> _summonCard;
    const TableCardData* _cardTableData = nullptr;
    bool _isInitialized = false;
};

}  // namespace krov

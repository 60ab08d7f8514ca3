#pragma once

#include <memory>

#include "framework/PopupBase.h"

namespace krov {

class CardData;
class CardSlotData;

// What a deck card item is shown for.
enum class CardInfoItemType : int { kInfo = 4 };

// The card information popup. This is the least other screens need of it:
// it holds the card it was given to show.
class UserCardInfoPopup : public PopupBase {
public:
    void SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                 CardInfoItemType itemType);
    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    CardInfoItemType itemType() const { return _itemType; }

protected:
    void OnInitialize() override {}

private:
    std::shared_ptr<CardData> _cardData;
    std::shared_ptr<CardSlotData> _cardSlotData;
    CardInfoItemType _itemType = CardInfoItemType::kInfo;
};

}  // namespace krov

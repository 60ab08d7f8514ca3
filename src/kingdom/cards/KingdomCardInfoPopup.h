#pragma once

#include <memory>

#include "cards/info/CardInfoPopupBase.h"
#include "kingdom/cards/KingdomCardInfoItem.h"

namespace krov {

class KingdomData;
class TableKingdomInfoData;

// The information popup of a kingdom card, with its next upgrade priced in
// the kingdom's copies and kingdom points. Registered with buttons (121) and
// without (122).
class KingdomCardInfoPopup : public CardInfoPopupBase {
public:
    using ItemType = KingdomCardInfoItem::CardInfoItemType;

    using CardInfoPopupBase::SetData;
    void SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData, ItemType itemType);
    void Refresh(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData);
    void SetUI() override;

    ItemType currentItemType() const { return _currentItemType; }
    bool isPossibleToUpgrade() const { return _isPossibleToUpgrade; }
    int gainExp() const { return _gainExp; }

protected:
    void SetCardInfoItem() override;
    void SetButtonsActive() override;

private:
    static bool IsInfoOnly(ItemType type);

    ItemType _currentItemType = ItemType::kNone;
    std::shared_ptr<KingdomData> _kingdomData;
    const TableKingdomInfoData* _kingdomInfoTableData = nullptr;
};

}  // namespace krov

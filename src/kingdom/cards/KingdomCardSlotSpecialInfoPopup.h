#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cards/specials/CardSlotSpecialInfoPopup.h"
#include "framework/OrderedMap.h"
#include "tables/content/KingdomTables.h"

namespace krov {

class KingdomData;
class KingdomCardData;

// The slot special of a kingdom card: the card and the kingdom's cards that
// fit its slot, marked owned, and the King's purchase of a form the kingdom
// lacks. Slot cards are neither equipped nor released for kingdom cards.
class KingdomCardSlotSpecialInfoPopup : public CardSlotSpecialInfoPopupBase {
public:
    enum class Parts : int { kBuyButton = 21 };
    using PurchaseUnit = TableKingdomSpecialPurchase::KingdomSpecialPurchaseUnitData;

    using CardSlotSpecialInfoPopupBase::SetData;
    void SetData(std::shared_ptr<KingdomData> kingdomData, std::shared_ptr<CardData> cardData, bool isSpecialSettingAble);
    void SetSpecialDataList() override;
    void SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) override;
    void ApplySpecial(int specialCardTableNo) override;
    PopupBase* OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData) override;
    bool GetSpecialSettingAble() override;
    void SetUI(int tableNo) override;
    void ExtendSlot() override {}
    void RequestEquipCardOnSlot(uint64_t, uint64_t) override {}
    void RequestReleaseCardOnSlot(uint64_t) override {}
    uint64_t GetEquipCardNoAction(int) override { return 0; }
    std::shared_ptr<CardData> GetActualCardData(int) override { return nullptr; }

    void SpecialBuyButtonClick();
    void KingdomCardSpecialBuy();

    const std::vector<std::shared_ptr<KingdomCardData>>& cardList() const { return _cardList; }

protected:
    void OnInitialize() override;

private:
    bool IsKing() const;
    // The selected special's card table number; none (logged) without a selection.
    std::optional<int> SelectedSpecial(const char* step) const;
    void Refill();

    engine::Ref<engine::GameObject> _specialBuyButton;
    OrderedMap<SpecialType, PurchaseUnit> _kingdomSpecialPurchaseUnitDataDictionary;
    std::shared_ptr<KingdomData> _kingdomData;
    std::vector<std::shared_ptr<KingdomCardData>> _cardList;
    bool _isSpecialSettingAble = true;
};

}  // namespace krov

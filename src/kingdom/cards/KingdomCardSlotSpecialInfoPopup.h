#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cards/specials/CardSlotSpecialInfoPopup.h"
#include "kingdom/cards/KingdomSpecialPurchase.h"

namespace krov {

class KingdomData;
class KingdomCardData;

// The slot special of a kingdom card: the card and the kingdom's cards that
// fit its slot, marked owned, and the King's purchase of a form the kingdom
// lacks. Slot cards are neither equipped nor released for kingdom cards.
class KingdomCardSlotSpecialInfoPopup : public CardSlotSpecialInfoPopupBase, public KingdomSpecialPurchase {
public:
    enum class Parts : int { kBuyButton = 21 };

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

    const std::vector<std::shared_ptr<KingdomCardData>>& cardList() const { return _cardList; }

protected:
    void OnInitialize() override;
    CardSpecialInfoPopupBase& SpecialPopup() override { return *this; }
    const KingdomData* PurchaseKingdom() const override { return _kingdomData.get(); }
    bool MayBuySpecial() const override;
    SpecialType PurchaseSpecialType() const override;
    std::optional<int> SelectedSpecialCardTableNo() const override;
    void RefillSpecials() override;

private:
    bool IsKing() const;

    engine::Ref<engine::GameObject> _specialBuyButton;
    std::shared_ptr<KingdomData> _kingdomData;
    std::vector<std::shared_ptr<KingdomCardData>> _cardList;
    bool _isSpecialSettingAble = true;
};

}  // namespace krov

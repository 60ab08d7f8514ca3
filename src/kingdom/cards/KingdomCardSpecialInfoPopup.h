#pragma once

#include <memory>
#include <vector>

#include "cards/specials/CardNormalSpecialInfoPopup.h"
#include "kingdom/cards/KingdomSpecialPurchase.h"

namespace krov {

class KingdomData;
class KingdomSpecialData;

// Opens the buttonless information popup (122) over the current one on a
// copy of a card wearing a special; none when the scene lacks it.
PopupBase* OpenKingdomSpecialCardInfo(std::shared_ptr<CardData> cardData);

// The specials of a kingdom card: the kingdom's own, marked owned and in use,
// with the preview. The kingdom pages only show them here: the list offers
// no apply or purchase controls and the buy button stays hidden.
class KingdomCardSpecialInfoPopup : public CardNormalSpecialInfoPopupBase, public KingdomSpecialPurchase {
public:
    enum class Parts : int { kBuyButton = 21 };

    using CardNormalSpecialInfoPopupBase::SetData;
    void SetData(std::shared_ptr<KingdomData> kingdomData, std::shared_ptr<CardData> cardData, bool isSpecialSettingAble);
    void SetSpecialDataList() override;
    void SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) override;
    void ApplySpecial(int specialCardTableNo) override;
    PopupBase* OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData,
                                        std::shared_ptr<CardSlotData> cardSlotData) override;
    bool GetSpecialSettingAble() override { return false; }
    void SetUI(int tableNo) override;

    const std::vector<std::shared_ptr<KingdomSpecialData>>& specialDataList() const { return _specialDataList; }

protected:
    void OnInitialize() override;
    CardSpecialInfoPopupBase& SpecialPopup() override { return *this; }
    const KingdomData* PurchaseKingdom() const override { return _kingdomData.get(); }
    bool MayBuySpecial() const override;
    SpecialType PurchaseSpecialType() const override { return currentSpecialType(); }
    std::optional<int> SelectedSpecialCardTableNo() const override;
    void RefillSpecials() override;

private:
    engine::Ref<engine::GameObject> _specialBuyButton;
    std::shared_ptr<KingdomData> _kingdomData;
    std::vector<std::shared_ptr<KingdomSpecialData>> _specialDataList;
    bool _isSpecialSettingAble = true;
};

}  // namespace krov

#pragma once

#include <map>

#include "cards/deck/DeckInfoItem.h"
#include "cards/info/CardInfoPopupBase.h"

namespace krov {

class SwitchingObject;

// The card information popup for cards seen from the player's side: it
// works out whether the card can be levelled up now, picks the buttons by
// the kind of item clicked, opens the story of a card not looked at yet,
// and lets the player choose the card's unit for the lobby's 3D scene.
// Registered twice: with the button area (21) and without it (22).
class UserCardInfoPopup : public CardInfoPopupBase {
public:
    enum class Parts : int { kSaveUnitButtonParent = 10 };
    static constexpr int SAVE_UNIT_BUTTON_SWITCHING_OBJECT_DEFAULT = 0;
    static constexpr int DEACTIVE_OBJECT_INDEX = 0;
    static constexpr int ACTIVE_OBJECT_INDEX = 1;

    using CardInfoPopupBase::SetData;
    void SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                 DeckInfoItem::CardInfoItemType itemType);
    void Refresh(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData);
    void SetUI() override;
    void SaveUnitButtonClick();

    DeckInfoItem::CardInfoItemType currentItemType() const { return _currentItemType; }

protected:
    void OnInitialize() override;
    void SetCardInfoItem() override;
    void SetButtonsActive() override;

private:
    bool IsUsable() const;

    DeckInfoItem::CardInfoItemType _currentItemType = DeckInfoItem::CardInfoItemType::kNone;
    engine::Ref<engine::GameObject> _saveUnitButtonParent;
    std::map<int, engine::Ref<SwitchingObject>> _saveUnitButtonSwitchingObjectDictionary;
    bool _isNewCard = false;
};

}  // namespace krov

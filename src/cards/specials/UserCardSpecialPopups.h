#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/specials/CardNormalSpecialInfoPopup.h"
#include "cards/specials/CardSlotSpecialInfoPopup.h"

namespace krov {

class CardSpecialData;

// The costumes and fusion forms of one of the player's cards; applying an
// owned costume asks the game server to use it.
class UserCardSpecialInfoPopup : public CardNormalSpecialInfoPopupBase {
public:
    void SetSpecialDataList() override;
    void SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) override;
    void ApplySpecial(int specialCardTableNo) override;
    PopupBase* OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData,
                                        std::shared_ptr<CardSlotData> cardSlotData) override;
    bool GetSpecialSettingAble() override { return true; }
    // The card's own form in use, then the player's record of the given special.
    void SetTutorialSpecialDataList(int specialCardTableNo) override;

    const std::vector<std::shared_ptr<CardSpecialData>>& specialDataList() const { return _specialDataList; }

private:
    std::vector<std::shared_ptr<CardSpecialData>> _specialDataList;
};

// The slot of one of the player's cards; equipping and releasing ask the
// game server.
class UserCardSlotSpecialInfoPopup : public CardSlotSpecialInfoPopupBase {
public:
    void SetSpecialDataList() override;
    void SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) override;
    // Slot items carry no apply button.
    void ApplySpecial(int) override {}
    PopupBase* OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData,
                                        std::shared_ptr<CardSlotData> cardSlotData) override;
    bool GetSpecialSettingAble() override { return true; }
    // Extending a slot, and asking the server to, have no behaviour in this client.
    void ExtendSlot() override {}
    void RequestSlotExtend() {}
    void RequestEquipCardOnSlot(uint64_t cardNo, uint64_t equipCardNo) override;
    void RequestReleaseCardOnSlot(uint64_t cardNo) override;
    uint64_t GetEquipCardNoAction(int specialCardTableNo) override;
    std::shared_ptr<CardData> GetActualCardData(int specialCardTableNo) override;

    const std::vector<std::shared_ptr<CardData>>& cardList() const { return _cardList; }

private:
    std::vector<std::shared_ptr<CardData>> _cardList;
};

}  // namespace krov

/*
 * Lists the cards that fit a kingdom card's slot and lets the King apply one the kingdom owns or
 * buy one it lacks. SetSpecialDataList gathers the owned cards into _cardList; SetSpecialInfo
 * reads it to mark entries, and SetUI relies on those marks to show the buy button. Applying and
 * buying both end in RefillSpecials, which fills the popup again from the kingdom's current data.
 */
#include "kingdom/cards/KingdomCardSlotSpecialInfoPopup.h"

#include <algorithm>

#include "cards/specials/SpecialListItems.h"
#include "framework/Debug.h"
#include "framework/enums/CardEnums.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/cards/KingdomCardSpecialInfoPopup.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/KingdomCardRequests.h"
#include "state/CardRecords.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "tables/battle/CardSpecialTables.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr int kNotKingString = 418;

}  // namespace

void KingdomCardSlotSpecialInfoPopup::OnInitialize() {
    CardSlotSpecialInfoPopupBase::OnInitialize();
    _specialBuyButton = GetPart<engine::GameObject>(Parts::kBuyButton);
    // The handler tests a Ref instead of trusting a bare pointer, so a click that arrives after
    // the popup is gone does nothing.
    engine::Ref<KingdomCardSlotSpecialInfoPopup> self(this);
    Bind(ButtonOf(_specialBuyButton.get()), [self] {
        if (self) self->SpecialBuyButtonClick();
    });
    SetUpPurchase();
}

void KingdomCardSlotSpecialInfoPopup::SetData(std::shared_ptr<KingdomData> kingdomData, std::shared_ptr<CardData> cardData,
                                              bool isSpecialSettingAble) {
    _kingdomData = std::move(kingdomData);
    if (!_kingdomData) return Debug::LogError("[KingdomCardSpecialInfoPopup] SetData, _kingdomData is null");
    // Kingdom and flag are stored before the base fill, because the overrides that read them may
    // run during it.
    _isSpecialSettingAble = isSpecialSettingAble;
    CardSlotSpecialInfoPopupBase::SetData(std::move(cardData), SpecialType::SlotSpecial);
}

void KingdomCardSlotSpecialInfoPopup::RefillSpecials() {
    // Calls the base overload directly, so the kingdom and the setting flag stay as the last
    // SetData left them.
    if (cardData()) CardSlotSpecialInfoPopupBase::SetData(cardData(), SpecialType::SlotSpecial);
}

bool KingdomCardSlotSpecialInfoPopup::IsKing() const {
    return kingdom_cards::IsKing(kingdom_cards::UserMembership(_kingdomData.get()).get());
}

void KingdomCardSlotSpecialInfoPopup::SetSpecialDataList() {
    _cardList.clear();
    if (!_kingdomData || !cardData()) return;
    // The kingdom's own copy of the card goes in first, then the linked cards in table order; a
    // card the kingdom lacks is skipped.
    if (auto own = _kingdomData->GetKingdomCardData(cardData()->originTableNo())) _cardList.push_back(own);
    if (!_cardSlotSpecialData) return;
    for (int tableNo : _cardSlotSpecialData->specialUnitLinkList())
        if (auto card = _kingdomData->GetKingdomCardData(tableNo)) _cardList.push_back(card);
}

void KingdomCardSlotSpecialInfoPopup::SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) {
    // Owned means present in _cardList, so SetSpecialDataList must have run for the current card
    // first.
    isOwnedSpecial = std::any_of(_cardList.begin(), _cardList.end(),
                                 [cardTableNo](const auto& card) { return card && card->tableNo() == cardTableNo; });
    const auto slot = _kingdomData && cardData()
                          ? _kingdomData->GetKingdomCardSlotSpecialData(static_cast<uint64_t>(cardData()->originTableNo()))
                          : nullptr;
    const auto alternate = slot ? slot->subCard() : nullptr;
    // In use needs ownership as well as a match with the slot's sub card. If the sub card is 501,
    // entry 501 is in use only when _cardList holds it, and an owned 502 is not; without a slot
    // record nothing is in use.
    isUsed = isOwnedSpecial && alternate && alternate->tableNo() == cardTableNo;
}

bool KingdomCardSlotSpecialInfoPopup::GetSpecialSettingAble() { return IsKing() && _isSpecialSettingAble; }

void KingdomCardSlotSpecialInfoPopup::SetUI(int tableNo) {
    CardSlotSpecialInfoPopupBase::SetUI(tableNo);
    if (!_specialBuyButton) return;
    bool owned = false, used = false;
    const SpecialListItemBase* selected = GetCurrentSelectedSpecialListItemBase();
    if (selected) SetSpecialInfo(selected->specialCardTableNo(), owned, used);
    // The button is for the King with an unowned entry selected. With no selection it hides, since
    // owned then says nothing.
    _specialBuyButton->SetActive(IsKing() && selected && !owned);
}

void KingdomCardSlotSpecialInfoPopup::ApplySpecial(int specialCardTableNo) {
    if (!_kingdomData || !cardData()) return;
    // Rank is read again at this moment, not taken from what the list allowed when it was drawn.
    if (!IsKing()) return Toast(UI(kNotKingString));
    engine::Ref<KingdomCardSlotSpecialInfoPopup> self(this);
    KingdomCardRequests::instance().RequestUseKingdomSpecial(_kingdomData->kingdomNo(), cardData()->originTableNo(), specialCardTableNo,
                                                             [self] {
                                                                 if (self) self->RefillSpecials();
                                                             });
}

PopupBase* KingdomCardSlotSpecialInfoPopup::OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData>) {
    return OpenKingdomSpecialCardInfo(std::move(cardData));
}

// Asked twice for each purchase, on the buy button and again on the confirmation, so the toast can
// appear at either step.
bool KingdomCardSlotSpecialInfoPopup::MayBuySpecial() const {
    if (IsKing()) return true;
    Toast(UI(kNotKingString));
    return false;
}

SpecialType KingdomCardSlotSpecialInfoPopup::PurchaseSpecialType() const { return SpecialType::SlotSpecial; }

std::optional<int> KingdomCardSlotSpecialInfoPopup::SelectedSpecialCardTableNo() const {
    const SpecialListItemBase* selected = GetCurrentSelectedSpecialListItemBase();
    return selected ? std::optional<int>(selected->specialCardTableNo()) : std::nullopt;
}

}  // namespace krov

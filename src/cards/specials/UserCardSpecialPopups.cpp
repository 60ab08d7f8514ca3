/*
 * Supplies the data and server requests behind two popups: one for a card's costumes and fusion
 * forms, one for the cards that fit its slot. Each builds its list in SetSpecialDataList, and
 * SetSpecialInfo then searches that list to tell whether an entry is owned and in use, so the list
 * must be built first. Requests answer later through callbacks, which redraw the popup by calling
 * SetData with the card and special type it holds at that time. Lasting state is read from
 * StorageUser.
 */
#include "cards/specials/UserCardSpecialPopups.h"

#include "cards/info/UserCardInfoPopup.h"
#include "framework/Debug.h"
#include "net/http/SpecialRequests.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"

namespace krov {

namespace {

// The user card info popup without buttons, over the special popup.
PopupBase* OpenUserCardInfoWithoutButton(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData) {
    auto* popup = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    if (!popup) return nullptr;
    // The popup is opened before it receives its data, and a popup that cannot be obtained gives
    // null to the caller.
    popup->OpenPopup(true, false, true);
    popup->SetData(std::move(cardData), std::move(cardSlotData), DeckInfoItem::CardInfoItemType::kInfo);
    return popup;
}

bool IsOfTableNo(const CardData& card, int cardTableNo) {
    // Either number counts: a card with table number 12 and origin number 10 matches both 10 and
    // 12.
    return card.tableNo() == cardTableNo || card.originTableNo() == cardTableNo;
}

}  // namespace

// ---- costumes and fusion forms

void UserCardSpecialInfoPopup::SetSpecialDataList() {
    _specialDataList.clear();
    if (!_cardData) return;
    const TableCardData* row = TableCard::GetData(_cardData->originTableNo());
    const auto* records = row ? StorageUser::instance().GetCardSpecialDataList(row->cardSpecialLink()) : nullptr;
    if (records && !records->empty()) {
        _specialDataList = *records;
        return;
    }
    Debug::Log("[UserCardSpecialInfoPopup] SetCostumeDataList, _specialDataList is null");
    // With no stored records the card's own table number becomes the single entry, so the list is
    // not empty for a card that has no specials yet.
    _specialDataList.push_back(std::make_shared<CardSpecialData>(0, 0, _cardData->tableNo(), true));
}

void UserCardSpecialInfoPopup::SetTutorialSpecialDataList(int specialCardTableNo) {
    _specialDataList.clear();
    if (!_cardData) return;
    // The tutorial list holds at most two entries: the card's own form first, then the requested
    // special if the user has a record of it.
    _specialDataList.push_back(std::make_shared<CardSpecialData>(0, 0, _cardData->tableNo(), true));
    const TableCardData* row = TableCard::GetData(_cardData->originTableNo());
    if (auto record = row ? StorageUser::instance().GetSpecialData(row->cardSpecialLink(), specialCardTableNo) : nullptr)
        _specialDataList.push_back(std::move(record));
}

void UserCardSpecialInfoPopup::SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) {
    isOwnedSpecial = false;
    isUsed = false;
    for (const auto& record : _specialDataList)
        if (record && record->cardTableNo() == cardTableNo) {
            // The first record with this number decides both results; having a record at all is
            // what counts as owned.
            isOwnedSpecial = true;
            isUsed = record->isUsed();
            break;
        }
    // Fusion forms count as owned even without a record, while isUsed keeps the value found above.
    if (IsFusionSpecial()) isOwnedSpecial = true;
}

void UserCardSpecialInfoPopup::ApplySpecial(int specialCardTableNo) {
    if (!_cardData) return;
    // The reply can arrive after the popup is gone, so the callback holds a Ref and tests it
    // instead of using a bare this pointer.
    engine::Ref<UserCardSpecialInfoPopup> self(this);
    SpecialRequests::instance().RequestUseUserSpecial(_cardData->cardNo(), specialCardTableNo, [self] {
        auto* live = self.get();
        if (live && live->_cardData) live->SetData(live->_cardData, live->_currentSpecialType);
    });
}

PopupBase* UserCardSpecialInfoPopup::OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData,
                                                              std::shared_ptr<CardSlotData> cardSlotData) {
    return OpenUserCardInfoWithoutButton(std::move(cardData), std::move(cardSlotData));
}

// ---- slot

void UserCardSlotSpecialInfoPopup::SetSpecialDataList() {
    _cardList.clear();
    if (!_cardData) return;
    // The card itself comes first, so it is listed even when no slot data exists. Linked cards
    // follow in table order, and those the user does not hold are left out.
    _cardList.push_back(_cardData);
    if (!_cardSlotSpecialData) return;
    for (int originTableNo : _cardSlotSpecialData->specialUnitLinkList())
        if (auto card = StorageUser::instance().GetCardDataByOriginTableNo(originTableNo)) _cardList.push_back(card);
}

void UserCardSlotSpecialInfoPopup::SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) {
    isOwnedSpecial = false;
    isUsed = false;
    for (const auto& card : _cardList)
        if (card && IsOfTableNo(*card, cardTableNo)) {
            isOwnedSpecial = true;
            break;
        }
    // Use is checked just for an owned entry. It means that the card now sitting in the slot as
    // its sub card matches the number.
    if (!isOwnedSpecial || !_cardData) return;
    if (auto slot = StorageUser::instance().GetCardSlotSpecialData(_cardData->cardNo()))
        if (auto sub = slot->subCard()) isUsed = IsOfTableNo(*sub, cardTableNo);
}

void UserCardSlotSpecialInfoPopup::RequestEquipCardOnSlot(uint64_t cardNo, uint64_t equipCardNo) {
    engine::Ref<UserCardSlotSpecialInfoPopup> self(this);
    SpecialRequests::instance().RequestEquipCardSlotSpecial(cardNo, equipCardNo, [self, cardNo, equipCardNo] {
        auto* live = self.get();
        if (!live) return;
        StorageUser& user = StorageUser::instance();
        // An equip number of 0 stands for an emptied slot, so the local slot record is dropped
        // before SetData redraws the popup.
        if (equipCardNo == 0) user.RemoveCardSlotSpecialData(cardNo);
        if (live->_cardData) live->SetData(live->_cardData, live->_currentSpecialType);
        // The unit is reset after the redraw, and just when the equipped number belongs to a card
        // the user holds.
        if (auto equipped = user.GetCardData(equipCardNo)) live->ResetInGameUnitByCardTableNo(equipped->tableNo());
    });
}

void UserCardSlotSpecialInfoPopup::RequestReleaseCardOnSlot(uint64_t cardNo) {
    engine::Ref<UserCardSlotSpecialInfoPopup> self(this);
    // Releasing is the equip request with card number 0. The callback removes the local record
    // before SetData, so the redraw no longer finds the old slot card.
    SpecialRequests::instance().RequestEquipCardSlotSpecial(cardNo, 0, [self, cardNo] {
        auto* live = self.get();
        if (!live) return;
        StorageUser::instance().RemoveCardSlotSpecialData(cardNo);
        if (live->_cardData) live->SetData(live->_cardData, live->_currentSpecialType);
    });
}

uint64_t UserCardSlotSpecialInfoPopup::GetEquipCardNoAction(int specialCardTableNo) {
    auto card = StorageUser::instance().GetCardDataByOriginTableNo(specialCardTableNo);
    // Returns 0 when the user holds no such card, the same value that RequestEquipCardOnSlot
    // treats as emptying the slot.
    return card ? card->cardNo() : 0;
}

std::shared_ptr<CardData> UserCardSlotSpecialInfoPopup::GetActualCardData(int specialCardTableNo) {
    // Null when the user holds no card with this origin number; the list entry then draws from the
    // table number alone.
    return StorageUser::instance().GetCardDataByOriginTableNo(specialCardTableNo);
}

PopupBase* UserCardSlotSpecialInfoPopup::OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData,
                                                                  std::shared_ptr<CardSlotData> cardSlotData) {
    return OpenUserCardInfoWithoutButton(std::move(cardData), std::move(cardSlotData));
}

}  // namespace krov

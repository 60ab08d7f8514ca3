// The members of the in-battle users and decks that build and search card
// records.

#include <algorithm>

#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/records/replay/ReplayCardRecords.h"
#include "tables/indexes/CardIndexes.h"

namespace krov {

namespace {

// A card as the deck holds it: under its base card row, wearing the row it was dealt with.
std::shared_ptr<CardData> MakeDeckCard(uint64_t cardNo, int tableNo, int level, int quantity, int rank, int trophy) {
    using Manager = TableCustomDataManager;
    const auto specials = Manager::GetTableCustomData<Manager::CardSpecialData>(Manager::kCardSpecialData);
    // Without the index the dealt row serves as its own base. With it, a special's row such as
    // 9501 restyling 501 gives a card built on 501 and then dressed as 9501 by SetSpecialData.
    const int originTableNo = specials ? specials->GetOriginCardTableNoBySpecialCardTableNo(tableNo) : tableNo;
    auto card = std::make_shared<CardData>(cardNo, originTableNo, level, quantity, rank, trophy, 0, 0);
    card->SetSpecialData(tableNo);
    return card;
}

}  // namespace

// Copies the battle server's lists into the plain records BuildDeck takes, so both constructors
// build slots the same way. A null plunderCardList means no offers. Offered cards go only into
// _plunderCardDataList: they get no slot, and GetCard does not find them.
InGameDeckData::InGameDeckData(const std::vector<Protocol::Card>& cardList,
                               const std::vector<Protocol::CardSlot>& cardSlotList,
                               const std::vector<Protocol::PlunderAbleCard>* plunderCardList) {
    std::vector<DeckCard> cards;
    for (const auto& card : cardList)
        cards.push_back({card.CardNo, card.TableNo, card.Level, card.Qty, card.Rank, card.Trophy});
    std::vector<DeckSlot> slots;
    for (const auto& slot : cardSlotList) slots.push_back({slot.BaseCardNo, slot.EquipedCardNo});
    BuildDeck(cards, slots);
    if (!plunderCardList) return;
    for (const auto& offer : *plunderCardList)
        _plunderCardDataList.push_back(MakeDeckCard(offer.CardNo, offer.TableNo, offer.Level, offer.Qty, 0, 0));
}

InGameDeckData::InGameDeckData(const std::vector<ReplayCardData>& cardList,
                               const std::vector<ReplayCardSlotData>& cardSlotList) {
    std::vector<DeckCard> cards;
    for (const auto& card : cardList)
        cards.push_back({card.cardNo(), card.tableNo(), card.level(), 0, card.rank(), card.trophy()});
    std::vector<DeckSlot> slots;
    for (const auto& slot : cardSlotList) slots.push_back({slot.mainCardNo(), slot.subCardNo()});
    BuildDeck(cards, slots);
}

// Works in two passes: the first registers the cards and decides which of them head a slot, the
// second fills the slots. Slots follow the order of cardList, not of cardSlotList. With cards 10,
// 11, 12 and one slot entry {10, 12}, card 10 takes the entry, 11 gets {11, 0} and 12 is skipped,
// which leaves two slots and the order 0, 1.
void InGameDeckData::BuildDeck(const std::vector<DeckCard>& cardList, const std::vector<DeckSlot>& cardSlotList) {
    std::vector<DeckSlot> slots;
    for (const auto& card : cardList) {
        AddCard(card.cardNo, MakeDeckCard(card.cardNo, card.tableNo, card.level, card.quantity, card.rank, card.trophy));
        const auto equippedIn = [&](const DeckSlot& slot) { return slot.equipedCardNo == card.cardNo; };
        // An equipped costume belongs to its base card's slot.
        if (std::any_of(cardSlotList.begin(), cardSlotList.end(), equippedIn)) continue;
        const auto based = std::find_if(cardSlotList.begin(), cardSlotList.end(),
                                        [&](const DeckSlot& slot) { return slot.baseCardNo == card.cardNo; });
        // A card without a slot entry still gets a slot of its own, where 0 stands for no equipped
        // card.
        slots.push_back(based != cardSlotList.end() ? *based : DeckSlot{card.cardNo, 0});
    }
    // Has to wait until all cards are registered, since a costume may come after its base card in
    // cardList. The base goes first; an equipped number with no card in the deck is left out.
    for (size_t i = 0; i < slots.size(); ++i) {
        CardDataList slotCards;
        for (const uint64_t cardNo : {slots[i].baseCardNo, slots[i].equipedCardNo})
            if (cardNo != 0)
                if (auto card = GetCard(cardNo)) slotCards.push_back(std::move(card));
        _cardSlotDataListInDeck.push_back(std::make_shared<CardSlotData>(std::move(slotCards)));
        _cardOrderList.push_back(static_cast<int>(i));
    }
}

// Takes a table number; a uint64_t argument picks the other overload, which looks up by card
// number and changes nothing. This one, though const, can switch a slot through its shared
// pointer, and the switch stays after the call.
std::shared_ptr<CardData> InGameDeckData::GetCard(int tableNo) const {
    for (const auto& slot : _cardSlotDataListInDeck) {
        const auto main = slot->mainCard();
        if (main && main->tableNo() == tableNo) return main;
        const auto sub = slot->subCard();
        if (sub && sub->tableNo() == tableNo) {
            slot->ChangeCard();
            return slot->mainCard();
        }
    }
    return nullptr;
}

// Compares the card number with the main card of the hand slots only, so a card that is its slot's
// other card is not found until GetCard by table number has switched to it. On -1 the deck is left
// as it was.
int InGameDeckData::UseCard(const CardData& cardData) {
    for (int position = 0; position < handCardCount; ++position) {
        const auto slot = GetCardBySlotInOrderDeck(position);
        if (slot && slot->mainCardNo() == cardData.cardNo()) {
            UseCard(position);
            return position;
        }
    }
    return -1;
}

// Mana starts at 0 and the wave data stays unset until their setters run.
InGameUserData::InGameUserData(Protocol::TeamDirection teamDirection, Protocol::UserType userType,
                               std::vector<Protocol::PlacementUnit> placementUnitList,
                               std::optional<Protocol::Unit> battleMapEffect,
                               const std::vector<Protocol::Card>& cardList,
                               const std::vector<Protocol::CardSlot>& cardSlotList, int emoticonTableNo,
                               const std::vector<Protocol::PlunderAbleCard>* plunderCardList)
    : _teamDirection(teamDirection),
      _userType(userType),
      _placementUnitList(std::move(placementUnitList)),
      _battleMapEffectSpell(std::move(battleMapEffect)),
      _inGameDeckData(std::make_shared<InGameDeckData>(cardList, cardSlotList, plunderCardList)),
      _usingEmoticonTableNo(emoticonTableNo) {}

InGameUserData::InGameUserData(Protocol::TeamDirection teamDirection, Protocol::UserType userType,
                               std::vector<Protocol::PlacementUnit> placementUnitList,
                               std::optional<Protocol::Unit> battleMapEffect,
                               const std::vector<ReplayCardData>& cardList,
                               const std::vector<ReplayCardSlotData>& cardSlotList, int emoticonTableNo)
    : _teamDirection(teamDirection),
      _userType(userType),
      _placementUnitList(std::move(placementUnitList)),
      _battleMapEffectSpell(std::move(battleMapEffect)),
      _inGameDeckData(std::make_shared<InGameDeckData>(cardList, cardSlotList)),
      _usingEmoticonTableNo(emoticonTableNo) {}

}  // namespace krov

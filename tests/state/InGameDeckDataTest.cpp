/*
 * Checks how a player's in-game deck is built from dealt or recorded cards and how its hand moves
 * during play. Cards are grouped into slots, a worn costume sharing the slot of its base card, and
 * a separate order list holds slot indices: positions 0 to 3 are the hand, position 4 is the next
 * card and the rest wait behind it. Playing, shuffling and resynchronising act on that order list
 * and leave the slots alone, while a lookup by table row can switch which card of a slot is shown.
 * The replay and user tests reach the deck through the user record that holds it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/records/replay/ReplayCardRecords.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

// Quantity is fixed at 2 so that a test can tell copies that were carried over from a default of
// 0; rank and trophy stay at the message's defaults unless the test sets them.
Protocol::Card Card(uint64_t cardNo, int tableNo, int level = 1) {
    Protocol::Card card;
    card.CardNo = cardNo;
    card.TableNo = tableNo;
    card.Level = level;
    card.Qty = 2;
    return card;
}

// Both arguments are card numbers, not table rows, so a slot can name a card that the dealt list
// does not hold.
Protocol::CardSlot Slot(uint64_t base, uint64_t equipped) {
    Protocol::CardSlot slot;
    slot.BaseCardNo = base;
    slot.EquipedCardNo = equipped;
    return slot;
}

Protocol::PlunderAbleCard Offer(uint64_t cardNo, int tableNo, int level, int quantity = 0) {
    Protocol::PlunderAbleCard offer;
    offer.CardNo = cardNo;
    offer.TableNo = tableNo;
    offer.Level = level;
    offer.Qty = quantity;
    return offer;
}

// Cards 1 to n as rows 101 onward, each in a slot of its own.
std::vector<Protocol::Card> Cards(int count) {
    std::vector<Protocol::Card> cards;
    // Card n lands in slot n - 1, which is why the expectations below are one apart: slot 4 holds
    // card 5.
    for (int i = 1; i <= count; ++i) cards.push_back(Card(i, 100 + i));
    return cards;
}

class InGameDeckDataTest : public testsupport::IndexedTableFixture {
protected:
    // The sheets have to be in place before a test builds a deck, because the base row of a card
    // comes from the tables and not from the dealt message.
    void SetUp() override { CopyRepositorySheets(); }
};

TEST_F(InGameDeckDataTest, EightSingleCardsDealSlotsInDeckOrder) {
    InGameDeckData deck(Cards(8), {}, nullptr);
    ASSERT_EQ(deck.cardSlotDataListInDeck().size(), 8u);
    EXPECT_EQ(deck.cardOrderList(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(deck.GetCardBySlotInOrderDeck(4)->mainCardNo(), 5u) << "the next card";
    EXPECT_EQ(deck.curHandOrder(), -1);
    // The uint64_t picks the lookup by card number; a plain int, as in GetCard(109) further down,
    // is looked up as a table row.
    EXPECT_EQ(deck.GetCard(uint64_t{3})->level(), 1);
    EXPECT_EQ(deck.GetCardBySlotInOrderDeck(8), nullptr);
}

TEST_F(InGameDeckDataTest, UsingAHandCardDrawsTheNextIntoItsPlace) {
    InGameDeckData deck(Cards(8), {}, nullptr);
    EXPECT_EQ(deck.UseCard(*deck.GetCard(uint64_t{2})), 1);
    // Card 2 is slot 1 at hand position 1. The next card, slot 4, takes that position, slots 5 to
    // 7 move up by one and slot 1 goes to the back of the queue. The other three hand cards keep
    // their positions, so the hand does not shift under the player.
    EXPECT_EQ(deck.cardOrderList(), (std::vector<int>{0, 4, 2, 3, 5, 6, 7, 1}));
    EXPECT_EQ(deck.curHandOrder(), 1);
    EXPECT_TRUE(deck.isDeckChanged());

    // The flag stays set until it is cleared by hand, so it is lowered here to show that a refused
    // play does not raise it again.
    deck.setIsDeckChanged(false);
    EXPECT_EQ(deck.UseCard(*deck.GetCard(uint64_t{7})), -1) << "not in the hand";
    // After the first play the order is 0, 4, 2, 3, 5, 6, 7, 1, so card 6 (slot 5) is at position
    // 4, just past the hand.
    EXPECT_EQ(deck.UseCard(*deck.GetCard(uint64_t{6})), -1) << "the next card is not in the hand";
    EXPECT_EQ(deck.cardOrderList(), (std::vector<int>{0, 4, 2, 3, 5, 6, 7, 1}));
    EXPECT_FALSE(deck.isDeckChanged());
}

// A dealt card stands under its base row wearing the row it was dealt with
// (row 115 is a costume of row 101 in the sample special-card table), with
// its copies, rank and trophy; a win-card offer keeps its copies alone.
TEST_F(InGameDeckDataTest, ADealtCardWearsItsRowOverItsBaseRow) {
    Protocol::Card worn = Card(1, 115, 3);
    worn.Rank = 2;
    worn.Trophy = 40;
    const std::vector<Protocol::PlunderAbleCard> offers{Offer(50, 115, 4, 6)};
    InGameDeckData deck({worn}, {}, &offers);
    struct Expected {
        const char* name;
        std::shared_ptr<CardData> card;
        int level, quantity, rank, trophy;
    };
    // Both cards wear row 115 and resolve to base row 101. The dealt one keeps 2 copies, rank 2
    // and trophy 40; the offer keeps its 6 copies, with rank and trophy at 0.
    for (const Expected& e : {Expected{"dealt", deck.GetCard(uint64_t{1}), 3, 2, 2, 40},
                              Expected{"offered", deck.plunderCardDataList().at(0), 4, 6, 0, 0}}) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(e.card, nullptr);
        EXPECT_EQ(e.card->originTableNo(), 101);
        EXPECT_EQ(e.card->tableNo(), 115);
        EXPECT_EQ(e.card->level(), e.level);
        EXPECT_EQ(e.card->quantity(), e.quantity);
        EXPECT_EQ(e.card->arenaRank(), e.rank);
        EXPECT_EQ(e.card->arenaTrophy(), e.trophy);
    }
}

TEST_F(InGameDeckDataTest, AnEquippedCostumeJoinsItsBaseSlotWhereverItStands) {
    // Card 9 is worn on card 2 and listed before it; card 3 is worn on card 10, listed after it.
    std::vector<Protocol::Card> cards{Card(1, 101), Card(9, 109), Card(2, 102), Card(3, 103), Card(10, 110)};
    // Slots follow the dealt order of the base cards and not the order of this list: cards 9 and 3
    // open no slot of their own, leaving 1, 2 and 10. Card 77 was not dealt, so slot 0 simply has
    // no sub card.
    InGameDeckData deck(cards, {Slot(2, 9), Slot(10, 3), Slot(1, 77)}, nullptr);
    ASSERT_EQ(deck.cardSlotDataListInDeck().size(), 3u);
    const auto& slots = deck.cardSlotDataListInDeck();
    EXPECT_EQ(slots[0]->mainCardNo(), 1u);
    EXPECT_EQ(slots[0]->subCard(), nullptr) << "a worn card outside the deck is left out";
    EXPECT_EQ(slots[1]->mainCardNo(), 2u);
    EXPECT_EQ(slots[1]->subCardNo(), 9u);
    EXPECT_EQ(slots[2]->mainCardNo(), 10u);
    EXPECT_EQ(slots[2]->subCardNo(), 3u);
    // Worn cards lose their slot but stay in the card list, so five cards make three slots.
    EXPECT_EQ(deck.cardDataList().size(), 5u);
}

TEST_F(InGameDeckDataTest, ARecordedDeckGroupsItsSlotsTheSameWayWithoutCopiesOrOffers) {
    // As a replay endpoint lists a participant's cards.
    const auto recorded = [](const char* card) { return ReplayCardData(HTTPResponse::Parse(card)); };
    const std::vector<ReplayCardData> cards{recorded(R"({"cardNo":1,"tableNo":101,"level":3,"rank":2,"trophy":40})"),
                                            recorded(R"({"cardNo":9,"tableNo":109,"level":1,"rank":0,"trophy":0})"),
                                            recorded(R"({"cardNo":2,"tableNo":102,"level":1,"rank":0,"trophy":0})")};
    // The second slot entry gives 0 as the worn card, which stands for none: slot 0 has no sub
    // card. No offers are passed, so the offer list stays empty, and the final 5 is the emoticon
    // row.
    InGameUserData user(Protocol::TeamDirection::TEAM_LEFT, Protocol::UserType::PLAYER, {}, std::nullopt, cards,
                        {ReplayCardSlotData(2, 9), ReplayCardSlotData(1, 0)}, 5);
    const auto& deck = *user.inGameDeckData();
    ASSERT_EQ(deck.cardSlotDataListInDeck().size(), 2u);
    EXPECT_EQ(deck.cardSlotDataListInDeck()[0]->mainCardNo(), 1u);
    EXPECT_EQ(deck.cardSlotDataListInDeck()[0]->subCard(), nullptr);
    EXPECT_EQ(deck.cardSlotDataListInDeck()[1]->mainCardNo(), 2u);
    EXPECT_EQ(deck.cardSlotDataListInDeck()[1]->subCardNo(), 9u);
    EXPECT_EQ(deck.cardOrderList(), (std::vector<int>{0, 1}));
    const auto first = deck.GetCard(uint64_t{1});
    EXPECT_EQ(first->level(), 3);
    EXPECT_EQ(first->quantity(), 0);
    EXPECT_EQ(first->arenaTrophy(), 40);
    EXPECT_EQ(first->arenaRank(), 2);
    EXPECT_TRUE(deck.plunderCardDataList().empty());
    EXPECT_EQ(user.usingEmoticonTableNo(), 5);
    EXPECT_EQ(user.teamDirection(), Protocol::TeamDirection::TEAM_LEFT);
}

// A lookup by table row has a side effect: when the row belongs to the hidden card of a slot, that
// card becomes the slot's main card. Asking for 109 brings card 9 to the front of slot 1 and
// asking for 102 brings card 2 back. A row that no card wears gives null.
TEST_F(InGameDeckDataTest, LookingUpACostumeRowShowsIt) {
    std::vector<Protocol::Card> cards{Card(1, 101), Card(2, 102), Card(9, 109)};
    InGameDeckData deck(cards, {Slot(2, 9)}, nullptr);
    const auto costume = deck.GetCard(109);
    ASSERT_NE(costume, nullptr);
    EXPECT_EQ(costume->cardNo(), 9u);
    EXPECT_EQ(deck.cardSlotDataListInDeck()[1]->mainCardNo(), 9u);
    EXPECT_EQ(deck.GetCard(102)->cardNo(), 2u);
    EXPECT_EQ(deck.cardSlotDataListInDeck()[1]->mainCardNo(), 2u) << "switched back";
    EXPECT_EQ(deck.GetCard(116), nullptr);
}

TEST_F(InGameDeckDataTest, TheShuffleIsTheSameForTheSameLowBits) {
    InGameDeckData a(Cards(8), {}, nullptr), b(Cards(8), {}, nullptr);
    // The two seeds differ above bit 31 and share the low 32 bits, 7, so they must deal the same
    // order.
    a.ShuffleCard(0x1'0000'0007ull);
    b.ShuffleCard(0x7'0000'0007ull);
    EXPECT_EQ(a.cardOrderList(), b.cardOrderList());
    std::vector<int> sorted = a.cardOrderList();
    // Sorting shows that the shuffle is a permutation: no slot is lost or dealt twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    b.ShuffleCard(8);
    EXPECT_NE(a.cardOrderList(), b.cardOrderList());
    a.ResetCardOrderList();
    EXPECT_EQ(a.cardOrderList(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Every participant deals the same hand from the same seed: one draw over
// the whole list per position, in order (a Fisher-Yates shuffle of the same
// draws deals another order).
TEST_F(InGameDeckDataTest, TheShuffleDealsTheSharedOrderOfItsSeed) {
    struct Case {
        uint64_t seed;
        std::vector<int> order;
    };
    // Seed 7 opens with slots 1, 6, 4 and 3, that is cards 2, 7, 5 and 4, and slot 5 (card 6)
    // comes next. The orders are written out because a change in the generator or in the way it is
    // drawn from would still give a valid permutation, yet a different hand.
    for (const Case& c : {Case{7, {1, 6, 4, 3, 5, 2, 0, 7}}, Case{48'715'705, {1, 5, 0, 3, 4, 2, 7, 6}}}) {
        InGameDeckData deck(Cards(8), {}, nullptr);
        deck.ShuffleCard(c.seed);
        EXPECT_EQ(deck.cardOrderList(), c.order) << c.seed;
    }
}

// A card number the server lists twice keeps both cards in the deck's list;
// a lookup by that number finds the first.
TEST_F(InGameDeckDataTest, ARepeatedCardNumberKeepsBothCardsAndFindsTheFirst) {
    std::vector<Protocol::Card> cards = Cards(4);
    // The repeat differs in row and level, so the two cards numbered 2 can be told apart: index 1
    // is the first, index 4 the repeat.
    cards.push_back(Card(2, 109, 5));
    InGameDeckData deck(cards, {}, nullptr);
    ASSERT_EQ(deck.cardDataList().size(), 5u);
    EXPECT_EQ(deck.cardDataList()[4]->tableNo(), 109);
    EXPECT_EQ(deck.GetCard(uint64_t{2}), deck.cardDataList()[1]);
}

TEST_F(InGameDeckDataTest, AResynchronisedOrderOutsideTheDeckAnswersNone) {
    InGameDeckData deck(Cards(5), {}, nullptr);
    // Five slots exist, 0 to 4, so index 40 at position 4 points at nothing. The list is taken as
    // given and the lookup answers null.
    deck.SetCardOrderList({0, 1, 2, 3, 40});
    EXPECT_EQ(deck.GetCardBySlotInOrderDeck(4), nullptr);
    // An int argument is a hand position, unlike the card passed in the other tests.
    deck.UseCard(9);
    EXPECT_FALSE(deck.isDeckChanged()) << "a hand position outside the order is ignored";
}

// A deck with no card after its hand has no next card to draw: the played
// slot stays where it is, and the play still counts.
TEST_F(InGameDeckDataTest, ADeckWithoutANextCardKeepsItsOrder) {
    // With two to four cards, position 4 does not exist. Card 1 is played from position 0, which
    // is still returned and recorded as the current hand position.
    for (const int count : {2, 3, 4}) {
        InGameDeckData deck(Cards(count), {}, nullptr);
        const std::vector<int> order = deck.cardOrderList();
        EXPECT_EQ(deck.UseCard(*deck.GetCard(uint64_t{1})), 0) << count;
        EXPECT_EQ(deck.cardOrderList(), order) << count;
        EXPECT_EQ(deck.curHandOrder(), 0) << count;
        EXPECT_TRUE(deck.isDeckChanged()) << count;
    }
}

TEST_F(InGameDeckDataTest, TheUserKeepsItsPlacementsWavesAndOffers) {
    const std::vector<Protocol::PlunderAbleCard> offers{Offer(50, 104, 3)};
    Protocol::Unit mapEffect;
    mapEffect.TableNo = 16;
    InGameUserData user(Protocol::TeamDirection::TEAM_RIGHT, Protocol::UserType::PLAYER, {}, mapEffect, Cards(4), {},
                        7, &offers);
    EXPECT_EQ(user.teamDirection(), Protocol::TeamDirection::TEAM_RIGHT);
    EXPECT_EQ(user.usingEmoticonTableNo(), 7);
    EXPECT_EQ(user.battleMapEffectSpell()->TableNo, 16);
    ASSERT_EQ(user.inGameDeckData()->plunderCardDataList().size(), 1u);
    EXPECT_EQ(user.inGameDeckData()->plunderCardDataList()[0]->tableNo(), 104);
    EXPECT_FLOAT_EQ(user.mana(), 0.0f);

    Protocol::WaveInfo first, second, again;
    first.WaveNo = 1;
    first.CardNos = {1, 2};
    second.WaveNo = 2;
    second.CardNos = {3};
    again.WaveNo = 1;
    again.CardNos = {4};
    user.SetWaveSpawnData({first, second, again});
    // An empty list leaves the held waves alone; the expectations below still see the first call.
    // There, wave 1 was listed twice and its cards were joined in order, 1 and 2 and then 4.
    user.SetWaveSpawnData({});
    ASSERT_TRUE(user.waveSpawnCardNoListDictionary());
    EXPECT_EQ(user.waveSpawnCardNoListDictionary()->at(1), (std::vector<uint64_t>{1, 2, 4}));
    EXPECT_EQ(user.waveSpawnCardNoListDictionary()->at(2), (std::vector<uint64_t>{3}));

    user.SetWaveSpawnData({second});
    EXPECT_EQ(*user.waveSpawnCardNoListDictionary(), (InGameUserData::WaveSpawnCardNoList{{2, {3}}}))
        << "a new list replaces the waves";
}

}  // namespace

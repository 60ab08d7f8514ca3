/*
 * Tests the player's hand panel against a small deck: which cards it shows, how mana, touches,
 * swaps and reservations change it, and what the option menu feeds into it. The fixture seats a
 * player with the sample deck, starts a battle and builds the hand from its prefab. Tests then
 * change the deck, the mana or the hand, and let frames run so that the panel catches up.
 * Positions read straight after a call show the start of a movement, and those read after RunFor
 * show its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BattleUIFixture.h"
#include "battle/field/records/InGameUserData.h"
#include "battle/ui/BattleInterfaceComponents.h"
#include "battle/ui/InGameHandCard.h"
#include "battle/ui/UserHand.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "state/CardRecords.h"
#include "widgets/CommonWidgets.h"
#include "widgets/InGameCard.h"
#include "widgets/effects/EffectWidgets.h"
#include "battle/ui/InGameOptions.h"
#include "lobby/options/GameOptionController.h"

namespace {

using namespace krov;

// Six cards, rows 101 to 106 (costs 3, 3, 4, 3, 5, 2); the card of row 103 may swap to row 107.
std::shared_ptr<InGameDeckData> SampleDeck() {
    // Card numbers run 1 to 7 and table rows 101 to 107, so the tests can name a card by its
    // place: slot index 0 holds card 1.
    std::vector<Protocol::Card> cards;
    std::vector<Protocol::CardSlot> slots;
    for (int i = 1; i <= 7; ++i) {
        Protocol::Card card;
        card.CardNo = static_cast<uint64_t>(i);
        card.TableNo = 100 + i;
        card.Level = 1;
        card.Qty = 1;
        cards.push_back(card);
        // The seventh card is owned but gets no slot of its own; it is reachable only as the
        // alternate of card 3.
        if (i == 7) continue;
        Protocol::CardSlot slot;
        slot.BaseCardNo = card.CardNo;
        if (i == 3) slot.EquipedCardNo = 7;
        slots.push_back(slot);
    }
    auto deck = std::make_shared<InGameDeckData>(cards, slots, nullptr);
    deck->ResetCardOrderList();
    return deck;
}

class UserHandTest : public testsupport::BattleUIFixture {
protected:
    // The deck and the player are seated before the battle starts, and the hand is made and
    // initialised last, when there is a battle and a player for it to show.
    void SetUp() override {
        BattleUIFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterBattleInterfaceComponents();
        CopyRepositoryFiles({"InGameUI/NormalUserHand.json", "InGameUI/ReturnManaUI.json",
                             "UIUnitCard/InGameHandCard.json", "UIUnitCard/SummonCard.json",
                             "UIPrefab/InGameOptionSettingComponent.json"});
        RegisterEffectWidgetComponents();
        _deck = SampleDeck();
        _me = SeatPlayer(0, _deck);
        StartBattle(180);
        _hand = ResourceLoader::CreatePrefab("InGameUI/NormalUserHand", nullptr, false)
                    ->GetComponent<NormalInGameUIUserHand>();
        _hand->Initialize();
    }
    InGameHandCard& Card(int slot) { return *_hand->handCard(slot); }
    // The step after the change lets the hand take in the new mana before a test reads its
    // widgets.
    void SetMana(float mana) {
        _me->SetManaValue(mana);
        Step();
    }

    std::shared_ptr<InGameDeckData> _deck;
    std::shared_ptr<InGameUserData> _me;
    NormalInGameUIUserHand* _hand = nullptr;
};

TEST_F(UserHandTest, ShowsTheFirstFourSlotsAndTheNextCard) {
    // Slot indexes start at 0 and card numbers at 1. With six slots in deck order, cards 1 to 4
    // fill the hand and card 5 waits as the next one.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(Card(slot).cardSlotData()->mainCardNo(), uint64_t(slot + 1));
    ASSERT_NE(_hand->nextCard(), nullptr);
    EXPECT_EQ(_hand->nextCard()->cardData()->cardNo(), 5u);
    EXPECT_TRUE(Card(2).swapButton()->activeSelf()) << "the slot with an alternate card";
    EXPECT_FALSE(Card(0).swapButton()->activeSelf());
}

TEST_F(UserHandTest, ManaDrivesTheLabelGaugeTintsAndTheMaximumEffect) {
    SetMana(9.99f);
    // The label drops the fraction while the gauge keeps it: 9.99 of 10 shows as 9 with a fill of
    // 0.999, and the maximum effect stays off until the full 10.
    EXPECT_EQ(_hand->manaLabel()->text(), "9");
    EXPECT_NEAR(_hand->processGauge()->fillAmount, 0.999f, 1e-5);
    EXPECT_FALSE(_hand->isMaxManaOn());

    SetMana(2.5f);
    EXPECT_EQ(_hand->manaLabel()->text(), "2");
    const InGameCard& shortCard = *Card(0).summonCard();
    EXPECT_NE(shortCard.background()->color.r, 1.0f) << "a 3-cost card is tinted while mana is 2";
    RunFor(0.2);
    // Two gauges run side by side. With mana at 2.5 this one ends at 2 of 10, which is 0.2, after
    // its animation has had 0.2 seconds to finish.
    EXPECT_NEAR(_hand->filterGauge()->fillAmount, 0.2f, 1e-5) << "the animated gauge settles on the whole mana";

    SetMana(10);
    EXPECT_TRUE(_hand->isMaxManaOn());
    EXPECT_TRUE(_hand->maxManaFX()->activeSelf());
    SetMana(9.5f);
    EXPECT_FALSE(_hand->isMaxManaOn());
}

TEST_F(UserHandTest, SelectingRaisesTheCardAndHandsItToTheManagerUntilTheTouchEnds) {
    _hand->SelectCard(1);
    EXPECT_EQ(_hand->curSelectedCard(), 1);
    ASSERT_NE(_manager->selectedCardData(), nullptr);
    EXPECT_EQ(_manager->selectedCardData()->cardNo(), 2u);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 30);
    EXPECT_TRUE(_hand->selectedUnitSummonCost()->gameObject().activeSelf());
    // Card 2 costs 3, so the width comes to 3 * 50 + 23 = 173, a whole number without the 0.2.
    EXPECT_EQ(_hand->selectedUnitSummonCost()->width, 3 * 50 + 23) << "3 × gauge width / 10 + 23.2";

    _hand->SelectCard(0);
    EXPECT_EQ(_hand->curSelectedCard(), 1) << "a second touch while the first is down is ignored";
    // Ends the first touch; until then the hand keeps card 1 selected and ignores other slots.
    engine::Engine::Current().input().InjectTouch({0, {0, 0}, engine::TouchPhase::Ended});
    Step();
    _hand->SelectCard(0);
    EXPECT_EQ(_hand->curSelectedCard(), 0);
    // Read with no time run since the new selection, so the drop can't be an animation, unlike the
    // rise above.
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 0) << "the first card drops back at once";

    _hand->CancelSelectCard();
    EXPECT_EQ(_hand->curSelectedCard(), -1);
    EXPECT_EQ(_manager->selectedCardData(), nullptr);
}

TEST_F(UserHandTest, APlayedCardRisesIntoItsSlotAndTheNextCardFollows) {
    _hand->SelectCard(0);
    _deck->UseCard(0);
    // Using the card changes only the deck. The flag tells the hand to read the deck again, which
    // it does in the next step.
    _deck->setIsDeckChanged(true);
    Step();
    EXPECT_EQ(Card(0).cardSlotData()->mainCardNo(), 5u) << "the next card takes the played slot";
    EXPECT_EQ(_hand->nextCard()->cardData()->cardNo(), 6u);
    // The slot already holds the new card but starts 300 below its place; the 1.4 seconds further
    // down let it rise to 0.
    EXPECT_FLOAT_EQ(Card(0).gameObject().localPosition().y, -300);
    EXPECT_EQ(_hand->curSelectedCard(), -1);
    EXPECT_FALSE(_hand->selectedUnitSummonCost()->gameObject().activeSelf());
    RunFor(1.4);
    EXPECT_FLOAT_EQ(Card(0).gameObject().localPosition().y, 0);
}

TEST_F(UserHandTest, ReservationCallsFindTheCardByNumberOrSayItIsNotInTheHand) {
    // Keeps the card itself, since the reservation calls take a card and search the hand for its
    // number.
    const auto second = Card(1).cardSlotData()->mainCard();
    _hand->HideReservationCard(*second);
    EXPECT_FALSE(Card(1).gameObject().activeSelf());
    // A reserved card is hidden first; summoning it has to bring it back into view and select it
    // in one call.
    _hand->ReservationSummon(*second);
    EXPECT_TRUE(Card(1).gameObject().activeSelf());
    EXPECT_EQ(_hand->curSelectedCard(), 1);

    _hand->ReservationCancel(*second);
    // Cancelling places the card at once at height 250 and 0.7 of its size, and from there it
    // returns to its slot within 0.3 seconds.
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 250);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localScale().x, 0.7f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 0);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localScale().x, 1);

    engine::LogCapture log;
    // Numbers in the sample deck run 1 to 7, so 99 matches nothing. Both calls must then log and
    // return without touching a slot.
    const CardData stranger(99, 101, 1, 1, 0, 0, 0, 0);
    _hand->HideReservationCard(stranger);
    _hand->SetCardPositionToZero(stranger);
    EXPECT_TRUE(log.Contains("[NormalInGameUIUserHand] HideReservationCard, handCardIndex < 0. Can't find card from hand."));
    EXPECT_TRUE(log.Contains("[NormalInGameUIUserHand] SetCardPositionToZero, handCardIndex < 0. Can't find card from hand."));
}

TEST_F(UserHandTest, HandCardSwapsAfterItsChangeTimeAndLongPressFiresAfterHalfASecond) {
    InGameHandCard& card = Card(2);
    EXPECT_TRUE(card.isSwapCoolTime()) << "a card new in the hand waits its change time";
    // Clicked while the change time still runs, so the card stays number 3. After five seconds the
    // same click brings in card 7 and starts the wait anew.
    card.SwapButtonClick();
    EXPECT_EQ(card.cardSlotData()->mainCardNo(), 3u);
    RunFor(5.0);
    ASSERT_FALSE(card.isSwapCoolTime());
    card.SwapButtonClick();
    EXPECT_EQ(card.cardSlotData()->mainCardNo(), 7u);
    EXPECT_EQ(card.summonCard()->cardData()->cardNo(), 7u);
    EXPECT_TRUE(card.isSwapCoolTime());

    int longPresses = 0, pressEnds = 0;
    card.SetOnPressSlotEvent([&] { ++longPresses; });
    card.SetOnFinishPressSlotEvent([&] { ++pressEnds; });
    // The first press is let go after 0.3 seconds, short of the half second a long press needs,
    // and the pause after it shows that releasing stops the clock. The second is held for 0.6
    // seconds and fires once.
    card.OnPointerPress(true);
    RunFor(0.3);
    card.OnPointerPress(false);
    RunFor(0.5);
    EXPECT_EQ(longPresses, 0);
    card.OnPointerPress(true);
    RunFor(0.6);
    card.OnPointerDrag({5, 5});
    EXPECT_EQ(longPresses, 1);
    // Two presses, two ends: the first finishes with its release, the second with the drag.
    EXPECT_EQ(pressEnds, 2);
}

TEST_F(UserHandTest, TheOptionMenuFeedsTheHandAndTheSingleBattleMenusFollowTheirRules) {
    InGameOptionSettingComponent* menu = _hand->inGameOptionSettingComponent();
    ASSERT_TRUE(menu) << "the option menu is made under the hand panel";
    EXPECT_FALSE(menu->imageButton(InGameOptionData::Option::kEmoticonReceive)->rootObject()->activeSelf())
        << "no emoticon switch in a single-player battle";
    // Hiding the switch leaves the value behind it alone, so the option still reads as on.
    EXPECT_TRUE(_hand->inGameOptionData().GetOptionValue(InGameOptionData::Option::kEmoticonReceive));

    // One click has to show in both places: the option data the hand keeps and the game-wide
    // setting.
    menu->imageButton(InGameOptionData::Option::kBattleMapEffectOn)->ButtonClick();
    EXPECT_TRUE(_hand->inGameOptionData().GetOptionValue(InGameOptionData::Option::kBattleMapEffectOn));
    EXPECT_TRUE(GameOptionController::instance().GetSettingBoolean(
        GameOptionController::OptionFlag::BATTLE_MAP_EFFECT_ACTIVATED, false));

    EXPECT_FALSE(_hand->singleModeExitButton()->activeSelf()) << "no signed-in user: no exit";
    EXPECT_FALSE(_hand->IsUserAIActive()) << "auto-play only in repeat story battles";
    EXPECT_FALSE(_hand->singleUserAIActiveButton()->activeSelf());
    EXPECT_FALSE(_hand->singleUserAIComponent()->gameObject().activeSelf());
}

}  // namespace

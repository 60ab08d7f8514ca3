/*
 * Exercises the player's hand in battle: its card slots, mana display, selection, emoticons,
 * options and unit information, along with the wave variant of the hand. The fixture seats a
 * player with a sample deck, starts a battle and initialises one hand; the tests then change the
 * shared deck, user data or manager and run a frame, because the hand takes up such changes while
 * frames run. Results are read from the hand's widgets, the manager, the toast requests and the
 * log. Fixtures derived from it alter a card sheet or the deck through two virtual hooks, which
 * SetUp calls before the hand exists.
 */
#include "battleui/BattleSceneForTutorial.h"
#include "engine/Engine.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <memory>
#include <vector>

#include "BattleUIFixture.h"
#include "battleui/BattleFieldWidgets.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/InGameHandCard.h"
#include "battleui/InGameOptions.h"
#include "battleui/UnitStatInfoPanel.h"
#include "battleui/UserHand.h"
#include "cards/CardComponents.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/MessagePopup.h"
#include "framework/ResourceLoader.h"
#include "engine/Physics.h"
#include "engine/render/Renderer.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/ViewComponents.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/PlayMode.h"
#include "lobby/options/GameOptionController.h"
#include "social/SocialComponents.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/CommonWidgets.h"
#include "widgets/EmoticonMenu.h"
#include "widgets/InGameCard.h"
#include "widgets/ToastMessage.h"
#include "widgets/effects/EffectWidgets.h"
#include "widgets/effects/LookAtTargetWithDirenting.h"

namespace {

using namespace krov;

// Six cards, rows 101 to 106 (costs 3, 3, 4, 3, 5, 2); the card of row 103 may swap to row 107.
// A shorter deck holds the first `slotCount` of them.
std::shared_ptr<InGameDeckData> SampleDeck(int slotCount = 6) {
    std::vector<Protocol::Card> cards;
    std::vector<Protocol::CardSlot> slots;
    for (int i = 1; i <= 7; ++i) {
        // Card 7 is kept whatever the deck's length, because slot 3 names it as its alternate.
        // With a slotCount of 3 the cards are 1, 2, 3 and 7, and the slots belong to 1, 2 and 3.
        if (i > slotCount && i != 7) continue;
        Protocol::Card card;
        card.CardNo = static_cast<uint64_t>(i);
        card.TableNo = 100 + i;
        card.Level = 1;
        card.Qty = 1;
        cards.push_back(card);
        // Card 7 gets no slot of its own; it is reached only through the slot of card 3.
        if (i == 7) continue;
        Protocol::CardSlot slot;
        slot.BaseCardNo = card.CardNo;
        if (i == 3) slot.EquipedCardNo = 7;
        slots.push_back(slot);
    }
    auto deck = std::make_shared<InGameDeckData>(cards, slots, nullptr);
    // The order list is set up here, before a hand or a test takes cards from the deck.
    deck->ResetCardOrderList();
    return deck;
}

// kMe is also the number stored as the signed-in user's in SetUp, which is how the hand tells the
// player's own emoticons from those of others.
constexpr uint64_t kMe = 1, kOpponent = 2;

class UserHandTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        // Called from SetUp rather than a constructor, so a derived fixture's override is the one
        // that runs. It comes before the deck and the battle are made, so the tables are read with
        // the changed sheet.
        EditSheets();
        RegisterCommonWidgetComponents();
        RegisterBattleInterfaceComponents();
        CopyRepositoryFiles({"InGameUI/NormalUserHand.json", "InGameUI/ReturnManaUI.json",
                             "UIUnitCard/InGameHandCard.json", "UIUnitCard/SummonCard.json",
                             "UIPrefab/InGameOptionSettingComponent.json", "emoticons/basic.json",
                             "emoticons/basic_menu.json", "UIComponentPrefab/CardInfoSingleStatItem.json"});
        RegisterSocialComponents();
        RegisterCardComponents();
        krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
        RegisterEffectWidgetComponents();
        // The test keeps the same deck object that the seated player holds, so UseCard on _deck
        // changes what the hand shows.
        _deck = MakeDeck();
        _me = SeatPlayer(0, _deck);
        StartBattle(180);
        // The user number and the emoticon set are stored before the hand is initialised, because
        // Initialize builds the emoticon menu from the stored set.
        StorageUser::instance().SetUserNo(kMe);
        StorageBattle::instance().SetMyEmoticonTableNo(1);
        _hand = ResourceLoader::CreatePrefab("InGameUI/NormalUserHand", nullptr, false)
                    ->GetComponent<NormalInGameUIUserHand>();
        _hand->Initialize();
    }
    // Before any table is read: a test's own change to the sample sheets.
    virtual void EditSheets() {}
    virtual std::shared_ptr<InGameDeckData> MakeDeck() { return SampleDeck(); }
    // The shipped card sheet, each row handed to `edit` with the header's
    // cells; a row it answers false for is left out.
    void EditCardSheet(
        const std::function<bool(std::vector<std::string>& cells, const std::vector<std::string>& header)>& edit) {
        std::string text;
        // Reads the sheet from the source data and not from the test's own copy, so a second call
        // starts from the shipped rows again and does not add to the first one's changes.
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/51_Card.txt", text));
        std::istringstream lines(text);
        std::string edited;
        std::vector<std::string> header;
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
            // The first line becomes the header and is written back without passing through
            // `edit`. For later lines, false skips the writing below and so removes the row.
            if (header.empty())
                header = cells;
            else if (!edit(cells, header))
                continue;
            for (size_t i = 0; i < cells.size(); ++i) edited += (i ? "\t" : "") + cells[i];
            edited += "\n";
        }
        WriteSheet("tabledata/51_Card", edited);
    }
    // The shipped card sheet with one cell of one row changed.
    void SetCardCell(const std::string& row, const std::string& column, const std::string& value) {
        EditCardSheet([&](std::vector<std::string>& cells, const std::vector<std::string>& header) {
            // A column name that is not found gives header.size(), which lies past the last cell
            // of a row no longer than the header, so the check below leaves the row as it is. The
            // same check covers a row with fewer cells than the header.
            const auto at = static_cast<size_t>(std::find(header.begin(), header.end(), column) - header.begin());
            if (!cells.empty() && cells[0] == row && at < cells.size()) cells[at] = value;
            return true;
        });
    }
    // Slots count from 0, while card numbers count from 1: Card(2) first holds card 3.
    InGameHandCard& Card(int slot) { return *_hand->handCard(slot); }
    engine::GameObject& Part(const char* path) {
        // Paths are relative to the hand panel, so "21_ManaReturn" stands for
        // "100_HandPanel/21_ManaReturn".
        engine::GameObject* part = _hand->gameObject().Find(std::string("100_HandPanel/") + path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    // Enabled shakes on the card widget of a slot: its bounces still running.
    int Bounces(int slot) {
        int running = 0;
        // A tween that has ended is no longer enabled, so the enabled ones are the bounces still
        // playing. A bool adds 0 or 1 to the sum.
        for (const engine::TweenPunch* punch : Card(slot).summonCard()->gameObject().GetComponents<engine::TweenPunch>())
            running += punch->enabled();
        return running;
    }
    // Moves the battle clock on by a frame's worth, as a playing battle does, and runs the frame.
    void PlayFrame(float seconds = 1.0f / 30) {
        int64_t passed = 0;
        // The clock moves before the frame runs, so the hand sees a changed time within that
        // frame. The passed ticks are an output that is not needed here.
        _manager->battleTimer().AdvanceLocal(seconds, passed);
        Step(seconds);
    }
    void SetMana(float mana) {
        // The value alone redraws nothing; the frame after it lets the hand read the new mana, so
        // a caller can check the widgets straight away.
        _me->SetManaValue(mana);
        Step();
    }

    std::shared_ptr<InGameDeckData> _deck;
    std::shared_ptr<InGameUserData> _me;
    NormalInGameUIUserHand* _hand = nullptr;
};

TEST_F(UserHandTest, ShowsTheFirstFourSlotsAndTheNextCard) {
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(Card(slot).cardSlotData()->mainCardNo(), uint64_t(slot + 1));
    ASSERT_NE(_hand->nextCard(), nullptr);
    EXPECT_EQ(_hand->nextCard()->cardData()->cardNo(), 5u);
    EXPECT_TRUE(Card(2).swapButton()->activeSelf()) << "the slot with an alternate card";
    EXPECT_FALSE(Card(0).swapButton()->activeSelf());
}

TEST_F(UserHandTest, ManaDrivesTheLabelGaugeTintsAndTheMaximumEffect) {
    // The label shows the whole part, 9, while the plain gauge takes the exact share, 9.99 / 10 =
    // 0.999. The maximum effect needs a full 10, so the nearly full gauge does not start it.
    SetMana(9.99f);
    EXPECT_EQ(_hand->manaLabel()->text(), "9");
    EXPECT_NEAR(_hand->processGauge()->fillAmount, 0.999f, 1e-5);
    EXPECT_FALSE(_hand->isMaxManaOn());

    SetMana(2.5f);
    EXPECT_EQ(_hand->manaLabel()->text(), "2");
    const InGameCard& shortCard = *Card(0).summonCard();
    EXPECT_NE(shortCard.background()->color.r, 1.0f) << "a 3-cost card is tinted while mana is 2";
    RunFor(0.2);
    EXPECT_NEAR(_hand->filterGauge()->fillAmount, 0.2f, 1e-5) << "the animated gauge settles on the whole mana";

    SetMana(10);
    EXPECT_TRUE(_hand->isMaxManaOn());
    EXPECT_TRUE(_hand->maxManaFX()->activeSelf());
    SetMana(9.5f);
    EXPECT_FALSE(_hand->isMaxManaOn());
}

TEST_F(UserHandTest, EachCardIsTintedByItsOwnShownCardsCostWhileTheManaAndTheHandChange) {
    // Slots 0 to 3 hold costs 3, 3, 4, 3; the next card costs 5.
    auto isTinted = [this](int slot) {
        const InGameCard& card = *Card(slot).summonCard();
        // An untinted part has a red value of exactly 1; the test accepts any other value as a
        // tint and does not depend on the tint's colour.
        const bool background = card.background()->color.r != 1.0f;
        EXPECT_EQ(card.costLabel()->color.r != 1.0f, background) << "slot " << slot << ": every part takes the tint";
        return background;
    };
    struct Case {
        float mana;
        bool playFirstCard;
        std::vector<bool> tinted;
    };
    // A slot is tinted when its cost is above the mana: at 3.5 the costs 3, 3, 4, 3 leave only
    // slot 2 short. The rows build on one another: once the first card is played, slot 0 holds the
    // card of cost 5, so it is tinted at 4.0 and clear again at 5.0.
    const Case cases[] = {
        {3.5f, false, {false, false, true, false}},
        {2.5f, false, {true, true, true, true}},
        {2.9f, false, {true, true, true, true}},
        {3.0f, false, {false, false, true, false}},
        {4.0f, false, {false, false, false, false}},
        {4.0f, true, {true, false, false, false}},
        {5.0f, false, {false, false, false, false}},
        {0.0f, false, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        if (c.playFirstCard) {
            // UseCard moves the cards inside the deck, and the flag tells the hand to read the
            // slots again on its next frame.
            _deck->UseCard(0);
            _deck->setIsDeckChanged(true);
        }
        SetMana(c.mana);
        Step();
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(isTinted(slot), c.tinted[static_cast<size_t>(slot)]) << "mana " << c.mana << ", slot " << slot;
    }
}

// The mana stays put while what a slot shows changes under the hand: the
// slot turns to its other card, or a shown card wears a costume of another
// cost. The tint follows the new cost from the next frame on.
TEST_F(UserHandTest, ACardThatTurnsOrWearsACostumeIsTintedByItsNewCostAtTheSameMana) {
    auto isTinted = [this](int slot) { return Card(slot).summonCard()->background()->color.r != 1.0f; };
    const std::shared_ptr<CardSlotData> turning = Card(2).cardSlotData();
    // Taken while the slot still shows its first card. After ChangeCard this same object is the
    // shown one, so asking the slot again later would give the other card.
    const std::shared_ptr<CardData> alternate = turning->subCard();
    const std::shared_ptr<CardData> first = Card(0).cardSlotData()->mainCard();
    ASSERT_TRUE(alternate && first);
    struct Change {
        const char* what;
        std::function<void()> make;
        std::vector<bool> tinted;
    };
    // At a mana of 3.5 the shown costs go from 3, 3, 4, 3 to 3, 3, 2, 3 when slot 2 turns, then to
    // 5, 3, 2, 3 with the costume, and to 5, 3, 4, 3 when it turns back. A costume on the hidden
    // card changes no tint until that card is shown.
    const Change changes[] = {
        {"slot 2 shows its cost-4 card", [] {}, {false, false, true, false}},
        {"its hidden card wears a cost-2 costume", [&] { alternate->SetSpecialData(106); }, {false, false, true, false}},
        {"slot 2 turns to it", [&] { turning->ChangeCard(); }, {false, false, false, false}},
        {"slot 0's card wears a cost-5 costume", [&] { first->SetSpecialData(105); }, {true, false, false, false}},
        {"slot 2 turns back", [&] { turning->ChangeCard(); }, {true, false, true, false}},
    };
    // Set once before the loop, so a change of mana cannot be what renews the tints.
    SetMana(3.5f);
    for (const Change& change : changes) {
        change.make();
        Step();
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(isTinted(slot), change.tinted[static_cast<size_t>(slot)]) << change.what << ", slot " << slot;
    }
}

TEST_F(UserHandTest, SelectingRaisesTheCardAndHandsItToTheManagerUntilTheTouchEnds) {
    _hand->SelectCard(1);
    EXPECT_EQ(_hand->curSelectedCard(), 1);
    ASSERT_NE(_manager->selectedCardData(), nullptr);
    EXPECT_EQ(_manager->selectedCardData()->cardNo(), 2u);
    // Time enough for the raise to finish; the selected card then stands 30 above its place.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 30);
    EXPECT_TRUE(_hand->selectedUnitSummonCost()->gameObject().activeSelf());
    // The gauge is 500 wide, so a cost of 3 gives 3 × 500 / 10 + 23.2 = 173.2, which the
    // whole-number width holds as 173.
    EXPECT_EQ(_hand->selectedUnitSummonCost()->width, 3 * 50 + 23) << "3 × gauge width / 10 + 23.2";

    _hand->SelectCard(0);
    EXPECT_EQ(_hand->curSelectedCard(), 1) << "a second touch while the first is down is ignored";
    // The end of the touch is injected and needs a frame to be processed. Without it the hand
    // would go on ignoring SelectCard, as it did just above.
    engine::Engine::Current().input().InjectTouch({0, {0, 0}, engine::TouchPhase::Ended});
    Step();
    _hand->SelectCard(0);
    EXPECT_EQ(_hand->curSelectedCard(), 0);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 0) << "the first card drops back at once";

    _hand->CancelSelectCard();
    // -1 stands for no selected card, and the manager's card is cleared along with it.
    EXPECT_EQ(_hand->curSelectedCard(), -1);
    EXPECT_EQ(_manager->selectedCardData(), nullptr);
}

TEST_F(UserHandTest, APlayedCardRisesIntoItsSlotAndTheNextCardFollows) {
    // The selection matters: when the played card was the selected one, its replacement starts at
    // -300 and rises, while a play without a selection changes the slot in place, as the second
    // half shows.
    _hand->SelectCard(0);
    _deck->UseCard(0);
    _deck->setIsDeckChanged(true);
    Step();
    EXPECT_EQ(Card(0).cardSlotData()->mainCardNo(), 5u) << "the next card takes the played slot";
    EXPECT_EQ(_hand->nextCard()->cardData()->cardNo(), 6u);
    EXPECT_FLOAT_EQ(Card(0).gameObject().localPosition().y, -300);
    EXPECT_EQ(_hand->curSelectedCard(), -1);
    EXPECT_FALSE(_hand->selectedUnitSummonCost()->gameObject().activeSelf());
    RunFor(1.4);
    EXPECT_FLOAT_EQ(Card(0).gameObject().localPosition().y, 0);

    // With no card selected the hand and the next card only change, in place.
    _deck->UseCard(1);
    _deck->setIsDeckChanged(true);
    Step();
    EXPECT_FALSE(_deck->isDeckChanged());
    EXPECT_EQ(Card(1).cardSlotData()->mainCardNo(), 6u);
    // Behind the hand wait cards 5 and 6. The first play brings 5 in and puts 1 at the end,
    // leaving 6 and 1; the second brings 6 in, so 1 is next.
    EXPECT_EQ(_hand->nextCard()->cardData()->cardNo(), 1u);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 0);
    EXPECT_FLOAT_EQ(_hand->nextCard()->gameObject().localPosition().y, 0);
}

TEST_F(UserHandTest, ReservationCallsFindTheCardByNumberOrSayItIsNotInTheHand) {
    const auto second = Card(1).cardSlotData()->mainCard();
    _hand->HideReservationCard(*second);
    EXPECT_FALSE(Card(1).gameObject().activeSelf());
    _hand->ReservationSummon(*second);
    EXPECT_TRUE(Card(1).gameObject().activeSelf());
    EXPECT_EQ(_hand->curSelectedCard(), 1);

    _hand->ReservationCancel(*second);
    // A cancelled card starts from 250 above its slot at 0.7 of its size and glides back, reaching
    // its place and full size within the 0.3 s run below.
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 250);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localScale().x, 0.7f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 0);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localScale().x, 1);

    engine::LogCapture log;
    // The number 99 is not in the hand, although row 101 is the row of slot 0's card. A lookup by
    // table row would find that card, so this shows that the search goes by card number.
    const CardData stranger(99, 101, 1, 1, 0, 0, 0, 0);
    _hand->HideReservationCard(stranger);
    _hand->SetCardPositionToZero(stranger);
    // Summon and cancel show every card before they look the card up.
    _hand->HideReservationCard(*second);
    _hand->ReservationSummon(stranger);
    EXPECT_TRUE(Card(1).gameObject().activeSelf());
    _hand->HideReservationCard(*second);
    _hand->ReservationCancel(stranger);
    EXPECT_TRUE(Card(1).gameObject().activeSelf());
    for (const char* method : {"HideReservationCard", "SetCardPositionToZero", "ReservationSummon", "ReservationCancel"})
        EXPECT_TRUE(log.Contains(std::string("[NormalInGameUIUserHand] ") + method +
                                 ", handCardIndex < 0. Can't find card from hand."))
            << method;
    EXPECT_EQ(_hand->curSelectedCard(), 1) << "nothing else changes";
    EXPECT_FLOAT_EQ(Card(1).gameObject().localPosition().y, 0);
    EXPECT_FLOAT_EQ(Card(1).gameObject().localScale().x, 1);
}

TEST_F(UserHandTest, HandCardSwapsAfterItsChangeTimeAndLongPressFiresAfterHalfASecond) {
    InGameHandCard& card = Card(2);
    EXPECT_TRUE(card.isSwapCoolTime()) << "a card new in the hand waits its change time";
    // Refused, because the change time is still running, so the slot keeps card 3.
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
    // Held for 0.3 s, which is short of the half second. The wait after the release shows that
    // letting go also drops the pending long press, so it does not fire later.
    card.OnPointerPress(true);
    RunFor(0.3);
    card.OnPointerPress(false);
    RunFor(0.5);
    EXPECT_EQ(longPresses, 0);
    card.OnPointerPress(true);
    RunFor(0.6);
    // The start of a drag ends a press just as a release does, which makes two ends: one from the
    // first press and one from this.
    card.OnPointerDragStart();
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(pressEnds, 2);
}

// A card given no slot, or a slot whose card the card table lacks, is shown
// as it is: no change time to wait, and the swap still turns the slot.
TEST_F(UserHandTest, AHandCardWithoutASlotOrWithoutItsCardsRowHasNoChangeTime) {
    InGameHandCard& card = Card(0);
    card.SetData(nullptr, nullptr);
    EXPECT_EQ(card.cardSlotData(), nullptr);
    card.SwapButtonClick();
    EXPECT_EQ(card.cardSlotData(), nullptr) << "nothing to swap";

    // The first card is the one shown and its row 999 is not in the table; the second is the
    // alternate. The swap then makes card 99 the main card even though no change time could be
    // read.
    const CardDataList cards{std::make_shared<CardData>(98, 999, 1, 1, 0, 0, 0, 0),
                             std::make_shared<CardData>(99, 101, 1, 1, 0, 0, 0, 0)};
    card.SetData(std::make_shared<CardSlotData>(cards), nullptr);
    EXPECT_FALSE(card.isSwapCoolTime()) << "no row, no change time";
    card.SwapButtonClick();
    EXPECT_EQ(card.cardSlotData()->mainCardNo(), 99u);
}

// A swap while cooling down or without an alternate card changes nothing
// and plays the failure sound; a swap plays its own, drops the hand's
// selection and fills the progress again, which falls from just under full
// to empty over the card's change time (2 s).
TEST_F(UserHandTest, ASwapPlaysItsSoundAndItsProgressEmptiesOverTheChangeTime) {
    CopyRepositoryFiles({"Sound/Se/failure_sound.clip", "effectsound/shop_item_refresh_sound.clip"});
    HearEffectSounds();
    const auto plays = [](const std::string& name) { return EffectSoundPlays(name); };
    InGameHandCard& card = Card(2);
    // A reference to the widget's own value, so each later read gives the current fill without
    // fetching it again.
    const float& fill = card.swapProgress()->fillAmount;
    Step();
    EXPECT_GT(fill, 0.95f);
    EXPECT_LT(fill, 1.0f);
    // Two refusals for two reasons: slot 2 has an alternate but is cooling down, and slot 0 has no
    // alternate card.
    card.SwapButtonClick();
    Card(0).SwapButtonClick();

    EXPECT_EQ(plays("failure_sound"), 2) << "cooling down, and no alternate card";
    EXPECT_EQ(card.cardSlotData()->mainCardNo(), 3u);

    float last = fill;
    // The cap of 70 frames ends the loop if the cooling never does, and the assertion after it
    // then fails instead of the test hanging.
    for (int frame = 0; frame < 70 && card.isSwapCoolTime(); ++frame) {
        Step();
        EXPECT_LE(fill, last);
        last = fill;
    }
    ASSERT_FALSE(card.isSwapCoolTime());
    EXPECT_EQ(fill, 0.0f);

    // A press and a release select the card, which gives the swap a selection to drop.
    card.OnPointerPress(true);
    card.OnPointerPress(false);
    ASSERT_EQ(_hand->curSelectedCard(), 2);
    card.SwapButtonClick();
    EXPECT_EQ(plays("shop_item_refresh_sound"), 1);
    EXPECT_EQ(_hand->curSelectedCard(), -1) << "the swap drops the selection";
    EXPECT_EQ(card.summonCard()->cardData()->cardNo(), 7u);
    Step();
    EXPECT_GT(fill, 0.95f) << "full again after the swap";
}

TEST_F(UserHandTest, TheOptionMenuFeedsTheHandAndTheSingleBattleMenusFollowTheirRules) {
    InGameOptionSettingComponent* menu = _hand->inGameOptionSettingComponent();
    ASSERT_TRUE(menu) << "the option menu is made under the hand panel";
    EXPECT_FALSE(menu->imageButton(InGameOptionData::Option::kEmoticonReceive)->rootObject()->activeSelf())
        << "no emoticon switch in a single-player battle";
    // The switch is hidden, but the option behind it keeps its value: receiving is still on.
    EXPECT_TRUE(_hand->inGameOptionData().GetOptionValue(InGameOptionData::Option::kEmoticonReceive));

    menu->imageButton(InGameOptionData::Option::kBattleMapEffectOn)->ButtonClick();
    // The click reaches two places: the option data the hand works from and the stored game
    // setting.
    EXPECT_TRUE(_hand->inGameOptionData().GetOptionValue(InGameOptionData::Option::kBattleMapEffectOn));
    EXPECT_TRUE(GameOptionController::instance().GetSettingBoolean(
        GameOptionController::OptionFlag::BATTLE_MAP_EFFECT_ACTIVATED, false));

    EXPECT_FALSE(_hand->singleModeExitButton()->activeSelf()) << "no signed-in user: no exit";
    EXPECT_FALSE(_hand->IsUserAIActive()) << "auto-play only in repeat story battles";
    EXPECT_FALSE(_hand->singleUserAIActiveButton()->activeSelf());
    EXPECT_FALSE(_hand->singleUserAIComponent()->gameObject().activeSelf());
}

// The exit is offered to a signed-in user from the init table's sub-story
// (1 in the sample) on, in training, gold rush, world raid and story battles
// only; pressed once no longer offered, the button hides itself.
TEST_F(UserHandTest, TheExitIsOfferedFromTheInitTablesSubStoryInTheSingleModesOnly) {
    // Adds the signed-in user that the exit needs. The pool is shared between tests, so the user
    // is removed again at the end.
    UserDataPoolManager::instance().AddUserData(
        std::make_shared<UserData>(kMe, "me", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0));
    StorageUser& user = StorageUser::instance();
    struct Case {
        int availableSubStoryNo;
        BattleModeType mode;
        bool exitable;
    };
    // The first pair differs only in the sub-story number, 0 against 1, and shows the lower limit.
    // The remaining rows stay at 1, so there the mode alone decides.
    const Case cases[] = {{0, BattleModeType::Training, false},   {1, BattleModeType::Training, true},
                          {1, BattleModeType::GoldRush, true},    {1, BattleModeType::WorldRaid, true},
                          {1, BattleModeType::StoryWorld2, true}, {1, BattleModeType::LadderAI, false},
                          {1, BattleModeType::Plunder, false},    {1, BattleModeType::Wave, false},
                          {1, BattleModeType::Story, false},      {1, BattleModeType::EndStory, false}};
    for (const Case& c : cases) {
        user.SetAvaliableSubStoryNo(c.availableSubStoryNo);
        EXPECT_EQ(_hand->IsSingleExitableBattleModeType(c.mode), c.exitable)
            << EnumName(c.mode) << " from sub-story " << c.availableSubStoryNo;
    }

    user.SetAvaliableSubStoryNo(1);
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Training, 1);
    // A second hand is made because the button's first state is settled in Initialize; the
    // fixture's hand was initialised before there was a signed-in user.
    auto* hand = ResourceLoader::CreatePrefab("InGameUI/NormalUserHand", nullptr, false)
                     ->GetComponent<NormalInGameUIUserHand>();
    hand->Initialize();
    ASSERT_TRUE(hand->singleModeExitButton()->activeSelf()) << "a training battle offers the exit";
    CopyRepositoryFiles({"UIPrefab/MessagePopup.json"});
    RegisterViewComponents();
    hand->singleModeExitButton()->GetComponent<engine::UIButton>()->OnPointerClick();
    const MessagePopup* ask = MessagePopup::currentMessagePopup();
    ASSERT_NE(ask, nullptr) << "an exitable mode asks first";
    EXPECT_EQ(ask->type(), GlobalMessagePopup::PopupType::YesNo);
    EXPECT_EQ(ask->titleText(), TableUIString::GetUIString(404));
    EXPECT_EQ(ask->messageText(), TableUIString::GetUIString(56));
    ASSERT_FALSE(ask->buttonTexts().empty());
    EXPECT_EQ(ask->buttonTexts().front(), TableUIString::GetUIString(311));
    // Closed before the second click, so that the question does not stay open.
    GlobalMessagePopup::CurrentMessagePopupClose();
    // 0 is below the sub-story the exit starts from, so the same button now finds the mode not
    // exitable and hides instead of asking.
    user.SetAvaliableSubStoryNo(0);
    hand->singleModeExitButton()->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(hand->singleModeExitButton()->activeSelf()) << "no longer exitable: the button hides";
    UserDataPoolManager::instance().RemoveUserData(kMe);
}

TEST_F(UserHandTest, EmoticonsAreSentAtMostTheLimitHalfASecondApart) {
    auto countText = [](int left) { return TextFormat::Format(TableUIString::GetUIString(833), {left, 5}); };
    EXPECT_EQ(_hand->emoticonLimitCountLabel()->text(), countText(5)) << "the sample limit is 5";
    _hand->EmoticonMenuOpen();
    EXPECT_TRUE(_hand->isEmoticonMenuOpen());
    engine::GameObject* root = engine::GameObject::Create("Root");
    // The field looks for an open menu from a root object, so the hand is put under one.
    _hand->gameObject().SetParent(root);
    BattleFieldWidgets widgets;
    EXPECT_TRUE(widgets.IsEmoticonMenuOpen(root)) << "the field root hears the open menu";

    _hand->SelectEmoticon(2);
    EXPECT_FALSE(_hand->isEmoticonMenuOpen()) << "a send closes the menu";
    EXPECT_FALSE(widgets.IsEmoticonMenuOpen(root));
    EXPECT_EQ(_hand->emoticonLimitCountLabel()->text(), countText(4));
    // 0.3 s after the send is inside the half-second gap. The request is dropped and does not
    // count against the limit, as the four sends that follow show.
    RunFor(0.3, 0.1);
    _hand->SelectEmoticon(1);
    EXPECT_EQ(_manager->emoticonRequests, std::vector<int>{2}) << "within 0.5 s: ignored";
    // With the first send these four make the limit of 5, each 0.6 s after the one before and so
    // clear of the gap. The requests become 2, 0, 1, 2, 3.
    for (int i = 0; i < 4; ++i) {
        RunFor(0.6, 0.1);
        _hand->SelectEmoticon(i);
    }
    EXPECT_EQ(_manager->emoticonRequests, (std::vector<int>{2, 0, 1, 2, 3}));
    EXPECT_EQ(_hand->emoticonLimitCountLabel()->text(), countText(0));
    // Waiting out the gap leaves the used-up limit as the only reason for the refusal, which is
    // answered with a toast.
    RunFor(0.6, 0.1);
    _hand->SelectEmoticon(0);
    EXPECT_EQ(_manager->emoticonRequests.size(), 5u);
    ASSERT_FALSE(ToastMessage::requests().empty());
    EXPECT_EQ(ToastMessage::requests().back().message, TableContentsClientError::GetData(7)->messageText());
}

TEST_F(UserHandTest, TheMenuBackgroundCatchesTouchesUntilAFractionOfASecondAfterClosing) {
    auto menuParts = TREE::GetChildList<engine::GameObject>(const_cast<engine::GameObject*>(_hand->emoticonMenuObj()));
    ASSERT_TRUE(menuParts.count(0));
    const engine::BoxCollider* background = menuParts[0]->GetComponent<engine::BoxCollider>();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->enabled()) << "closed at the start";
    _hand->EmoticonMenuOpen();
    EXPECT_TRUE(background->enabled());
    _hand->EmoticonMenuClose();
    EXPECT_FALSE(_hand->isEmoticonMenuOpen());
    // The background is switched off 0.15 s after closing: at 0.1 s it still catches touches, and
    // at 0.2 s it no longer does.
    RunFor(0.1, 0.05);
    EXPECT_TRUE(background->enabled()) << "still on 0.1 s after closing";
    RunFor(0.1, 0.05);
    EXPECT_FALSE(background->enabled()) << "off 0.15 s after closing";

    _hand->EmoticonMenuOpen();
    _hand->EmoticonMenuClose();
    RunFor(0.1, 0.05);
    // Opened again 0.1 s after the close, while the switch-off is still pending. At 0.3 s that
    // moment is long past, and the background has to be on.
    _hand->EmoticonMenuOpen();
    RunFor(0.2, 0.05);
    EXPECT_TRUE(background->enabled()) << "a menu opened again keeps its background";

    // Each close turns the background off 0.15 s after it, a second close
    // of the closed menu not putting the first one's off.
    _hand->EmoticonMenuClose();
    RunFor(0.1, 0.05);
    // The second close comes 0.1 s after the first. The check at 0.2 s is past the first close's
    // 0.15 s but only 0.1 s after the second, so it would fail if the second close restarted the
    // wait.
    _hand->EmoticonMenuClose();
    RunFor(0.1, 0.05);
    EXPECT_FALSE(background->enabled()) << "off 0.15 s after the first close";
}

TEST_F(UserHandTest, ReceivedEmoticonsShowForTheirSenderWhenReceivingIsOnOrTheyAreOwn) {
    auto* receiveSwitch = _hand->inGameOptionSettingComponent()->imageButton(InGameOptionData::Option::kEmoticonReceive);
    // Receiving is on at the start, so this click turns it off. The click further down turns it on
    // again, with a different toast.
    receiveSwitch->ButtonClick();
    EXPECT_EQ(ToastMessage::requests().back().message, TableUIString::GetUIString(835));
    _manager->ReportEmoticon(kOpponent, 1, 1);
    EXPECT_EQ(_hand->emoticonObject(kOpponent), nullptr) << "receiving is off";
    _manager->ReportEmoticon(kMe, 1, 2);
    const engine::GameObject* mine = _hand->emoticonObject(kMe);
    ASSERT_NE(mine, nullptr) << "the player's own emoticon always shows";
    EXPECT_TRUE(mine->activeSelf());
    EXPECT_EQ(mine->GetComponent<engine::UISprite>()->spriteName, "basic_cry_0");
    EXPECT_EQ(mine->parent()->name(), "1_Allies");

    receiveSwitch->ButtonClick();
    EXPECT_EQ(ToastMessage::requests().back().message, TableUIString::GetUIString(834));
    ASSERT_TRUE(_hand->inGameOptionData().GetOptionValue(InGameOptionData::Option::kEmoticonReceive));
    _manager->ReportEmoticon(kOpponent, 1, 3);
    ASSERT_NE(_hand->emoticonObject(kOpponent), nullptr);
    EXPECT_EQ(_hand->emoticonObject(kOpponent)->parent()->name(), "2_Enemies");
    EXPECT_EQ(_hand->emoticonObject(kOpponent)->GetComponent<engine::UISprite>()->spriteName, "basic_angry_0");

    engine::LogCapture log;
    _manager->ReportEmoticon(kOpponent, 1, 8);
    _manager->ReportEmoticon(kOpponent, 99, 0);
    EXPECT_TRUE(log.Contains("ReceiveEmoticon, emoticonIdx is not in the set. emoticonNo= 1, emoticonIdx= 8"));
    EXPECT_TRUE(log.Contains("[InGameUIUserHandBase] ReceiveEmoticon, emoticonTableData is null. emoticonNo= 99"));
    // Neither an index outside the set nor an unknown set disturbs the display: the sender's last
    // good emoticon stays.
    EXPECT_EQ(_hand->emoticonObject(kOpponent)->GetComponent<engine::UISprite>()->spriteName, "basic_angry_0");
}

// The tables may lack a set or a card another part of the game names: the
// hand keeps its menu without the player's set, an emoticon whose display
// the resources lack shows nothing (the sender's next one is shown), and the
// unit information of a card without its row stays empty.
TEST_F(UserHandTest, AMissingEmoticonSetDisplayOrCardRowLeavesItsPartEmpty) {
    CopyRepositoryFiles({"InGameUI/WaveUserHand.json"});
    // Stored before the two hands are made, since Initialize looks the set up. It is put back to 1
    // once both exist, and the hand made without a set still has no buttons.
    StorageBattle::instance().SetMyEmoticonTableNo(99);
    auto* wave = ResourceLoader::CreatePrefab("InGameUI/WaveUserHand", nullptr, false)->GetComponent<WaveInGameUIUserHand>();
    wave->Initialize();
    EXPECT_EQ(wave->emoticonMenuObj()->GetComponentInChildren<EmoticonMenu>(true), nullptr)
        << "the wave hand skips the menu without the set";
    auto* hand = ResourceLoader::CreatePrefab("InGameUI/NormalUserHand", nullptr, false)
                     ->GetComponent<NormalInGameUIUserHand>();
    hand->Initialize();
    StorageBattle::instance().SetMyEmoticonTableNo(1);
    ASSERT_NE(hand->emoticonMenuObj(), nullptr);
    EXPECT_EQ(hand->emoticonMenuObj()->GetComponentInChildren<EmoticonMenu>(true), nullptr) << "no set, no buttons";
    EXPECT_EQ(hand->emoticonLimitCountLabel()->text(),
              TextFormat::Format(TableUIString::GetUIString(833), {5, 5}));
    // The menu opens even though it has no buttons in it.
    hand->emoticonMenuOpenBtn()->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(hand->isEmoticonMenuOpen());

    _manager->ReportEmoticon(kOpponent, 2, 0);  // the knight set, whose display is not copied here; the new hand hears it
    EXPECT_EQ(hand->emoticonObject(kOpponent), nullptr);
    // The failed display is not held against the sender: no object was kept for it, so the next
    // emoticon makes a new one.
    _manager->ReportEmoticon(kOpponent, 1, 0);
    ASSERT_NE(hand->emoticonObject(kOpponent), nullptr) << "the sender's next emoticon makes its display";
    EXPECT_EQ(hand->emoticonObject(kOpponent)->GetComponent<engine::UISprite>()->spriteName, "basic_hello_0");

    UnitStatInfoPanel panel;
    panel.Bind(&Part("31_UnitStatInfo"));
    // The text is remembered first, because the expectation is that SetData leaves the label alone
    // when the card has no row.
    const std::string nameBefore = Part("31_UnitStatInfo/1_Name").GetComponent<engine::UILabel>()->text();
    ASSERT_TRUE(panel.Open());
    panel.SetData(CardData(98, 999, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(Part("31_UnitStatInfo/1_Name").GetComponent<engine::UILabel>()->text(), nameBefore);
}

TEST_F(UserHandTest, ALongPressShowsTheSelectedCardsUnitInformationUntilRelease) {
    InGameHandCard& card = Card(1);
    card.OnPointerPress(true);
    // The long press fires after half a second: the panel is closed at 0.4 s and open at 0.6 s.
    RunFor(0.4);
    EXPECT_FALSE(_hand->unitStatInfo().isOpen());
    RunFor(0.2);
    ASSERT_TRUE(_hand->unitStatInfo().isOpen());
    const engine::GameObject* panel = _hand->unitStatInfo().panel();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->Find("1_Name")->GetComponent<engine::UILabel>()->text(),
              Card(1).cardSlotData()->mainCard()->cardTableData()->nameText());
    int shownLines = 0;
    // Counts the active stat lines. The exact number depends on the card's data, so the test asks
    // only for more than none.
    for (engine::GameObject* line : panel->Find("2_Stats")->children()) shownLines += line->activeSelf();
    EXPECT_GT(shownLines, 0);
    card.OnPointerPress(false);
    EXPECT_FALSE(_hand->unitStatInfo().isOpen());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UserHandTest, TheWaveHandHasOnlyTheEmoticonMenuAndInWavePlayTheOptionMenu) {
    CopyRepositoryFiles({"InGameUI/WaveUserHand.json"});
    auto makeHand = [] {
        auto* hand = ResourceLoader::CreatePrefab("InGameUI/WaveUserHand", nullptr, false)->GetComponent<WaveInGameUIUserHand>();
        hand->Initialize();
        return hand;
    };
    // Made before the play mode changes and compared with a hand made after it, because the option
    // menu is decided in Initialize.
    WaveInGameUIUserHand* hand = makeHand();
    EXPECT_EQ(hand->inGameOptionSettingComponent(), nullptr) << "no option menu outside wave play";
    ASSERT_TRUE(hand->emoticonMenuOpenBtn());
    hand->emoticonMenuOpenBtn()->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(hand->isEmoticonMenuOpen());
    hand->SelectEmoticon(3);
    RunFor(0.3, 0.1);
    hand->SelectEmoticon(3);
    EXPECT_EQ(_manager->emoticonRequests, std::vector<int>{3}) << "the same half-second gap";
    // The count is what is left and not what was sent: 5 less the one send that went through. The
    // second came 0.3 s later and cost nothing.
    EXPECT_EQ(hand->emoticonSendCount(), 4);

    StorageBattle::instance().SetPlayMode(PlayMode::WAVE_BATTLE);
    WaveInGameUIUserHand* waveHand = makeHand();
    ASSERT_NE(waveHand->inGameOptionSettingComponent(), nullptr);
    EXPECT_TRUE(waveHand->inGameOptionSettingComponent()
                    ->imageButton(InGameOptionData::Option::kEmoticonReceive)
                    ->rootObject()
                    ->activeSelf());
    // A hand whose layout lacks its panel still makes its option menu.
    auto* bare = engine::GameObject::Create("WaveUserHand")->AddComponent<WaveInGameUIUserHand>();
    bare->Initialize();
    EXPECT_NE(bare->inGameOptionSettingComponent(), nullptr);
    // The play mode is stored outside the fixture's own objects, so it is set back for whatever
    // runs next.
    StorageBattle::instance().SetPlayMode(PlayMode::SINGLE);
}

TEST_F(UserHandTest, TheTutorialFindsTheHandOfEitherKind) {
    krov::BattleSceneForTutorial scene;
    EXPECT_EQ(scene.FindHandView(), &_hand->gameObject());
    engine::Engine::Current().Destroy(&_hand->gameObject());
    // Frames run after Destroy so that the normal hand is gone before the search is made again
    // with the wave hand in place.
    RunFor(0.05);
    CopyRepositoryFiles({"InGameUI/WaveUserHand.json"});
    auto* wave = ResourceLoader::CreatePrefab("InGameUI/WaveUserHand", nullptr, false)->GetComponent<WaveInGameUIUserHand>();
    EXPECT_EQ(scene.FindHandView(), &wave->gameObject());
}

TEST_F(UserHandTest, StoryBattlesOfferNoEmoticonMenu) {
    EXPECT_TRUE(_hand->emoticonMenuOpenBtn()->activeSelf()) << "training offers it";
    // The mode is set before the new hand is created, since Initialize decides whether the menu is
    // offered. It returns to Training at the end of the test.
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::StoryWorld2, 1);
    auto* story = ResourceLoader::CreatePrefab("InGameUI/NormalUserHand", nullptr, false)
                      ->GetComponent<NormalInGameUIUserHand>();
    story->Initialize();
    EXPECT_FALSE(story->emoticonMenuOpenBtn()->activeSelf());
    EXPECT_FALSE(story->emoticonMenuObj()->activeSelf());
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Training, 1);
}

TEST_F(UserHandTest, TheDescriptionShowsItsTextAndTheCameraWalksOnlyWhereTheStageAllowsIt) {
    _hand->VisibleCardDescription("Hits the air");
    engine::GameObject* description = _hand->gameObject().Find("100_HandPanel/1021_CardDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->activeSelf());
    EXPECT_EQ(description->GetComponent<engine::UILabel>()->text(), "Hits the air");

    const size_t toastsBefore = ToastMessage::requests().size();
    // With no camera the call still turns the zoom mode on, and a toast says that it cannot be
    // used. The second call, made with a main camera in place, turns the mode off and adds no
    // toast.
    _hand->CameraWalk();
    EXPECT_TRUE(_hand->isZoomMode());
    ASSERT_EQ(ToastMessage::requests().size(), toastsBefore + 1) << "no camera to walk";
    EXPECT_EQ(ToastMessage::requests().back().message, "Can not use the camera in this stage.");

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMain = true;
    cameraObject->AddComponent<LookAtTargetWithDirenting>();
    _hand->CameraWalk();
    EXPECT_FALSE(_hand->isZoomMode());
    EXPECT_EQ(ToastMessage::requests().size(), toastsBefore + 1) << "the camera walks";
    EXPECT_FALSE(cameraObject->GetComponent<LookAtTargetWithDirenting>()->isFocusMode());

    // No frame runs between the start of the routine and the check, so the routine takes its first
    // step at once: 60 × 0.995 = 59.7.
    _hand->StartRoutine(_hand->CameraZoomIn(), "CameraZoomIn");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60 * 0.995f);
}

// The doubling notice shows while the rule's burning second is left, in the
// frames in which the battle clock moves; a frame whose clock stands still
// shows nothing.
TEST_F(UserHandTest, TheBurningSecondShowsTheDoublingNoticeInFramesWhoseClockMoves) {
    engine::GameObject& notice = Part("1_ManaDouble");
    engine::GameObject& event = Part("1000_BurningNotice");
    struct Case {
        const char* what;
        double playTime;
        bool clockMoves;
        bool shown;
    };
    // The sample rule burns at 60 s of the 180-second battle.
    const Case cases[] = {
        {"61.9 s left", 118.0, true, false},
        {"60.5 s left, the clock standing still", 119.5, false, false},
        {"60.4 s left", 119.5, true, true},
        {"59.9 s left", 120.0, true, true},
    };
    for (const Case& c : cases) {
        _manager->SetPlayTime(c.playTime);
        if (c.clockMoves)
            PlayFrame(0.1f);
        else
            Step();
        EXPECT_EQ(notice.activeSelf(), c.shown) << c.what;
        EXPECT_EQ(event.activeSelf(), c.shown) << c.what;
    }
}

TEST_F(UserHandTest, ACardBouncesOnceInTheFrameTheWholeManaReachesItsCost) {
    // Slots 0 to 3 cost 3, 3, 4, 3.
    struct Case {
        float mana;
        std::vector<int> bounces;
    };
    // What counts is the step of the whole mana: 2.9 to 3.2 goes from 2 to 3, so the three cards
    // of cost 3 bounce, and 3.9 is still 3. At 4.0 only the card of cost 4 bounces, since the
    // others could be paid before.
    const Case cases[] = {
        {2.9f, {0, 0, 0, 0}},
        {3.2f, {1, 1, 0, 1}},
        {3.9f, {0, 0, 0, 0}},
        {4.0f, {0, 0, 1, 0}},
        {4.5f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetMana(c.mana);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(Bounces(slot), c.bounces[static_cast<size_t>(slot)]) << "mana " << c.mana << ", slot " << slot;
        // The bounce is over before the next whole number; the same whole number bounces nothing again.
        RunFor(0.5);
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(Bounces(slot), 0) << "mana " << c.mana << ", slot " << slot;
    }
}

TEST_F(UserHandTest, TheMaximumManaShowsItsTextAndPulsesTheCardRowFromTwoSecondsOnUntilTheManaFalls) {
    auto* pulse = Part("1002_Cards").GetComponent<engine::TweenScale>();
    ASSERT_NE(pulse, nullptr);
    engine::GameObject& label = Part("12_MaxManaLabel");
    EXPECT_FALSE(label.activeSelf());
    EXPECT_EQ(label.GetComponent<engine::UILabel>()->text(), TableUIString::GetUIString(648));
    // Steps 0.05 s at a time and counts the frames in which the pulse tween is enabled; 2 s are
    // about 40 frames.
    auto framesPulsing = [&](double seconds) {
        int frames = 0;
        for (double t = 0; t < seconds; t += 0.05) {
            Step(0.05);
            frames += pulse->enabled();
        }
        return frames;
    };

    SetMana(10);
    EXPECT_TRUE(label.activeSelf());
    EXPECT_TRUE(_hand->maxManaFX()->activeSelf());
    EXPECT_EQ(framesPulsing(1.9), 0) << "the pulse waits 2 s";
    // These 2 s begin at 1.9 s, so the first few frames still belong to the wait. Asking for 36 of
    // about 40 allows for those and for the frames between two plays.
    EXPECT_GE(framesPulsing(2.0), 36) << "then plays again each time it ends";

    SetMana(9.5f);
    EXPECT_FALSE(label.activeSelf());
    EXPECT_FALSE(_hand->maxManaFX()->activeSelf());
    // The count is dropped on purpose: a play already under way may run to its end, and only the 2
    // s after it must be still.
    framesPulsing(0.5);
    EXPECT_EQ(framesPulsing(2.0), 0) << "stopped: the last play ends and none follows";
}

TEST_F(UserHandTest, TheAnimatedGaugeOvershootsReboundsAndSettlesOnTheWholeMana) {
    SetMana(2.5f);
    // Lets the gauge settle on 2 of 10 first, so that the rise measured below starts from a known
    // 0.2.
    RunFor(0.3);
    ASSERT_FLOAT_EQ(_hand->filterGauge()->fillAmount, 0.2f);
    SetMana(5.5f);  // the whole mana 5 of 10
    std::vector<float> fills;
    for (int frame = 0; frame < 30; ++frame) {
        Step(0.01);
        fills.push_back(_hand->filterGauge()->fillAmount);
    }
    const auto peak = std::max_element(fills.begin(), fills.end());
    EXPECT_NEAR(*peak, 0.51f, 1e-5) << "over by 0.01 after 0.06 s";
    EXPECT_LE(peak - fills.begin(), 6);
    // The search starts at the peak, since the frames before it begin near 0.2 and would otherwise
    // give the lowest value.
    const auto low = std::min_element(peak, fills.end());
    EXPECT_NEAR(*low, 0.495f, 1e-5) << "back 0.005 under after 0.03 s more";
    EXPECT_LE(low - peak, 4);
    EXPECT_FLOAT_EQ(fills.back(), 0.5f);
    // Five frames of 0.01 s after the low point leave some room over the 0.03 s of settling. With
    // the peak by frame 6 and the low within 4 more, the index stays at 15 or less of the 30
    // recorded.
    EXPECT_FLOAT_EQ(fills[static_cast<size_t>(low - fills.begin()) + 5], 0.5f) << "settled 0.03 s later";
}

TEST_F(UserHandTest, ReturnedManaShowsItsEffectFromThePoolHalfASecondLaterForHalfASecond) {
    engine::GameObject& anchor = Part("21_ManaReturn");
    // The second round shows the reuse: the anchor must still have one child, where an effect made
    // anew each time would give two.
    for (int round = 0; round < 2; ++round) {
        _manager->setIsAlliesManaReturnEffectOn(true);
        Step();
        EXPECT_FALSE(_manager->IsAlliesManaReturnEffectOn()) << "the hand takes the request";
        RunFor(0.4);
        for (const engine::GameObject* effect : anchor.children()) EXPECT_FALSE(effect->activeSelf()) << round;
        // 0.4 + 0.2 = 0.6 s after the request, just past the half-second delay. Another 0.5 s
        // later the effect's own half second is over.
        RunFor(0.2);
        ASSERT_EQ(anchor.children().size(), 1u) << "round " << round << ": the one effect, pooled";
        EXPECT_TRUE(anchor.children().front()->activeSelf()) << round;
        RunFor(0.5);
        EXPECT_FALSE(anchor.children().front()->activeSelf()) << round;
    }
}

TEST_F(UserHandTest, TheReturnedManaEffectPlaysItsSoundAsItShows) {
    CopyRepositoryFiles({"effectsound/cost_return_sound.clip"});
    HearEffectSounds();
    engine::GameObject& anchor = Part("21_ManaReturn");
    _manager->setIsAlliesManaReturnEffectOn(true);
    // The loop stops in the frame in which the effect becomes active, so the sound is checked at
    // that moment. The limit of 60 frames keeps it from running on if no effect appears.
    int frames = 0;
    while ((anchor.children().empty() || !anchor.children().front()->activeSelf()) && frames++ < 60) Step();
    EXPECT_EQ(EffectSoundPlays("cost_return_sound"), 1);
}

TEST_F(UserHandTest, StartDirectingRaisesTheLastThreeCardsAndASkipShortensOnlyTheStartGroup) {
    _hand->EnableAllCardAndNextCard();
    EXPECT_FLOAT_EQ(Card(0).gameObject().localPosition().y, 0) << "slot 0 is not raised";
    for (int slot = 1; slot < 4; ++slot) {
        EXPECT_TRUE(Card(slot).gameObject().activeSelf()) << slot;
        EXPECT_FLOAT_EQ(Card(slot).gameObject().localPosition().y, -80) << slot;
    }
    RunFor(0.25);
    for (int slot = 1; slot < 4; ++slot) EXPECT_FLOAT_EQ(Card(slot).gameObject().localPosition().y, 0) << slot;

    // Left without Initialize on purpose, because StartDirectionSkip is expected to do that
    // itself.
    auto* fresh =
        ResourceLoader::CreatePrefab("InGameUI/NormalUserHand", nullptr, false)->GetComponent<NormalInGameUIUserHand>();
    engine::GameObject* label = fresh->gameObject().Find("100_HandPanel/1001_ManaLabel");
    ASSERT_NE(label, nullptr);
    auto* start = label->AddComponent<engine::TweenAlpha>();
    start->tweenGroup = InGameUIBase::START_DIRECTION_TWEENER_GROUP_NO;
    start->delay = 3;
    // Stays in its default group as the control: the skip must leave its delay of 3 and its
    // duration of 1 alone, while the start group drops to a delay of 1 and a duration of 0.4.
    auto* other = label->AddComponent<engine::TweenAlpha>();
    other->delay = 3;
    fresh->StartDirectionSkip();
    EXPECT_NE(fresh->handCard(0), nullptr) << "the skip initialises the hand";
    EXPECT_FLOAT_EQ(start->duration, 0.4f);
    EXPECT_FLOAT_EQ(start->delay, 1);
    EXPECT_FLOAT_EQ(other->duration, 1);
    EXPECT_FLOAT_EQ(other->delay, 3);
}

// Row 104, the card of slot 3, costs 10 here.
class TenCostHandTest : public UserHandTest {
protected:
    void EditSheets() override { SetCardCell("104", "summonCost", "10"); }
};

TEST_F(TenCostHandTest, ATenCostCardTakesTheSecondMarkerAndAtNinePointNineNineIsShortByAThousandth) {
    ASSERT_EQ(Card(3).cardSlotData()->mainCard()->cardTableData()->summonCost(), 10);
    _hand->SelectCard(3);
    // A cost of 10 takes a marker picture of its own; the width still follows the usual rule, 10 ×
    // 500 / 10 + 23.2 = 523.2, held as 523.
    EXPECT_EQ(_hand->selectedUnitSummonCost()->spriteName, "ingame_summoned_in_gauge_fx_2");
    EXPECT_EQ(_hand->selectedUnitSummonCost()->width, 10 * 50 + 23) << "10 × gauge width / 10 + 23.2";

    SetMana(9.99f);
    EXPECT_EQ(_hand->manaLabel()->text(), "9");
    EXPECT_NEAR(_hand->processGauge()->fillAmount, 0.999f, 1e-5);
    const InGameCard& card = *Card(3).summonCard();
    EXPECT_NE(card.background()->color.r, 1.0f) << "grey while short of mana";
    engine::GameObject* progress = card.gameObject().Find("100_Progress");
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->activeSelf());
    // The progress shows the missing share of the cost: 1 - 9.99 / 10 = 0.001. The card is
    // therefore still grey and its progress still active, though the gauge looks full.
    EXPECT_NEAR(progress->Find("1_Fill")->GetComponent<engine::UISprite>()->fillAmount, 1 - 9.99f / 10, 1e-5);
    EXPECT_FALSE(Card(0).summonCard()->gameObject().Find("100_Progress")->activeSelf()) << "a 3-cost card is payable";
}

// Row 102, the card of slot 1, is missing from the card table.
class MissingCardRowHandTest : public UserHandTest {
protected:
    void EditSheets() override {
        EditCardSheet([](std::vector<std::string>& cells, const std::vector<std::string>&) {
            // The check for an empty row comes first, so a blank line is kept and cells[0] is not
            // read from it.
            return cells.empty() || cells[0] != "102";
        });
    }
};

// The cost lookup reports the missing row once, when the slot's card is
// first read, and the other cards are still tinted by their own costs.
TEST_F(MissingCardRowHandTest, ACardWithoutItsRowIsReportedOnceAndTheOthersFollowTheMana) {
    ASSERT_EQ(Card(1).cardSlotData()->mainCard()->cardTableData(), nullptr);
    engine::LogCapture log;
    SetMana(2.5f);
    // Further frames at the same mana show that the report is not repeated frame by frame.
    for (int frame = 0; frame < 3; ++frame) Step();
    EXPECT_EQ(log.Count("The key is not valid : 102"), 1);
    // Slot 1 is left out because its card has no cost to compare with. At 2.5 the others, costing
    // 3, 4 and 3, are all short, and at 4 all can be paid.
    for (int slot : {0, 2, 3}) EXPECT_NE(Card(slot).summonCard()->background()->color.r, 1.0f) << "slot " << slot;
    SetMana(4);
    for (int slot : {0, 2, 3}) EXPECT_EQ(Card(slot).summonCard()->background()->color.r, 1.0f) << "slot " << slot;
    EXPECT_EQ(_hand->manaLabel()->text(), "4");
}

// Row 102, the card of slot 1, names an info row the info table lacks.
class MissingInfoRowHandTest : public UserHandTest {
protected:
    void EditSheets() override { SetCardCell("102", "unitInfo", "999"); }
};

// Held down, such a card shows its name and no stat line.
TEST_F(MissingInfoRowHandTest, TheUnitInformationOfACardWithoutItsInfoRowShowsOnlyItsName) {
    Card(1).OnPointerPress(true);
    // Beyond the half second of a long press, so the panel has opened.
    RunFor(0.6);
    ASSERT_TRUE(_hand->unitStatInfo().isOpen());
    const engine::GameObject* panel = _hand->unitStatInfo().panel();
    EXPECT_EQ(panel->Find("1_Name")->GetComponent<engine::UILabel>()->text(),
              Card(1).cardSlotData()->mainCard()->cardTableData()->nameText());
    for (engine::GameObject* line : panel->Find("2_Stats")->children()) EXPECT_FALSE(line->activeSelf());
    Card(1).OnPointerPress(false);
}

// Three cards: the hand's slot 3 shows none.
class ShortDeckHandTest : public UserHandTest {
protected:
    // Card 4 is not in this deck and neither are 5 and 6, so the hand's last slot has nothing to
    // hold.
    std::shared_ptr<InGameDeckData> MakeDeck() override { return SampleDeck(3); }
};

// The tutorial selects fixed slots; one the player's deck leaves empty is
// refused with a log, selects nothing and blocks no later touch.
TEST_F(ShortDeckHandTest, SelectingASlotWithoutACardIsLoggedAndSelectsNothing) {
    ASSERT_EQ(Card(3).cardSlotData(), nullptr);
    engine::LogCapture log;
    _hand->SelectCard(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[NormalInGameUIUserHand] SelectCard, no card in slot 3"));
    EXPECT_EQ(_hand->curSelectedCard(), -1);
    EXPECT_EQ(_manager->selectedCardData(), nullptr);
    EXPECT_FALSE(_hand->selectedUnitSummonCost()->gameObject().activeSelf());
    // No end of a touch is injected before this call, unlike in the selection test above. It
    // succeeds because the refused selection did not start one.
    _hand->SelectCard(0);
    EXPECT_EQ(_hand->curSelectedCard(), 0);
}

}  // namespace

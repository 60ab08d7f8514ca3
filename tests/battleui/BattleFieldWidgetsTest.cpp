/*
 * Checks the widgets that a battle puts over its field: cost texts, spawn clocks, unit info and
 * hit-point bars. They all hang under the scene's progress root, so the tests count them there by
 * type, and a count that stays the same or grows by one tells reuse from a new widget. Cards are
 * played by setting the manager's selection, or through the hand, and then dragging to a tile.
 * Time has to run between plays, for the unit to stand and for mana to refill.
 */
#include <gtest/gtest.h>

#include "battle/field/SingleBattleManager.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/field/roots/FieldSceneFixture.h"
#include "battle/field/roots/SingleBattleFieldRoot.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battleui/BattleFieldWidgets.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/InGameHandCard.h"
#include "battleui/SummonFeedback.h"
#include "battleui/UserHand.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/LineType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "widgets/CommonWidgets.h"
#include "widgets/MultiPurpose.h"

namespace {

using namespace krov;

// The single battle scene with the battle interface's widgets behind its field.
class BattleFieldWidgetsTest : public testsupport::FieldSceneFixture {
protected:
    void SetUp() override {
        FieldSceneFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterBattleInterfaceComponents();
        // Installed before the scene is loaded, so that the field finds the widgets behind its
        // interface from the start.
        BattleFieldInterface::Install(std::make_shared<BattleFieldWidgets>());
        RegisterSingleBattleManager();
        LoadBattleScene(6, "SingleInGame");
        root = FieldRoot<SingleBattleFieldRoot>();
        ASSERT_TRUE(root && Manager());
    }
    template <class Widget>
    size_t CountUnderProgressRoot() const {
        // The true takes in inactive objects too, so a hidden widget waiting for reuse still
        // counts. Without that, a reused text and a newly made one could not be told apart.
        return root->progressUIRoot()->GetComponentsInChildren<Widget>(true).size();
    }
    // Plays the deck's card of the table number on the middle lane's tile
    // and waits until its unit stands; its view, or none.
    KrovObjControllerBase* Summon(int cardNo, int tileNo) {
        // Goes round the hand and picks the card straight from the deck by table number. The
        // result is null when no view with that card is found, for instance if the play was
        // refused, so callers assert on it before using it.
        const auto me = StorageBattle::instance().GetMyUserData();
        for (const auto& c : me->inGameUserData()->inGameDeckData()->cardDataList())
            if (c->tableNo() == cardNo) Manager()->setSelectedCardData(c);
        Drag(ScreenPointOf(*root, LineType::Middle, tileNo));
        RunFor(1.5);
        // A view may have no summon data, or data without a card, so both are tested before the
        // number is compared.
        for (KrovObjControllerBase* view : engine().FindObjectsOfType<KrovObjControllerBase>())
            if (view->summonData() && view->summonData()->tableCardData() &&
                view->summonData()->tableCardData()->no() == cardNo)
                return view;
        return nullptr;
    }
    SingleBattleFieldRoot* root = nullptr;
};

TEST_F(BattleFieldWidgetsTest, ASummonedCardShowsItsCostAndClockAndItsUnitsTheirBars) {
    EXPECT_EQ(CountUnderProgressRoot<SummonUnitInfoUI>(), 3u) << "one info widget per ghost";
    const auto me = StorageBattle::instance().GetMyUserData();
    std::shared_ptr<CardData> card;
    for (const auto& c : me->inGameUserData()->inGameDeckData()->cardDataList())
        if (c->tableNo() == 101) card = c;
    ASSERT_TRUE(card);
    Manager()->setSelectedCardData(card);
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    // Cost text and clock are there right after the drag, before any time has run; the unit's bar
    // is looked for only 1.5 seconds later.
    EXPECT_EQ(CountUnderProgressRoot<ConsumeSummonCost>(), 1u);
    EXPECT_EQ(CountUnderProgressRoot<SummonProgress>(), 1u);
    RunFor(1.5);
    size_t barred = 0;
    for (KrovObjControllerBase* view : engine().FindObjectsOfType<KrovObjControllerBase>())
        barred += view->summonData() && view->progressBar() != nullptr;
    EXPECT_GE(barred, 1u) << "the footman's view has its hit-point bar";
}

TEST_F(BattleFieldWidgetsTest, TheScenesHandPlaysACardAndTheCostTextIsReusedOnceHidden) {
    CopyRepositoryFolder("UIUnitCard");
    auto* hand = engine().FindObjectOfType<NormalInGameUIUserHand>();
    ASSERT_TRUE(hand) << "the battle scene carries the hand";
    hand->Initialize();  // the interface root's part once the battle plays
    hand->SelectCard(0);
    // Kept because the drag empties the manager's selection, while the label is compared with this
    // card's cost afterwards.
    const std::shared_ptr<CardData> card = Manager()->selectedCardData();
    ASSERT_TRUE(card);
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    EXPECT_FALSE(Manager()->selectedCardData()) << "the card is used";
    auto* cost = root->progressUIRoot()->GetComponentInChildren<ConsumeSummonCost>(true);
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->uiMultiPurposeObject()->labelList().front()->text(),
              "-" + std::to_string(card->cardTableData()->summonCost()));
    RunFor(0.5);
    EXPECT_EQ(hand->curSelectedCard(), -1) << "the spawn played the card from the hand";
    EXPECT_LT(hand->handCard(0)->gameObject().localPosition().y, 0) << "its slot rises again from below";

    RunFor(8);  // the cost text hides; mana refills
    // The text must really be hidden before the second card is played, or the reuse below would
    // not be tested.
    ASSERT_FALSE(cost->gameObject().activeSelf());
    hand->SelectCard(1);
    Drag(ScreenPointOf(*root, LineType::Middle, 2));
    // A count of 1 together with the first text being active again shows that the same object came
    // back.
    EXPECT_EQ(CountUnderProgressRoot<ConsumeSummonCost>(), 1u) << "the hidden cost text is reused";
    EXPECT_TRUE(cost->gameObject().activeSelf());
}

// Each view keeps the bar made for it: one waiting in the pool keeps its
// own, and the next view without one gets a new bar.
TEST_F(BattleFieldWidgetsTest, EachViewKeepsItsOwnBarAndAViewWithoutOneGetsANewBar) {
    KrovObjControllerBase* footman = Summon(101, 1);
    ASSERT_TRUE(footman && footman->progressBar());
    InGameUIProgressBase* footmansBar = footman->progressBar();
    // Counted with the footman's bar already made, so later checks are differences: one more for
    // the archer, two more once the knight stands.
    const size_t bars = CountUnderProgressRoot<InGameUIProgressBase>();

    RunFor(4);  // mana for the next card
    KrovObjControllerBase* archer = Summon(102, 2);
    ASSERT_TRUE(archer && archer->progressBar());
    EXPECT_NE(archer->progressBar(), footmansBar);
    EXPECT_EQ(CountUnderProgressRoot<InGameUIProgressBase>(), bars + 1);

    footman->gameObject().SetActive(false);  // as when its view goes back to the pool
    RunFor(4);
    KrovObjControllerBase* knight = Summon(103, 1);
    ASSERT_TRUE(knight && knight->progressBar());
    EXPECT_NE(knight->progressBar(), footmansBar);
    EXPECT_EQ(footman->progressBar(), footmansBar) << "the pooled view keeps its bar";
    // The knight's bar is new although the footman's view is inactive; had that bar been handed
    // on, the count would have stayed at one more.
    EXPECT_EQ(CountUnderProgressRoot<InGameUIProgressBase>(), bars + 2);
    // The new bar has to follow the knight's own anchor and show the knight's hit points, not
    // those of a unit that had a bar before.
    EXPECT_EQ(knight->progressBar()->gameObject().GetComponent<engine::UIFollowTarget>()->target(),
              knight->GetHpProgressUiTrans());
    EXPECT_EQ(knight->progressBar()->curHP(), knight->objData()->curHP());
}

// New bars are copies of one kept bar per layout: each stands under the
// progress root as the layout names and layers it, awake, with parts of its
// own that show its own unit.
TEST_F(BattleFieldWidgetsTest, EachNewBarIsItsUnitsOwnAsIfBuiltFromTheLayout) {
    KrovObjControllerBase* footman = Summon(101, 1);
    // Gives mana time to refill, so that the second card can be paid for.
    RunFor(4);
    KrovObjControllerBase* archer = Summon(102, 2);
    ASSERT_TRUE(footman && footman->progressBar() && archer && archer->progressBar());
    // A bar built directly from the layout serves as the model for name and layer. It stands under
    // the same root and would add to a count there, so this test compares the units' bars one by
    // one instead.
    engine::GameObject* built = ResourceLoader::CreatePrefab("InGameUI/HPProgress", root->progressUIRoot(), false);
    ASSERT_TRUE(built);
    for (KrovObjControllerBase* view : {footman, archer}) {
        engine::GameObject& bar = view->progressBar()->gameObject();
        EXPECT_EQ(bar.name(), built->name());
        EXPECT_EQ(bar.layer(), built->layer());
        EXPECT_EQ(bar.parent(), root->progressUIRoot());
        // Checks the whole chain of parents, so a bar that is active itself under an inactive
        // parent would fail.
        EXPECT_TRUE(bar.activeInHierarchy());
        // Each bar is compared with its own unit's model, which a bar still tied to shared parts
        // or another unit would not match.
        EXPECT_EQ(view->progressBar()->curHP(), view->objData()->curHP());
    }
    EXPECT_NE(footman->progressBar(), archer->progressBar());
}

}  // namespace

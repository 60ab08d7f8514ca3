/*
 * Plays one card in the loaded single battle scene and checks what the interface shows for it. The
 * test selects the card through the hand, drags it to a tile, and then finds the cost text and the
 * spawn clock by their types in the engine. Half a second later it looks at the hand again, once
 * the spawn has taken the card from it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/field/BattleFieldInterface.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/records/InGameUserData.h"
#include "battle/field/roots/FieldSceneFixture.h"
#include "battle/field/roots/SingleBattleFieldRoot.h"
#include "battle/ui/BattleInterfaceComponents.h"
#include "battle/ui/BattleInterfaceLinks.h"
#include "battle/ui/InGameHandCard.h"
#include "battle/ui/SummonFeedback.h"
#include "battle/ui/UserHand.h"
#include "engine/ui/Widgets.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "widgets/CommonWidgets.h"
#include "widgets/MultiPurpose.h"

namespace {

using namespace krov;

// The single battle scene as the client ships it, with the battle interface's links installed.
class FieldInterfaceTest : public testsupport::FieldSceneFixture {
protected:
    // The component types, the links and the manager are registered before LoadBattleScene, so
    // they are in place when the scene is built. The assert comes before Initialize because a
    // failed one leaves SetUp at once, and no null hand is used.
    void SetUp() override {
        FieldSceneFixture::SetUp();
        CopyRepositoryFolder("UIUnitCard");
        RegisterCommonWidgetComponents();
        RegisterBattleInterfaceComponents();
        BattleFieldInterface::Install(std::make_shared<BattleInterfaceLinks>());
        RegisterSingleBattleManager();
        LoadBattleScene(6, "SingleInGame");
        root = FieldRoot<SingleBattleFieldRoot>();
        hand = engine::Engine::Current().FindObjectOfType<NormalInGameUIUserHand>();
        ASSERT_TRUE(root && Manager() && hand);
        // The interface root initialises its widgets once the battle plays.
        hand->Initialize();
    }
    // The links are installed through a static call and don't belong to this object, so they are
    // taken out here before the base fixture tears the scene down.
    void TearDown() override {
        BattleFieldInterface::Install(nullptr);
        FieldSceneFixture::TearDown();
    }

    SingleBattleFieldRoot* root = nullptr;
    NormalInGameUIUserHand* hand = nullptr;
};

TEST_F(FieldInterfaceTest, AHandCardDraggedOntoATileIsSummonedWithItsCostTextAndSpawnClock) {
    hand->SelectCard(0);
    // Held in a pointer of its own, because the drag clears the manager's selection and the cost
    // is still needed for the label text.
    const std::shared_ptr<CardData> card = Manager()->selectedCardData();
    ASSERT_TRUE(card);
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    EXPECT_FALSE(Manager()->selectedCardData()) << "the card is used";

    ConsumeSummonCost* cost = engine::Engine::Current().FindObjectOfType<ConsumeSummonCost>();
    ASSERT_TRUE(cost);
    EXPECT_TRUE(cost->gameObject().activeSelf());
    EXPECT_EQ(cost->uiMultiPurposeObject()->labelList().front()->text(),
              "-" + std::to_string(card->cardTableData()->summonCost()));
    SummonProgress* progress = engine::Engine::Current().FindObjectOfType<SummonProgress>();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->gameObject().activeSelf());

    RunFor(0.5);
    // -1 stands for no selected card.
    EXPECT_EQ(hand->curSelectedCard(), -1) << "the spawn played the card from the hand";
    EXPECT_LT(hand->handCard(0)->gameObject().localPosition().y, 0) << "its slot rises again from below";
    EXPECT_EQ(log.Count("not conatin key"), 0);
}

}  // namespace

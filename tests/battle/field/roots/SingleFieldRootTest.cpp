/*
 * Loads the single-battle scene through the shared fixture, then checks the field it builds, the
 * unit timings it preloads and the way a dragged card becomes a unit. SetUp registers the manager
 * before loading the scene and looks the root up afterwards, so the tests begin inside a running
 * battle. They read that battle through Manager() and the singletons, and move its time on with
 * RunFor.
 */
#include <gtest/gtest.h>

#include "FieldSceneFixture.h"
#include "battle/field/ObjectPoolingManager.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/field/roots/SingleBattleFieldRoot.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"

namespace {

using namespace krov;

class SingleFieldRootTest : public testsupport::FieldSceneFixture {
protected:
    void SetUp() override {
        FieldSceneFixture::SetUp();
        RegisterSingleBattleManager();
        LoadBattleScene(6, "SingleInGame");
        root = FieldRoot<SingleBattleFieldRoot>();
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use root and
        // Manager() without checking them again.
        ASSERT_TRUE(root && Manager());
    }
    // Returns the first card in deck order with this table number, or null when the deck has none.
    std::shared_ptr<CardData> HandCard(int tableNo) const {
        const auto me = StorageBattle::instance().GetMyUserData();
        for (const auto& card : me->inGameUserData()->inGameDeckData()->cardDataList())
            if (card->tableNo() == tableNo) return card;
        return nullptr;
    }
    size_t MyObjectsOn(LineType line) const {
        size_t n = 0;
        // The && chain gives a bool, which adds 1 for a match and 0 otherwise.
        for (const auto& [seq, object] : Manager()->fieldUnitList())
            n += object->userNo() == StorageBattle::instance().myUserNo() && object->curLine() == line &&
                 object->summonType() == UnitSummonType::Unit;
        return n;
    }

    SingleBattleFieldRoot* root = nullptr;
};

TEST_F(SingleFieldRootTest, TheSceneBuildsItsFieldAndADraggedCardIsSummonedOnTheTile) {
    EXPECT_TRUE(root->fieldObject());
    EXPECT_EQ(Manager()->playState(), PlayState::PLAYING);
    ASSERT_TRUE(root->GetTile(LineType::Middle, 1));
    EXPECT_EQ(root->tileListInLine().at(LineType::Middle).size(), 11u);
    EXPECT_FALSE(root->lineParent(LineType::Top)->activeSelf()) << "the opponent opens the middle line only";
    EXPECT_TRUE(StorageUnit::instance().HasControllerData(1)) << "the deck's footman timings are registered";

    // The card must be selected before the drag, since the drop summons whichever card is
    // selected.
    Manager()->setSelectedCardData(HandCard(101));
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    EXPECT_FALSE(Manager()->selectedCardData()) << "the card is used";
    // The unit joins the field some time after the drop, so the count is taken once time has run.
    RunFor(1.5);
    EXPECT_EQ(MyObjectsOn(LineType::Middle), 1u);
    EXPECT_EQ(log.Count("not conatin key"), 0);
}

// The preload copies each unit's timing from the views it takes: the
// record's multi-trigger list is the view's own.
TEST_F(SingleFieldRootTest, ThePreloadCopiesTheTimingRecordsOfTheViewsItTakes) {
    const auto record = StorageUnit::instance().GetUnitControllerData(1);
    KrovSummonControllerBase* view = ObjectPoolingManager::instance().GetIngameUnitView("Unit_Footman");
    ASSERT_TRUE(record && view && view->viewTiming().hitPointObject);
    const auto& attack = view->viewTiming().hitPointObject->attackAnimationData;
    EXPECT_EQ(record->attackMultiTriggerTimeList(), attack.multiAttackTriggerTimeList);
    EXPECT_FLOAT_EQ(record->attackAnimationTime(), attack.animationPlayTime);
    EXPECT_FLOAT_EQ(record->attackDamageTriggerTime(), attack.damageTriggerTime);
}

}  // namespace

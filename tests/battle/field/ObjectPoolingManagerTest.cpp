/*
 * Checks how the object pool hands out status effects, summon widgets, effects and unit views: an
 * object in use is passed over, a freed one comes back, and a resource that yields nothing usable
 * gives null and a log line. Each fixture registers the view components, empties the shared pool
 * and writes small JSON resources, and the requests then build objects from these. Tests free an
 * object in the way its kind is freed, by ending, hiding or deactivating it, and compare pointers
 * to tell reuse from a new object.
 */
#include <gtest/gtest.h>

#include "battle/field/BattleFieldServices.h"
#include "battle/field/ObjectPoolingManager.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "battle/objects/views/StatusEffectDirecting.h"
#include "engine/Log.h"
#include "framework/SceneChanger.h"
#include "framework/UpperServices.h"
#include "framework/enums/PlayMode.h"
#include "platform/NativeDialogService.h"
#include "state/StorageBattle.h"
#include "support/EngineFixture.h"

namespace {

using namespace krov;

class StatusEffectPoolTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        RegisterBattleViewComponents();
        // The pool is reached through instance() and not owned by the fixture, so entries listed
        // by an earlier test could otherwise be handed out here.
        ObjectPoolingManager::instance().ResetIngameAllObjectList();
        dataDir().Write("FX_Status_Slow.json", R"({"name":"Slow","components":[{"type":"StatusEffectDirecting"}]})");
    }
    StatusEffectDirecting* Get(engine::GameObject* parent) {
        // Key and path are the same string here; the path with .json added is the file written in
        // SetUp.
        return ObjectPoolingManager::instance().GetIngameStatusEffectObjectList("FX_Status_Slow", "FX_Status_Slow",
                                                                                parent);
    }
};

TEST_F(StatusEffectPoolTest, FreeDirectingsAreReusedUnderTheirNewParent) {
    engine::GameObject* first = engine::GameObject::Create("first hit");
    engine::GameObject* second = engine::GameObject::Create("second hit");
    StatusEffectDirecting* slow = Get(first);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->parentTransform(), first);
    // This request also lists a second directing that stays active, so after DirectingEnd slow is
    // the only free entry.
    EXPECT_NE(Get(second), slow) << "an active directing is in use";

    slow->DirectingEnd();
    EXPECT_EQ(Get(second), slow);
    EXPECT_EQ(slow->gameObject().parent(), second);

    // The reset forgets the entries without destroying the objects: slow can still be ended on the
    // next line, yet it is no longer found.
    ObjectPoolingManager::instance().ResetIngameAllObjectList();
    slow->DirectingEnd();
    EXPECT_NE(Get(second), slow) << "after a reset every request makes a new one";
}

TEST_F(StatusEffectPoolTest, AResourceWithoutDirectingIsReported) {
    // The resource exists but names no component, so no directing can be found on what it makes.
    dataDir().Write("FX_Status_Plain.json", R"({"name":"Plain"})");
    engine::LogCapture log;
    EXPECT_EQ(ObjectPoolingManager::instance().GetIngameStatusEffectObjectList("FX_Status_Plain", "FX_Status_Plain",
                                                                                nullptr),
              nullptr);
    // The text is compared as it stands, so a change to the pool's wording has to be made here as
    // well.
    EXPECT_TRUE(log.Contains("[ObjectPoolingManager] GetIngameStatusEffectObjectList, Not Create "
                             "StatusEffectDirecting Resoruce... Name : FX_Status_Plain"));
}

// The summon progress comes back active, reused or new; the mana-cost
// directing comes back as it lies, for its caller to set up.
TEST_F(StatusEffectPoolTest, TheSummonWidgetsPoolsHandOutTheirFreeObjects) {
    dataDir().Write("Directing/SummonProgress.json", R"({"name":"SummonProgress"})");
    dataDir().Write("Directing/ConsumeSummonCost.json", R"({"name":"ConsumeSummonCost"})");
    ObjectPoolingManager& pool = ObjectPoolingManager::instance();
    engine::GameObject* progress = pool.GetSummonProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->activeSelf());
    EXPECT_EQ(progress->parent(), nullptr) << "made at the origin";
    EXPECT_NE(pool.GetSummonProgress(), progress) << "one in use is not handed out";
    progress->SetActive(false);
    EXPECT_EQ(pool.GetSummonProgress(), progress);
    EXPECT_TRUE(progress->activeSelf());

    engine::GameObject* root = engine::GameObject::Create("progress root");
    engine::GameObject* cost = pool.GetConsumeSummonCost(root);
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->parent(), root);
    cost->SetActive(false);
    EXPECT_EQ(pool.GetConsumeSummonCost(root), cost);
    EXPECT_FALSE(cost->activeSelf()) << "a reused cost stays inactive";

    pool.ResetIngameAllObjectList();
    // With this, progress and cost are both inactive and would qualify for reuse; only the emptied
    // pool explains the new objects below.
    progress->SetActive(false);
    EXPECT_NE(pool.GetSummonProgress(), progress);
    EXPECT_NE(pool.GetConsumeSummonCost(root), cost);
}

// Effects are pooled by key: one still playing is not handed out again, a
// finished one is, whatever parent the next caller asks for; a destroyed
// one is passed over; a path that makes nothing is reported.
TEST_F(StatusEffectPoolTest, EffectsAreReusedByKeyOnceTheyAreDoneAndAMissingOneIsReported) {
    dataDir().Write("Directing/FX_Common_Card_Summon.json", R"({"name":"FX_Common_Card_Summon"})");
    ObjectPoolingManager& pool = ObjectPoolingManager::instance();
    const std::string key = "FX_Common_Card_Summon";
    const std::string path = "Directing/FX_Common_Card_Summon";
    engine::GameObject* tile = engine::GameObject::Create("tile");
    engine::GameObject* first = pool.GetIngameEffectObject(key, path, tile, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), tile) << "made under the given parent";
    engine::GameObject* second = pool.GetIngameEffectObject(key, path, nullptr, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "an active effect is in use";
    EXPECT_EQ(second->parent(), nullptr) << "made at the origin without a parent";

    first->SetActive(false);
    EXPECT_EQ(pool.GetIngameEffectObject(key, path, nullptr, false), first) << "returned as it lies";
    EXPECT_FALSE(first->activeSelf()) << "the caller activates it";

    // The effect is inactive when it is destroyed, so a test of the active flag alone would offer
    // it again; the pool has to notice that the object is gone.
    engine().Destroy(first);
    Step();
    second->SetActive(false);
    EXPECT_EQ(pool.GetIngameEffectObject(key, path, nullptr, false), second) << "the destroyed entry is skipped";
    // With one effect destroyed and the other active again, no free entry is left and the next
    // request has to make a third.
    second->SetActive(true);
    engine::GameObject* third = pool.GetIngameEffectObject(key, path, nullptr, false);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, second);

    engine::LogCapture log;
    EXPECT_EQ(pool.GetIngameEffectObject("FX_None", "Directing/FX_None", nullptr, false), nullptr);
    EXPECT_TRUE(log.Contains(
        "[ObjectPoolingManager] GetIngameEffectObject, Not Create EffectResource... Name : Directing/FX_None"));
}

}  // namespace

namespace {

using namespace krov;

class UnitViewPoolTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        RegisterBattleViewComponents();
        ObjectPoolingManager::instance().ResetIngameAllObjectList();
        // The component is KrovUnitController, while the pool returns it through its base type
        // KrovSummonControllerBase.
        dataDir().Write("ingameunit/Unit_Footman.json",
                        R"({"name":"Unit_Footman","components":[{"type":"KrovUnitController"}]})");
    }
    KrovSummonControllerBase* Get() {
        return ObjectPoolingManager::instance().GetIngameUnitObject("Unit_Footman", "ingameunit/Unit_Footman");
    }
};

TEST_F(UnitViewPoolTest, HiddenViewsAreHandedOutAgain) {
    KrovSummonControllerBase* view = Get();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(Get(), view) << "a shown view is in use";
    // Despite its name this call frees the view for reuse: the next request returns the same
    // pointer.
    view->DestroyThisObject();
    EXPECT_EQ(Get(), view);
}

TEST_F(UnitViewPoolTest, AResourceWithoutViewIsReported) {
    dataDir().Write("ingameunit/Broken.json", R"({"name":"Broken"})");
    engine::LogCapture log;
    EXPECT_EQ(ObjectPoolingManager::instance().GetIngameUnitObject("Broken", "ingameunit/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("[ObjectPoolingManager] GetIngameUnitObject, Not Create UnitResource... Name : "
                             "ingameunit/Broken"));
}

// A view destroyed with its scene stays listed but is passed over: the pool
// makes and lists a new one, which is free again once hidden.
TEST_F(UnitViewPoolTest, ADestroyedViewIsPassedOverAndANewOneListed) {
    KrovSummonControllerBase* gone = Get();
    ASSERT_NE(gone, nullptr);
    // Destroying through the engine really removes the object, unlike DestroyThisObject, which
    // hands it back to the pool.
    engine().Destroy(&gone->gameObject());
    Step();
    KrovSummonControllerBase* fresh = Get();
    // No comparison with the old pointer is made, because a new object may be given the address of
    // a destroyed one.
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject().activeSelf());
    fresh->DestroyThisObject();
    EXPECT_EQ(Get(), fresh);
}

// A view the pool cannot make is told to the player; the popup's OK leaves
// the battle: the battle's data and pools are reset and the client goes to
// the login scene.
TEST_F(UnitViewPoolTest, AViewThatCannotBeMadeLeavesTheBattleOnThePlayersOk) {
    BattleFieldRelease::Install(std::make_shared<BattleFieldReleaseOfField>());
    // A mode other than NONE is set first, so that the reset after the OK shows as a change.
    StorageBattle::instance().SetPlayMode(PlayMode::SINGLE);
    KrovSummonControllerBase* footman = Get();
    ASSERT_NE(footman, nullptr);
    // The view is made free on purpose: a pool that kept its entries would return it below, so a
    // different pointer proves the reset.
    footman->DestroyThisObject();
    dataDir().Write("ingameunit/Broken.json", R"({"name":"Broken"})");
    auto& dialogs = platform::NativeDialogService::Current();
    // The count taken before is also the index of the new dialog: with 0 dialogs before, the popup
    // is number 0 and the size becomes 1.
    const size_t before = dialogs.dialogs().size();
    EXPECT_EQ(ObjectPoolingManager::instance().GetIngameUnitObject("Broken", "ingameunit/Broken"), nullptr);
    ASSERT_EQ(dialogs.dialogs().size(), before + 1);
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::None) << "nothing happens before the OK";
    dialogs.Press(static_cast<int>(before), 0);
    EXPECT_EQ(StorageBattle::instance().playMode(), PlayMode::NONE);
    EXPECT_NE(Get(), footman) << "the pools were emptied";
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::Login);
    // Install is a static call, so the release is taken out again and does not stay in place for
    // later tests.
    BattleFieldRelease::Install(nullptr);
}

TEST_F(UnitViewPoolTest, ViewsByResourceNameShareThePoolAndReportTheirLayoutPath) {
    // Only the resource name is passed here; the pool puts ingameunit/ before it, which is why
    // Get, with its full path, shares the same entries.
    KrovSummonControllerBase* view = ObjectPoolingManager::instance().GetIngameUnitView("Unit_Footman");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(Get(), view) << "a shown view is in use";
    view->DestroyThisObject();
    EXPECT_EQ(Get(), view) << "one pool per resource, whichever way it is asked";
    EXPECT_EQ(ObjectPoolingManager::instance().GetIngameUnitView("Unit_Footman"), view);

    dataDir().Write("ingameunit/Broken.json", R"({"name":"Broken"})");
    engine::LogCapture log;
    EXPECT_EQ(ObjectPoolingManager::instance().GetIngameUnitView("Broken"), nullptr);
    // The log line names GetIngameUnitObject although GetIngameUnitView was called, so the failure
    // is reported from the shared request.
    EXPECT_TRUE(log.Contains("[ObjectPoolingManager] GetIngameUnitObject, Not Create UnitResource... Name : "
                             "ingameunit/Broken"));
}

}  // namespace

/*
 * Tests for the registry that finds a battle object's view by the object's sequence number. The
 * fixture's helper builds a view with a small model behind it and leaves registering to the test,
 * so that two views can share a number or a view can be destroyed while still registered. The
 * tests then go through the single shared manager and read back what a lookup, a loop over the
 * views or the game object's active flag says. A last group covers views with their own removal,
 * views without a model and a null view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestFieldObject.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "engine/Log.h"
#include "framework/enums/UnitSummonType.h"
#include "support/EngineFixture.h"

namespace {

using namespace krov;

class FieldSummonObjManagerTest : public testsupport::EngineFixture {
protected:
    // The view is returned unregistered and sits on a game object of its own; its number comes
    // from the model set here.
    KrovSummonControllerBase* View(uint64_t seq) {
        auto* view = engine::GameObject::Create("view")->AddComponent<KrovSummonControllerBase>();
        view->SetSummonData(std::make_shared<testsupport::TestFieldObject>(seq, UnitSummonType::Unit,
                                                                           Protocol::TeamDirection::TEAM_LEFT));
        return view;
    }
    FieldSummonObjManager& registry() { return *FieldSummonObjManager::instance(); }
};

TEST_F(FieldSummonObjManagerTest, TheFirstViewOfANumberStays) {
    auto* first = View(5);
    auto* second = View(5);
    registry().AddSummonObj(first);
    // Number 5 is taken, so this call leaves the first view in place. Removing the first later
    // empties the number; the second does not move up.
    registry().AddSummonObj(second);
    EXPECT_EQ(registry().GetSummonObj(5), first);
    registry().RemoveSummonObj(first);
    EXPECT_EQ(registry().GetSummonObj(5), nullptr);
}

TEST_F(FieldSummonObjManagerTest, AGoneViewAnswersNone) {
    auto* view = View(3);
    registry().AddSummonObj(view);
    engine::Engine::Current().Destroy(&view->gameObject());
    Step();
    EXPECT_EQ(registry().GetSummonObj(3), nullptr);
    int visited = 0;
    registry().LoopAllSummonObject([&](KrovSummonControllerBase&) { ++visited; });
    EXPECT_EQ(visited, 0);

    auto* successor = View(3);
    registry().AddSummonObj(successor);
    EXPECT_EQ(registry().GetSummonObj(3), nullptr) << "the gone view's entry stays until it is removed";
    // The entry under 3 still belongs to the gone view, yet passing the successor clears it: here
    // the number decides what is removed. After that the number is free to register.
    registry().RemoveSummonObj(successor);
    registry().AddSummonObj(successor);
    EXPECT_EQ(registry().GetSummonObj(3), successor);
}

TEST_F(FieldSummonObjManagerTest, DestroyForgetsButRemoveTakesViewsOff) {
    auto* a = View(1);
    auto* b = View(2);
    registry().AddSummonObj(a);
    registry().AddSummonObj(b);
    registry().DestroyAllSummonObj();
    EXPECT_EQ(registry().GetSummonObj(1), nullptr);
    // Forgetting the views leaves their game objects active, unlike RemoveAllSummonObj below,
    // which switches both off.
    EXPECT_TRUE(a->gameObject().activeSelf());

    registry().AddSummonObj(a);
    registry().AddSummonObj(b);
    registry().RemoveAllSummonObj();
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(registry().GetSummonObj(2), nullptr);
}

// A view kind with removal work of its own (an object view ends its bar and
// status effects there) must get it when every view leaves at once.
class RemovalRecordingView : public KrovSummonControllerBase {
public:
    // Must be set before the view is removed, since RemoveObject writes through it without a test.
    std::vector<uint64_t>* removed = nullptr;
    void RemoveObject() override {
        removed->push_back(summonData()->objSeqNo());
        DestroyThisObject();
    }
};

TEST_F(FieldSummonObjManagerTest, RemoveAllGoesThroughEachViewsOwnRemoval) {
    std::vector<uint64_t> removed;
    for (uint64_t seq : {1u, 2u}) {
        auto* view = engine::GameObject::Create("view")->AddComponent<RemovalRecordingView>();
        view->removed = &removed;
        view->SetSummonData(std::make_shared<testsupport::TestFieldObject>(seq, UnitSummonType::Unit,
                                                                           Protocol::TeamDirection::TEAM_LEFT));
        registry().AddSummonObj(view);
    }
    registry().RemoveAllSummonObj();
    // Both overrides ran, in the order of the sequence numbers.
    EXPECT_EQ(removed, (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(registry().GetSummonObj(1), nullptr);
}

// A view the engine destroyed while registered is passed over: the others
// are removed and the registry is emptied, its entry too.
TEST_F(FieldSummonObjManagerTest, RemoveAllPassesOverAGoneView) {
    auto* gone = View(1);
    auto* live = View(2);
    registry().AddSummonObj(gone);
    registry().AddSummonObj(live);
    engine::Engine::Current().Destroy(&gone->gameObject());
    Step();
    registry().RemoveAllSummonObj();
    EXPECT_FALSE(live->gameObject().activeSelf());
    // A new view under the same number is the probe: had the old entry stayed, this add would be
    // ignored and the lookup would give null.
    auto* successor = View(1);
    registry().AddSummonObj(successor);
    EXPECT_EQ(registry().GetSummonObj(1), successor) << "the gone view's entry went with the others";
}

TEST_F(FieldSummonObjManagerTest, RemovingWithoutAViewOrModelIsReported) {
    engine::LogCapture log;
    registry().RemoveSummonObj(nullptr);
    auto* bare = engine::GameObject::Create("bare")->AddComponent<KrovSummonControllerBase>();
    registry().RemoveSummonObj(bare);
    EXPECT_TRUE(log.Contains("[FieldSummonObjManager] RemoveSummonObj to objcontroller Data is null..."));
    EXPECT_TRUE(log.Contains("[FieldSummonObjManager] RemoveSummonObj to summonData is null..."));
}

}  // namespace

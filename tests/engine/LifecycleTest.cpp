#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> g_calls;

class Recorder : public engine::Component {
protected:
    void Awake() override { g_calls.push_back("Awake"); }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
    void Start() override { g_calls.push_back("Start"); }
    void Update() override { g_calls.push_back("Update"); }
    void LateUpdate() override { g_calls.push_back("LateUpdate"); }
    void OnDisable() override { g_calls.push_back("OnDisable"); }
    void OnDestroy() override { g_calls.push_back("OnDestroy"); }
    void OnApplicationPause(bool paused) override { g_calls.push_back(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { g_calls.push_back("Quit"); }
};

class LifecycleTest : public testsupport::EngineFixture {
protected:
    LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    auto* object = engine::GameObject::Create("recorder");
    object->AddComponent<Recorder>();
    EXPECT_THAT(g_calls, ElementsAre("Awake", "OnEnable"));
    Step();
    Step();
    engine().Destroy(object);
    EXPECT_EQ(g_calls.size(), 7u) << "destruction waits for the end of the frame";
    Step();
    EXPECT_THAT(g_calls, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate",
                                     "Update", "LateUpdate", "OnDisable", "OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
    auto* object = engine::GameObject::Create("sleeper");
    object->SetActive(false);
    auto* c = object->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(g_calls.empty());
    object->SetActive(true);
    EXPECT_THAT(g_calls, ElementsAre("Awake", "OnEnable"));
    c->SetEnabled(false);
    Step();
    EXPECT_THAT(g_calls, ElementsAre("Awake", "OnEnable", "OnDisable"));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildren) {
    auto* parent = engine::GameObject::Create("parent");
    auto* child = engine::GameObject::Create("child");
    child->SetParent(parent);
    child->AddComponent<Recorder>();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_THAT(g_calls, ElementsAre("Awake", "OnEnable", "OnDisable"));
    EXPECT_EQ(engine().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine().FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponents) {
    engine::GameObject::Create("r")->AddComponent<Recorder>();
    g_calls.clear();
    engine().SetPaused(true);
    engine().SetPaused(true);
    engine().SetPaused(false);
    engine().Quit();
    engine().Quit();
    EXPECT_THAT(g_calls, ElementsAre("Pause", "Resume", "Quit"));
    EXPECT_TRUE(engine().quitting());
}

TEST_F(LifecycleTest, DestroyedObjectsAnswerNoneThroughRefs) {
    auto* object = engine::GameObject::Create("gone");
    auto* child = engine::GameObject::Create("child");
    child->SetParent(object);
    engine::Ref<engine::GameObject> ref(child);
    engine().Destroy(object);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
}

class Thrower : public engine::Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    engine::GameObject::Create("t")->AddComponent<Thrower>();
    engine::GameObject::Create("r")->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "Update"), g_calls.end());
}

// Records its updates under its name and runs `onUpdate` in them.
class NamedUpdater : public engine::Component {
public:
    std::string name;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        g_calls.push_back(name);
        if (onUpdate) onUpdate();
    }
};

// A frame walks the enabled components in the order they woke, each as it
// is enabled when its turn comes, however the components before it enable
// and disable others.
TEST_F(LifecycleTest, AFrameUpdatesInAwakeningOrderWhateverUpdatesEnableOnTheWay) {
    std::vector<NamedUpdater*> u;
    for (const char* name : {"a", "b", "c", "d"}) {
        u.push_back(engine::GameObject::Create(name)->AddComponent<NamedUpdater>());
        u.back()->name = name;
    }
    Step();
    u[1]->SetEnabled(false);
    u[3]->SetEnabled(false);
    Step();
    g_calls.clear();
    // a brings back b (after it, so updated now) and sends c away; d brings back a (before it: next frame).
    u[0]->onUpdate = [&] {
        u[1]->SetEnabled(true);
        u[2]->SetEnabled(false);
    };
    u[3]->onUpdate = [&] { u[0]->SetEnabled(true); };
    u[1]->onUpdate = [&] {
        u[0]->SetEnabled(false);
        u[3]->SetEnabled(true);
    };
    Step();
    EXPECT_THAT(g_calls, ElementsAre("a", "b", "d"));
    g_calls.clear();
    u[0]->onUpdate = u[1]->onUpdate = u[3]->onUpdate = nullptr;
    u[2]->SetEnabled(true);
    Step();
    EXPECT_THAT(g_calls, ElementsAre("a", "b", "c", "d"));
}

class StartOnly : public engine::Component {
protected:
    void Start() override { g_calls.push_back("start"); }
};
class LateOnly : public engine::Component {
protected:
    void LateUpdate() override { g_calls.push_back("late"); }
};
class Quiet : public engine::Component {};
// Its Update is its base's.
class InheritedUpdater : public NamedUpdater {};

// A frame calls the hooks each component has, and only those: also after
// the component was disabled and enabled again, and for a hook it inherits.
TEST_F(LifecycleTest, EachComponentGetsTheFrameHooksItHasAcrossDisabling) {
    auto* updater = engine::GameObject::Create("inherited")->AddComponent<InheritedUpdater>();
    updater->name = "update";
    const std::vector<engine::Component*> all = {engine::GameObject::Create("quiet")->AddComponent<Quiet>(),
                                                 engine::GameObject::Create("late")->AddComponent<LateOnly>(),
                                                 engine::GameObject::Create("start")->AddComponent<StartOnly>(),
                                                 updater};
    Step();
    EXPECT_THAT(g_calls, ElementsAre("start", "update", "late")) << "Update before LateUpdate";
    for (auto* c : all) c->SetEnabled(false);
    g_calls.clear();
    Step();
    EXPECT_TRUE(g_calls.empty());
    for (auto* c : all) c->SetEnabled(true);
    Step();
    Step();
    EXPECT_THAT(g_calls, ElementsAre("update", "late", "update", "late"));
}

// A frame's run of the hooks calls the hooks it began with: one a hook adds
// waits for the next frame, one a hook removes (itself included) still runs
// this time, and neither run loses a hook that stays.
TEST_F(LifecycleTest, HooksChangedByAHookTakeEffectFromTheNextFrame) {
    using engine::FramePhase;
    int removed = 0;
    int added = 0;
    engine().AddFrameHook(FramePhase::BeforeUpdate, [&] {
        g_calls.push_back("first");
        if (added == 0) {
            added = engine().AddFrameHook(FramePhase::BeforeUpdate, [] { g_calls.push_back("added"); });
            engine().RemoveFrameHook(removed);
        }
    });
    removed = engine().AddFrameHook(FramePhase::BeforeUpdate, [&] {
        g_calls.push_back("removed");
        engine().RemoveFrameHook(removed);
    });
    engine().AddFrameHook(FramePhase::EndOfFrame, [] { g_calls.push_back("end"); });
    Step();
    EXPECT_THAT(g_calls, ElementsAre("first", "removed", "end"));
    g_calls.clear();
    Step();
    EXPECT_THAT(g_calls, ElementsAre("first", "added", "end"));
    engine().RemoveFrameHook(added);
    g_calls.clear();
    Step();
    EXPECT_THAT(g_calls, ElementsAre("first", "end"));
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
    auto* parent = engine::GameObject::Create("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    parent->SetLocalRotation(engine::Quat::Euler(0, 0, 90));
    auto* child = engine::GameObject::Create("c");
    child->SetParent(parent, false);
    child->SetLocalPosition({1, 0, 0});
    engine::Vec3 p = child->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->position().y, 2, 1e-5);
    EXPECT_NEAR(child->lossyScale().x, 2, 1e-5);
}

}  // namespace

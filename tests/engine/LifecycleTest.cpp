#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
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

// Updates until it has nothing to do, then rests until it is woken.
class Sleeper : public engine::Component {
public:
    int updates = 0;
    int workLeft = 0;
    void Give(int work) {
        workLeft += work;
        SetUpdating(true);
    }

protected:
    void Update() override {
        ++updates;
        if (workLeft > 0) --workLeft;
        if (workLeft == 0) SetUpdating(false);
    }
};

class LifecycleTest : public testsupport::EngineFixture {
protected:
    LifecycleTest() { g_calls.clear(); }
};

// A timed call runs once its scaled seconds have passed, on an inactive
// object too; it can be cancelled, and dies with its owner. A call made by a
// call waits for the next frame.
TEST_F(LifecycleTest, ATimedCallRunsOnceItsTimeHasComeWhileItsOwnerLives) {
    auto* object = engine::GameObject::Create("Bar");
    auto* owner = object->AddComponent<Recorder>();
    std::vector<std::string> calls;
    engine().CallLater(*owner, 1, [&] { calls.push_back("hide"); });
    const int cancelled = engine().CallLater(*owner, 1, [&] { calls.push_back("cancelled"); });
    engine().CallLater(*owner, 0.5f, [&] {
        calls.push_back("early");
        engine().CallLater(*owner, 0, [&] { calls.push_back("chained"); });
    });
    object->SetActive(false);
    engine().CancelCall(cancelled);
    EXPECT_FALSE(engine().IsCallPending(cancelled));
    Step(0.5);
    EXPECT_THAT(calls, ElementsAre("early"));
    Step(0.4);
    EXPECT_THAT(calls, ElementsAre("early", "chained"));
    Step(0.1);
    EXPECT_THAT(calls, ElementsAre("early", "chained", "hide")) << "inactive, and still called";

    const int orphan = engine().CallLater(*owner, 1, [&] { calls.push_back("orphan"); });
    engine().Destroy(object);
    Step(0);  // the object goes at the end of this frame
    EXPECT_FALSE(engine().IsCallPending(orphan)) << "its owner gone, the call is no longer pending";
    Step(2);
    EXPECT_EQ(calls.size(), 3u) << "a call dies with its owner";
    EXPECT_FALSE(engine().IsCallPending(orphan));
}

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

class Dying : public engine::Component {
public:
    std::string name;
    std::function<void()> onDestroy;

protected:
    void OnDestroy() override {
        g_calls.push_back(name);
        if (onDestroy) onDestroy();
    }
};

// What is queued for destruction may go before its turn: with its object,
// with a parent queued before it, or deleted by one destroyed before it.
// Each is taken apart once, and its entry in the queue is never touched again.
struct QueuedDestroyCase {
    const char* name;
    // Runs on the components of "a", its child "b" and "c".
    std::function<void(engine::Engine& engine, Dying& a, Dying& b, Dying& c)> queue;
    std::vector<std::string> destroyed;  // in order, the frame's end included
};

void PrintTo(const QueuedDestroyCase& c, std::ostream* os) { *os << c.name; }

class QueuedDestroyTest : public LifecycleTest, public ::testing::WithParamInterface<QueuedDestroyCase> {};

TEST_P(QueuedDestroyTest, TakesEachApartOnce) {
    std::vector<Dying*> dying;
    for (const char* name : {"a", "b", "c"}) {
        dying.push_back(engine::GameObject::Create(name)->AddComponent<Dying>());
        dying.back()->name = name;
    }
    dying[1]->gameObject().SetParent(&dying[0]->gameObject());
    GetParam().queue(engine(), *dying[0], *dying[1], *dying[2]);
    Step();
    Step();
    EXPECT_EQ(g_calls, GetParam().destroyed);
    EXPECT_EQ(engine().FindObject("a"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, QueuedDestroyTest,
    ::testing::Values(
        QueuedDestroyCase{"component_then_its_object_at_once",
                          [](engine::Engine& engine, Dying& a, Dying&, Dying&) {
                              engine.Destroy(&a);
                              engine.DestroyImmediate(&a.gameObject());
                          },
                          {"a", "b"}},
        QueuedDestroyCase{"child_queued_after_its_parent",
                          [](engine::Engine& engine, Dying& a, Dying& b, Dying&) {
                              engine.Destroy(&a.gameObject());
                              engine.Destroy(&b.gameObject());
                          },
                          {"a", "b"}},
        QueuedDestroyCase{"deleted_by_one_destroyed_before_it",
                          [](engine::Engine& engine, Dying& a, Dying& b, Dying& c) {
                              c.onDestroy = [&engine, &a] { engine.DestroyImmediate(&a.gameObject()); };
                              engine.Destroy(&c);
                              engine.Destroy(&a);
                              engine.Destroy(&b.gameObject());
                          },
                          {"c", "a", "b"}},
        QueuedDestroyCase{"queued_by_one_destroyed_in_the_same_frame",
                          [](engine::Engine& engine, Dying& a, Dying&, Dying& c) {
                              c.onDestroy = [&engine, &a] { engine.Destroy(&a.gameObject()); };
                              engine.Destroy(&c.gameObject());
                          },
                          {"c", "a", "b"}}),
    [](const ::testing::TestParamInfo<QueuedDestroyCase>& info) { return std::string(info.param.name); });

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

// Components disabled for long, enabled again in any order, or deleted
// (while disabled, or during the walk by one before them) leave the others
// in awakening order and are never called once gone.
struct PassChangeCase {
    const char* name;
    // Run between frames on six updaters "a" to "f", all updated once.
    std::function<void(std::vector<NamedUpdater*>& u)> change;
    std::vector<std::string> next;  // the next frame's updates
};

void PrintTo(const PassChangeCase& c, std::ostream* os) { *os << c.name; }

class PassChangeTest : public LifecycleTest, public ::testing::WithParamInterface<PassChangeCase> {};

TEST_P(PassChangeTest, KeepsAwakeningOrder) {
    std::vector<NamedUpdater*> u;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        u.push_back(engine::GameObject::Create(name)->AddComponent<NamedUpdater>());
        u.back()->name = name;
    }
    Step();
    GetParam().change(u);
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, GetParam().next);
}

void DisableAllButA(std::vector<NamedUpdater*>& u) {
    for (size_t i = 1; i < u.size(); ++i) u[i]->SetEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, PassChangeTest,
    ::testing::Values(
        PassChangeCase{"reenabled_backwards_after_frames_away",
                       [](std::vector<NamedUpdater*>& u) {
                           DisableAllButA(u);
                           // Enough frames and disabled ones for the pass to drop their places.
                           g_calls.clear();
                           engine::Engine::Current().Tick();
                           for (size_t i = u.size(); i-- > 1;) u[i]->SetEnabled(true);
                       },
                       {"a", "b", "c", "d", "e", "f"}},
        PassChangeCase{"neighbours_away_and_back_in_a_row_and_out_of_it",
                       [](std::vector<NamedUpdater*>& u) {
                           for (size_t i = 1; i <= 4; ++i) u[i]->SetEnabled(false);
                           engine::Engine::Current().Tick();
                           for (size_t i = 1; i <= 3; ++i) u[i]->SetEnabled(true);
                           u[5]->SetEnabled(false);
                           u[5]->SetEnabled(true);
                           u[4]->SetEnabled(true);
                           u[2]->SetEnabled(false);
                       },
                       {"a", "b", "d", "e", "f"}},
        PassChangeCase{"disabled_and_enabled_again_between_frames",
                       [](std::vector<NamedUpdater*>& u) {
                           u[2]->SetEnabled(false);
                           u[4]->SetEnabled(false);
                           u[4]->SetEnabled(true);
                       },
                       {"a", "b", "d", "e", "f"}},
        PassChangeCase{"deleted_while_disabled",
                       [](std::vector<NamedUpdater*>& u) {
                           DisableAllButA(u);
                           engine::Engine::Current().DestroyImmediate(&u[3]->gameObject());
                           for (size_t i = 1; i < u.size(); ++i)
                               if (i != 3) u[i]->SetEnabled(true);
                       },
                       {"a", "b", "c", "e", "f"}},
        PassChangeCase{"deleted_during_the_walk_by_one_before",
                       [](std::vector<NamedUpdater*>& u) {
                           u[1]->onUpdate = [v = u] {
                               engine::Engine::Current().DestroyImmediate(&v[2]->gameObject());
                               engine::Engine::Current().DestroyImmediate(&v[4]->gameObject());
                               v[5]->SetEnabled(false);
                               v[5]->SetEnabled(true);
                           };
                       },
                       {"a", "b", "d", "f"}},
        PassChangeCase{"built_during_the_walk_by_one_before",
                       [](std::vector<NamedUpdater*>& u) {
                           // The new one joins every pass after the others; those after b keep their turns.
                           u[1]->onUpdate = [v = u] {
                               auto* built = engine::GameObject::Create("g")->AddComponent<NamedUpdater>();
                               built->name = "g";
                               v[3]->SetEnabled(false);
                               v[3]->SetEnabled(true);
                               v[5]->SetEnabled(false);
                           };
                       },
                       {"a", "b", "c", "d", "e"}},
        PassChangeCase{"reenabled_last_during_the_walk_by_one_before",
                       [](std::vector<NamedUpdater*>& u) {
                           // A frame away drops f's place: b puts it back at the pass's end.
                           u[5]->SetEnabled(false);
                           engine::Engine::Current().Tick();
                           u[1]->onUpdate = [v = u] { v[5]->SetEnabled(true); };
                       },
                       {"a", "b", "c", "d", "e", "f"}}));

// Records its hooks as "<name>:<hook>" and runs what a case gives it in them.
class Stager : public engine::Component {
public:
    std::string name;
    std::function<void()> onStart, onUpdate;
    bool restsFromAwake = false;
    void Wake() { SetUpdating(true); }

protected:
    void Awake() override {
        if (restsFromAwake) SetUpdating(false);
    }
    void Start() override {
        g_calls.push_back(name + ":start");
        if (onStart) onStart();
    }
    void Update() override {
        g_calls.push_back(name + ":update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(name + ":late"); }
};

// A component gets no Update or LateUpdate before its Start, however it is
// enabled, built or woken on the way; once started it gets them from the
// same frame, in awakening order.
struct FirstFrameCase {
    const char* name;
    // Builds the components before the first of two frames.
    std::function<void()> build;
    std::vector<std::string> calls;  // the two frames' calls
};

void PrintTo(const FirstFrameCase& c, std::ostream* os) { *os << c.name; }

class FirstFrameTest : public LifecycleTest, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstFrameTest, StartsBeforeAnyUpdate) {
    GetParam().build();
    Step();
    Step();
    EXPECT_EQ(g_calls, GetParam().calls);
}

Stager* MakeStager(const char* name, bool enabled = true) {
    auto* stager = engine::GameObject::Create(name)->AddComponent<Stager>();
    stager->name = name;
    stager->SetEnabled(enabled);
    return stager;
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, FirstFrameTest,
    ::testing::Values(
        FirstFrameCase{"enabled_in_an_update_before_its_start",
                       [] {
                           auto* a = MakeStager("a");
                           auto* b = MakeStager("b", false);
                           a->onUpdate = [a, b] {
                               b->SetEnabled(true);
                               a->onUpdate = nullptr;
                           };
                       },
                       {"a:start", "a:update", "a:late", "b:start", "a:update", "b:update", "a:late", "b:late"}},
        FirstFrameCase{"enabled_by_an_earlier_start",
                       [] {
                           auto* a = MakeStager("a");
                           auto* b = MakeStager("b", false);
                           a->onStart = [b] { b->SetEnabled(true); };
                       },
                       {"a:start", "b:start", "a:update", "b:update", "a:late", "b:late", "a:update", "b:update",
                        "a:late", "b:late"}},
        FirstFrameCase{"enabled_by_a_later_start",
                       [] {
                           auto* a = MakeStager("a", false);
                           auto* b = MakeStager("b");
                           b->onStart = [a] { a->SetEnabled(true); };
                       },
                       {"b:start", "b:update", "b:late", "a:start", "a:update", "b:update", "a:late", "b:late"}},
        FirstFrameCase{"disabled_by_its_own_start",
                       [] {
                           auto* a = MakeStager("a");
                           auto* b = MakeStager("b");
                           a->onStart = [a] { a->SetEnabled(false); };
                           b->onUpdate = [a, b] {
                               a->SetEnabled(true);
                               b->onUpdate = nullptr;
                           };
                       },
                       {"a:start", "b:start", "b:update", "a:late", "b:late", "a:update", "b:update", "a:late",
                        "b:late"}},
        FirstFrameCase{"built_in_an_update",
                       [] {
                           auto* a = MakeStager("a");
                           a->onUpdate = [a] {
                               MakeStager("c");
                               a->onUpdate = nullptr;
                           };
                       },
                       {"a:start", "a:update", "a:late", "c:start", "a:update", "c:update", "a:late", "c:late"}},
        FirstFrameCase{"resting_from_its_awake_and_woken_after_its_start",
                       [] {
                           auto* object = engine::GameObject::Create("a");
                           object->SetActive(false);
                           auto* a = object->AddComponent<Stager>();
                           a->name = "a";
                           a->restsFromAwake = true;
                           object->SetActive(true);
                           auto* b = MakeStager("b");
                           b->onUpdate = [a, b] {
                               a->Wake();
                               b->onUpdate = nullptr;
                           };
                       },
                       {"a:start", "b:start", "b:update", "a:late", "b:late", "a:update", "b:update", "a:late",
                        "b:late"}}),
    [](const auto& info) { return std::string(info.param.name); });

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
// the component was disabled and enabled again, for a hook it inherits, and
// for a component made once its class was found without another hook.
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

    // Made once their classes were found without the other hooks.
    auto* second = engine::GameObject::Create("inherited 2")->AddComponent<InheritedUpdater>();
    second->name = "update 2";
    engine::GameObject::Create("late 2")->AddComponent<LateOnly>();
    engine::GameObject::Create("quiet 2")->AddComponent<Quiet>();
    g_calls.clear();
    Step();
    EXPECT_THAT(g_calls, ElementsAre("update", "update 2", "late", "late"));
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

// Each phase calls its hooks in the order they were added, whatever was
// added to the other phases between them; a change a hook makes to a phase
// whose run has not begun yet takes effect in the same frame.
TEST_F(LifecycleTest, EachPhaseRunsItsOwnHooksInTheOrderAdded) {
    using engine::FramePhase;
    const auto record = [](const char* name) { return [name] { g_calls.push_back(name); }; };
    engine().AddFrameHook(FramePhase::EndOfFrame, record("end 1"));
    const int late = engine().AddFrameHook(FramePhase::AfterLateUpdate, record("late 1"));
    bool changed = false;
    engine().AddFrameHook(FramePhase::BeforeUpdate, [&] {
        g_calls.push_back("before");
        if (std::exchange(changed, true)) return;
        engine().RemoveFrameHook(late);
        engine().AddFrameHook(FramePhase::AfterLateUpdate, record("late 3"));
    });
    engine().AddFrameHook(FramePhase::EndOfFrame, record("end 2"));
    engine().AddFrameHook(FramePhase::AfterLateUpdate, record("late 2"));
    Step();
    EXPECT_THAT(g_calls, ElementsAre("before", "late 2", "late 3", "end 1", "end 2"));
    g_calls.clear();
    Step();
    EXPECT_THAT(g_calls, ElementsAre("before", "late 2", "late 3", "end 1", "end 2"));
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

// Unturned objects skip the rotation's work; the pose must come out as the
// turned ones' would: the parent's rotation applied to the child's place and
// composed with the child's rotation.
struct TurnCase {
    const char* name;
    engine::Quat parentTurn;
    engine::Quat childTurn;
    engine::Vec3 childPosition;     // the child's world position, its local one being (1, 0, 0)
    engine::Vec3 grandchildAt;      // where the child's (0, 1, 0) lands in the world
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class WorldTurnTest : public LifecycleTest, public ::testing::WithParamInterface<TurnCase> {};

// A parent at (10, 0, 0), a child under it, and a grandchild at the child's (0, 1, 0).
struct Chain {
    engine::GameObject* parent;
    engine::GameObject* child;
    engine::GameObject* grandchild;
};

Chain MakeChain(engine::Vec3 childAt) {
    Chain chain{engine::GameObject::Create("p"), engine::GameObject::Create("c"), engine::GameObject::Create("g")};
    chain.parent->SetLocalPosition({10, 0, 0});
    chain.child->SetParent(chain.parent, false);
    chain.child->SetLocalPosition(childAt);
    chain.grandchild->SetParent(chain.child, false);
    chain.grandchild->SetLocalPosition({0, 1, 0});
    return chain;
}

bool Near(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
}

TEST_P(WorldTurnTest, ComposesTurnedAndUnturnedParents) {
    const TurnCase& c = GetParam();
    const auto [parent, child, grandchild] = MakeChain({1, 0, 0});
    parent->SetLocalRotation(c.parentTurn);
    child->SetLocalRotation(c.childTurn);
    EXPECT_TRUE(Near(child->position(), c.childPosition));
    EXPECT_TRUE(Near(grandchild->position(), c.grandchildAt));
    EXPECT_TRUE(Near(child->rotation().Rotate({1, 2, 3}), c.parentTurn.Rotate(c.childTurn.Rotate({1, 2, 3}))));
    EXPECT_TRUE(Near(child->InverseTransformPoint(grandchild->position()), {0, 1, 0}));
    child->SetPosition({4, 5, 6});
    EXPECT_TRUE(Near(child->position(), {4, 5, 6}));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, WorldTurnTest,
    ::testing::Values(TurnCase{"NeitherTurned", {}, {}, {11, 0, 0}, {11, 1, 0}},
                      TurnCase{"ChildTurned", {}, engine::Quat::Euler(0, 0, 90), {11, 0, 0}, {10, 0, 0}},
                      TurnCase{"ParentTurned", engine::Quat::Euler(0, 0, 90), {}, {10, 1, 0}, {9, 1, 0}},
                      TurnCase{"BothTurned", engine::Quat::Euler(0, 0, 90), engine::Quat::Euler(0, 0, 90),
                               {10, 1, 0}, {10, 0, 0}},
                      TurnCase{"ParentUnturnedWithANegativeZero", {-0.0f, 0, -0.0f, 1},
                               engine::Quat::Euler(0, 0, 90), {11, 0, 0}, {10, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Scales multiply down the tree and scale the positions below them, not the
// scaled object's own; a parent neither turned nor scaled only moves what
// is below it, whatever the child's own turn and scale.
struct ScaleCase {
    const char* name;
    engine::Vec3 parentScale;
    engine::Quat childTurn;
    engine::Vec3 childScale;
    engine::Vec3 childPosition;  // its local one being (1, 2, 3) under a parent at (10, 0, 0)
    engine::Vec3 childWorldScale;
    engine::Vec3 grandchildAt;   // where the child's (0, 1, 0) lands in the world
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class WorldScaleTest : public LifecycleTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WorldScaleTest, ScalesWhatIsBelow) {
    const ScaleCase& c = GetParam();
    const auto [parent, child, grandchild] = MakeChain({1, 2, 3});
    parent->SetLocalScale(c.parentScale);
    child->SetLocalRotation(c.childTurn);
    child->SetLocalScale(c.childScale);
    EXPECT_TRUE(Near(child->position(), c.childPosition));
    EXPECT_TRUE(Near(child->lossyScale(), c.childWorldScale));
    EXPECT_TRUE(Near(child->rotation().Rotate({1, 2, 3}), c.childTurn.Rotate({1, 2, 3})));
    EXPECT_TRUE(Near(grandchild->position(), c.grandchildAt));
    EXPECT_TRUE(Near(grandchild->lossyScale(), c.childWorldScale));
}

INSTANTIATE_TEST_SUITE_P(
    Scales, WorldScaleTest,
    ::testing::Values(
        ScaleCase{"NeitherScaled", {1, 1, 1}, {}, {1, 1, 1}, {11, 2, 3}, {1, 1, 1}, {11, 3, 3}},
        ScaleCase{"ChildScaled", {1, 1, 1}, {}, {2, 3, 1}, {11, 2, 3}, {2, 3, 1}, {11, 5, 3}},
        ScaleCase{"ChildTurnedAndScaled", {1, 1, 1}, engine::Quat::Euler(0, 0, 90), {2, 1, 1}, {11, 2, 3},
                  {2, 1, 1}, {10, 2, 3}},
        ScaleCase{"ParentScaled", {2, 1, 1}, {}, {1, 1, 1}, {12, 2, 3}, {2, 1, 1}, {12, 3, 3}},
        ScaleCase{"ParentMirrored", {1, 1, -1}, {}, {1, 1, 1}, {11, 2, -3}, {1, 1, -1}, {11, 3, -3}},
        ScaleCase{"BothScaled", {1, 2, 1}, {}, {3, 1, 1}, {11, 4, 3}, {3, 2, 1}, {11, 6, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// A world point seen from an object: moved back by its position, turned back
// and divided by its scale (an axis scaled to nothing gives 0 on it); a
// child placed at the point is placed there by the same sums.
struct InverseCase {
    const char* name;
    engine::Quat turn;
    engine::Vec3 scale;
    engine::Vec3 local;  // what the world point (13, 7, 5) is from an object at (10, 3, 1)
};

void PrintTo(const InverseCase& c, std::ostream* os) { *os << c.name; }

class InversePointTest : public LifecycleTest, public ::testing::WithParamInterface<InverseCase> {};

TEST_P(InversePointTest, UndoesTheWholePose) {
    const InverseCase& c = GetParam();
    auto* object = engine::GameObject::Create("o");
    object->SetLocalPosition({10, 3, 1});
    object->SetLocalRotation(c.turn);
    object->SetLocalScale(c.scale);
    const engine::Vec3 local = object->InverseTransformPoint({13, 7, 5});
    EXPECT_NEAR(local.x, c.local.x, 1e-5f);
    EXPECT_NEAR(local.y, c.local.y, 1e-5f);
    EXPECT_NEAR(local.z, c.local.z, 1e-5f);
    auto* child = engine::GameObject::Create("c");
    child->SetParent(object, false);
    child->SetPosition({13, 7, 5});
    EXPECT_EQ(child->localPosition(), local) << "a child placed at the point sits there in the object's space, to the bit";
}

INSTANTIATE_TEST_SUITE_P(
    Poses, InversePointTest,
    ::testing::Values(InverseCase{"Plain", {}, {1, 1, 1}, {3, 4, 4}},
                      InverseCase{"UnturnedWithNegativeZeros", {-0.0f, 0, -0.0f, 1}, {1, 1, 1}, {3, 4, 4}},
                      InverseCase{"ScaledOnOneAxis", {}, {1, 2, 1}, {3, 2, 4}},
                      InverseCase{"ScaledToNothingOnOneAxis", {}, {1, 1, 0}, {3, 4, 0}},
                      InverseCase{"Turned", engine::Quat::Euler(0, 0, 90), {1, 1, 1}, {4, -3, 4}},
                      InverseCase{"TurnedAndScaled", engine::Quat::Euler(0, 0, 90), {2, 1, 1}, {2, -3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first found is the first of the whole list: the active scene before
// the survivors', each object before its children, enabled ones only unless
// the inactive are asked for too.
TEST_F(LifecycleTest, FindingOneObjectAnswersTheFirstOfTheList) {
    auto* survivor = engine::GameObject::Create("survivor");
    auto* survivorRecorder = survivor->AddComponent<Recorder>();
    engine().DontDestroyOnLoad(survivor);
    auto* root = engine::GameObject::Create("root");
    auto* disabled = root->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    auto* child = engine::GameObject::Create("child");
    child->SetParent(root);
    auto* childRecorder = child->AddComponent<Recorder>();
    auto* later = engine::GameObject::Create("later");
    auto* laterRecorder = later->AddComponent<Recorder>();

    EXPECT_THAT(engine().FindObjectsOfType<Recorder>(), ElementsAre(childRecorder, laterRecorder, survivorRecorder));
    EXPECT_EQ(engine().FindObjectOfType<Recorder>(), childRecorder);
    EXPECT_THAT(engine().FindObjectsOfType<Recorder>(true),
                ElementsAre(disabled, childRecorder, laterRecorder, survivorRecorder));
    EXPECT_EQ(engine().FindObjectOfType<Recorder>(true), disabled);

    engine().Destroy(child);
    engine().Destroy(later);
    EXPECT_EQ(engine().FindObjectOfType<Recorder>(), childRecorder) << "destruction waits for the end of the frame";
    Step();
    EXPECT_EQ(engine().FindObjectOfType<Recorder>(), survivorRecorder);
    engine().Destroy(survivorRecorder);
    EXPECT_EQ(engine().FindObjectOfType<Recorder>(), nullptr) << "a component to be destroyed is no longer found";
}

// A resting component is not called until it is woken, then is called again
// in its place among the others; one woken while disabled waits for its enabling.
TEST_F(LifecycleTest, ARestingComponentIsSkippedUntilWoken) {
    auto* object = engine::GameObject::Create("o");
    auto* sleeper = object->AddComponent<Sleeper>();
    object->AddComponent<Recorder>();
    sleeper->Give(2);
    for (int frame = 0; frame < 5; ++frame) Step();
    EXPECT_EQ(sleeper->updates, 2);
    sleeper->Give(1);
    g_calls.clear();
    Step();
    Step();
    EXPECT_EQ(sleeper->updates, 3);
    EXPECT_THAT(g_calls, ElementsAre("Update", "LateUpdate", "Update", "LateUpdate"));
    sleeper->SetEnabled(false);
    sleeper->Give(1);
    Step();
    EXPECT_EQ(sleeper->updates, 3);
    sleeper->SetEnabled(true);
    Step();
    EXPECT_EQ(sleeper->updates, 4);
}

// A world pose kept from before a change must not outlive it: after each
// change, every object of the tree reads what a fresh copy of the tree,
// which keeps nothing yet, reads.
struct PoseChangeCase {
    const char* name;
    std::function<void(engine::GameObject& root, engine::GameObject& arm, engine::GameObject& hand)> change;
};

void PrintTo(const PoseChangeCase& c, std::ostream* os) { *os << c.name; }

// Counts the times it was told of a change.
class MoveCounter : public engine::PositionWatcher {
public:
    int told = 0;
    void OnWorldPositionMoved() override { ++told; }
};

class KeptWorldPoseTest : public LifecycleTest, public ::testing::WithParamInterface<PoseChangeCase> {};

TEST_P(KeptWorldPoseTest, FollowsEveryChangeAbove) {
    auto* root = engine::GameObject::Create("root");
    root->SetLocalPosition({5, 1, 0});
    root->SetLocalRotation(engine::Quat::Euler(0, 30, 0));
    auto* arm = engine::GameObject::Create("arm");
    arm->SetParent(root, false);
    arm->SetLocalPosition({2, 0, 1});
    arm->SetLocalScale({2, 1, 3});
    auto* hand = engine::GameObject::Create("hand");
    hand->SetParent(arm, false);
    hand->SetLocalPosition({0, 1, 1});
    auto* finger = engine::GameObject::Create("finger");
    finger->SetParent(hand, false);
    finger->SetLocalPosition({1, 1, 0});
    for (auto* o : {root, arm, hand, finger}) o->position();
    const uint64_t before = finger->worldPoseVersion();
    MoveCounter watcher;
    finger->WatchWorldPosition(watcher);

    GetParam().change(*root, *arm, *hand);

    EXPECT_EQ(watcher.told, 1) << "a watcher of a pose below hears of the change once";
    EXPECT_NE(finger->worldPoseVersion(), before);
    std::string path = finger->name();
    engine::GameObject* top = finger;
    for (; top->parent(); top = top->parent())
        if (top->parent()->parent()) path = top->parent()->name() + "/" + path;
    const engine::GameObject* copy = engine().Instantiate(*top)->Find(path);
    ASSERT_NE(copy, nullptr) << path;
    for (const engine::GameObject* kept = finger; kept; kept = kept->parent(), copy = copy->parent()) {
        EXPECT_EQ(kept->position(), copy->position()) << kept->name();
        EXPECT_EQ(kept->rotation(), copy->rotation()) << kept->name();
        EXPECT_EQ(kept->lossyScale(), copy->lossyScale()) << kept->name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWorldPoseTest,
    ::testing::Values(
        PoseChangeCase{"RootMoved", [](auto& root, auto&, auto&) { root.SetLocalPosition({-3, 2, 7}); }},
        PoseChangeCase{"RootTurned", [](auto& root, auto&, auto&) { root.Rotate({0, 0, 45}); }},
        PoseChangeCase{"ArmScaled", [](auto&, auto& arm, auto&) { arm.SetLocalScale({1, 4, 1}); }},
        PoseChangeCase{"ArmPlacedInTheWorld", [](auto&, auto& arm, auto&) { arm.SetPosition({0, 0, 0}); }},
        PoseChangeCase{"ArmTurnedInTheWorld",
                       [](auto&, auto& arm, auto&) { arm.SetRotation(engine::Quat::Euler(10, 0, 0)); }},
        PoseChangeCase{"HandTakenOutKeepingItsPlace",
                       [](auto&, auto&, auto& hand) { hand.SetParent(nullptr, true); }},
        PoseChangeCase{"HandMovedUnderTheRoot",
                       [](auto& root, auto&, auto& hand) { hand.SetParent(&root, false); }},
        PoseChangeCase{"HandTurnedToAPoint", [](auto&, auto&, auto& hand) { hand.LookAt({9, 9, 9}); }},
        PoseChangeCase{"RootPutUnderAnother",
                       [](auto& root, auto&, auto&) {
                           auto* base = engine::GameObject::Create("base");
                           base->SetLocalPosition({0, 8, 0});
                           root.SetParent(base, false);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A watch hears of one move, even of a pose nobody asked for since the
// last change, and none once it is taken off; turning or scaling the
// watched object in place moves only what is below it.
TEST_F(LifecycleTest, AWorldPositionWatchHearsOfTheNextMoveOnly) {
    auto* parent = engine::GameObject::Create("p");
    auto* child = engine::GameObject::Create("c");
    child->SetParent(parent, false);
    auto* grandchild = engine::GameObject::Create("g");
    grandchild->SetParent(child, false);
    grandchild->SetLocalPosition({0, 0, 1});
    parent->SetLocalPosition({1, 0, 0});  // no pose is kept now
    MoveCounter watcher, takenOff, below;
    child->WatchWorldPosition(watcher);
    child->WatchWorldPosition(takenOff);
    child->UnwatchWorldPosition(takenOff);
    grandchild->WatchWorldPosition(below);
    child->SetLocalRotation(engine::Quat::Euler(0, 90, 0));
    child->SetLocalScale({2, 2, 2});
    EXPECT_EQ(watcher.told, 0) << "turned and scaled in place";
    EXPECT_EQ(below.told, 1) << "what is below a turn moves";
    parent->SetLocalPosition({2, 0, 0});
    EXPECT_EQ(watcher.told, 1) << "a move above after a turn in place";
    parent->SetLocalPosition({3, 0, 0});
    child->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(watcher.told, 1) << "a watch hears of one move";
    child->WatchWorldPosition(watcher);
    parent->SetLocalPosition({3, 0, 0});
    EXPECT_EQ(watcher.told, 1) << "an unchanged value is no move";
    child->SetLocalPosition({0, 2, 0});
    EXPECT_EQ(watcher.told, 2) << "watched again, moved itself";
    child->WatchWorldPosition(watcher);
    child->SetParent(nullptr, false);
    EXPECT_EQ(watcher.told, 3) << "taken out from under its parent";
    EXPECT_EQ(takenOff.told, 0);
}

// Watches itself again each time it is told, as a follower that rests on
// what it follows does.
class Rewatcher : public engine::PositionWatcher {
public:
    explicit Rewatcher(engine::GameObject& watched) : watched_(watched) { watched_.WatchWorldPosition(*this); }
    int told = 0;
    void OnWorldPositionMoved() override {
        ++told;
        watched_.WatchWorldPosition(*this);
    }

private:
    engine::GameObject& watched_;
};

// A move lets go of the poses below that were asked for since the last one,
// however they were asked for: read again after a move, read beside a
// sibling that nobody reads, or watched again while the move is told (under
// a parent of its own, whose pose alone is read meanwhile).
TEST_F(LifecycleTest, AMoveReachesEveryPoseAskedForBelowSinceTheLast) {
    auto* parent = engine::GameObject::Create("p");
    auto* read = engine::GameObject::Create("read");
    read->SetParent(parent, false);
    read->SetLocalPosition({0, 1, 0});
    auto* unread = engine::GameObject::Create("unread");
    unread->SetParent(parent, false);
    auto* holder = engine::GameObject::Create("holder");
    auto* watched = engine::GameObject::Create("watched");
    watched->SetParent(holder, false);
    Rewatcher rewatcher(*watched);
    for (float x : {1.0f, 2.0f, 3.0f}) {
        EXPECT_EQ(read->position(), (engine::Vec3{x - 1, 1, 0}));
        holder->position();
        parent->SetLocalPosition({x, 0, 0});
        holder->SetLocalPosition({x, 0, 0});
        EXPECT_EQ(read->position(), (engine::Vec3{x, 1, 0})) << "read again after a move";
        EXPECT_EQ(rewatcher.told, static_cast<int>(x)) << "watched again as it was told";
    }
    EXPECT_EQ(unread->position(), (engine::Vec3{3, 0, 0}));
    EXPECT_EQ(watched->position(), (engine::Vec3{3, 0, 0}));
}

// A value set again unchanged keeps the poses below it.
TEST_F(LifecycleTest, AnUnchangedTransformKeepsTheWorldPose) {
    auto* parent = engine::GameObject::Create("p");
    parent->SetLocalPosition({1, 2, 3});
    auto* child = engine::GameObject::Create("c");
    child->SetParent(parent, false);
    const uint64_t version = child->worldPoseVersion();
    parent->SetLocalPosition({1, 2, 3});
    parent->SetPosition(parent->position());
    EXPECT_EQ(child->worldPoseVersion(), version);
    parent->SetLocalPosition({1, 2, -3});
    EXPECT_NE(child->worldPoseVersion(), version);
}

// Kinds by class: a base, a final class, an interface beside the component
// line (its own offset), and a class asked after another of the same base.
class Shape : public engine::Component {};
class Round final : public Shape {};
class Square final : public Shape {};
struct Labelled {
    virtual ~Labelled() = default;
    int mark = 7;
};
class Tag final : public engine::Component, public Labelled {};

TEST_F(LifecycleTest, ComponentsAreFoundByEveryKindTheyAre) {
    auto* object = engine::GameObject::Create("kinds");
    auto* round = object->AddComponent<Round>();
    auto* square = object->AddComponent<Square>();
    auto* tag = object->AddComponent<Tag>();
    for (int asked = 0; asked < 2; ++asked) {  // the second time from the kept answers
        EXPECT_EQ(object->GetComponent<Shape>(), round);
        EXPECT_EQ(object->GetComponent<Square>(), square);
        EXPECT_EQ(object->GetComponent<Tag>(), tag);
        EXPECT_EQ(object->GetComponent<Labelled>(), static_cast<Labelled*>(tag));
        EXPECT_EQ(object->GetComponent<Labelled>()->mark, 7);
        EXPECT_EQ(object->GetComponents<Shape>(), (std::vector<Shape*>{round, square}));
        EXPECT_EQ(object->GetComponentsInChildren<engine::Component>().size(), 3u);
        EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    }
    const auto held = object->GetComponentRefsInChildren<Shape>();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].get(), round);
    EXPECT_EQ(held[1].get(), square);
    engine().DestroyImmediate(round);
    EXPECT_EQ(object->GetComponent<Shape>(), square);
    EXPECT_FALSE(held[0]) << "a handle goes empty with its component";
    EXPECT_EQ(held[1].get(), square);
}

}  // namespace

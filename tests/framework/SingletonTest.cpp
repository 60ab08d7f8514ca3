/*
 * Exercises three kinds of singleton: a plain object, a component that makes its own holder
 * object, and a network handler reached through a separate holder class. The tests ask for an
 * instance, destroy it, change scenes, quit or restart the engine, and then ask again. The main
 * difference is what follows destruction: a MonoSingleton is found or made anew on the next
 * access, whereas a NetSingleton answers null from then on. Destroy takes effect by the end of the
 * frame, so a Step comes between it and the checks.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "framework/GSingleton.h"
#include "framework/MonoSingleton.h"
#include "framework/NetSingleton.h"
#include "support/EngineFixture.h"

namespace singletontest {

class Store : public krov::GSingleton<Store> {
public:
    int value = 0;
};

class Counted : public krov::GSingleton<Counted> {
public:
    // Atomic because, should the guard against double creation fail, several threads would run the
    // constructor at the same time.
    static inline std::atomic<int> constructed{0};
    Counted() { ++constructed; }
};

class Manager : public krov::MonoSingleton<Manager> {
public:
    // Counts over all instances and is not tied to an engine, so the fixture has to set it back to
    // zero before each test.
    static inline int initializations = 0;

protected:
    void OnInitialize() override { ++initializations; }
};

class Fragile : public krov::MonoSingleton<Fragile> {
public:
    // Throws while the component is being built, which is after creation of the singleton has
    // begun and may already have produced a holder object.
    Fragile() { throw std::runtime_error("no audio device"); }
};

// Asks for the manager as it wakes, before the components after it have woken.
class Asker : public engine::Component {
public:
    static inline Manager* answer = nullptr;

protected:
    void Awake() override { answer = Manager::instance(); }
};

class Handler : public krov::NetHandlerComponent {};
// The holder is not itself a component: HandlerHolder::instance() hands out a Handler.
class HandlerHolder : public krov::NetSingleton<Handler> {};

class SingletonTest : public testsupport::EngineFixture {
protected:
    SingletonTest() {
        Manager::initializations = 0;
        engine().RegisterScene({0, "First", {}, {}});
        engine().RegisterScene({1, "Second", {}, {}});
        // Begins in a loaded scene, so that ChangeScene(1) really leaves one and destroys what was
        // placed in it.
        engine().LoadScene(0);
        Step();
    }
    void ChangeScene(int index) {
        engine().LoadScene(index);
        Step();
    }
};

TEST_F(SingletonTest, PlainSingletonIsOneObjectPerEngine) {
    Store::instance().value = 7;
    EXPECT_EQ(&Store::instance(), &Store::instance());
    EXPECT_EQ(Store::instance().value, 7);
    RestartEngine();
    EXPECT_EQ(Store::instance().value, 0);
}

TEST_F(SingletonTest, PlainSingletonIsMadeOnceWhenThreadsRaceForIt) {
    Counted::constructed = 0;
    // The vector has its full size before any thread starts, and each thread writes only its own
    // element through a copy of i. That needs no lock, and the joins below make the results ready
    // to read.
    std::vector<Counted*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = &Counted::instance(); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Counted::constructed, 1);
    for (Counted* p : seen) EXPECT_EQ(p, seen.front());
}

TEST_F(SingletonTest, CreatedManagerSurvivesSceneChangesAndInitialisesOnce) {
    Manager* manager = Manager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name(), "__singletontest::Manager");
    EXPECT_EQ(Manager::initializations, 1);
    ChangeScene(1);
    EXPECT_EQ(Manager::instance(), manager);
    // Compares the addresses of the two names, which match only if both belong to the same scene
    // object. Equal text in two different scenes would not pass.
    EXPECT_EQ(&manager->gameObject().scene()->name(), &engine().persistentScene().name());
    EXPECT_EQ(Manager::initializations, 1);
}

TEST_F(SingletonTest, ScenePlacedManagerIsAdoptedAndGoesWithItsScene) {
    auto* placed = engine::GameObject::Create("placed")->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), placed);
    EXPECT_EQ(Manager::initializations, 1);
    // A Ref turns false once its object is destroyed, while the raw pointer would be left
    // dangling. This is why the old instance is tested through the Ref after the scene change.
    engine::Ref<Manager> placedRef(placed);
    ChangeScene(1);
    EXPECT_FALSE(placedRef);
    Manager* fresh = Manager::instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject().name(), "__singletontest::Manager");
    EXPECT_EQ(Manager::initializations, 2);
}

// Destroying any Manager, even one that was not the recorded instance, takes the recorded holder
// with it and clears the record. The next access therefore creates and initialises a second
// manager, which brings the count to 2.
TEST_F(SingletonTest, DestroyingADuplicateDestroysTheRecordedHolderAndResets) {
    Manager* manager = Manager::instance();
    engine::Ref<engine::GameObject> holder(&manager->gameObject());
    auto* duplicate = engine::GameObject::Create("duplicate")->AddComponent<Manager>();
    EXPECT_EQ(Manager::initializations, 1) << "a duplicate is not initialised";
    engine().Destroy(duplicate);
    Step();
    EXPECT_FALSE(holder);
    Manager* fresh = Manager::instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Manager::initializations, 2);
}

TEST_F(SingletonTest, DestroyingTheManagerDestroysItsHolderAndTheNextAccessStartsAgain) {
    Manager* manager = Manager::instance();
    engine::Ref<engine::GameObject> holder(&manager->gameObject());
    // Only the component is destroyed here, yet its whole holder object has to go too.
    engine().Destroy(manager);
    Step();
    EXPECT_FALSE(holder);
    ASSERT_NE(Manager::instance(), nullptr);
    EXPECT_EQ(Manager::initializations, 2);
}

TEST_F(SingletonTest, AManagerNotAdoptedYetIsFoundWhereverItWasMade) {
    // The layout names its components as text, so both types must be registered under those names
    // before it is instantiated.
    engine::ComponentRegistry::Global().Register<Asker>("SingletonAsker");
    engine::ComponentRegistry::Global().Register<Manager>("SingletonManager");
    Asker::answer = nullptr;
    // Built from a layout, asked for before it has woken.
    const engine::Prefab layout(
        "Asking", R"({"name": "asking", "components": [{"type": "SingletonAsker"}, {"type": "SingletonManager"}]})");
    // The Asker is listed first and wakes first. Its call must find the Manager beside it, which
    // has not woken yet, instead of making another. When that Manager then wakes it must not
    // initialise again, so the count stays at 1.
    engine::GameObject* built = engine().Instantiate(layout);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(built->GetComponent<Manager>(), nullptr);
    EXPECT_EQ(Asker::answer, built->GetComponent<Manager>());
    EXPECT_EQ(Manager::initializations, 1);
    // A copy, which woke while another was the manager, outlives it.
    engine::GameObject* copy = engine().Instantiate(*built);
    ASSERT_NE(copy->GetComponent<Manager>(), nullptr);
    // Destroying the original clears the record, and the next access adopts the copy. The copy was
    // a duplicate until now and had not been initialised, so the count rises to 2 only at this
    // point.
    engine().Destroy(built);
    Step();
    EXPECT_EQ(Manager::instance(), copy->GetComponent<Manager>());
    EXPECT_EQ(Manager::initializations, 2);
    // With every manager gone, the next access makes one of its own.
    engine().Destroy(copy);
    Step();
    Manager* made = Manager::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "__singletontest::Manager");
}

TEST_F(SingletonTest, AFailedCreationIsLoggedAndAnswersNone) {
    engine::LogCapture log;
    EXPECT_EQ(Fragile::instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Problem during the creation of singletontest::Fragile"));
    // Gives a holder that was marked for destruction the frame it needs to disappear, before both
    // scenes are searched for leftovers.
    Step();
    EXPECT_TRUE(engine().activeScene()->rootObjects().empty()) << "no holder is left behind";
    EXPECT_TRUE(engine().persistentScene().rootObjects().empty()) << "nor one kept past scene changes";
}

TEST_F(SingletonTest, SetActivateShowsAndHidesTheHolder) {
    Manager* manager = Manager::instance();
    manager->SetActivate(false);
    EXPECT_FALSE(manager->gameObject().activeSelf());
    manager->SetActivate(true);
    EXPECT_TRUE(manager->gameObject().activeSelf());
}

TEST_F(SingletonTest, NothingIsHandedOutAfterQuit) {
    Manager::instance();
    HandlerHolder::instance();
    engine::LogCapture log;
    engine().Quit();
    EXPECT_EQ(Manager::instance(), nullptr);
    // The two kinds differ after Quit: the Manager is already refused, but a living Handler is
    // still returned, and this line relies on it. Null comes only once that Handler is gone and no
    // new one may be made.
    engine().DestroyImmediate(&HandlerHolder::instance()->gameObject());
    EXPECT_EQ(HandlerHolder::instance(), nullptr);
}

TEST_F(SingletonTest, ANewEngineStartsWithFreshSingletons) {
    Manager::instance();
    engine().Quit();
    // The quit state must not carry over to the new engine. Scenes do not carry over either, so
    // one is registered again.
    RestartEngine();
    engine().RegisterScene({0, "First", {}, {}});
    EXPECT_NE(Manager::instance(), nullptr);
}

TEST_F(SingletonTest, NetSingletonCreatesASurvivingHolderOnce) {
    engine::LogCapture log;
    Handler* handler = HandlerHolder::instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->gameObject().name(), "__(NetSingleton)singletontest::Handler");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "'__(NetSingleton)singletontest::Handler' was created"));
    ChangeScene(1);
    EXPECT_EQ(HandlerHolder::instance(), handler);
}

TEST_F(SingletonTest, DestroyedNetSingletonHolderAnswersNoneWithAWarning) {
    engine().Destroy(&HandlerHolder::instance()->gameObject());
    Step();
    engine::LogCapture log;
    // Asked twice, since the first refusal must not clear the record and let the second call
    // create a new handler.
    EXPECT_EQ(HandlerHolder::instance(), nullptr);
    EXPECT_EQ(HandlerHolder::instance(), nullptr);
    EXPECT_THAT(log.Lines(), ::testing::Contains(::testing::Field(
                                 &engine::LogLine::text,
                                 "[Singleton] Instance 'singletontest::Handler' already destroyed on application quit. "
                                 "Won't create again - returning null.")));
}

TEST_F(SingletonTest, ScenePlacedNetSingletonIsUsedUntilItsSceneEnds) {
    auto* placed = engine::GameObject::Create("placed handler")->AddComponent<Handler>();
    engine::LogCapture log;
    EXPECT_EQ(HandlerHolder::instance(), placed);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: placed handler"));
    ChangeScene(1);
    // A placed handler ends with its scene, and no replacement is made, unlike the scene-placed
    // Manager above.
    EXPECT_EQ(HandlerHolder::instance(), nullptr);
}

// The destruction itself closes the type: no access has recorded this handler, yet the first
// access afterwards still answers null.
TEST_F(SingletonTest, ANetSingletonHandlerDestroyedBeforeAnyAccessEndsItsType) {
    auto* placed = engine::GameObject::Create("placed handler")->AddComponent<Handler>();
    engine().Destroy(placed);
    Step();
    EXPECT_EQ(HandlerHolder::instance(), nullptr);
}

TEST_F(SingletonTest, SeveralNetSingletonsInTheScenesAreAnErrorAndTheFirstIsUsed) {
    auto* first = engine::GameObject::Create("first")->AddComponent<Handler>();
    engine::GameObject::Create("second")->AddComponent<Handler>();
    engine::LogCapture log;
    EXPECT_EQ(HandlerHolder::instance(), first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."));
}

}  // namespace singletontest

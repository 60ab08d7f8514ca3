#include <gmock/gmock.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

class Host : public engine::Component {};

class RoutineTest : public testsupport::EngineFixture {
protected:
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
};

engine::Routine WaitThenMark(double seconds, double* resumedAt) {
    co_await engine::WaitSeconds(seconds);
    *resumedAt = engine::Time::time();
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
    double resumedAt = -1;
    host->StartRoutine(WaitThenMark(1.5, &resumedAt));
    for (int i = 0; i < 5; ++i) Step(0.25);  // 1.25 s
    EXPECT_EQ(resumedAt, -1);
    Step(0.2);  // 1.45 s
    EXPECT_EQ(resumedAt, -1);
    Step(0.1);  // 1.55 s
    EXPECT_NEAR(resumedAt, 1.55, 1e-6);
}

TEST_F(RoutineTest, ScaledAndRealTimeWaitsDiffer) {
    double scaled = -1, real = -1;
    engine().SetTimeScale(0.5);
    host->StartRoutine(WaitThenMark(1.0, &scaled));
    host->StartRoutine([](double* out) -> engine::Routine {
        co_await engine::WaitRealSeconds(1.0);
        *out = engine::Time::unscaledTime();
    }(&real));
    RunFor(1.0, 0.25);
    EXPECT_NEAR(real, 1.0, 1e-6);
    EXPECT_EQ(scaled, -1);
    RunFor(1.0, 0.25);
    EXPECT_NEAR(scaled, 1.0, 1e-6);
}

engine::Routine CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineTest, RoutineRunsToItsFirstWaitAtOnceAndStopsByName) {
    int frames = 0;
    host->StartRoutine(CountFrames(&frames), "count");
    EXPECT_EQ(frames, 1);
    Step();
    Step();
    EXPECT_EQ(frames, 3);
    host->StopRoutine("count");
    Step();
    Step();
    EXPECT_EQ(frames, 3);
}

TEST_F(RoutineTest, StopAllAndDestructionEndRoutines) {
    int a = 0, b = 0;
    host->StartRoutine(CountFrames(&a));
    auto* other = engine::GameObject::Create("other")->AddComponent<Host>();
    other->StartRoutine(CountFrames(&b));
    host->StopAllRoutines();
    engine().Destroy(&other->gameObject());
    Step();
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2) << "destruction happens at the end of the frame";
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndInactiveObjectsCannotStartThem) {
    int frames = 0;
    host->StartRoutine(CountFrames(&frames));
    host->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(frames, 1);
    engine::LogCapture log;
    auto handle = host->StartRoutine(CountFrames(&frames));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));
}

engine::Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await engine::WaitSeconds(0.5);
    log->push_back("child end");
}

engine::Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent after child");
    bool flag = false;
    co_await engine::WaitUntil([&] { return flag = !flag; });
    log->push_back("parent end");
}

engine::Routine WaitOnNothing(bool* resumed) {
    co_await engine::WaitUntil(std::function<bool()>());
    *resumed = true;
}

TEST_F(RoutineTest, AWaitWithoutAConditionNeverHoldsAndNeverCrashes) {
    bool resumed = false;
    host->StartRoutine(WaitOnNothing(&resumed));
    for (int i = 0; i < 3; ++i) Step(0.25);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    std::vector<std::string> log;
    auto handle = host->StartRoutine(Parent(&log));
    EXPECT_THAT(log, ::testing::ElementsAre("parent start", "child start"));
    Step(0.25);
    EXPECT_EQ(log.size(), 2u);
    Step(0.25);
    EXPECT_THAT(log, ::testing::ElementsAre("parent start", "child start", "child end", "parent after child",
                                            "parent end"));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, WaitsForOtherRoutinesAndOperations) {
    int frames = 0;
    auto counting = host->StartRoutine(CountFrames(&frames));
    bool resumed = false;
    host->StartRoutine([](engine::RoutineHandle h, bool* out) -> engine::Routine {
        co_await h;
        *out = true;
    }(counting, &resumed));
    Step();
    EXPECT_FALSE(resumed);
    counting.Stop();
    Step();
    EXPECT_TRUE(resumed);

    engine().RegisterScene({1, "Next", {}, {}});
    auto op = engine().LoadSceneAsync(1);
    bool loaded = false;
    auto* survivor = engine::GameObject::Create("survivor")->AddComponent<Host>();
    engine().DontDestroyOnLoad(&survivor->gameObject());
    survivor->StartRoutine([](std::shared_ptr<engine::SceneLoadOperation> o, bool* out) -> engine::Routine {
        co_await engine::WaitFor(o);
        *out = true;
    }(op, &loaded));
    RunFor(0.5);
    EXPECT_TRUE(loaded);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLine) {
    engine::LogCapture log;
    auto h = host->StartRoutine([]() -> engine::Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("bad step");
    }(), "failing");
    Step();
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Routine 'failing' failed: bad step"));
}

}  // namespace

#include <gmock/gmock.h>

#include <algorithm>
#include <coroutine>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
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

// A wait of a length, unlike one for a time, counts from each await: one
// object serves a whole loop.
TEST_F(RoutineTest, OneSecondsWaitServesEveryWaitOfItsLength) {
    static constexpr engine::SecondsWait kHalfSecond{0.5};
    std::vector<double> resumedAt;
    host->StartRoutine([](std::vector<double>* resumedAt) -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            co_await kHalfSecond;
            resumedAt->push_back(engine::Time::time());
        }
    }(&resumedAt));
    for (int i = 0; i < 7; ++i) Step(0.25);
    EXPECT_EQ(resumedAt, (std::vector<double>{0.5, 1.0, 1.5}));
}

// A handle tells whether a start gave it, also once its routine ended.
TEST_F(RoutineTest, AHandleFromAStartStaysHeldOnceItsRoutineEnded) {
    EXPECT_FALSE(engine::RoutineHandle().IsHeld());
    auto handle = host->StartRoutine([]() -> engine::Routine { co_await engine::NextFrame(); }());
    EXPECT_TRUE(handle.IsHeld());
    Step();
    Step();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(handle.IsHeld());
    host->gameObject().SetActive(false);
    engine::LogCapture log;
    EXPECT_FALSE(host->StartRoutine([]() -> engine::Routine { co_return; }()).IsHeld())
        << "an inactive object starts nothing";
}

// Each wait for a scaled time resumes on the first frame that reaches it,
// also one made while a later one waits, and one made for no time at all.
TEST_F(RoutineTest, EachScaledWaitResumesOnTheFrameThatReachesIt) {
    std::vector<std::pair<std::string, long>> resumed;
    auto waitThenNote = [](double seconds, int times, std::vector<std::pair<std::string, long>>* resumed,
                           std::string name) -> engine::Routine {
        for (int i = 0; i < times; ++i) {
            co_await engine::WaitSeconds(seconds);
            resumed->emplace_back(name, engine::Time::frameCount());
        }
    };
    host->StartRoutine(waitThenNote(1.0, 1, &resumed, "long"));
    host->StartRoutine(waitThenNote(0.2, 1, &resumed, "short"));
    host->StartRoutine(waitThenNote(0.05, 3, &resumed, "again"));
    host->StartRoutine(waitThenNote(0, 1, &resumed, "none"));
    RunFor(1.01);
    const std::vector<std::pair<std::string, long>> expected{{"none", 1},  {"again", 2},  {"again", 4},
                                                             {"short", 6}, {"again", 6}, {"long", 30}};
    EXPECT_EQ(resumed, expected);
}

// A wait counts from the frame it was made in, not from the one it is
// awaited in: kept for a later frame, one whose time has passed goes on at
// once, one whose time is still ahead waits for it, and one made in the
// frame it is awaited in waits for a later frame even for no time.
TEST_F(RoutineTest, AWaitKeptFromAnEarlierFrameCountsFromWhenItWasMade) {
    std::vector<std::pair<std::string, long>> marks;
    host->StartRoutine([](std::vector<std::pair<std::string, long>>* marks) -> engine::Routine {
        const auto note = [marks](const char* what) { marks->emplace_back(what, engine::Time::frameCount()); };
        const engine::TimedWait scaledPast = engine::WaitSeconds(0.05);
        const engine::TimedWait realPast = engine::WaitRealSeconds(0.05);
        const engine::TimedWait nextFrame = engine::NextFrame();
        const engine::TimedWait ahead = engine::WaitSeconds(0.3);
        co_await engine::WaitSeconds(0.1);
        note("waited");
        co_await scaledPast;
        co_await realPast;
        co_await nextFrame;
        note("past ones went on");
        co_await ahead;
        note("ahead");
        co_await engine::WaitSeconds(0);
        note("none");
    }(&marks));
    for (int i = 0; i < 6; ++i) Step(0.06);
    const std::vector<std::pair<std::string, long>> expected{
        {"waited", 2}, {"past ones went on", 2}, {"ahead", 5}, {"none", 6}};
    EXPECT_EQ(marks, expected);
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

// Each timed wait reads its own clock, awaited as it is or held as a
// condition, at once or kept for a later frame: at half speed a real-time
// wait goes on sooner than a scaled one, and a wait for the next frame
// whatever the clocks say.
struct TimedKindCase {
    const char* name;
    std::function<engine::TimedWait()> make;
    long frame;  // the frame a wait made in the first one resumes in
};

void PrintTo(const TimedKindCase& c, std::ostream* os) { *os << c.name; }

class TimedKindTest : public RoutineTest, public ::testing::WithParamInterface<TimedKindCase> {};

TEST_P(TimedKindTest, ResumesOnTheFrameItsClockReaches) {
    engine().SetTimeScale(0.5);
    Step(0.1);
    std::vector<std::pair<std::string, long>> resumed;
    const auto note = [&resumed](std::string how) { resumed.emplace_back(std::move(how), engine::Time::frameCount()); };
    const auto make = GetParam().make;
    host->StartRoutine([](engine::TimedWait wait, decltype(note) note) -> engine::Routine {
        co_await wait;
        note("awaited");
    }(make(), note));
    host->StartRoutine([](engine::WaitCondition wait, decltype(note) note) -> engine::Routine {
        co_await wait;
        note("as a condition");
    }(make(), note));
    host->StartRoutine([](engine::TimedWait wait, decltype(note) note) -> engine::Routine {
        co_await engine::NextFrame();
        co_await wait;
        note("kept");
    }(make(), note));
    for (int i = 0; i < 8; ++i) Step(0.1);
    const long frame = GetParam().frame;
    const std::vector<std::pair<std::string, long>> expected{
        {"awaited", frame}, {"as a condition", frame}, {"kept", std::max(frame, 2L)}};
    EXPECT_EQ(resumed, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, TimedKindTest,
    ::testing::Values(TimedKindCase{"next_frame", [] { return engine::NextFrame(); }, 2},
                      TimedKindCase{"scaled_seconds", [] { return engine::WaitSeconds(0.2); }, 5},
                      TimedKindCase{"real_seconds", [] { return engine::WaitRealSeconds(0.2); }, 3}),
    [](const ::testing::TestParamInfo<TimedKindCase>& info) { return std::string(info.param.name); });

engine::Routine MarkFramesAfter(int frames, std::vector<std::string>* marks) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    marks->push_back("after");
}

// A countdown stands for a loop that takes a step off a timer each frame:
// the routine goes on in the same frame, with the timer left to the same
// bits, as the loop it stands for, whatever the frames' lengths and the
// rate (read in each step, as the loop reads it), and also when started in
// an Update, before the frame's routines.
struct CountdownCase {
    const char* name;
    bool testsFirst;
    float left;
    std::vector<double> frames;  // the frames' lengths
    std::vector<float> rates;    // the rate from each frame on (the last one after)
    bool startsInAnUpdate = false;
};

// Runs `start` in its first Update.
class StartsInItsUpdate : public engine::Component {
public:
    std::function<void()> start;

protected:
    void Update() override {
        if (start) std::exchange(start, nullptr)();
    }
};

void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class CountdownTest : public RoutineTest, public ::testing::WithParamInterface<CountdownCase> {};

struct CountdownEnd {
    long frame = -1;
    float left = 0;
    bool operator==(const CountdownEnd&) const = default;
};

float RateOf(const void* rate) { return *static_cast<const float*>(rate); }

TEST_P(CountdownTest, GoesOnInTheFrameAndWithTheTimerOfTheLoopItStandsFor) {
    const CountdownCase& c = GetParam();
    float rate = c.rates.front();
    CountdownEnd looped, counted;
    const auto start = [&] {
        if (c.testsFirst) {
            host->StartRoutine([](float left, const float* rate, CountdownEnd* end) -> engine::Routine {
                while (left > 0) {
                    left -= engine::Time::deltaTime() * *rate;
                    co_await engine::NextFrame();
                }
                *end = {engine::Time::frameCount(), left};
            }(c.left, &rate, &looped));
            host->StartRoutine([](float left, const float* rate, CountdownEnd* end) -> engine::Routine {
                if (left > 0) {
                    left -= engine::Time::deltaTime() * *rate;
                    co_await engine::Countdown(left, &RateOf, rate, true);
                }
                *end = {engine::Time::frameCount(), left};
            }(c.left, &rate, &counted));
        } else {
            host->StartRoutine([](float left, const float* rate, CountdownEnd* end) -> engine::Routine {
                co_await engine::NextFrame();
                while (true) {
                    left -= engine::Time::deltaTime() * *rate;
                    if (left <= 0) break;
                    co_await engine::NextFrame();
                }
                *end = {engine::Time::frameCount(), left};
            }(c.left, &rate, &looped));
            host->StartRoutine([](float left, const float* rate, CountdownEnd* end) -> engine::Routine {
                co_await engine::Countdown(left, &RateOf, rate, false);
                *end = {engine::Time::frameCount(), left};
            }(c.left, &rate, &counted));
        }
    };
    if (c.startsInAnUpdate)
        host->gameObject().AddComponent<StartsInItsUpdate>()->start = start;
    else
        start();
    for (size_t i = 0; i < c.frames.size(); ++i) {
        rate = c.rates[std::min(i, c.rates.size() - 1)];
        Step(c.frames[i]);
    }
    ASSERT_NE(looped.frame, -1);
    EXPECT_EQ(counted, looped);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, CountdownTest,
    ::testing::Values(
        CountdownCase{"steps_then_tests", false, 0.1f, std::vector<double>(8, 1.0 / 30), {1}},
        CountdownCase{"tests_then_steps", true, 0.1f, std::vector<double>(8, 1.0 / 30), {1}},
        CountdownCase{"steps_then_tests_out_at_once", false, 0, {0.05, 0.05}, {1}},
        CountdownCase{"tests_then_steps_out_at_once", true, 0, {0.05, 0.05}, {1}},
        CountdownCase{"steps_then_tests_at_changing_rates", false, 0.3f, std::vector<double>(40, 0.02), {1, 0, 0, 3, 0.5f}},
        CountdownCase{"tests_then_steps_at_changing_rates", true, 0.3f, std::vector<double>(40, 0.02), {1, 0, 0, 3, 0.5f}},
        CountdownCase{"uneven_frames", true, 0.25f, {0.01, 0.1, 0.003, 0.07, 0.02, 0.2}, {1.3f}},
        CountdownCase{"steps_then_tests_started_in_an_update", false, 0.05f, std::vector<double>(4, 0.02), {1}, true},
        CountdownCase{"tests_then_steps_started_in_an_update", true, 0.05f, std::vector<double>(4, 0.02), {1}, true}),
    [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

// Each step is taken in the routine's turn among the frame's routines: the
// rate is the one the routines before it left, and the routine goes on
// between them and those after it.
TEST_F(RoutineTest, ACountdownStepsAndGoesOnInItsTurnAmongTheFramesRoutines) {
    std::vector<std::string> marks;
    float rate = 0;
    host->StartRoutine([](float* rate, std::vector<std::string>* marks) -> engine::Routine {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        *rate = 1000;
        marks->push_back("rate set");
    }(&rate, &marks));
    host->StartRoutine([](const float* rate, std::vector<std::string>* marks) -> engine::Routine {
        float left = 1;
        co_await engine::Countdown(left, &RateOf, rate, false);
        marks->push_back("counted down");
    }(&rate, &marks));
    host->StartRoutine(MarkFramesAfter(2, &marks));
    Step();
    EXPECT_THAT(marks, ::testing::IsEmpty());
    Step();
    EXPECT_THAT(marks, ::testing::ElementsAre("rate set", "counted down", "after"));
}

// A stopped routine's countdown takes no more steps off its timer.
TEST_F(RoutineTest, AStoppedCountdownTakesNoMoreSteps) {
    float left = 1;
    const float rate = 1;
    auto handle = host->StartRoutine([](float* left, const float* rate) -> engine::Routine {
        co_await engine::Countdown(*left, &RateOf, rate, false);
    }(&left, &rate));
    Step(0.25);
    EXPECT_FLOAT_EQ(left, 0.75f);
    handle.Stop();
    Step(0.25);
    EXPECT_FLOAT_EQ(left, 0.75f);
    EXPECT_TRUE(handle.IsDone());
}

// A frame step stands for a loop that does a frame's work and waits for the
// next frame: each frame takes one step, in the same frame and to the same
// bits as the loop's, and the routine goes on in the frame the loop ends
// in, also when started in an Update, before the frame's routines.
struct FrameStepCase {
    const char* name;
    float limit;
    std::vector<double> frames;  // the frames' lengths
    bool startsInAnUpdate = false;
};

void PrintTo(const FrameStepCase& c, std::ostream* os) { *os << c.name; }

class FrameStepTest : public RoutineTest, public ::testing::WithParamInterface<FrameStepCase> {};

struct FrameValue {
    long frame;
    float value;
    bool operator==(const FrameValue&) const = default;
};

// Adds each frame's step to its sum until the sum reaches the limit,
// noting every step.
struct Summing {
    float limit;
    std::vector<FrameValue>* steps;
    float sum = 0;
    bool Step(float deltaTime) {
        sum += deltaTime * 3;
        steps->push_back({engine::Time::frameCount(), sum});
        return sum >= limit;
    }
};

TEST_P(FrameStepTest, TakesTheStepsAndGoesOnInTheFramesOfTheLoopItStandsFor) {
    const FrameStepCase& c = GetParam();
    std::vector<FrameValue> looped, stepped;
    const auto start = [&] {
        host->StartRoutine([](Summing summing) -> engine::Routine {
            while (!summing.Step(engine::Time::deltaTime())) co_await engine::NextFrame();
            summing.steps->push_back({engine::Time::frameCount(), -1});
        }(Summing{c.limit, &looped}));
        host->StartRoutine([](Summing summing) -> engine::Routine {
            if (!summing.Step(engine::Time::deltaTime())) co_await engine::EachFrame(summing);
            summing.steps->push_back({engine::Time::frameCount(), -1});
        }(Summing{c.limit, &stepped}));
    };
    if (c.startsInAnUpdate)
        host->gameObject().AddComponent<StartsInItsUpdate>()->start = start;
    else
        start();
    for (double frame : c.frames) Step(frame);
    ASSERT_FALSE(looped.empty());
    ASSERT_EQ(looped.back().value, -1);
    EXPECT_EQ(stepped, looped);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, FrameStepTest,
    ::testing::Values(FrameStepCase{"ends_in_a_later_frame", 0.3f, std::vector<double>(8, 1.0 / 30)},
                      FrameStepCase{"ends_at_its_first_step", 0, {0.05, 0.05}},
                      FrameStepCase{"uneven_frames", 0.5f, {0.01, 0.1, 0.003, 0.07, 0.02, 0.2}},
                      FrameStepCase{"started_in_an_update", 0.2f, std::vector<double>(4, 0.02), true}),
    [](const ::testing::TestParamInfo<FrameStepCase>& info) { return std::string(info.param.name); });

// Each step is taken in the routine's turn among the frame's routines: it
// sees what the routines before it left, and the routine goes on between
// them and those after it.
TEST_F(RoutineTest, AFrameStepIsTakenAndGoesOnInItsTurnAmongTheFramesRoutines) {
    std::vector<std::string> marks;
    host->StartRoutine(MarkFramesAfter(2, &marks));
    host->StartRoutine([](std::vector<std::string>* marks) -> engine::Routine {
        struct SeesAMark {
            const std::vector<std::string>* marks;
            bool Step(float) { return !marks->empty(); }
        } seesAMark{marks};
        co_await engine::EachFrame(seesAMark);
        marks->push_back("stepped out");
    }(&marks));
    host->StartRoutine(MarkFramesAfter(2, &marks));
    Step();
    EXPECT_THAT(marks, ::testing::IsEmpty());
    Step();
    EXPECT_THAT(marks, ::testing::ElementsAre("after", "stepped out", "after"));
}

// A stopped routine's step is taken no more.
TEST_F(RoutineTest, AStoppedFrameStepIsTakenNoMore) {
    std::vector<FrameValue> steps;
    auto handle = host->StartRoutine([](Summing summing) -> engine::Routine {
        co_await engine::EachFrame(summing);
    }(Summing{100, &steps}));
    Step(0.25);
    ASSERT_EQ(steps.size(), 1u);
    handle.Stop();
    Step(0.25);
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_TRUE(handle.IsDone());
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

// A restart by name leaves one routine of that name on its component; a
// plain start lets same-named ones run side by side, and other names and
// other components keep theirs.
TEST_F(RoutineTest, ARestartByNameStopsOnlyTheRunningOneOfThatNameOnItsComponent) {
    auto* other = engine::GameObject::Create("other")->AddComponent<Host>();
    int first = 0, second = 0, otherName = 0, otherHost = 0, plainA = 0, plainB = 0;
    EXPECT_FALSE(host->RestartRoutine(CountFrames(&first), "directing").IsDone()) << "none was running";
    host->StartRoutine(CountFrames(&otherName), "another");
    other->StartRoutine(CountFrames(&otherHost), "directing");
    host->StartRoutine(CountFrames(&plainA), "plain");
    host->StartRoutine(CountFrames(&plainB), "plain");
    Step();
    const engine::RoutineHandle restarted = host->RestartRoutine(CountFrames(&second), "directing");
    Step();
    Step();
    EXPECT_EQ(first, 2) << "stopped by the restart";
    EXPECT_EQ(second, 3);
    EXPECT_FALSE(restarted.IsDone());
    EXPECT_EQ(otherName, 4);
    EXPECT_EQ(otherHost, 4);
    EXPECT_EQ(plainA, 4);
    EXPECT_EQ(plainB, 4);
    EXPECT_EQ(engine().routines().ActiveCount(), 5u);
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

// Among many components, stopping the routines of some, whether they have
// ended or not, and whatever routines came and went before, stops theirs
// alone; the others go on, and a stopped one starts again afresh.
TEST_F(RoutineTest, StoppingTheRoutinesOfSomeOfManyComponentsLeavesTheOthers) {
    constexpr int kHosts = 300;
    std::vector<Host*> hosts;
    std::vector<int> frames(kHosts), brief(kHosts);
    std::vector<double> marks(kHosts);
    for (int i = 0; i < kHosts; ++i) {
        hosts.push_back(engine::GameObject::Create("h")->AddComponent<Host>());
        // Every third also has one that ends in the first frame, before the stops.
        if (i % 3 == 0) hosts[i]->StartRoutine(WaitThenMark(0, &marks[i]));
        hosts[i]->StartRoutine(CountFrames(&frames[i]));
    }
    Step();
    for (int i = kHosts - 1; i >= 0; i -= 2) hosts[i]->StopAllRoutines();
    Step();
    for (int i = 0; i < kHosts; ++i) EXPECT_EQ(frames[i], i % 2 == 1 ? 2 : 3) << "host " << i;
    hosts[1]->StartRoutine(CountFrames(&brief[1]));
    Step();
    EXPECT_EQ(brief[1], 2);
    EXPECT_EQ(frames[1], 2);
    EXPECT_EQ(frames[0], 4);
}

// Components whose routines all ended, destroyed or still there, and new
// ones built where the destroyed ones were, each stop only their own: many
// come and go, so that the scheduler's bookkeeping of owners grows meanwhile.
TEST_F(RoutineTest, OwnersWhoseRoutinesAllEndedLeaveNothingToLaterOnes) {
    constexpr int kRounds = 4, kHosts = 150;
    std::vector<double> marks(kHosts);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Host*> gone;
        for (int i = 0; i < kHosts; ++i) {
            gone.push_back(engine::GameObject::Create("gone")->AddComponent<Host>());
            gone.back()->StartRoutine(WaitThenMark(0, &marks[i]));
        }
        Step();
        for (Host* h : gone) engine().DestroyImmediate(&h->gameObject());
    }
    std::vector<Host*> hosts;
    std::vector<int> frames(kHosts);
    for (int i = 0; i < kHosts; ++i) {
        hosts.push_back(engine::GameObject::Create("h")->AddComponent<Host>());
        hosts[i]->StartRoutine(CountFrames(&frames[i]));
    }
    int kept = 0;
    host->StartRoutine(CountFrames(&kept));
    for (int i = 0; i < kHosts; i += 2) hosts[i]->StopAllRoutines();
    Step();
    for (int i = 0; i < kHosts; ++i) EXPECT_EQ(frames[i], i % 2 == 1 ? 2 : 1) << "host " << i;
    EXPECT_EQ(kept, 2);
}

// Components destroyed while the frame's routines are resumed leave their
// stopped routines in the list until the frame's end; components made then,
// where the destroyed ones were, start, restart and stop only their own.
TEST_F(RoutineTest, OwnersDestroyedWhileTheirRoutinesAreListedLeaveNothingToNewOnes) {
    constexpr int kHosts = 20;
    std::vector<Host*> gone, made;
    std::vector<int> goneFrames(kHosts), madeFrames(kHosts), restarted(kHosts);
    for (int i = 0; i < kHosts; ++i) {
        gone.push_back(engine::GameObject::Create("gone")->AddComponent<Host>());
        gone[i]->StartRoutine(CountFrames(&goneFrames[i]), "count");
    }
    host->StartRoutine([](engine::Engine* engine, std::vector<Host*>* gone, std::vector<Host*>* made,
                          std::vector<int>* frames) -> engine::Routine {
        co_await engine::NextFrame();
        for (Host* h : *gone) engine->DestroyImmediate(&h->gameObject());
        for (size_t i = 0; i < gone->size(); ++i) {
            made->push_back(engine::GameObject::Create("made")->AddComponent<Host>());
            made->back()->StartRoutine(CountFrames(&(*frames)[i]), "count");
        }
    }(&engine(), &gone, &made, &madeFrames));
    Step();
    Step();
    for (int i = 0; i < kHosts; ++i) {
        if (i % 2 == 0)
            made[i]->StopRoutine("count");
        else
            made[i]->RestartRoutine(CountFrames(&restarted[i]), "count");
    }
    Step();
    for (int i = 0; i < kHosts; ++i) {
        EXPECT_EQ(goneFrames[i], 2) << "host " << i;
        EXPECT_EQ(madeFrames[i], 2) << "host " << i;
        EXPECT_EQ(restarted[i], i % 2 == 0 ? 0 : 2) << "host " << i;
    }
    EXPECT_EQ(engine().routines().ActiveCount(), static_cast<size_t>(kHosts / 2));
}

// A routine may end in the step it starts with, also by stopping routines
// (its own among them, which drops the ended ones): its handle answers done
// at once, and a routine running beside it goes on unless it was stopped.
struct FirstStepEndCase {
    const char* name;
    std::function<void(engine::Engine& engine, Host& own)> end;
    bool otherGoesOn;
};

void PrintTo(const FirstStepEndCase& c, std::ostream* os) { *os << c.name; }

class FirstStepEndTest : public RoutineTest, public ::testing::WithParamInterface<FirstStepEndCase> {};

TEST_P(FirstStepEndTest, ItsHandleAnswersDoneAtOnce) {
    int frames = 0;
    auto* other = engine::GameObject::Create("other")->AddComponent<Host>();
    other->StartRoutine(CountFrames(&frames));
    bool ranOn = false;
    const auto handle = host->StartRoutine(
        [](std::function<void()> end, bool* ranOn) -> engine::Routine {
            end();
            *ranOn = true;
            co_return;
        }([end = GetParam().end, &engine = engine(), own = host] { end(engine, *own); }, &ranOn),
        "first step");
    EXPECT_TRUE(ranOn) << "a stopped routine runs on to its next suspension";
    EXPECT_TRUE(handle.IsDone());
    Step();
    EXPECT_EQ(frames, GetParam().otherGoesOn ? 2 : 1);
    EXPECT_EQ(engine().routines().ActiveCount(), GetParam().otherGoesOn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, FirstStepEndTest,
    ::testing::Values(FirstStepEndCase{"it_returns", [](engine::Engine&, Host&) {}, true},
                      FirstStepEndCase{"its_component_stops_its_routines",
                                       [](engine::Engine&, Host& own) { own.StopAllRoutines(); }, true},
                      FirstStepEndCase{"it_is_stopped_by_name",
                                       [](engine::Engine&, Host& own) { own.StopRoutine("first step"); }, true},
                      FirstStepEndCase{"every_routine_is_stopped",
                                       [](engine::Engine& engine, Host&) { engine.routines().StopAll(); }, false}),
    [](const ::testing::TestParamInfo<FirstStepEndCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ARoutineThatStopsItselfIsNotResumedAgain) {
    int steps = 0;
    auto handle = host->StartRoutine([](Host* host, int* steps) -> engine::Routine {
        ++*steps;
        co_await engine::NextFrame();
        ++*steps;
        host->StopAllRoutines();
        co_await engine::NextFrame();
        ++*steps;
    }(host, &steps));
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(handle.IsDone());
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

engine::Routine MarkWhen(engine::WaitCondition wait, std::vector<std::string>* marks, std::string name) {
    co_await wait;
    marks->push_back(name);
}

// The due routines resume in the order they were started, whatever they
// wait for: a condition sees what the routines before it did in the same
// frame, and one started meanwhile waits for a later frame.
TEST_F(RoutineTest, DueRoutinesResumeInTheOrderTheyStarted) {
    std::vector<std::string> marks;
    bool flag = false;
    host->StartRoutine(MarkWhen(engine::WaitUntil([&flag] { return flag; }), &marks, "polled before the change"));
    host->StartRoutine(MarkWhen(engine::NextFrame(), &marks, "next frame"));
    host->StartRoutine([](bool* flag, std::vector<std::string>* marks, Host* host) -> engine::Routine {
        co_await engine::WaitSeconds(0.01);
        *flag = true;
        marks->push_back("seconds");
        host->StartRoutine(MarkWhen(engine::WaitRealSeconds(0), marks, "started in the frame"));
    }(&flag, &marks, host));
    host->StartRoutine(MarkWhen(engine::WaitUntil([&flag] { return flag; }), &marks, "polled after the change"));
    host->StartRoutine(MarkWhen(engine::WaitRealSeconds(0.01), &marks, "real seconds"));
    host->StartRoutine(MarkWhen(engine::WaitSeconds(1), &marks, "not yet"));
    Step(0.02);
    EXPECT_THAT(marks, ::testing::ElementsAre("next frame", "seconds", "polled after the change", "real seconds"));
    marks.clear();
    Step(0.02);
    EXPECT_THAT(marks, ::testing::ElementsAre("polled before the change", "started in the frame"));
}

// Marks its updates, and in its first Update starts a routine that marks
// each end of frame it waits for.
class FrameMarker : public engine::Component {
public:
    std::vector<std::string>* marks = nullptr;
    int ends = 2;

protected:
    void Update() override {
        marks->push_back("update");
        if (std::exchange(started_, true)) return;
        StartRoutine(
            [](std::vector<std::string>* marks, int ends) -> engine::Routine {
                for (int i = 0; i < ends; ++i) {
                    co_await engine::WaitForEndOfFrame();
                    marks->push_back("end " + std::to_string(engine::Time::frameCount()));
                }
            }(marks, ends),
            "ends");
    }
    void LateUpdate() override { marks->push_back("late"); }

private:
    bool started_ = false;
};

// The end of a frame comes after its late updates; one awaited there is the
// next frame's; a routine stopped while it waits for it does not go on.
TEST_F(RoutineTest, AWaitForTheEndOfTheFrameResumesAfterItsLateUpdates) {
    std::vector<std::string> marks;
    auto* marker = engine::GameObject::Create("marker")->AddComponent<FrameMarker>();
    marker->marks = &marks;
    Step(0.02);
    Step(0.02);
    EXPECT_THAT(marks, ::testing::ElementsAre("update", "late", "end 1", "update", "late", "end 2"));
    marks.clear();
    Step(0.02);
    EXPECT_THAT(marks, ::testing::ElementsAre("update", "late"));

    std::vector<std::string> stoppedMarks;
    auto* stopped = engine::GameObject::Create("stopped")->AddComponent<FrameMarker>();
    stopped->marks = &stoppedMarks;
    stopped->ends = 5;
    host->StartRoutine([](FrameMarker* stopped) -> engine::Routine {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        stopped->StopRoutine("ends");
    }(stopped));
    Step(0.02);
    Step(0.02);
    EXPECT_THAT(stoppedMarks, ::testing::ElementsAre("update", "late", "end 4", "update", "late"));
}

// Starts routines enough to move the scheduler's list, then fills blocks of
// every size the list had with a mark, so that a walk still reading the
// list where it was finds marks in place of routines.
void StartManyAndScribble(Host& host, std::vector<std::string>& marks,
                          std::vector<std::vector<unsigned char>>& scribbles) {
    for (int i = 0; i < 64; ++i) host.StartRoutine(MarkWhen(engine::NextFrame(), &marks, "new"));
    for (size_t bytes = 16; bytes <= 4096; bytes *= 2) scribbles.emplace_back(bytes, 0xFF);
}

// A condition (one that holds not yet) or a resumed routine that starts many
// others moves the list the frame walks: the routines after it still resume
// in the order they started, and the new ones first in the next frame.
TEST_F(RoutineTest, RoutinesStartedByTheFrameLeaveItsOrderAsItWas) {
    std::vector<std::string> marks;
    std::vector<std::vector<unsigned char>> scribbles;
    scribbles.reserve(32);  // takes none of the freed blocks itself
    int checks = 0;
    host->StartRoutine(MarkWhen(engine::WaitUntil([&] {
                                    if (++checks == 2) StartManyAndScribble(*host, marks, scribbles);
                                    return checks > 2;
                                }),
                                &marks, "polled"));
    host->StartRoutine(MarkWhen(engine::NextFrame(), &marks, "after the condition"));
    host->StartRoutine([](Host* host, std::vector<std::string>* marks,
                          std::vector<std::vector<unsigned char>>* scribbles) -> engine::Routine {
        co_await engine::NextFrame();
        StartManyAndScribble(*host, *marks, *scribbles);
        marks->push_back("resumed");
    }(host, &marks, &scribbles));
    host->StartRoutine(MarkWhen(engine::NextFrame(), &marks, "after the resumed"));
    Step();
    EXPECT_THAT(marks, ::testing::ElementsAre("after the condition", "resumed", "after the resumed"));
    marks.clear();
    Step();
    std::vector<std::string> next(129, "new");
    next.front() = "polled";
    EXPECT_EQ(marks, next);
    EXPECT_EQ(engine().routines().ActiveCount(), 0u);
}

engine::Routine MarkFrames(int frames, std::vector<std::string>* marks, std::string name) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        marks->push_back(name);
    }
}

// Over frames in which routines end, start, stop others and destroy their
// owners, every routine that resumes does so in the frame its wait holds
// and in the order the routines were started: one that ended leaves the
// others' order as it was, one stopped or whose owner went is not resumed
// in the frame that happened, one started in a frame comes last in the next.
TEST_F(RoutineTest, TheOrderOfResumesHoldsAcrossEndsStartsStopsAndDestroyedOwners) {
    std::vector<std::string> marks;
    bool flag = false;
    engine::RoutineHandle stopped;
    auto* other = engine::GameObject::Create("other")->AddComponent<Host>();
    host->StartRoutine(MarkWhen(engine::WaitSeconds(0.01), &marks, "short"));
    host->StartRoutine([](std::vector<std::string>* marks, engine::RoutineHandle* stopped,
                          engine::Engine* engine, Host* other) -> engine::Routine {
        co_await engine::NextFrame();
        marks->push_back("stopper");
        co_await engine::NextFrame();
        marks->push_back("stopper stops");
        stopped->Stop();
        engine->DestroyImmediate(&other->gameObject());
    }(&marks, &stopped, &engine(), other));
    host->StartRoutine(MarkFrames(4, &marks, "loop"));
    host->StartRoutine(MarkWhen(engine::WaitUntil([&flag] { return flag; }), &marks, "polled"));
    host->StartRoutine([](std::vector<std::string>* marks, bool* flag, Host* host) -> engine::Routine {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        *flag = true;
        marks->push_back("setter");
        host->StartRoutine(MarkFrames(1, marks, "started"));
        co_await engine::WaitSeconds(0.03);
        marks->push_back("setter later");
    }(&marks, &flag, host));
    host->StartRoutine(MarkWhen(engine::WaitUntil([&flag] { return flag; }), &marks, "polled after"));
    stopped = host->StartRoutine(MarkFrames(4, &marks, "stopped"));
    other->StartRoutine(MarkFrames(4, &marks, "other"));
    host->StartRoutine([](std::vector<std::string>* marks) -> engine::Routine {
        co_await MarkFrames(2, marks, "child");
        marks->push_back("parent");
    }(&marks));
    host->StartRoutine(MarkWhen(engine::WaitRealSeconds(0.05), &marks, "real"));
    host->StartRoutine(MarkWhen(engine::WaitSeconds(0.03), &marks, "scaled"));

    const std::vector<std::vector<std::string>> frames = {
        {"short", "stopper", "loop", "stopped", "other", "child"},
        {"stopper stops", "loop", "setter", "polled after", "child", "parent", "scaled"},
        {"loop", "polled", "real", "started"},
        {"loop", "setter later"},
        {},
    };
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        marks.clear();
        Step(0.02);
        EXPECT_EQ(marks, frames[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(engine().routines().ActiveCount(), 0u);
}

// A polled condition may stop its own routine while it is being checked:
// the routine does not resume, what the condition holds stays alive until
// it returns, and the routines after it in the frame go on as before.
struct SelfStopCase {
    const char* name;
    std::function<void(engine::Engine& engine, Host& own)> stop;
    bool othersGoOn;
};

void PrintTo(const SelfStopCase& c, std::ostream* os) { *os << c.name; }

class SelfStopTest : public RoutineTest, public ::testing::WithParamInterface<SelfStopCase> {};

TEST_P(SelfStopTest, TheRoutineEndsAndTheOthersGoOn) {
    auto* other = engine::GameObject::Create("other")->AddComponent<Host>();
    std::vector<std::string> marks;
    const std::string kept(64, 'k');  // held by the condition and read after the stop
    auto stop = GetParam().stop;
    // Checked first as the routine starts, then by the frame, which it stops.
    auto condition = [stop, &engine = engine(), own = host, kept, checks = 0]() mutable {
        if (checks++ == 0) return false;
        stop(engine, *own);
        return kept.size() == 64;
    };
    auto stopped = host->StartRoutine(MarkWhen(engine::WaitUntil(condition), &marks, "stopped"));
    other->StartRoutine(MarkWhen(engine::NextFrame(), &marks, "other"));
    Step();
    EXPECT_TRUE(stopped.IsDone());
    EXPECT_EQ(marks, GetParam().othersGoOn ? std::vector<std::string>{"other"} : std::vector<std::string>{});
    Step();
    EXPECT_EQ(engine().routines().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, SelfStopTest,
    ::testing::Values(
        SelfStopCase{"its_component_stops_its_routines",
                     [](engine::Engine&, Host& own) { own.StopAllRoutines(); }, true},
        SelfStopCase{"its_object_is_deleted_at_once",
                     [](engine::Engine& engine, Host& own) { engine.DestroyImmediate(&own.gameObject()); }, true},
        SelfStopCase{"every_routine_is_stopped",
                     [](engine::Engine& engine, Host&) { engine.routines().StopAll(); }, false}),
    [](const ::testing::TestParamInfo<SelfStopCase>& info) { return std::string(info.param.name); });

// Marks the moment the routine frame that holds it goes.
struct GoneMark {
    std::vector<std::string>* marks;
    const char* name;
    ~GoneMark() { marks->push_back(std::string(name) + " gone"); }
};

engine::Routine MarkedForever(std::vector<std::string>* marks, const char* name) {
    const GoneMark gone{marks, name};
    marks->push_back(name);
    co_await engine::WaitUntil([] { return false; });
}

// A step that stops its own routine still runs in the routine's frame: the
// frame goes once the step returned, and the routine does not go on.
TEST_F(RoutineTest, AFrameStepThatStopsItsRoutineKeepsItsFrameUntilItReturns) {
    std::vector<std::string> marks;
    engine::RoutineHandle handle;
    handle = host->StartRoutine([](engine::RoutineHandle* handle, std::vector<std::string>* marks) -> engine::Routine {
        const GoneMark gone{marks, "frame"};
        struct StopsItsRoutine {
            engine::RoutineHandle* handle;
            std::vector<std::string>* marks;
            bool Step(float) {
                std::vector<std::string>* const seen = marks;
                handle->Stop();
                seen->push_back("stopped");
                return true;
            }
        } stops{handle, marks};
        co_await engine::EachFrame(stops);
        marks->push_back("went on");
    }(&handle, &marks));
    Step();
    EXPECT_THAT(marks, ::testing::ElementsAre("stopped", "frame gone"));
    EXPECT_TRUE(handle.IsDone());
}

// Takes the handle to itself into its frame, which then holds the only one,
// and ends or stops itself through it.
engine::Routine HoldsItsOwnHandle(engine::RoutineHandle* handed, bool stopsItself, std::vector<std::string>* marks) {
    const GoneMark gone{marks, "self"};
    co_await engine::NextFrame();
    engine::RoutineHandle self = std::move(*handed);
    marks->push_back("self");
    co_await engine::NextFrame();
    if (!stopsItself) co_return;
    self.Stop();
    marks->push_back("self stopped");
    co_await engine::NextFrame();
    marks->push_back("never");
}

engine::Routine StopsAllAfter(int frames, Host* own, std::vector<std::string>* marks) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    marks->push_back("stopper");
    own->StopAllRoutines();
}

// A routine's state goes as the last thing holding it lets go, its frame
// with it; handles and waits on it may stay longer: whatever let go first,
// each frame goes once, as its routine is stopped or the list drops it,
// nothing resumes or is stopped through what went, and later routines
// start afresh.
struct LifetimeCase {
    const char* name;
    // Starts the routines on `own`; the test keeps `kept` throughout.
    std::function<void(engine::Engine& engine, Host& own, std::vector<std::string>* marks,
                       engine::RoutineHandle* kept)>
        start;
    std::vector<std::vector<std::string>> frames;  // the marks of each frame
};

void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }

class LifetimeTest : public RoutineTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(LifetimeTest, EachFrameGoesOnceAndNothingGoesOnThroughWhatWent) {
    auto* other = engine::GameObject::Create("other")->AddComponent<Host>();
    std::vector<std::string> marks;
    engine::RoutineHandle kept;
    GetParam().start(engine(), *host, &marks, &kept);
    for (size_t frame = 0; frame < GetParam().frames.size(); ++frame) {
        marks.clear();
        Step();
        EXPECT_EQ(marks, GetParam().frames[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(engine().routines().ActiveCount(), 0u);
    EXPECT_TRUE(kept.IsDone());
    kept.Stop();
    other->StopRoutine(kept);
    marks.clear();
    Step();
    EXPECT_EQ(marks, std::vector<std::string>{});
    // Later starts, in what the states that went left, run as their own.
    for (const char* name : {"later", "last"}) other->StartRoutine(MarkFrames(1, &marks, name));
    Step();
    EXPECT_EQ(marks, (std::vector<std::string>{"later", "last"}));
    EXPECT_EQ(engine().routines().ActiveCount(), 0u);
}

engine::Routine ParentOf(engine::Routine child, std::vector<std::string>* marks) {
    const GoneMark gone{marks, "parent"};
    co_await std::move(child);
    marks->push_back("never");
}

engine::Routine ChildThat(std::function<void()> act, const char* after, bool waitsOn, std::vector<std::string>* marks) {
    const GoneMark gone{marks, "child"};
    co_await engine::NextFrame();
    act();
    marks->push_back(after);
    if (!waitsOn) co_return;
    co_await engine::NextFrame();
    marks->push_back("never");
}

INSTANTIATE_TEST_SUITE_P(
    Routine, LifetimeTest,
    ::testing::Values(
        LifetimeCase{"its_frame_lets_the_last_handle_go_as_it_ends",
                     [](engine::Engine&, Host& own, std::vector<std::string>* marks, engine::RoutineHandle* kept) {
                         *kept = own.StartRoutine(HoldsItsOwnHandle(kept, false, marks));
                     },
                     {{"self"}, {"self gone"}}},
        LifetimeCase{"its_frame_holds_the_last_handle_as_it_stops_itself",
                     [](engine::Engine&, Host& own, std::vector<std::string>* marks, engine::RoutineHandle* kept) {
                         *kept = own.StartRoutine(HoldsItsOwnHandle(kept, true, marks));
                     },
                     {{"self"}, {"self stopped", "self gone"}}},
        LifetimeCase{"a_handle_and_a_wait_outlive_its_routine",
                     [](engine::Engine&, Host& own, std::vector<std::string>* marks, engine::RoutineHandle* kept) {
                         *kept = own.StartRoutine([](std::vector<std::string>* marks) -> engine::Routine {
                             const GoneMark gone{marks, "short"};
                             co_await engine::NextFrame();
                         }(marks));
                         // Waits on it once it went, then on a routine it starts.
                         own.StartRoutine([](engine::RoutineHandle ended, std::vector<std::string>* marks,
                                             Host* own) -> engine::Routine {
                             co_await engine::NextFrame();
                             co_await engine::NextFrame();
                             co_await ended;
                             marks->push_back("waited on the gone one");
                             co_await own->StartRoutine(MarkedForever(marks, "forever"));
                             marks->push_back("never");
                         }(*kept, marks, &own));
                         own.StartRoutine(StopsAllAfter(3, &own, marks));
                     },
                     {{"short gone"}, {"waited on the gone one", "forever"}, {"stopper", "forever gone"}}},
        LifetimeCase{"a_child_stops_the_routine_awaiting_it",
                     [](engine::Engine&, Host& own, std::vector<std::string>* marks, engine::RoutineHandle* kept) {
                         *kept = own.StartRoutine(
                             ParentOf(ChildThat([kept] { kept->Stop(); }, "child stopped its parent", true, marks),
                                      marks));
                     },
                     {{"parent gone", "child stopped its parent", "child gone"}}},
        LifetimeCase{"a_child_ends_after_stopping_its_parent",
                     [](engine::Engine&, Host& own, std::vector<std::string>* marks, engine::RoutineHandle* kept) {
                         *kept = own.StartRoutine(
                             ParentOf(ChildThat([kept] { kept->Stop(); }, "child ends", false, marks), marks));
                     },
                     {{"parent gone", "child ends", "child gone"}}},
        LifetimeCase{"a_child_destroys_the_owner_of_both",
                     [](engine::Engine& engine, Host& own, std::vector<std::string>* marks,
                        engine::RoutineHandle* kept) {
                         *kept = own.StartRoutine(ParentOf(
                             ChildThat([&engine, &own] { engine.DestroyImmediate(&own.gameObject()); },
                                       "child destroyed the owner", true, marks),
                             marks));
                     },
                     {{"parent gone", "child destroyed the owner", "child gone"}}},
        LifetimeCase{"a_routine_destroys_its_owner_and_waits_on",
                     [](engine::Engine& engine, Host& own, std::vector<std::string>* marks,
                        engine::RoutineHandle* kept) {
                         *kept = own.StartRoutine(MarkedForever(marks, "beside"));
                         own.StartRoutine(ChildThat([&engine, &own] { engine.DestroyImmediate(&own.gameObject()); },
                                                    "destroyed its owner", true, marks));
                     },
                     {{"beside gone", "destroyed its owner", "child gone"}}}),
    [](const ::testing::TestParamInfo<LifetimeCase>& info) { return std::string(info.param.name); });

// Handles kept past the engine's end answer done, and go after it; the
// routines of the next engine, in what their states left, run as their own.
TEST_F(RoutineTest, HandlesKeptPastTheEngineAnswerDone) {
    std::vector<std::string> marks;
    std::vector<engine::RoutineHandle> forever;
    for (const char* name : {"first", "second", "third"}) forever.push_back(host->StartRoutine(MarkedForever(&marks, name)));
    engine::RoutineHandle ended = host->StartRoutine([]() -> engine::Routine { co_return; }());
    Step();
    EXPECT_FALSE(forever[1].IsDone());
    RestartEngine();
    EXPECT_EQ(marks, (std::vector<std::string>{"first", "second", "third", "first gone", "second gone", "third gone"}));
    forever.push_back(ended);
    for (const engine::RoutineHandle& handle : forever) {
        EXPECT_TRUE(handle.IsDone());
        EXPECT_TRUE(handle.IsHeld());
    }
    forever.clear();
    marks.clear();
    auto* next = engine::GameObject::Create("next")->AddComponent<Host>();
    next->StartRoutine(MarkFrames(2, &marks, "a"));
    ended = next->StartRoutine(MarkFrames(1, &marks, "b"));
    next->StartRoutine(MarkFrames(2, &marks, "c"));
    for (int i = 0; i < 3; ++i) Step();
    next->StartRoutine(MarkFrames(1, &marks, "d"));
    for (int i = 0; i < 2; ++i) Step();
    EXPECT_EQ(marks, (std::vector<std::string>{"a", "b", "c", "a", "c", "d"}));
    EXPECT_EQ(engine().routines().ActiveCount(), 0u);
}

// Waits `wait.seconds` at a time until woken: with the scheduler's
// repeated wait, or as the loop it stands for, which checks after each wait.
struct RepeatedAwait {
    engine::detail::RepeatedWait& wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        wait.wake = false;
        engine::detail::SetRepeatedWait(engine::detail::StateOf(h), wait);
    }
    void await_resume() const noexcept {}
};

struct Sleeper {
    std::string name;
    bool woken = false;
    engine::detail::RepeatedWait wait;
    engine::RoutineHandle handle;
};

engine::Routine SleepsUntilWoken(Sleeper* sleeper, bool repeated, std::vector<std::string>* log) {
    while (!sleeper->woken) {
        if (repeated)
            co_await RepeatedAwait{sleeper->wait};
        else
            co_await engine::WaitSeconds(sleeper->wait.seconds);
    }
    log->push_back(std::to_string(engine::Time::frameCount()) + " " + sleeper->name);
}

// Acts in its Update, its LateUpdate, and the routines it starts before
// and after the sleepers.
class SleeperActor : public engine::Component {
public:
    enum Place { InUpdate, InEarlyRoutine, InLateRoutine, InLateUpdate };
    std::function<void(Place)> act;
    engine::Routine Acting(Place place) {
        for (;;) {
            act(place);
            co_await engine::NextFrame();
        }
    }

protected:
    void Update() override { act(InUpdate); }
    void LateUpdate() override { act(InLateUpdate); }
};

struct RepeatedCase {
    const char* name;
    std::vector<double> lengths;  // of the sleepers' waits, in the order they start
    long firstWoken;              // the frame the first sleeper is woken in, in its Update
    long lastStopped;             // the frame the last sleeper is stopped in, after its turn
};

void PrintTo(const RepeatedCase& c, std::ostream* os) { *os << c.name; }

class RepeatedWaitTest : public RoutineTest, public ::testing::WithParamInterface<RepeatedCase> {
protected:
    // The frames the sleepers go on in, and the one woken as given.
    std::vector<std::string> Run(bool repeated, SleeperActor::Place place, long wakeAt) {
        RestartEngine();
        const RepeatedCase& c = GetParam();
        std::vector<std::string> log;
        std::vector<Sleeper> sleepers(c.lengths.size());
        auto* actor = engine::GameObject::Create("actor")->AddComponent<SleeperActor>();
        auto* owner = engine::GameObject::Create("sleepers")->AddComponent<Host>();
        actor->act = [&](SleeperActor::Place at) {
            const long frame = engine::Time::frameCount();
            // Woken as a watched system wakes its wait, when the check would find it changed.
            const auto wake = [](Sleeper& sleeper) { sleeper.woken = sleeper.wait.wake = true; };
            if (at == place && frame == wakeAt) wake(sleepers[1]);
            if (at == SleeperActor::InUpdate && frame == c.firstWoken) wake(sleepers.front());
            if (at == SleeperActor::InLateRoutine && frame == c.lastStopped) {
                sleepers.back().handle.Stop();
                log.push_back(std::to_string(frame) + " stopped");
            }
        };
        actor->StartRoutine(actor->Acting(SleeperActor::InEarlyRoutine));
        for (size_t i = 0; i < sleepers.size(); ++i) {
            sleepers[i].name = "sleeper " + std::to_string(i);
            sleepers[i].wait.seconds = c.lengths[i];
            sleepers[i].handle = owner->StartRoutine(SleepsUntilWoken(&sleepers[i], repeated, &log));
        }
        actor->StartRoutine(actor->Acting(SleeperActor::InLateRoutine));
        for (int frame = 0; frame < 50; ++frame) Step(frame % 3 ? 0.03 : 0.05);
        return log;
    }
};

// A repeated wait goes on in the frame, and in the turn among the frame's
// routines, of the loop that checks after each wait of its length: woken
// in any frame, before or after the routine's turn in it, next to others
// of its length or of other lengths, ending in that frame or not.
TEST_P(RepeatedWaitTest, GoesOnInTheFrameAndTurnOfTheLoopItStandsFor) {
    const SleeperActor::Place places[] = {SleeperActor::InUpdate, SleeperActor::InEarlyRoutine,
                                          SleeperActor::InLateRoutine, SleeperActor::InLateUpdate};
    for (const SleeperActor::Place place : places)
        for (long wakeAt = 2; wakeAt < 24; ++wakeAt) {
            SCOPED_TRACE(testing::Message() << "woken in place " << place << " at frame " << wakeAt);
            const std::vector<std::string> checked = Run(false, place, wakeAt);
            EXPECT_THAT(checked, ::testing::Contains(::testing::EndsWith("sleeper 1")));
            EXPECT_EQ(Run(true, place, wakeAt), checked);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RepeatedWaitTest,
    ::testing::Values(RepeatedCase{"alike_lengths", {0.2, 0.2, 0.2, 0.2}, 9, 14},
                      RepeatedCase{"other_lengths", {0.3, 0.1, 0.25, 0.15}, 4, 7},
                      RepeatedCase{"longer_then_shorter", {0.2, 0.2, 0.1, 0.2}, 17, 3}),
    [](const ::testing::TestParamInfo<RepeatedCase>& info) { return std::string(info.param.name); });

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

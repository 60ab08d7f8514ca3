/*
 * Checks how a schedule timer places the present moment in a phase of a time window and counts
 * down to that phase's boundary. Initialize hands over the tick and end actions, SetData sets the
 * window and computes the phase, and StartTimer begins the countdown, so they are called in that
 * order unless the order itself is tested. Wall clock and engine time are moved together by hand,
 * and the actions record what they receive in the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/KROVTimer.h"
#include "framework/enums/ServerType.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "support/EngineFixture.h"
#include "wire/http/ServerTimeManager.h"

namespace schedule_timer_test {

using krov::DateTime;
using State = krov::KROVBattleScheduleTimer::RunningState;

constexpr int64_t kNowMs = 1'798'286'400'000;

class ScheduleTimerTest : public testsupport::EngineFixture {
protected:
    ScheduleTimerTest() {
        // Server time is given the same instant as the wall clock, so In(n) means n seconds from
        // now by either of them.
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
        timer = engine::GameObject::Create("Timer")->AddComponent<krov::KROVBattleScheduleTimer>();
    }
    // Kept out of the constructor because one test needs a timer that has no actions yet and
    // another passes its own.
    void Initialize() {
        timer->Initialize(
            [this](krov::TimeSpan left) {
                ++ticks;
                timeLeft = left;
            },
            [this](State state) { ends.push_back(state); });
    }
    static DateTime In(int seconds) { return DateTime::FromUnixMilliseconds(kNowMs + seconds * 1000LL); }

    krov::KROVBattleScheduleTimer* timer = nullptr;
    int ticks = 0;
    krov::TimeSpan timeLeft;
    std::vector<State> ends;
    engine::LogCapture log;
};

TEST_F(ScheduleTimerTest, ThePhaseAndItsCountdownFollowTheWindow) {
    Initialize();
    // Times are seconds from now, and processing is how long before the end the results begin. A
    // window from -10 to 100 with 20 runs until 80, while one from -10 to 15 with 20 has been in
    // results since -5 and counts the 15 to its end.
    struct Case {
        int start, end, processing;
        State state;
        int countdown;
    };
    // The last two are accepted as they stand: an end before the start, and
    // a result processing start before the start (the end is tested first,
    // then the start, then the result processing start).
    for (const Case& c : {Case{10, 100, 20, State::kReady, 10}, Case{-10, 100, 20, State::kRun, 80},
                          Case{-10, 15, 20, State::kProcessResult, 15}, Case{-10, 50, 0, State::kRun, 50},
                          Case{30, 20, 0, State::kReady, 30}, Case{-10, 20, 40, State::kProcessResult, 20}}) {
        SCOPED_TRACE(c.countdown);
        timer->SetData(In(c.start), In(c.end), c.processing);
        EXPECT_EQ(timer->scheduleState(), c.state);
        EXPECT_TRUE(timer->IsScheduleRunning());
        // The first tick comes from StartTimer itself: no Step runs before timeLeft is checked.
        timer->StartTimer();
        EXPECT_EQ(timeLeft.TotalMilliseconds(), c.countdown * 1000LL) << "the first tick tells the time left";
    }
}

TEST_F(ScheduleTimerTest, TheCountdownHandsItsPhaseToTheOwnerAtTheBoundary) {
    Initialize();
    timer->SetData(In(2), In(100), 20);
    timer->StartTimer();
    // The loop leaves at the first end, due after 2 s; the 12 s limit keeps a countdown that never
    // ends from hanging the test.
    for (int frame = 0; frame < 120 && ends.empty(); ++frame) {
        wallClock().AdvanceMs(100);
        Step(0.1);
    }
    EXPECT_EQ(ends, std::vector<State>{State::kReady});
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(timer->scheduleState(), State::kReady) << "the phase changes only when recomputed";
    // The present is now past the start at 2 and before the results at 80.
    timer->UpdateState();
    EXPECT_EQ(timer->scheduleState(), State::kRun);
}

// An owner may give only the end action, as the win-card difficulty buttons
// do: the countdown's ticks then go nowhere and its end still arrives.
TEST_F(ScheduleTimerTest, AnOwnerWithoutATickActionStillHearsTheEnd) {
    timer->Initialize(nullptr, [this](State state) { ends.push_back(state); });
    // With no result processing, the run phase lasts to the end of the window, 2 s away.
    timer->SetData(In(-10), In(2), 0);
    timer->StartTimer();
    for (int frame = 0; frame < 40 && ends.empty(); ++frame) {
        wallClock().AdvanceMs(100);
        Step(0.1);
    }
    EXPECT_EQ(ends, std::vector<State>{State::kRun});
}

TEST_F(ScheduleTimerTest, AnEndedWindowIsClosedAndAWindowBeforeSetUpIsRefused) {
    timer->SetData(In(-10), In(15), 20);
    EXPECT_TRUE(log.Contains("[KROVBattleScheduleTimer] SetData, Need to initialize"));
    EXPECT_EQ(timer->scheduleState(), State::kClose);
    timer->StartTimer();
    EXPECT_TRUE(log.Contains("[KROVBattleScheduleTimer] SetData, endTimeOver!")) << "closed before set-up too";
    // Cleared so that the messages expected below cannot be the ones logged above.
    log.Clear();
    Initialize();
    timer->UpdateState();
    EXPECT_EQ(timer->scheduleState(), State::kClose) << "the refused window was not kept";
    // An end equal to the present moment already counts as over.
    timer->SetData(In(-10), In(0), 0);
    EXPECT_EQ(timer->scheduleState(), State::kClose);
    EXPECT_FALSE(timer->IsScheduleRunning());
    EXPECT_TRUE(log.Contains("[KROVBattleScheduleTimer] UpdateState, endTimeOver!"));
    timer->StartTimer();
    EXPECT_TRUE(log.Contains("[KROVBattleScheduleTimer] SetData, endTimeOver!"));
    EXPECT_TRUE(ends.empty());
}

// The countdown belongs to the object: a schedule timer removed before it
// ends leaves a countdown that calls nobody.
TEST_F(ScheduleTimerTest, ARemovedScheduleTimerHearsNothingFromItsCountdown) {
    Initialize();
    timer->SetData(In(2), In(100), 20);
    timer->StartTimer();
    const int ticksBefore = ticks;
    // This removes the component and leaves its object, and the countdown with it, in place. The
    // timer pointer must not be used from here on.
    engine::Engine::Current().DestroyImmediate(timer);
    for (int frame = 0; frame < 40; ++frame) {
        wallClock().AdvanceMs(100);
        Step(0.1);
    }
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_TRUE(ends.empty());
}

}  // namespace schedule_timer_test

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "support/TempDir.h"

namespace testsupport {

// A headless engine on a fake clock, with its own data and user-data folders.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;
    // Empties the links as the test's body ends: what a test installs may
    // hold on to its members, which go before the engine does, and the
    // engine's end still calls into the areas. A fixture that tears down
    // more calls this last.
    void TearDown() override;

    // Advances the fake clock by `seconds`, then runs one frame.
    void Step(double seconds = 1.0 / 30);
    // Runs frames of `step` seconds until `seconds` have passed.
    void RunFor(double seconds, double step = 1.0 / 30);
    // Ends the engine (as at application exit) and starts a new one on the same folders.
    void RestartEngine();

    engine::Engine& engine() { return *engine_; }
    engine::FakeFrameClock& clock() { return *clock_; }
    engine::FakeWallClock& wallClock() { return *wallClock_; }
    TempDir& dataDir() { return data_; }
    TempDir& userDir() { return user_; }

private:
    void StartEngine();
    TempDir data_;
    TempDir user_;
    std::shared_ptr<engine::FakeFrameClock> clock_;
    std::shared_ptr<engine::FakeWallClock> wallClock_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport

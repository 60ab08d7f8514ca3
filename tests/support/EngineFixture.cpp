/*
 * Builds an engine on fake clocks and temporary folders; time moves only when a test steps it, one
 * tick per advance.
 */
#include "support/EngineFixture.h"

#include "engine/Audio.h"
#include "engine/Link.h"

namespace testsupport {

EngineFixture::EngineFixture()
    : clock_(std::make_shared<engine::FakeFrameClock>()),
      wallClock_(std::make_shared<engine::FakeWallClock>(1'700'000'000'000LL)) {
    StartEngine();
}

EngineFixture::~EngineFixture() { engine_.reset(); }

void EngineFixture::TearDown() { engine::LinkRegistry::EmptyAll(); }

void EngineFixture::StartEngine() {
    engine::EngineOptions options;
    options.dataDir = data_.path();
    options.persistentDataDir = user_.path();
    options.clock = clock_;
    options.wallClock = wallClock_;
    engine_ = std::make_unique<engine::Engine>(options);
    // Tests read what the sounds were asked to do.
    engine_->audio().SetRecording(true);
}

void EngineFixture::Step(double seconds) {
    clock_->Advance(seconds);
    engine_->Tick();
}

void EngineFixture::RunFor(double seconds, double step) {
    // The added 0.5 rounds to the nearest frame count: 1 second gives 30 frames, 0.01 seconds
    // gives none.
    int frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i) Step(step);
}

void EngineFixture::RestartEngine() {
    // The old engine ends before the new one opens the same folders; both clocks keep their time.
    engine_.reset();
    StartEngine();
}

}  // namespace testsupport

#include "engine/Clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace engine {

double SteadyFrameClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemWallClock::UtcNowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemWallClock::LocalOffsetMs() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

FrameWallClock::FrameWallClock(std::shared_ptr<const FrameClock> frames, const WallClock& start)
    : frames_(std::move(frames)),
      utcAtStart_(start.UtcNowMs()),
      offset_(start.LocalOffsetMs()),
      framesAtStart_(frames_->Now()) {}

namespace {
// Rounds as std::llround does, halves away from zero, without its library
// call: the clock is read for every sound played and every frame a sound
// plays. A double less its whole part is exact.
int64_t RoundedHalfAway(double value) {
    const auto whole = static_cast<int64_t>(value);
    const double rest = value - static_cast<double>(whole);
    return whole + (rest >= 0.5) - (rest <= -0.5);
}
}  // namespace

int64_t FrameWallClock::UtcNowMs() const {
    return utcAtStart_ + RoundedHalfAway((frames_->Now() - framesAtStart_) * 1000);
}

}  // namespace engine

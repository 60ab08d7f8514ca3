#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Monotonic time source of the frame loop, in seconds.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Now() const = 0;
};

class SteadyFrameClock final : public FrameClock {
public:
    double Now() const override;
};

class FakeFrameClock final : public FrameClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0;
};

// The device's calendar time: UTC milliseconds since 1970-01-01 and the
// local time zone's offset.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UtcNowMs() const = 0;
    virtual int64_t LocalOffsetMs() const = 0;
    int64_t LocalNowMs() const { return UtcNowMs() + LocalOffsetMs(); }
};

class SystemWallClock final : public WallClock {
public:
    int64_t UtcNowMs() const override;
    int64_t LocalOffsetMs() const override;
};

class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(int64_t utcMs = 0, int64_t offsetMs = 0) : utc_(utcMs), offset_(offsetMs) {}
    int64_t UtcNowMs() const override { return utc_; }
    int64_t LocalOffsetMs() const override { return offset_; }
    void SetUtcMs(int64_t ms) { utc_ = ms; }
    void AdvanceMs(int64_t ms) { utc_ += ms; }
    void SetLocalOffsetMs(int64_t ms) { offset_ = ms; }

private:
    int64_t utc_;
    int64_t offset_;
};

// The device's clock of a run that makes its frames faster than real time:
// it starts at the device's time and then moves with the frames, so that
// whatever the client times by the device (sounds, waits, stamps) keeps to
// the pace of the game and a run costs the same however fast it goes.
class FrameWallClock final : public WallClock {
public:
    FrameWallClock(std::shared_ptr<const FrameClock> frames, const WallClock& start);
    int64_t UtcNowMs() const override;
    int64_t LocalOffsetMs() const override { return offset_; }

private:
    std::shared_ptr<const FrameClock> frames_;
    int64_t utcAtStart_;
    int64_t offset_;
    double framesAtStart_;
};

}  // namespace engine

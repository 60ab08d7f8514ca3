#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one source of random numbers; seeded so that a run can be repeated.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}

    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform integer in [minInclusive, maxInclusive], the same draw as
    // Range(minInclusive, maxInclusive + 1) without overflowing at INT_MAX;
    // minInclusive when the range is empty.
    int RangeInclusive(int minInclusive, int maxInclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    int Draw(int minInclusive, uint64_t span);
    std::mt19937_64 gen_;
};

}  // namespace engine

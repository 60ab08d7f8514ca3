/*
 * Maps raw 64-bit draws from gen_ onto ranges; an empty integer range takes no draw, so repeating
 * a run needs the same seed, calls and bounds.
 */
#include "engine/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return Draw(minInclusive, static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) return minInclusive;
    return Draw(minInclusive, static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1);
}

int Random::Draw(int minInclusive, uint64_t span) {
    // Rejection sampling keeps the draw uniform and independent of the library's distributions.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // span must not be zero. For span 10, limit is UINT64_MAX - 5, a multiple of 10, so each
    // remainder is equally likely.
    uint64_t draw;
    do {
        draw = gen_();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // The top 53 bits over 2^53 - 1, so both 0 and 1 can occur.
    double unit = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace engine

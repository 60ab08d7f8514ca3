#pragma once

#include <array>
#include <cstdint>

namespace krov {

// The seeded generator every participant of a battle shuffles its deck with:
// Knuth's subtractive generator (seed constant 161,803,398) exactly as the
// other clients, the replays and the battle server run it, so that the same
// seed deals the same hands everywhere. The lobby's temporary pack draws its
// advert offer from it for the same reason: the same pack, the same answer.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);

    // The next sample in [0, 1).
    double Sample();
    // The next integer in [0, maxValue): the floor of maxValue times a sample.
    int32_t Next(int32_t maxValue);

private:
    int32_t InternalSample();

    std::array<int32_t, 56> _seedArray{};
    int _inext = 0;
    int _inextp = 21;
};

}  // namespace krov

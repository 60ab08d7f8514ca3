/*
 * Spreads a seed over a table of 55 values, then draws each number as the difference of two
 * entries and writes it back. Sample and Next each use up one draw, so results depend on how many
 * calls came before, whichever of the two they were.
 */
#include "state/records/battlefield/SubtractiveRandom.h"

#include <cstdlib>
#include <limits>

namespace krov {

namespace {

constexpr int32_t MBIG = std::numeric_limits<int32_t>::max();
constexpr int32_t MSEED = 161'803'398;

// The generator's arithmetic wraps around at 32 bits.
int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The smallest int32 has no positive counterpart for std::abs to return. Seeds 5 and -5 give
    // the same sequence.
    const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? MBIG : std::abs(seed);
    int32_t mj = MSEED - subtraction;
    _seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so this reaches each slot from 1 to 54 once; slot 0 stays
        // unused.
        const int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) mk += MBIG;
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            _seedArray[i] = WrappingSub(_seedArray[i], _seedArray[1 + (i + 30) % 55]);
            if (_seedArray[i] < 0) _seedArray[i] += MBIG;
        }
    }
}

int32_t SubtractiveRandom::InternalSample() {
    int next = _inext + 1;
    int nextp = _inextp + 1;
    if (next >= 56) next = 1;
    if (nextp >= 56) nextp = 1;
    int32_t value = WrappingSub(_seedArray[next], _seedArray[nextp]);
    // Keeps the result below MBIG, and so a sample below 1.
    if (value == MBIG) --value;
    if (value < 0) value += MBIG;
    _seedArray[next] = value;
    _inext = next;
    _inextp = nextp;
    return value;
}

double SubtractiveRandom::Sample() { return InternalSample() * (1.0 / MBIG); }

int32_t SubtractiveRandom::Next(int32_t maxValue) { return static_cast<int32_t>(Sample() * maxValue); }

}  // namespace krov

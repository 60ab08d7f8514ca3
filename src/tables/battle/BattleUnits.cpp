/*
 * Converts table values into the whole-number units of the battle. Each conversion scales first,
 * then adds the adjustment, which is therefore in scaled units, and cuts towards zero last; values
 * out of range stop at the type's limits.
 */
#include "tables/battle/BattleUnits.h"

#include <cmath>
#include <limits>

namespace krov {

namespace {

// Cuts towards zero like a cast, without the undefined result of a value
// the type cannot hold.
template <class Int, class Real>
Int Truncate(Real value) {
    if (std::isnan(value)) return 0;
    constexpr Real kMax = static_cast<Real>(std::numeric_limits<Int>::max());
    constexpr Real kMin = static_cast<Real>(std::numeric_limits<Int>::min());
    // As a float the largest int rounds up to 2147483648, which no int can hold, so equality has
    // to be caught here as well.
    if (value >= kMax) return std::numeric_limits<Int>::max();
    if (value <= kMin) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

}  // namespace

// Cuts to tenths of a millisecond before scaling to ticks: 1.5 seconds give 15000, then 15000000.
// The limit keeps the last multiplication from overflowing.
int64_t BattleUnits::SecondsToTicks(float seconds, float adjust) {
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 1000;
    int64_t tenthsOfMilliseconds = Truncate<int64_t>(seconds * 10000.0f + adjust);
    if (tenthsOfMilliseconds > kLimit) return kLimit * 1000;
    if (tenthsOfMilliseconds < -kLimit) return -kLimit * 1000;
    return tenthsOfMilliseconds * 1000;
}

int BattleUnits::TilesToPosition(float tiles, int tileUnits, float adjust) {
    return Truncate<int>(tiles * static_cast<float>(tileUnits) + adjust);
}

// Half of the diameter is taken before the cut, so 3 tiles of 5 units give 7.
int BattleUnits::DiameterToRadius(float tiles, int tileUnits, float adjust) {
    return Truncate<int>(adjust + tiles * 0.5f * static_cast<float>(tileUnits));
}

int BattleUnits::ThousandthsToPosition(float value, float adjust) { return Truncate<int>(value * 1000.0f + adjust); }

int BattleUnits::PointsToBattleHp(int points, float adjust) {
    // Whole points scale exactly; the addend only matters below zero.
    return Truncate<int>(static_cast<double>(points) * 100.0 + static_cast<double>(adjust));
}

int BattleUnits::PointsToBattleHp(float points, float adjust) { return Truncate<int>(points * 100.0f + adjust); }

// A multiple of 1.5 on a stat of 200 gives 30000.
int BattleUnits::StatMultipleToBattleHp(float multiple, int stat, float adjust) {
    return Truncate<int>(adjust + multiple * static_cast<float>(stat) * 100.0f);
}

}  // namespace krov

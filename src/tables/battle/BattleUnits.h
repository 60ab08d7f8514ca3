#pragma once

#include <cstdint>

namespace krov {

// Table values as the battle simulation holds them. Every conversion runs in
// single precision and adds the rounding addend `adjust` before cutting the
// fraction towards zero; `adjust` is the battle configuration's adjusting
// value (0.5 when the in-game configuration rounds, else 0). A value beyond
// the result's range saturates, and not-a-number gives 0.
struct BattleUnits {
    // Battle ticks (100 ns) per second.
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    // Seconds to battle ticks: long(s x 10,000 + a) x 1,000.
    static int64_t SecondsToTicks(float seconds, float adjust);

    // Position units of one tile (T): the battle mode's tile size x 1,000.
    static int TileUnits(int tileSize) { return tileSize * 1000; }
    // Tiles to position units: int(v x T + a).
    static int TilesToPosition(float tiles, int tileUnits, float adjust);
    // A diameter in tiles to a radius in position units: int(a + v x 0.5 x T).
    static int DiameterToRadius(float tiles, int tileUnits, float adjust);
    // A value held in thousandths (offsets, pull and knock-back distances,
    // gaps): int(v x 1,000 + a).
    static int ThousandthsToPosition(float value, float adjust);

    // Hit and shield points are held as 100 x the table value: int(100 x v + a).
    static int PointsToBattleHp(int points, float adjust);
    static int PointsToBattleHp(float points, float adjust);
    // Points given as a multiple of a level stat (attack or shield):
    // int(a + multiple x stat x 100).
    static int StatMultipleToBattleHp(float multiple, int stat, float adjust);
};

}  // namespace krov

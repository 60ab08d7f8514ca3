#include "tables/battle/TableTutorialAI.h"

#include <algorithm>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Random.h"

namespace krov {

KROV_TABLE_DEFINE(TutorialAI, "tabledata/703_TutorialAI")

int DrawShownTrophies(const TableTutorialAIData& ai, int ladderPoints, engine::Random& random) {
    int64_t lowest = std::max<int64_t>(ai.aITrophymin(), int64_t{ladderPoints} + ai.aITrophyMinusPermissibleRange());
    int64_t highest = std::min<int64_t>(ai.aITrophymax(), int64_t{ladderPoints} + ai.aITrophyPlusPermissibleRange());
    // A window wholly above the opponent's range can only show its maximum,
    // one wholly below only its minimum (then `lowest` is that minimum).
    if (lowest > highest) return static_cast<int>(lowest > ai.aITrophymax() ? int64_t{ai.aITrophymax()} : lowest);
    return random.RangeInclusive(static_cast<int>(lowest), static_cast<int>(highest));
}

int DrawShownTrophies(const TableTutorialAIData& ai, int ladderPoints) {
    return DrawShownTrophies(ai, ladderPoints, engine::Engine::Current().random());
}

}  // namespace krov

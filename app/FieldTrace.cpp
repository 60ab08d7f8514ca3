#include "FieldTrace.h"

#include <bit>
#include <cstdio>

#include "battle/objects/InGameObjDataBase.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace krov {

namespace {
// A value's mix, a word at a time (the mix of the Fx hash): the hash turned
// by five bits, the value XORed in, the product with an odd constant. For a
// given value each of the three can be undone, so two walks that differ in
// one value always end in different fingerprints; the turn brings the high
// bits of earlier values down to where later ones meet them.
constexpr uint64_t kMixFactor = 0x517c'c1b7'2722'0a95ull;

inline uint64_t Mixed(uint64_t hash, uint64_t value) { return (std::rotl(hash, 5) ^ value) * kMixFactor; }

// An object's lane and position as one word, the lane in the low half: the
// order they stand in the object, so that one load reads both.
inline uint64_t LaneAndPosition(LineType lane, int x) {
    return uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(lane);
}

// One step's walk, for either seat: the seat is asked once per step, not
// per object. Each object's values are mixed on their own, from its number,
// and that mix then into the hash: the hash waits for one multiplication
// an object, and the objects' own mixes overlap.
template <bool FromTheRight>
[[gnu::always_inline]] inline uint64_t MixedStep(uint64_t hash, const FieldUnitList& fieldUnits, int64_t stepTimeTicks,
                                                 const StageManager& stage) {
    for (const auto& [seq, unit] : fieldUnits) {
        const int64_t spawnTimeTicks = unit->spawnTimeTicks();
        if (spawnTimeTicks > stepTimeTicks) continue;
        const int x = FromTheRight ? stage.ConvertToEnemyPosition(unit->curLine(), unit->curPositionX())
                                   : unit->curPositionX();
        uint64_t object = Mixed(seq * kMixFactor, unit->userNo());
        object = Mixed(object, LaneAndPosition(unit->curLine(), x));
        const bool prePlaced = spawnTimeTicks == UnitSpawnData::PRE_PLACED_SPAWN_TIME_TICKS;
        if (!prePlaced) object = Mixed(object, static_cast<uint64_t>(unit->state()));
        if (const auto* fighter = ObjDataOf(unit.get()))
            object = Mixed(object, static_cast<uint64_t>(static_cast<int64_t>(fighter->curHP())));
        hash = Mixed(hash, object);
    }
    return hash;
}
}  // namespace

void FieldTrace::AddStep(const FieldUnitList& fieldUnits, int64_t stepTimeTicks) {
    ++_steps;
    const bool fromTheRight = StorageBattle::instance().alliesTeamDirection() == Protocol::TeamDirection::TEAM_RIGHT;
    const StageManager& stage = StageManager::instance();
    _hash = fromTheRight ? MixedStep<true>(_hash, fieldUnits, stepTimeTicks, stage)
                         : MixedStep<false>(_hash, fieldUnits, stepTimeTicks, stage);
}

std::string FieldTrace::Line() const {
    char text[64];
    std::snprintf(text, sizeof text, "trace %016llx over %ld steps", static_cast<unsigned long long>(_hash), _steps);
    return text;
}

}  // namespace krov

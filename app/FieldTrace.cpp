#include "FieldTrace.h"

#include <array>
#include <cstdio>

#include "battle/objects/InGameObjDataBase.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace krov {

namespace {
constexpr uint64_t kFnvPrime = 1'099'511'628'211ull;

// kFnvPrime to the powers 0 to 8: a run of zero bytes only multiplies, so
// the bytes above a value's highest non-zero one are mixed in one step.
constexpr std::array<uint64_t, 9> kFnvPrimePowers = [] {
    std::array<uint64_t, 9> powers{};
    powers[0] = 1;
    for (size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * kFnvPrime;
    return powers;
}();

// The hash after the value's eight bytes, lowest first. Most values are a
// byte or two: the highest non-zero byte's multiplication takes in the zero
// bytes above it, so a value below 256 costs one multiplication.
inline uint64_t Mixed(uint64_t hash, uint64_t value) {
#pragma GCC unroll 7
    for (size_t byte = 0; byte < 7; ++byte) {
        if (value < 0x100) return (hash ^ value) * kFnvPrimePowers[8 - byte];
        hash = (hash ^ (value & 0xFF)) * kFnvPrime;
        value >>= 8;
    }
    return (hash ^ value) * kFnvPrime;
}
}  // namespace

// The hash stays in a local across the walk: the calls out (an object's
// hit points, a mirrored position) would otherwise make it a store and a
// load for every value.
void FieldTrace::AddStep(const FieldUnitList& fieldUnits, int64_t stepTimeTicks) {
    ++_steps;
    const bool fromTheRight = StorageBattle::instance().alliesTeamDirection() == Protocol::TeamDirection::TEAM_RIGHT;
    const StageManager& stage = StageManager::instance();
    uint64_t hash = _hash;
    for (const auto& [seq, unit] : fieldUnits) {
        if (unit->spawnTimeTicks() > stepTimeTicks) continue;
        hash = Mixed(hash, seq);
        hash = Mixed(hash, unit->userNo());
        hash = Mixed(hash, static_cast<uint64_t>(unit->curLine()));
        const int x = fromTheRight ? stage.ConvertToEnemyPosition(unit->curLine(), unit->curPositionX())
                                   : unit->curPositionX();
        hash = Mixed(hash, static_cast<uint64_t>(static_cast<int64_t>(x)));
        const bool prePlaced = unit->spawnTimeTicks() == UnitSpawnData::PRE_PLACED_SPAWN_TIME_TICKS;
        if (!prePlaced) hash = Mixed(hash, static_cast<uint64_t>(unit->state()));
        if (const auto* object = ObjDataOf(unit.get()))
            hash = Mixed(hash, static_cast<uint64_t>(static_cast<int64_t>(object->curHP())));
    }
    _hash = hash;
}

std::string FieldTrace::Line() const {
    char text[64];
    std::snprintf(text, sizeof text, "trace %016llx over %ld steps", static_cast<unsigned long long>(_hash), _steps);
    return text;
}

}  // namespace krov

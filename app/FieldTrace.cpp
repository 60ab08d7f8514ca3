#include "FieldTrace.h"

#include <array>
#include <bit>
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
}  // namespace

// Inline: the trace mixes every object's values after every step.
inline void FieldTrace::Mix(uint64_t value) {
    const int bytes = (std::bit_width(value) + 7) / 8;
    uint64_t hash = _hash;
    for (uint64_t rest = value; rest != 0; rest >>= 8) {
        hash ^= rest & 0xFF;
        hash *= kFnvPrime;
    }
    _hash = hash * kFnvPrimePowers[static_cast<size_t>(8 - bytes)];
}

void FieldTrace::AddStep(const FieldUnitList& fieldUnits, int64_t stepTimeTicks) {
    ++_steps;
    const Protocol::TeamDirection allies = StorageBattle::instance().alliesTeamDirection();
    const StageManager& stage = StageManager::instance();
    for (const auto& [seq, unit] : fieldUnits) {
        if (unit->spawnTimeTicks() > stepTimeTicks) continue;
        Mix(seq);
        Mix(unit->userNo());
        Mix(static_cast<uint64_t>(unit->curLine()));
        const int x = unit->teamDirection() == allies
                          ? unit->curPositionX()
                          : stage.ConvertToEnemyPosition(unit->curLine(), unit->curPositionX());
        Mix(static_cast<uint64_t>(static_cast<int64_t>(x)));
        const bool prePlaced = unit->spawnTimeTicks() == UnitSpawnData::PRE_PLACED_SPAWN_TIME_TICKS;
        if (!prePlaced) Mix(static_cast<uint64_t>(unit->state()));
        if (const auto* object = ObjDataOf(unit.get()))
            Mix(static_cast<uint64_t>(static_cast<int64_t>(object->curHP())));
    }
}

std::string FieldTrace::Line() const {
    char text[64];
    std::snprintf(text, sizeof text, "trace %016llx over %ld steps", static_cast<unsigned long long>(_hash), _steps);
    return text;
}

}  // namespace krov

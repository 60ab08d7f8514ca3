#include "FieldTrace.h"

#include <cstdio>

#include "battle/objects/InGameObjDataBase.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace krov {

void FieldTrace::Mix(uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
        _hash ^= (value >> (byte * 8)) & 0xFF;
        _hash *= 1'099'511'628'211ull;
    }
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

#pragma once

// The special kinds of units, buildings, spells and fusion units, selected
// by the unit-creation type. The kinds with rules of their own live in the
// headers below, grouped by the rules they share; those declared here still
// behave as their base kind, and the ones that spawn objects of their own
// keep the spawn callback they are made with.

#include "battle/objects/InGameFusionUnitData.h"
#include "battle/objects/InGameRangeSpellData.h"
#include "battle/objects/InGameUnitData.h"
#include "battle/units/ChannelledAttacks.h"
#include "battle/units/CountedSpecialAttacks.h"
#include "battle/units/FusionKinds.h"
#include "battle/units/PickedTargetsAndDash.h"
#include "battle/units/SpawnerBuildings.h"
#include "battle/units/SpawningUnits.h"
#include "battle/units/SpellKinds.h"
#include "battle/units/TavrishPup.h"
#include "battle/units/TowerBuildings.h"

namespace krov {

// A kind of `Base` as its own class.
#define KROV_UNIT_KIND(Name, Base)                                                                          \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }         \
    };

// A kind that spawns objects of its own through the callback it is made with.
#define KROV_SPAWNING_UNIT_KIND(Name, Base)                                                                 \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        explicit Name(UnitSpawnDelegate spawnDelegate = nullptr) { _unitSpawnDelegate = std::move(spawnDelegate); } \
        std::shared_ptr<InGameSummonDataBase> CloneData() const override { return CopyAs(*this); }         \
    };

KROV_UNIT_KIND(InGameUnitQuorvelData, InGameUnitData)
KROV_SPAWNING_UNIT_KIND(InGameUnitSkorrathData, InGameUnitData)

#undef KROV_UNIT_KIND
#undef KROV_SPAWNING_UNIT_KIND

}  // namespace krov

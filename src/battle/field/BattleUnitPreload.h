#pragma once

// The units a battle can show, walked once while the field is prepared: the
// battle-map effect spells, the placements and the decks of the player and
// the first opponent, each with its minions and, for fusable deck units,
// the fusion results. The walk gives how many pooled views each one takes;
// the same walk registers the units' animation timings, which the battle
// model reads from its first step.

#include <string>
#include <vector>

#include "framework/enums/UnitSummonType.h"

namespace krov {

class KrovSummonControllerBase;
class TableCardData;
class TableUnitData;

struct BattleUnitPreloadEntry {
    UnitSummonType summonType = UnitSummonType::NONE;
    const TableUnitData* unit = nullptr;
    int viewCount = 0;
    // The views of this entry go back to the pool as soon as they are taken.
    bool releaseAtOnce = false;
};

class BattleUnitPreload {
public:
    static constexpr int PRELOAD_COUNT = 2;
    static constexpr int PLACEMENT_PRELOAD_COUNT = 1;

    // The entries of the battle seated in StorageBattle, in preload order.
    static std::vector<BattleUnitPreloadEntry> Collect();
    // The entries of one card as the player's deck would show it; without
    // `fusionResultMinions`, the minion units of the units it fuses into are left out.
    static std::vector<BattleUnitPreloadEntry> CollectCard(const TableCardData& card, bool fusionResultMinions = true);
};

// Registers in StorageUnit the animation timings of every unit the seated
// battle can show, from the records on their view resources;
// a unit already registered is kept. Callable on its own: a battle run
// without a battle scene calls it once its users are seated, before the
// first step.
void RegisterBattleUnitTimings();

// Registers the timings of the given entries (the walk of Collect).
void RegisterBattleUnitTimings(const std::vector<BattleUnitPreloadEntry>& entries);

// Registers the timings of an entry from one of its views, as the field's
// preload takes them; a unit already registered is kept.
void RegisterViewTiming(const BattleUnitPreloadEntry& entry, const KrovSummonControllerBase& view);

}  // namespace krov

/*
 * Gathers units from the seated users into a flat list of entries and fills StorageUnit with
 * timings from such a list. PreloadWalk appends to a vector its caller owns and passes over
 * missing users and table rows, so a gap shortens the list instead of failing. Repeated units stay
 * in the list, since each entry carries its own view count; the registering functions skip units
 * already stored. Users must be seated in StorageBattle before Collect runs.
 */
#include "battle/field/BattleUnitPreload.h"

#include <set>

#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/objects/views/UnitViewTimingReader.h"

#include "framework/enums/BattleEnums.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/MatchingFusionTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {

using Entries = std::vector<BattleUnitPreloadEntry>;

// Holds a reference to the caller's vector, which must outlive the walk.
class PreloadWalk {
public:
    explicit PreloadWalk(Entries& entries, bool fusionResultMinions = true)
        : _entries(entries), _fusionResultMinions(fusionResultMinions) {}

    // Null rows stop here, so each entry in the list has a unit. The registering functions rely on
    // that and use the pointer unchecked.
    void Take(const TableUnitData* unit, UnitSummonType summonType, int count, bool releaseAtOnce = false) {
        if (unit) _entries.push_back({summonType, unit, count, releaseAtOnce});
    }
    // The units of the card that the unit's minion number names.
    void Minions(const TableUnitData* unit, int count) {
        // Goes one level deep: the minions found are taken without looking for minions of their
        // own, so rows that name each other cannot loop.
        if (!unit) return;
        const TableCardData* minionCard = TableCard::GetData(unit->minionNo());
        if (!minionCard) return;
        for (int linked : minionCard->unitLinkList())
            Take(TableUnit::GetData(linked), minionCard->unitSummonType(), count);
    }
    void MapEffectSpell(const UserData* user) {
        if (!user || !user->inGameUserData()) return;
        const auto& spell = user->inGameUserData()->battleMapEffectSpell();
        if (!spell) return;
        const TableUnitData* unit = TableUnit::GetData(spell->TableNo);
        // The spell's own views are released at once, while those of its minions below are not.
        Take(unit, static_cast<UnitSummonType>(spell->SummonType), 1, true);
        Minions(unit, 1);
    }
    void Placements(const UserData* user, bool isEnemy) {
        if (!user || !user->inGameUserData()) return;
        for (const auto& placement : user->inGameUserData()->placementUnitList()) {
            if (!placement.Unit) continue;
            const auto summonType = static_cast<UnitSummonType>(placement.Unit->SummonType);
            const TableUnitData* unit = TableUnit::GetData(placement.Unit->TableNo);
            if (!isEnemy) {
                Take(unit, summonType, BattleUnitPreload::PLACEMENT_PRELOAD_COUNT, true);
                Minions(unit, 1);
                continue;
            }
            Take(unit, summonType, BattleUnitPreload::PLACEMENT_PRELOAD_COUNT);
            // An enemy placement is entered both as itself and as its linked unit: unit 10 linked
            // to 15 gives entries for 10 and 15 and the minions of 15. Without a link EnemyLinked
            // returns the unit itself, which is then entered twice.
            const TableUnitData* linked = EnemyLinked(unit);
            Take(linked, summonType, BattleUnitPreload::PLACEMENT_PRELOAD_COUNT);
            Minions(linked, 1);
        }
    }
    void Deck(const UserData* user, bool isEnemy) {
        if (!user || !user->inGameUserData() || !user->inGameUserData()->inGameDeckData()) return;
        for (const auto& card : user->inGameUserData()->inGameDeckData()->cardDataList())
            if (const TableCardData* row = card ? card->cardTableData() : nullptr) Card(*row, isEnemy);
    }
    // The card's units, each with its minions and, when fusable, the fusion results.
    void Card(const TableCardData& row, bool isEnemy) {
        constexpr int count = BattleUnitPreload::PRELOAD_COUNT;
        for (int linkedNo : row.unitLinkList()) {
            const TableUnitData* unit = TableUnit::GetData(linkedNo);
            // In a deck the linked unit replaces the original, unlike in Placements, and its
            // minions and fusions are then looked up from the linked row.
            if (isEnemy) unit = EnemyLinked(unit);
            if (!unit) continue;
            Take(unit, row.unitSummonType(), count);
            Minions(unit, count);
            if (unit->fusionActiveType() == FusionActiveType::FusionDefault) Fusions(*unit);
        }
    }

private:
    // Falls back to the given unit when it has no link or the link finds no row; null comes back
    // as null.
    static const TableUnitData* EnemyLinked(const TableUnitData* unit) {
        if (unit && unit->enemyUnitLink() > 0)
            if (const TableUnitData* linked = TableUnit::GetData(unit->enemyUnitLink())) return linked;
        return unit;
    }
    // Takes the units of each card this unit can fuse into. Fusions of the results are not
    // followed, so the walk ends even where fusion rows form a circle.
    void Fusions(const TableUnitData& unit) {
        using Manager = TableCustomDataManager;
        const auto fusions = Manager::GetTableCustomData<Manager::FusionData>(Manager::kFusionTableData);
        const auto* rows = fusions ? fusions->GetFusionTableDataList(unit.no()) : nullptr;
        if (!rows) return;
        constexpr int count = BattleUnitPreload::PRELOAD_COUNT;
        for (const TableFusionTableData* fusion : *rows) {
            const TableCardData* target = fusion ? TableCard::GetData(fusion->targetFusionUnitCardTableNo()) : nullptr;
            if (!target) continue;
            for (int linkedNo : target->unitLinkList()) {
                const TableUnitData* fused = TableUnit::GetData(linkedNo);
                Take(fused, target->unitSummonType(), count);
                if (_fusionResultMinions) Minions(fused, count);
            }
        }
    }

    Entries& _entries;
    bool _fusionResultMinions;
};

// The pointer is borrowed from the enemies list, so it holds while that user stays seated. No list
// or an empty one gives null, which the walk passes over.
const UserData* FirstEnemy() {
    const StorageBattle::UserList* enemies = StorageBattle::instance().GetEnemiesList();
    return enemies && !enemies->empty() ? enemies->front().get() : nullptr;
}

}  // namespace

std::vector<BattleUnitPreloadEntry> BattleUnitPreload::Collect() {
    Entries entries;
    PreloadWalk walk(entries);
    const auto me = StorageBattle::instance().GetMyUserData();
    const UserData* enemy = FirstEnemy();
    walk.MapEffectSpell(me.get());
    walk.MapEffectSpell(enemy);
    walk.Placements(me.get(), false);
    walk.Placements(enemy, true);
    walk.Deck(me.get(), false);
    walk.Deck(enemy, true);
    return entries;
}

std::vector<BattleUnitPreloadEntry> BattleUnitPreload::CollectCard(const TableCardData& card,
                                                                  bool fusionResultMinions) {
    Entries entries;
    // Walked as the player's own card, so enemy links are not applied.
    PreloadWalk(entries, fusionResultMinions).Card(card, false);
    return entries;
}

void RegisterBattleUnitTimings(const std::vector<BattleUnitPreloadEntry>& entries) {
    StorageUnit& storage = StorageUnit::instance();
    // Remembers units within this one call. A unit whose record cannot be read never reaches the
    // storage, so without this set each repeated entry would read it again.
    std::set<int> tried;
    for (const BattleUnitPreloadEntry& entry : entries) {
        const int unitNo = entry.unit->no();
        // The first registration of a unit wins; a missing record is logged once.
        if (storage.HasControllerData(unitNo) || !tried.insert(unitNo).second) continue;
        if (const auto timing = UnitViewTimingReader::ReadView(entry.unit->resourceName()))
            storage.AddUnitControllerData(entry.summonType, unitNo, *timing);
    }
}

void RegisterBattleUnitTimings() { RegisterBattleUnitTimings(BattleUnitPreload::Collect()); }

// Takes the timings from a view that already exists, where the list version reads them by resource
// name.
void RegisterViewTiming(const BattleUnitPreloadEntry& entry, const KrovSummonControllerBase& view) {
    StorageUnit& storage = StorageUnit::instance();
    if (!storage.HasControllerData(entry.unit->no()))
        storage.AddUnitControllerData(entry.summonType, entry.unit->no(), view.viewTiming());
}

}  // namespace krov

/*
 * Resolves the stat lines of a card through a chain of table rows: the card row names its
 * info-control row, which names the unit row, and the stat-control number with the level selects
 * the stats. A missing link turns the later ones into null instead of failing, so callers get
 * false or 0. StatLinesUnder must run first, since FillStatLines works on the map it builds.
 */
#include "kingdom/battle/KingdomNonUnitStats.h"

#include "cards/info/CardInfoSingleStatItem.h"
#include "cards/info/LevelStats.h"
#include "engine/Object.h"
#include "framework/TREE.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace krov::kingdom_non_unit {

StatLines StatLinesUnder(engine::GameObject* parent) {
    StatLines lines;
    for (const auto& [no, child] : TREE::GetChildList<engine::GameObject>(parent))
        if (auto* line = child->GetComponent<CardInfoSingleStatItem>()) {
            // Initialised here once, so that FillStatLines can fill the line repeatedly without
            // preparing it.
            line->Initialize();
            lines[no] = line;
        }
    return lines;
}

bool FillStatLines(const StatLines& lines, int cardTableNo, int statControlNo, int level) {
    const TableCardData* card = TableCard::GetData(cardTableNo);
    const TableCardInfoControlData* info = card ? TableCardInfoControl::GetData(card->unitInfo()) : nullptr;
    const TableUnitData* unit = info ? TableUnit::GetData(info->baseDataUnit()) : nullptr;
    // A level below 1 is stopped here, before level - 1 could become a negative index.
    const auto stats = unit && level >= 1 ? LevelStatsAt(statControlNo, level - 1, card) : nullptr;
    // Stats exist only if the info row was found, so info is not null when it is read here.
    const size_t shown = stats ? info->unitInfoList().size() : 0;
    for (const auto& [k, line] : lines) {
        const bool active = k >= 0 && static_cast<size_t>(k) < shown;
        line->gameObject().SetActive(active);
        if (active) line->SetData(level - 1, card, unit, stats.get(), nullptr, info, k, false);
    }
    return stats != nullptr;
}

int BaseStatControlNo(int cardTableNo) {
    const TableCardData* card = TableCard::GetData(cardTableNo);
    const TableCardInfoControlData* info = card ? TableCardInfoControl::GetData(card->unitInfo()) : nullptr;
    return info ? info->baseStat() : 0;
}

int FirstUnitStatControlNo(int cardTableNo) {
    const TableCardData* card = TableCard::GetData(cardTableNo);
    return card && !card->unitLinkStatList().empty() ? card->unitLinkStatList()[0] : 0;
}

}  // namespace krov::kingdom_non_unit

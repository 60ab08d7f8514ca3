#pragma once

#include <map>

namespace engine {
class GameObject;
}  // namespace engine

namespace krov {

class CardInfoSingleStatItem;

// The stat lines of the kingdom's castle or guardian card at a level.
namespace kingdom_non_unit {

using StatLines = std::map<int, CardInfoSingleStatItem*>;

// The initialised stat lines under a parent, by their number from 0.
StatLines StatLinesUnder(engine::GameObject* parent);

// Fills line k from entry k of the card's info-control row at `level`
// (from 1), with the stats of entry level-1 of the stat-control row;
// lines past the row's entries are hidden. False, with every line hidden,
// when a row or the level's stats are missing.
bool FillStatLines(const StatLines& lines, int cardTableNo, int statControlNo, int level);

// The stat-control rows a castle or guardian card reads its levels from:
// its info-control row's base stat, or its first unit stat link.
int BaseStatControlNo(int cardTableNo);
int FirstUnitStatControlNo(int cardTableNo);

}  // namespace kingdom_non_unit
}  // namespace krov

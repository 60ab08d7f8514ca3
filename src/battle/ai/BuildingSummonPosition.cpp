/*
 * Picks the lane pair and tile where the AI puts a building, and answers LineType::NONE with tile
 * 0 when there is no place. GetBuildingSummonPosition gathers the free tiles of the pairs in
 * _buildingTiles, chooses a pair by weight or at random, and lets GetBuildingSummonTileNo draw the
 * tile. A tile is free when the ground around it belongs to the AI's team and no building of the
 * same pair holds it in its reach. ListBuildingReaches must run for a pair before
 * IsInBuildingReach is asked, since they share _buildingReaches.
 */
#include <algorithm>
#include <array>
#include <iterator>

#include "battle/ai/AIRandom.h"
#include "battle/ai/BattleAIRecords.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/Util.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// A building stands on a lane pair: 1 covers Top and Middle, 2 Middle and
// Bottom; its tiles are those of the pair's upper lane.
constexpr LineType kPairs[] = {LineType::Top, LineType::Middle};
// Passed as the summon line, this value asks for the line of the previous summon.
constexpr LineType kPreviousBuildingLine = LineType::Count;

}  // namespace

void BattleAIProcess::GetBuildingSummonPosition(const CardData& cardData, LineType summonLineType, bool,
                                                LineType& outLine, int& outTileNo) {
    // Set before the first return, so a caller that finds NONE and 0 knows that no place was
    // found.
    outLine = LineType::NONE;
    outTileNo = 0;
    if (!_isAISetting || !IsAIFunctionActivate(AIFunctionType::Building)) return;
    const TableCardData* card = cardData.cardTableData();
    const TableUnitData* unit =
        card && !card->unitLinkList().empty() ? TableUnit::GetData(card->unitLinkList().front()) : nullptr;
    if (!unit) return;
    if (summonLineType == kPreviousBuildingLine) {
        // Bottom is the upper lane of no pair and would match nothing in kPairs; Middle is the
        // pair that covers it.
        summonLineType = _previousSummonLine == LineType::Bottom ? LineType::Middle : _previousSummonLine;
        Trace("[BattleAIProcess] GetBuildingSummonPosition, lineType set to previous line");
    }

    const int reach = static_cast<int>(unit->attackReach());
    const bool tracing = IsTracing();
    // Each pair's free tiles, kept for their storage; a pair without any is no candidate.
    size_t candidatePairs = 0;
    for (size_t index = 0; index < std::size(kPairs); ++index) {
        const LineType pair = kPairs[index];
        std::vector<int>& tiles = _buildingTiles[index];
        // Cleared before the line filter: the choice of the pair reads whether these lists are
        // empty, and tiles of an earlier call would pass for a candidate.
        tiles.clear();
        if (summonLineType != LineType::NONE && summonLineType != pair) continue;
        const auto owners = _tileListReference->find(pair);
        const int count = owners == _tileListReference->end() ? 0 : static_cast<int>(owners->second.size());
        // The search starts at the unit's reach, cut to whole tiles, unless the lane is no longer
        // than that. With 20 tiles and reach 5 it starts at tile 5; with 5 tiles and reach 5 it
        // starts at tile 1.
        const int least = count > reach ? reach : 0;
        const PairOwners ground = PairOwnersOf(pair);
        // The field is walked once per pair here, not once per tile in the loop below.
        ListBuildingReaches(pair);
        for (int tile = 1; tile <= count - 2; ++tile) {
            if (tile < least || IsBuildingGroundUnable(ground, tile) || IsInBuildingReach(tile)) continue;
            tiles.push_back(tile);
            if (tracing)
                Trace("[BattleAIProcess] GetBuildingSummonPosition, summonAbleLine=" + EnumName(pair) +
                      "\tsummonAbleTileNo= " + std::to_string(tile));
        }
        // GetBuildingSummonTileNo draws from halves of this list, so its order matters: on a
        // reversed side the highest tile comes first.
        if (_isReverse) std::reverse(tiles.begin(), tiles.end());
        if (!tiles.empty()) ++candidatePairs;
    }
    if (candidatePairs == 0) {
        Trace("[BattleAIProcess] GetBuildingSummonPosition, Can't find summonAblePosition");
        return;
    }

    // With a single candidate this is already the answer: pair 0 if it has tiles, otherwise pair
    // 1, which must have some because the count is not 0.
    size_t chosen = _buildingTiles[0].empty() ? 1 : 0;
    if (candidatePairs == 2) {
        if (IsAIFunctionActivate(AIFunctionType::BuildingPriorityLine)) {
            const int aggroMax = _lineAggroPointDictionary.Max();
            std::array<int, kLaneCount> weight{};
            int total = 0;
            for (LineType line : kLanes) {
                const std::optional<int> point = _lineAggroPointDictionary.Of(line);
                // Whole-number division: a lane at the maximum gets 1, a lane with fewer points,
                // down to 0, gets 0. With points 30, 20 and 10 only the first lane gains the extra
                // 100.
                const int share = !point || aggroMax <= 0 ? 0 : *point / aggroMax;
                weight[LaneIndex(line)] = _userInGameBattleInfoData->GetUnitCount(line) + 100 * share;
                total += weight[LaneIndex(line)];
            }
            _buildingSummonAdditionalWeightLineList.clear();
            const auto add = [&](LineType to, LineType lane) {
                const int times = total > 0 ? static_cast<int>(static_cast<float>(weight[LaneIndex(lane)]) /
                                                               static_cast<float>(total) * 100.0f)
                                            : 0;
                _buildingSummonAdditionalWeightLineList.insert(_buildingSummonAdditionalWeightLineList.end(),
                                                               static_cast<size_t>(times), to);
            };
            // Middle belongs to both pairs and feeds both. With weights 1, 2 and 1 the lanes are
            // worth 25, 50 and 25 entries, so each pair gets 75. A total of 0 leaves the list
            // empty.
            add(LineType::Top, LineType::Top);
            add(LineType::Top, LineType::Middle);
            add(LineType::Middle, LineType::Bottom);
            add(LineType::Middle, LineType::Middle);
            Util::ShuffleList(_buildingSummonAdditionalWeightLineList);
            LineType pair;
            if (!_buildingSummonAdditionalWeightLineList.empty()) {
                pair = _buildingSummonAdditionalWeightLineList[static_cast<size_t>(
                    ai_random::Range(0, static_cast<int>(_buildingSummonAdditionalWeightLineList.size())))];
            } else {
                const int top = _aiInGameBattleInfoData->GetTileCount(LineType::Top);
                const int middle = _aiInGameBattleInfoData->GetTileCount(LineType::Middle);
                const int bottom = _aiInGameBattleInfoData->GetTileCount(LineType::Bottom);
                int sum = 0;
                // The mean of three draws favours the centre of the range. Middle counts twice,
                // once for each pair: with 6, 4 and 2 tiles the draws run over 16 and a mean below
                // 10 means Top.
                for (int k = 0; k < 3; ++k) sum += ai_random::Range(0, top + middle + bottom + middle);
                pair = sum / 3 < top + middle ? LineType::Top : LineType::Middle;
            }
            chosen = pair == LineType::Top ? 0 : 1;
        } else {
            chosen = ai_random::Range(0, 2) == 0 ? 0 : 1;
        }
    }
    outLine = kPairs[chosen];
    // The chosen list is never empty here, as GetBuildingSummonTileNo requires. A unit with a
    // reach below 1 asks for the second half of the list.
    outTileNo = GetBuildingSummonTileNo(_buildingTiles[chosen], reach < 1);
    if (tracing)
        Trace("[BattleAIProcess] GetBuildingSummonPosition, Final summon position: line=" + EnumName(outLine) +
              "\tsummonAbleTileNo= " + std::to_string(outTileNo));
}

// Applies the ground and reach rules of the search to one tile, but reads the field directly and
// leaves _buildingReaches untouched. The search's lowest tile for the unit's reach is not tested.
bool BattleAIProcess::CheckBuildingSummonUnable(LineType line, int tileNo) const {
    if (IsBuildingGroundUnable(PairOwnersOf(line), tileNo)) return true;
    for (const auto& [seq, object] : _manager->fieldUnitList())
        if (IsBuildingOnPair(*object, line) && BuildingReachOf(*object).Holds(tileNo)) return true;
    return false;
}

BattleAIProcess::PairOwners BattleAIProcess::PairOwnersOf(LineType line) const {
    const auto owners = [this](LineType lane) {
        const auto found = _tileListReference->find(lane);
        return found == _tileListReference->end() ? nullptr : &found->second;
    };
    // The lower lane is found by adding 1 to the enum value, so the lanes must stay numbered in
    // order. A lane without tiles in the table gives null, which IsBuildingGroundUnable takes as
    // unusable ground.
    return {owners(line), owners(static_cast<LineType>(static_cast<int>(line) + 1))};
}

// A building needs four tiles in a row, and the side decides how they lie around tileNo. In a lane
// of 10, tile 7 takes 6 to 9 on the normal side, while on the reversed side tile 8 takes the same
// four.
bool BattleAIProcess::IsBuildingGroundUnable(const PairOwners& pair, int tileNo) const {
    if (!pair.upper || !pair.lower) return true;
    const int count = static_cast<int>(pair.upper->size());
    int from, to;
    if (!_isReverse) {
        if (tileNo >= count - 2) return true;
        from = tileNo - 1;
        to = tileNo + 2;
    } else {
        if (tileNo < 2) return true;
        from = tileNo - 2;
        to = tileNo + 1;
    }
    if (from < 0) return true;
    for (const std::vector<Protocol::TeamDirection>* owners : {pair.upper, pair.lower}) {
        // Past the end of the shorter lane of the pair the building
        // stands over its own lane alone: no tile there to be taken.
        const int last = std::min(to, static_cast<int>(owners->size()) - 1);
        for (int tile = from; tile <= last; ++tile)
            if ((*owners)[static_cast<size_t>(tile)] != _aiTeamDirection) return true;
    }
    return false;
}

bool BattleAIProcess::IsBuildingOnPair(const InGameSummonDataBase& object, LineType line) {
    return object.summonType() == UnitSummonType::Building && object.curLine() == line;
}

// Gives the tile range a standing building closes to a new one. For an own building on tile 10 the
// bounds are 7 and 14, or 7 and 13 on the reversed side; for one of the other team they are 8 and
// 14.
BattleAIProcess::TileReach BattleAIProcess::BuildingReachOf(const InGameSummonDataBase& building) const {
    const int t = building.curTileNo();
    const bool own = building.teamDirection() == _aiTeamDirection;
    return {own ? t - 3 : t - 2, own ? (_isReverse ? t + 3 : t + 4) : t + 4};
}

void BattleAIProcess::ListBuildingReaches(LineType line) {
    _buildingReaches.clear();
    for (const auto& [seq, object] : _manager->fieldUnitList())
        if (IsBuildingOnPair(*object, line)) _buildingReaches.push_back(BuildingReachOf(*object));
}

bool BattleAIProcess::IsInBuildingReach(int tileNo) const {
    return std::any_of(_buildingReaches.begin(), _buildingReaches.end(),
                       [tileNo](const TileReach& reach) { return reach.Holds(tileNo); });
}

// Needs a list with at least one tile, and an upper bound that Range leaves out, since the draw is
// used as an index.
int BattleAIProcess::GetBuildingSummonTileNo(const std::vector<int>& summonAbleTileNoList, bool isLeadToBack) const {
    const int count = static_cast<int>(summonAbleTileNoList.size());
    int index;
    if (IsAIFunctionActivate(AIFunctionType::BuildingPriorityTile) && count > 1) {
        // Of 5 tiles the first half is indexes 0 and 1 and the second 2 to 4. A single tile would
        // make the first half empty, hence the count test above.
        const int half = static_cast<int>(static_cast<float>(count) * 0.5f);
        index = isLeadToBack ? ai_random::Range(half, count) : ai_random::Range(0, half);
    } else {
        index = ai_random::Range(0, count);
    }
    return summonAbleTileNoList[static_cast<size_t>(index)];
}

}  // namespace krov

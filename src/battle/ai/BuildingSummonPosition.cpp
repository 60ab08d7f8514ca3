#include <algorithm>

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
constexpr LineType kPreviousBuildingLine = LineType::Count;

}  // namespace

void BattleAIProcess::GetBuildingSummonPosition(const CardData& cardData, LineType summonLineType, bool,
                                                LineType& outLine, int& outTileNo) {
    outLine = LineType::NONE;
    outTileNo = 0;
    if (!_isAISetting || !IsAIFunctionActivate(AIFunctionType::Building)) return;
    const TableCardData* card = cardData.cardTableData();
    const TableUnitData* unit =
        card && !card->unitLinkList().empty() ? TableUnit::GetData(card->unitLinkList().front()) : nullptr;
    if (!unit) return;
    if (summonLineType == kPreviousBuildingLine) {
        summonLineType = _previousSummonLine == LineType::Bottom ? LineType::Middle : _previousSummonLine;
        Trace("[BattleAIProcess] GetBuildingSummonPosition, lineType set to previous line");
    }

    const int reach = static_cast<int>(unit->attackReach());
    std::map<LineType, std::vector<int>> candidates;
    for (LineType pair : kPairs) {
        if (summonLineType != LineType::NONE && summonLineType != pair) continue;
        const auto owners = _tileListReference->find(pair);
        const int count = owners == _tileListReference->end() ? 0 : static_cast<int>(owners->second.size());
        const int least = count > reach ? reach : 0;
        std::vector<int> tiles;
        for (int tile = 1; tile <= count - 2; ++tile) {
            if (tile < least || CheckBuildingSummonUnable(pair, tile)) continue;
            tiles.push_back(tile);
            if (IsTracing())
                Trace("[BattleAIProcess] GetBuildingSummonPosition, summonAbleLine=" + EnumName(pair) +
                      "\tsummonAbleTileNo= " + std::to_string(tile));
        }
        if (_isReverse) std::reverse(tiles.begin(), tiles.end());
        if (!tiles.empty()) candidates[pair] = std::move(tiles);
    }
    if (candidates.empty()) {
        Trace("[BattleAIProcess] GetBuildingSummonPosition, Can't find summonAblePosition");
        return;
    }

    LineType pair = candidates.begin()->first;
    if (candidates.size() == 2) {
        if (IsAIFunctionActivate(AIFunctionType::BuildingPriorityLine)) {
            const int aggroMax = _lineAggroPointDictionary.Max();
            std::map<LineType, int> weight;
            int total = 0;
            for (LineType line : {LineType::Top, LineType::Middle, LineType::Bottom}) {
                const std::optional<int> point = _lineAggroPointDictionary.Of(line);
                const int share = !point || aggroMax <= 0 ? 0 : *point / aggroMax;
                weight[line] = _userInGameBattleInfoData->GetUnitCount(line) + 100 * share;
                total += weight[line];
            }
            _buildingSummonAdditionalWeightLineList.clear();
            const auto add = [&](LineType to, LineType lane) {
                const int times = total > 0 ? static_cast<int>(static_cast<float>(weight[lane]) /
                                                               static_cast<float>(total) * 100.0f)
                                            : 0;
                _buildingSummonAdditionalWeightLineList.insert(_buildingSummonAdditionalWeightLineList.end(),
                                                               static_cast<size_t>(times), to);
            };
            add(LineType::Top, LineType::Top);
            add(LineType::Top, LineType::Middle);
            add(LineType::Middle, LineType::Bottom);
            add(LineType::Middle, LineType::Middle);
            Util::ShuffleList(_buildingSummonAdditionalWeightLineList);
            if (!_buildingSummonAdditionalWeightLineList.empty()) {
                pair = _buildingSummonAdditionalWeightLineList[static_cast<size_t>(
                    ai_random::Range(0, static_cast<int>(_buildingSummonAdditionalWeightLineList.size())))];
            } else {
                const int top = _aiInGameBattleInfoData->GetTileCount(LineType::Top);
                const int middle = _aiInGameBattleInfoData->GetTileCount(LineType::Middle);
                const int bottom = _aiInGameBattleInfoData->GetTileCount(LineType::Bottom);
                int sum = 0;
                for (int k = 0; k < 3; ++k) sum += ai_random::Range(0, top + middle + bottom + middle);
                pair = sum / 3 < top + middle ? LineType::Top : LineType::Middle;
            }
        } else {
            pair = ai_random::Range(0, 2) == 0 ? LineType::Top : LineType::Middle;
        }
    }
    outLine = pair;
    outTileNo = GetBuildingSummonTileNo(candidates[pair], reach < 1);
    if (IsTracing())
        Trace("[BattleAIProcess] GetBuildingSummonPosition, Final summon position: line=" + EnumName(pair) +
              "\tsummonAbleTileNo= " + std::to_string(outTileNo));
}

bool BattleAIProcess::CheckBuildingSummonUnable(LineType line, int tileNo) const {
    const auto upper = _tileListReference->find(line);
    if (upper == _tileListReference->end()) return true;
    const int count = static_cast<int>(upper->second.size());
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
    for (LineType lane : {line, static_cast<LineType>(static_cast<int>(line) + 1)}) {
        const auto owners = _tileListReference->find(lane);
        if (owners == _tileListReference->end()) return true;
        for (int tile = from; tile <= to; ++tile) {
            // Past the end of the shorter lane of the pair the building
            // stands over its own lane alone: no tile there to be taken.
            if (tile >= static_cast<int>(owners->second.size())) continue;
            if (tile < 0 || owners->second[static_cast<size_t>(tile)] != _aiTeamDirection) return true;
        }
    }
    for (const auto& [seq, object] : _manager->fieldUnitList()) {
        if (object->summonType() != UnitSummonType::Building || object->curLine() != line) continue;
        const int t = object->curTileNo();
        const bool own = object->teamDirection() == _aiTeamDirection;
        const int low = own ? t - 3 : t - 2;
        const int high = own ? (_isReverse ? t + 3 : t + 4) : t + 4;
        if (tileNo >= low && tileNo <= high) return true;
    }
    return false;
}

int BattleAIProcess::GetBuildingSummonTileNo(const std::vector<int>& summonAbleTileNoList, bool isLeadToBack) const {
    const int count = static_cast<int>(summonAbleTileNoList.size());
    int index;
    if (IsAIFunctionActivate(AIFunctionType::BuildingPriorityTile) && count > 1) {
        const int half = static_cast<int>(static_cast<float>(count) * 0.5f);
        index = isLeadToBack ? ai_random::Range(half, count) : ai_random::Range(0, half);
    } else {
        index = ai_random::Range(0, count);
    }
    return summonAbleTileNoList[static_cast<size_t>(index)];
}

}  // namespace krov

/*
 * Chooses the lane and the tile on which the computer player places a unit card. The lane is
 * settled first, from the middle check, the proposed lane, the tile scramble, or a weighted or
 * random draw, in that order; the tile is then looked for in that lane alone. Both steps read the
 * two sides' battle info records, and the AI function row switches and tunes many of the checks.
 * The lane weights, the inner tiles and the tile candidates sit in member lists that are refilled
 * for later choices, so their contents hold only for the choice in progress.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "battle/ai/AIRandom.h"
#include "battle/ai/BattleAIRecords.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/Debug.h"
#include "framework/LogText.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// A proposed lane of 4 repeats the lane of the previous saved summon.
constexpr LineType kPreviousLine = LineType::Count;

// An empty list of attackable types also gives true, because only a type outside the three turns
// the answer to false.
bool IsStructureOnly(const TableUnitData& unit) {
    for (UnitSummonType type : unit.attackPossibleSummonTypeList()) {
        if (type != UnitSummonType::Camp && type != UnitSummonType::Guardian && type != UnitSummonType::Building)
            return false;
    }
    return true;
}

}  // namespace

void BattleAIProcess::GetUnitSummonPosition(const CardData& cardData, LineType summonLineType, bool,
                                            bool& isSummonByPriorityLineCondition, LineType& outLine,
                                            int& outTileNo) {
    // The outputs are reset before the first return, so a card without a place leaves NONE and 0.
    // The flag can still come back true without a place: ChooseUnitLine sets it before a tile is
    // looked for.
    isSummonByPriorityLineCondition = false;
    outLine = LineType::NONE;
    outTileNo = 0;
    const TableCardData* card = cardData.cardTableData();
    // Only the first linked unit of the card is weighed. A card without links leaves this null and
    // ends at the check below.
    const TableUnitData* unit =
        card && !card->unitLinkList().empty() ? TableUnit::GetData(card->unitLinkList().front()) : nullptr;
    if (!card || !unit || !_isAISetting) return;
    const LineType line = ChooseUnitLine(*card, *unit, summonLineType, isSummonByPriorityLineCondition);
    const int tile = ChooseUnitTile(line, *card, *unit, isSummonByPriorityLineCondition);
    // A negative tile means the chosen lane has no place, and no other lane is tried. Found tiles
    // start at 1, so 0 stays free to mean none.
    if (tile < 0) return;
    outLine = line;
    outTileNo = tile;
}

// Every unit a decision weighs: flattened, as the tile choice is.
[[gnu::flatten]]
LineType BattleAIProcess::ChooseUnitLine(const TableCardData& card, const TableUnitData& unit, LineType proposal,
                                         bool& isSummonByPriorityLineCondition) {
    const bool structureOnly = IsStructureOnly(unit);
    // The middle check comes before the proposal and can override it. A unit that attacks only
    // structures skips it, since the check is about meeting opposing units in the middle. The flag
    // set here later makes ChooseUnitTile draw from the later half of its candidates.
    if (!structureOnly) {
        const LineType middle = GetSummonLineByCheckMiddleCondition(card, unit);
        if (middle != LineType::NONE) {
            isSummonByPriorityLineCondition = true;
            return middle;
        }
    }
    if (proposal == kPreviousLine) {
        // The previous lane passes through the same test as a direct proposal, so it is dropped
        // once its opposing placement has fallen.
        proposal = _previousSummonLine;
        Trace("[BattleAIProcess] GetUnitSummonPosition, summonLineType set to previous line");
    }
    // Any other value is the lane, while its opposing placement stands: one
    // that names no lane of the field has no tile, and the unit then no place.
    if (proposal != LineType::NONE && !_userInGameBattleInfoData->IsPlacementDestoryed(proposal)) return proposal;

    // NONE from the scramble is no failure; the choice goes on to the weights and the random draw.
    if (IsAIFunctionActivate(AIFunctionType::UnitTileScramble)) {
        const LineType scramble = TileScrambleLine();
        if (scramble != LineType::NONE) return scramble;
    }

    int destroyed = 0;
    for (LineType line : kLanes) destroyed += _userInGameBattleInfoData->IsPlacementDestoryed(line) ? 1 : 0;
    const bool anyDestroyed = destroyed > 0;
    const bool allDestroyed = destroyed == 3;
    // WeighUnitLines only appends, so a lane left from an earlier choice would still take part in
    // the draw without this.
    _unitSummonAdditionalWeightingLineList.clear();
    if (IsAIFunctionActivate(AIFunctionType::UnitLineWeight)) WeighUnitLines();

    const TableAIFunctionData& function = *_aiFunctionTableData;
    // Only an unweighted lane can be drawn again. The two rejections below exclude each other: the
    // first needs a destroyed placement, the second needs none destroyed. Each leaves at least one
    // lane that is accepted, so the loop can end.
    for (;;) {
        LineType line;
        bool weighted = false;
        if (!_unitSummonAdditionalWeightingLineList.empty()) {
            line = _unitSummonAdditionalWeightingLineList[static_cast<size_t>(
                ai_random::Range(0, static_cast<int>(_unitSummonAdditionalWeightingLineList.size())))];
            weighted = true;
        } else {
            Trace("[BattleAIProcess] GetUnitSummonPosition, _unitSummonAdditionalWeightingLineList.Count is zero");
            // The upper bound is left out, as in the index draw above, so this gives a lane value
            // of 1, 2 or 3.
            line = static_cast<LineType>(ai_random::Range(1, 4));
            // A structure-only unit is kept out of lanes whose placement is gone. With the top
            // placement down, a draw of top repeats until another lane comes up. Without the test
            // for all destroyed, no lane would pass and the loop would not end.
            if (IsAIFunctionActivate(AIFunctionType::UnitPlacementBuilding) && !allDestroyed && structureOnly &&
                _userInGameBattleInfoData->IsPlacementDestoryed(line)) {
                Trace("[BattleAIProcess] GetUnitSummonPosition, This unit attackable only Building. But selected line "
                      "already destroyed placement. So, select again");
                continue;
            }
        }
        // While all three opposing placements stand, a random middle is often sent back: with a
        // setting of 0.6, a draw of 0.3 picks again and a draw of 0.7 keeps the middle. A weighted
        // middle is kept.
        if (line == LineType::Middle && IsAIFunctionActivate(AIFunctionType::UnitMiddleSummonSpecial) &&
            !anyDestroyed && !weighted && ai_random::Value() <= function.unitMiddleSummonSpecialActivatePercentage()) {
            Trace("[BattleAIProcess] GetUnitSummonPosition, [Avoid castle line by RAND] line= " + EnumName(line));
            continue;
        }
        return line;
    }
}

// Gives a lane only late in the battle, with the same placements lost on both sides, and then only
// by chance. NONE leaves the decision to the caller's next step.
LineType BattleAIProcess::TileScrambleLine() const {
    const TableAIFunctionData& function = *_aiFunctionTableData;
    // One second is 10,000,000 ticks, so a setting of 30 becomes 300,000,000. The scramble stays
    // off until less than that is left.
    const int64_t activateTicks = static_cast<int64_t>(function.tileScrambleActivateTime() * 10'000'000.0f);
    if (_manager->battleTimer().leftTimeTicks() >= activateTicks) return LineType::NONE;
    // Compared lane by lane, not by total: if each side has lost one placement but in different
    // lanes, the scramble ends here.
    for (LineType line : kLanes)
        if (_aiInGameBattleInfoData->IsPlacementDestoryed(line) != _userInGameBattleInfoData->IsPlacementDestoryed(line))
            return LineType::NONE;
    if (!(ai_random::Value() < function.tileScrambleActivatePercentage())) return LineType::NONE;
    Trace("[BattleAIProcess] GetUnitSummonPosition, [UnitTileScramble] placement alive count is same. Searching "
          "tileScrambleLine.");
    std::vector<LineType> candidates;
    for (LineType line : kLanes)
        if (_aiInGameBattleInfoData->GetTileCount(line) <= function.activateTileCount()) candidates.push_back(line);
    if (candidates.empty()) return LineType::NONE;
    // Each candidate is compared with the one before it. Counts of 3, 3 are alike and 3, 2 are
    // not; a pair whose earlier lane holds no tile also passes, so 0, 2 counts as alike. A single
    // candidate is alike as well.
    bool alike = true;
    for (size_t k = 1; k < candidates.size(); ++k) {
        const int earlier = _aiInGameBattleInfoData->GetTileCount(candidates[k - 1]);
        if (!(_aiInGameBattleInfoData->GetTileCount(candidates[k]) == earlier || earlier < 1)) alike = false;
    }
    Trace(alike ? "[BattleAIProcess] GetUnitSummonPosition, [UnitTileScramble] All line tile count is same. So "
                  "select by user unit count."
                : "[BattleAIProcess] GetUnitSummonPosition, [UnitTileScramble] Select by tile count.");
    LineType chosen = candidates.front();
    // When alike, the lane with the fewest user units wins, otherwise the one with the fewest AI
    // tiles. The comparison is strict, so on a tie the lane that comes first in kLanes stays.
    for (LineType line : candidates) {
        const bool better =
            alike ? _userInGameBattleInfoData->GetUnitCount(line) < _userInGameBattleInfoData->GetUnitCount(chosen)
                  : _aiInGameBattleInfoData->GetTileCount(line) < _aiInGameBattleInfoData->GetTileCount(chosen);
        if (better) chosen = line;
    }
    return chosen;
}

// Appends exactly one lane, the heaviest, so the caller's draw over the list has a single outcome.
// The caller must have cleared the list.
void BattleAIProcess::WeighUnitLines() {
    const TableAIFunctionData& function = *_aiFunctionTableData;
    const int aggroMax = _lineAggroPointDictionary.Max();
    const int survivingMax = _lineSurvivingPointDictionary.Max();
    const int aggroSum = _lineAggroPointDictionary.empty() ? -1 : _lineAggroPointDictionary.Sum();
    // Aggro points count only when their sum passes 100 and their highest lane beats the highest
    // surviving one. A sum of 120 with maxima of 70 against 50 uses them; a sum of exactly 100
    // uses the surviving points.
    const bool aggroMode = aggroSum > 100 && aggroMax > survivingMax;
    const LanePoints& points = aggroMode ? _lineAggroPointDictionary : _lineSurvivingPointDictionary;
    const int maxPoint = aggroMode ? aggroMax : survivingMax;
    const bool guardiansDestroyed = _userInGameBattleInfoData->IsPlacementDestoryed(LineType::Top) &&
                                    _userInGameBattleInfoData->IsPlacementDestoryed(LineType::Bottom);

    // By the line's value: the lanes' slots.
    std::array<int, static_cast<size_t>(LineType::Count)> weight{};
    const auto weightOf = [&weight](LineType line) -> int& { return weight[static_cast<size_t>(line)]; };
    for (LineType line : kLanes) {
        // The share is an integer division: with a maximum of 80, a lane at 80 gets 1 and a lane
        // at 79 gets 0. In effect only lanes at the maximum earn the multiplier, and a lane
        // without a point gets 0.
        const std::optional<int> point = points.Of(line);
        // A maximum of 0 or less gives no lane its share rather than a division by zero.
        const int q = !point || maxPoint <= 0 ? 0 : *point / maxPoint;
        // With 3 opposing units, a standing placement worth 2, a multiplier of 4 and a share of 1,
        // the lane weighs 3 + 2 + 4 = 9. Once the placement is destroyed it weighs 7.
        weightOf(line) = _userInGameBattleInfoData->GetUnitCount(line) +
                       (_userInGameBattleInfoData->IsPlacementDestoryed(line)
                            ? 0
                            : function.castleGuardianWeightMagnification()) +
                       function.unitLineWeightMagnification() * q;
    }
    // Until both the top and bottom placements are down, a middle with little opposing mana loses
    // its whole weight, including the placement bonus. This has to follow the loop, which would
    // otherwise overwrite the zero.
    if (!guardiansDestroyed &&
        _userInGameBattleInfoData->GetLineUnitTotalMana(LineType::Middle) <=
            static_cast<float>(function.lineTotalManaCondition()))
        weightOf(LineType::Middle) = 0;
    // The strict comparison and this order settle ties: three lanes at 5 give top, and the middle
    // must outweigh both others.
    LineType heaviest = LineType::Top;
    for (LineType line : {LineType::Bottom, LineType::Middle})
        if (weightOf(line) > weightOf(heaviest)) heaviest = line;
    _unitSummonAdditionalWeightingLineList.push_back(heaviest);
}

// Answers Middle or NONE through checks that the AI functions switch on separately. Their order
// matters, because the mana condition can end the method before the other two are looked at.
LineType BattleAIProcess::GetSummonLineByCheckMiddleCondition(const TableCardData& cardTableData,
                                                              const TableUnitData& unitTableData) {
    static const std::vector<UnitSummonType> kUnitsOnly{UnitSummonType::Unit};
    const TableAIFunctionData& function = *_aiFunctionTableData;
    const float opposingMana = _userInGameBattleInfoData->GetLineUnitTotalMana(LineType::Middle);
    if (IsAIFunctionActivate(AIFunctionType::UnitMiddleSummonManaCondition) &&
        opposingMana <= static_cast<float>(function.middleLineTotalManaCondition()))
        return LineType::NONE;
    // The opposing side must be strong by unit count or by mana, and the AI's own middle must be
    // weak beside it. With opposing mana of 10 and a factor of 2, own mana must be below 20; 0
    // against 0 does not pass.
    if (IsAIFunctionActivate(AIFunctionType::UnitMiddleSummonNormal) &&
        (_userInGameBattleInfoData->GetUnitCount(LineType::Middle, kUnitsOnly) >=
             function.middleUnitCount() ||
         opposingMana >= function.middleUnitManaTotal()) &&
        _aiInGameBattleInfoData->GetLineUnitTotalMana(LineType::Middle) <
            opposingMana * static_cast<float>(function.middleUnitManaCheck())) {
        // One lost placement of the AI's own, in any lane, is enough to defend the middle.
        // Otherwise the new unit must be able to target a large enough part of what stands there.
        for (LineType line : kLanes)
            if (_aiInGameBattleInfoData->IsPlacementDestoryed(line)) {
                Trace("[BattleAIProcess] GetSummonLineByCheckMiddleCondition, Placement destroyed, User unit coming. "
                      "Go to middle.");
                return LineType::Middle;
            }
        if (_userInGameBattleInfoData->HasTargetableUnitOverPercent(LineType::Middle, cardTableData, unitTableData,
                                                                    function.unitMiddleSummonPercentage())) {
            Trace("[BattleAIProcess] GetSummonLineByCheckMiddleCondition, Summon unit can target. Go to middle.");
            return LineType::Middle;
        }
    }
    // Counts opposing units that the AI's middle placement cannot target. They draw a unit to the
    // middle unless the AI's units already there win within the card's cool time.
    if (IsAIFunctionActivate(AIFunctionType::UnitMiddleSummonRange) &&
        _userInGameBattleInfoData->GetInputUnitCanNotTargetUnit(
            LineType::Middle, _aiInGameBattleInfoData->GetPlacementInGameObjDataBase(LineType::Middle)) > 0) {
        Trace("[BattleAIProcess] GetSummonLineByCheckMiddleCondition, Long ranged unit on the middle.");
        if (!OwnLaneKillsFirst(LineType::Middle, cardTableData.summonCoolTime())) return LineType::Middle;
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogErrorOnLocal("[BattleAIProcess] GetSummonLineByCheckMiddleCondition, AI unit can kill all unit "
                                   "on line. Do not spawn on middle");
        return LineType::NONE;
    }
    return LineType::NONE;
}

// Returns a score rather than a lane: 1000 for long-ranged units the AI's lane does not beat, the
// opposing unit count when the card suits the lane, otherwise 0. The parameter unitCount is the
// count to beat: with 3 passed in, a lane of 3 units gives 0 and a lane of 4 can give 4.
int BattleAIProcess::GetSummonLineByCheckLineCondition(LineType lineType, const TableCardData& cardTableData,
                                                       const TableUnitData& unitTableData, int unitCount,
                                                       float targetPercent) {
    if (!_isAISetting) return 0;
    // Unlike in the middle check, a lane the AI already wins is not ruled out here; it still goes
    // on to the unit count below.
    if (_userInGameBattleInfoData->GetInputUnitCanNotTargetUnit(
            lineType, _aiInGameBattleInfoData->GetPlacementInGameObjDataBase(lineType)) > 0) {
        Trace("[BattleAIProcess] GetSummonLineByCheckLineCondition, Long ranged unit on the " + EnumName(lineType));
        if (!OwnLaneKillsFirst(lineType, cardTableData.summonCoolTime())) return 1000;
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogErrorOnLocal("[BattleAIProcess] GetSummonLineByCheckLineCondition, AI unit can kill all unit on "
                                   "line. Do not spawn on " +
                                   EnumName(lineType));
    }
    const int opposing = _userInGameBattleInfoData->GetUnitCount(lineType);
    if (unitCount >= opposing ||
        !_userInGameBattleInfoData->HasTargetableUnitOverPercent(lineType, cardTableData, unitTableData, targetPercent))
        return 0;
    Trace("[BattleAIProcess] GetSummonLineByCheckLineCondition, Summon unit can target. Go to " + EnumName(lineType));
    return opposing;
}

// True only when the AI's side kills its targets in time and the user's side does not. If both
// would, or neither, the answer is false and the caller treats the lane as needing help.
bool BattleAIProcess::OwnLaneKillsFirst(LineType lineType, float delayTime) const {
    return IsLineUnitsAllTargetWillDie(_aiInGameBattleInfoData->GetLineUnitLinkedListNode(lineType), delayTime) &&
           !IsLineUnitsAllTargetWillDie(_userInGameBattleInfoData->GetLineUnitLinkedListNode(lineType), delayTime);
}

// Each attacker is measured alone against its own first target; damage from several attackers on
// one target is not added up. A single target that survives makes the answer false.
bool BattleAIProcess::IsLineUnitsAllTargetWillDie(const ObjList& list, float delayTime) {
    int counted = 0;
    for (InGameObjDataBase* obj : list) {
        InGameObjDataBase* target = obj->attackFirstTargetUnit();
        // Objects that are already as good as dead, have no target or aim into another lane are
        // left out. If that leaves none, the result is false, so an empty lane does not count as
        // winning.
        if (obj->GetAfterHP() <= 0 || !target || target->curLine() != obj->curLine()) continue;
        ++counted;
        const float attackSpeed = obj->tableUnitData() ? obj->tableUnitData()->attackSpeed() : 0.0f;
        const int attack = obj->unitStatData() ? obj->unitStatData()->attack() : 0;
        // An object that never attacks kills nothing.
        const int64_t hits = attackSpeed > 0 ? static_cast<int64_t>(delayTime / attackSpeed) : 0;
        // Only whole hits count. A delay of 5 and an attack speed of 2 give 2 hits, and an attack
        // of 30 then takes 100 * 30 * 2 = 6000: a target at 6000 dies, one at 6001 survives. The
        // product is formed in 64 bits.
        if (target->GetAfterHP() - 100 * static_cast<int64_t>(attack) * hits >= 1) return false;
    }
    return counted > 0;
}

// Fills _innerTiles with the lane's tiles except the first and last. Six tiles give 1, 2, 3, 4, or
// 4, 3, 2, 1 when reversed; a lane of two or fewer, or one missing from the table, gives an empty
// list.
void BattleAIProcess::ListInnerTilesFrontToBack(LineType line) {
    const auto it = _tileListReference->find(line);
    const int count = it != _tileListReference->end() ? static_cast<int>(it->second.size()) : 0;
    // A lane keeps its tiles the whole battle: the list stands from one choice to the next.
    const InnerTilesKey key{line, count, _isReverse};
    if (key == _innerTilesKey) return;
    // The key holds lane, count and direction but not who owns the tiles, so owners must be read
    // anew for each choice, as ChooseUnitTile does.
    _innerTilesKey = key;
    _innerTiles.clear();
    for (int tile = 1; tile <= count - 2; ++tile) _innerTiles.push_back(tile);
    if (_isReverse) std::reverse(_innerTiles.begin(), _innerTiles.end());
}

// Every unit a decision weighs: flattened, its lane records inline.
[[gnu::flatten]]
int BattleAIProcess::ChooseUnitTile(LineType line, const TableCardData& card, const TableUnitData& unit,
                                    bool isSummonByPriorityLineCondition) {
    const float reach = unit.attackReach();
    // Without near units listed for the lane, the tile comes from the current tile table, reach
    // and the units' positions. Otherwise the fixed tile table further down decides.
    if (GetLineNearUnitSeqList(line).empty()) {
        ListInnerTilesFrontToBack(line);
        const std::vector<int>& inner = _innerTiles;
        if (inner.empty()) return -1;
        // The lookup cannot throw here: a lane missing from the table has an empty inner list and
        // has already returned.
        const std::vector<Protocol::TeamDirection>& owners = _tileListReference->at(line);
        // A reach of 2.5 skips 2 positions. A reach of 0 gives -1, which the candidate loop raises
        // to 0. A tanker keeps this value without the limit below, so a long reach in a short lane
        // can leave it no tile.
        int skip = static_cast<int>(std::ceil(reach)) - 1;
        if (unit.unitDetailType() != UnitDetailType::Tanker) {
            // The last position holding an opposing object and the first holding one of the AI's own.
            const int positions = static_cast<int>(inner.size());
            // Each side's lane read once: the tiles its objects stand on.
            const InGameBattleInfoData::TileSet opposing = _userInGameBattleInfoData->TilesHoldingUnits(line);
            const InGameBattleInfoData::TileSet own = _aiInGameBattleInfoData->TilesHoldingUnits(line);
            // These are positions in the inner list, not tile numbers; the two run in opposite
            // directions when the list is reversed. Both end at -1 when that side has nothing in
            // the lane.
            int lastOpposing = positions - 1;
            while (lastOpposing >= 0 && !opposing.Holds(inner[static_cast<size_t>(lastOpposing)])) --lastOpposing;
            int firstOwn = 0;
            while (firstOwn < positions && !own.Holds(inner[static_cast<size_t>(firstOwn)])) ++firstOwn;
            if (firstOwn == positions) firstOwn = -1;
            // The smaller position is added: a reach skip of 2, the last opposing object at 3 and
            // the first own one at 1 give 3. With neither side present, reach alone counts.
            if (lastOpposing >= 0 && firstOwn >= 0)
                skip += std::min(lastOpposing, firstOwn);
            else if (lastOpposing >= 0)
                skip += lastOpposing;
            else if (firstOwn >= 0)
                skip += firstOwn;
            // Leaves at least the last position to try, though the ownership test can still reject
            // it.
            skip = std::min(skip, static_cast<int>(inner.size()) - 1);
        }
        int opposingTiles = 0;
        for (int tile : inner) {
            const Protocol::TeamDirection owner = owners[static_cast<size_t>(tile)];
            if (owner != Protocol::TeamDirection::NONE_TD && owner != _aiTeamDirection) ++opposingTiles;
        }
        std::vector<int>& candidates = _tileCandidates;
        candidates.clear();
        const bool tracing = IsTracing();
        // The lines of one lane share their start: it is written once.
        LogText trace;
        if (tracing)
            trace << "[BattleAIProcess] GetUnitSummonPosition, Line=" << EnumName(line) << "\tsummonAbleTileNo= ";
        const size_t traceHead = trace.size();
        for (int k = std::max(skip, 0); k < static_cast<int>(inner.size()); ++k) {
            const int tile = inner[static_cast<size_t>(k)];
            // A card with location type NONE may stand only on tiles the AI owns; other types may
            // use whatever inner tile is left after the skip.
            if (card.unitLocationType() == UnitLocationType::NONE && owners[static_cast<size_t>(tile)] != _aiTeamDirection)
                continue;
            candidates.push_back(tile);
            if (tracing) {
                trace.Truncate(traceHead);
                Trace((trace << k).str());
            }
        }
        if (candidates.empty()) return -1;
        // The later half of the candidates is used when the opposing side owns more inner tiles
        // than the AI's tile count, or when the middle check chose the lane.
        const bool isLeadToBack =
            opposingTiles > _aiInGameBattleInfoData->GetTileCount(line) || isSummonByPriorityLineCondition;
        const int size = static_cast<int>(candidates.size());
        // Rounded down: 7 candidates give 3, so the later draw covers positions 3 to 6. A single
        // candidate gives 0 and is still reachable.
        const int half = static_cast<int>(static_cast<float>(size) * 0.5f);
        int index;
        if (isLeadToBack) {
            index = ai_random::Range(half, size);
        } else {
            int sum = 0;
            // The mean of five draws gathers around the middle of the first half instead of
            // spreading evenly. With 8 candidates, draws of 0, 1, 2, 3, 3 add up to 9 and give
            // index 1. A half of 0 makes no draw and keeps index 0.
            for (int d = 0; d < 5; ++d) sum += half > 0 ? ai_random::Range(0, half) : 0;
            index = sum / 5;
        }
        const int tile = candidates[static_cast<size_t>(index)];
        if (tracing) {
            trace.Truncate(0);
            trace << "[BattleAIProcess] GetUnitSummonPosition, Final summon position: isLeadToBack="
                  << (isLeadToBack ? "True" : "False") << "\tline =" << EnumName(line) << "\tsummonAbleTileNo= " << tile;
            Trace(trace.str());
        }
        return tile;
    }

    std::vector<int>& ground = _tileCandidates;
    ground.clear();
    const bool tracing = IsTracing();
    LogText trace;
    if (tracing)
        trace << "[BattleAIProcess] GetUnitSummonPosition, by AggroUnit: Line=" << EnumName(line)
              << "\tsummonAbleTileNo= ";
    const size_t traceHead = trace.size();
    const auto fixed = _fixedTileListReference->find(line);
    if (fixed != _fixedTileListReference->end()) {
        const int count = static_cast<int>(fixed->second.size());
        for (int tile = 1; tile <= count - 2; ++tile) {
            // Here only the AI's own tiles qualify, whatever the card's location type, and reach
            // does not skip any of them.
            if (fixed->second[static_cast<size_t>(tile)] != _aiTeamDirection) continue;
            ground.push_back(tile);
            if (tracing) {
                trace.Truncate(traceHead);
                Trace((trace << tile).str());
            }
        }
    }
    if (ground.empty()) return -1;
    // A unit at or above the reach threshold draws from the later half: 5 tiles give a start of 2.
    // Only the size is used, so taking this before the reversal changes nothing.
    const int start = reach >= UNIT_CLASSIFICATION_CONDITION ? static_cast<int>(static_cast<float>(ground.size()) * 0.5f) : 0;
    // The start applies to the turned order. Tiles 1 to 5 become 5, 4, 3, 2, 1, and a start of 2
    // then leaves 3, 2 and 1 to draw from.
    if (_isReverse) std::reverse(ground.begin(), ground.end());
    const int tile = ground[static_cast<size_t>(ai_random::Range(start, static_cast<int>(ground.size())))];
    if (tracing) {
        trace.Truncate(0);
        trace << "[BattleAIProcess] GetUnitSummonPosition, Final summon position by AggroUnit: Line =" << EnumName(line)
              << "\tsummonAbleTileNo= " << tile;
        Trace(trace.str());
    }
    return tile;
}

}  // namespace krov

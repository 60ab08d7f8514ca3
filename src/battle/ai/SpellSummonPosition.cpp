/*
 * Finds the lane and tile where an AI spell is worth casting, or answers LineType::NONE.
 * GetSpellSummonPosition fills a pool of records, one for each tile of each lane, with the objects
 * a spell centred there would cover, then scores the usable records by returned mana first and by
 * weighted count second. A buff searches the AI's own side, and any other spell searches the other
 * side for objects it would kill. The pool and the lane candidates are members that the next
 * search overwrites, so a record must be read before another search starts. IsAttackSpellAimless
 * is a cheap bound that can rule out the record search beforehand.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "battle/ai/BattleAIRecords.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/QVConst.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// An object without a unit table row matches no type.
bool HasDetailType(const InGameObjDataBase& obj, const std::vector<UnitDetailType>& types) {
    return obj.tableUnitData() &&
           std::find(types.begin(), types.end(), obj.tableUnitData()->unitDetailType()) != types.end();
}

// Gives 0 when the object has no stats, so a caller that divides by it must know the object has
// some.
int BaseHp(const InGameObjDataBase& obj) { return obj.unitStatData() ? obj.unitStatData()->baseHp() : 0; }

// Where an object of the searched side will stand when the spell strikes,
// `strikeSeconds` from now; a simulated field already stands there.
int PredictedPositionX(const InGameObjDataBase& obj, bool isSimulated, int64_t playTimeTicks, float strikeSeconds) {
    // Simulated callers pass 0 seconds, and the early return also spares them the target lookup.
    if (isSimulated) return obj.curPositionX();
    float c = strikeSeconds;
    // An object still waiting to be created stands still until then, so the wait comes off its
    // walking time. With a strike in 3 seconds and creation 10,000,000 ticks away, 2 seconds are
    // left.
    if (obj.state() == UnitState::Summoning && obj.creationTimeTicks() >= playTimeTicks + 1)
        c -= static_cast<float>(obj.creationTimeTicks() - playTimeTicks) / 10'000'000.0f;
    const float attackSpeed = obj.tableUnitData() ? obj.tableUnitData()->attackSpeed() : 0.0f;
    // Time spent hitting the current target is not spent walking. An attackSpeed of 0 is kept out
    // here because the next step divides by it.
    if (InGameObjDataBase* target = obj.attackFirstTargetUnit(); target && attackSpeed > 0) {
        const int hits = static_cast<int>(c / attackSpeed);
        // Hit points after pending hits are counted in hundredths of a stat point, so an attack
        // stat of 100 takes 10,000 from them.
        const int64_t damage = 100 * static_cast<int64_t>(obj.unitStatData() ? obj.unitStatData()->attack() : 0);
        const int64_t afterHp = target->GetAfterHP();
        // Counts the hits until the target falls, capped by the hits that fit in the time. With
        // 25,000 hit points left, 10,000 a hit and 4 hits possible, it stops at 3; at 0.5 seconds
        // a hit, 1.5 seconds are used and the rest is walked. An attack of 0 uses up every hit
        // that fits.
        int attacks = 0;
        while (attacks < hits && afterHp - damage * attacks >= 1) ++attacks;
        c -= attackSpeed * static_cast<float>(attacks);
    }
    // Positions grow towards the right, and the distance is cut to a whole number before it is
    // added.
    const float sign = obj.curDirection() == UnitDirection::Right ? 1.0f : -1.0f;
    return obj.curPositionX() + static_cast<int>(c * sign * obj.speed());
}

}  // namespace

// IsAttackSpellAimless bounds this sum with the same factor, so the two must change together.
// Objects returning 2 and 3 mana give 6.5.
float BattleAIProcess::SpellTargetData::GetTargetUnitTotalMana() const {
    float total = 0;
    for (const InGameObjDataBase* obj : _inGameObjDataBaseList) total += obj->returnMana();
    return total * 1.3f;
}

// An object scores 1 when it has a wanted type or no types are asked for, and it gains the extra
// weight when its number is in the given list, even if its type is not wanted. A null list adds no
// weight.
int BattleAIProcess::SpellTargetData::GetSpellTargetUnitCount(
    const std::vector<uint64_t>* additionalWeightApplingTargetUnitList, int additionalWeight,
    const std::vector<UnitDetailType>& unitDetailTypes) const {
    float sum = 0;
    for (const InGameObjDataBase* obj : _inGameObjDataBaseList) {
        float score = unitDetailTypes.empty() || HasDetailType(*obj, unitDetailTypes) ? 1.0f : 0.0f;
        // A clone gains 1 here instead of the full weight and is halved below. With a weight of 2,
        // a listed object of a wanted type scores 3, and a clone of it scores (1 + 1) * 0.5 = 1.
        if (additionalWeightApplingTargetUnitList &&
            std::find(additionalWeightApplingTargetUnitList->begin(), additionalWeightApplingTargetUnitList->end(),
                      obj->objSeqNo()) != additionalWeightApplingTargetUnitList->end())
            score += obj->isClone() ? 1.0f : static_cast<float>(additionalWeight);
        sum += obj->isClone() ? score * 0.5f : score;
    }
    // The fraction is dropped, so three unlisted clones of a wanted type sum to 1.5 and count as
    // 1.
    return static_cast<int>(sum);
}

// Single means exactly one object of the wanted types; objects of other types in the list are
// ignored, so a list of five may still have a single target. No match, two matches or an empty
// type list all give null.
InGameObjDataBase* BattleAIProcess::SpellTargetData::GetSpellTargetObjDataIfTargetIsSingle(
    const std::vector<UnitDetailType>& unitDetailTypes) const {
    if (unitDetailTypes.empty()) return nullptr;
    InGameObjDataBase* single = nullptr;
    for (InGameObjDataBase* obj : _inGameObjDataBaseList) {
        if (!HasDetailType(*obj, unitDetailTypes)) continue;
        if (single) return nullptr;
        single = obj;
    }
    return single;
}

// The result points at the pool this object owns, or is null when nothing could be searched; the
// next search, for buff or attack, refills the same pool.
BattleAIProcess::SpellTargetDataList* BattleAIProcess::GetSpellTargetDataListForBuff(
    const FieldUnitList& fieldUnitList, bool isSimulated, int64_t playTimeTicks, const TableCardData& cardTableData,
    const TableUnitData* spellUnitTableData, const UnitStatData* unitStatTableData) {
    return GetSpellTargetDataList(fieldUnitList, isSimulated, playTimeTicks, true, cardTableData, spellUnitTableData,
                                  unitStatTableData);
}

BattleAIProcess::SpellTargetDataList* BattleAIProcess::GetSpellTargetDataListForAttack(
    const FieldUnitList& fieldUnitList, bool isSimulated, int64_t playTimeTicks, const TableCardData& cardTableData,
    const TableUnitData* spellUnitTableData, const UnitStatData* unitStatTableData) {
    return GetSpellTargetDataList(fieldUnitList, isSimulated, playTimeTicks, false, cardTableData, spellUnitTableData,
                                  unitStatTableData);
}

// Every spell a decision weighs: flattened, its checks of each object inline.
[[gnu::flatten]]
BattleAIProcess::SpellTargetDataList* BattleAIProcess::GetSpellTargetDataList(
    const FieldUnitList& field, bool isSimulated, int64_t playTimeTicks, bool isBuff, const TableCardData& card,
    const TableUnitData* spell, const UnitStatData* stats) {
    // Records are reused between searches, so all are marked unusable before the early return
    // below and before any tile is filled. This also covers records left over at the end of a pool
    // longer than this search needs.
    for (auto& record : _spellTargetUnitDataList) record->setIsUsableData(false);
    // An empty field has no targets: no record is usable, as with no stats.
    if (field.empty() || !spell || !stats) return nullptr;

    // A time of 0 on a simulated field also switches off the check in FinishSpellTargetData for
    // targets that die before the strike.
    const float strikeSeconds = isSimulated ? 0.0f : GetSpellAttackTime(*spell, card);
    const StageManager& stage = StageManager::instance();
    const int tileSize = stage.convertTileSize();
    // The spell covers this far on either side of a tile's centre, half of its widened range
    // converted from tiles to positions.
    const int halfWidth = static_cast<int>((spell->strikeRange() + QVConst::SPELL_STRIKE_RANGE_ADD_VALUE) * 0.5f *
                                           static_cast<float>(tileSize));
    const int64_t attackDamage = 100 * static_cast<int64_t>(stats->attack());
    const int64_t buildingDamage = 100 * static_cast<int64_t>(stats->buildingAttack());
    // Each lane's objects of the searched side that stand on the field, in
    // field order, with what every tile asks of them (their hit points after
    // the pending hits stand still while the field does).
    for (auto& candidates : _spellCandidates) candidates.clear();
    for (const auto& [seq, object] : field) {
        auto* obj = ObjDataOf(object.get());
        // Keeps the AI's own side for a buff and the other side for an attack.
        if (!obj || (obj->teamDirection() == _aiTeamDirection) != isBuff) continue;
        // This comparison relies on the order of UnitState: every state after SpecialState counts
        // as not standing on the field.
        if (obj->state() > UnitState::SpecialState || obj->state() == UnitState::PreSummoning) continue;
        const int afterHp = obj->GetAfterHP();
        // The lane is checked against kLaneCount before it is used as an index, so objects on no
        // playable lane are dropped.
        const size_t lane = LaneIndex(obj->curLine());
        if (afterHp <= 0 || lane >= kLaneCount) continue;
        _spellCandidates[lane].push_back({obj, PredictedPositionX(*obj, isSimulated, playTimeTicks, strikeSeconds), afterHp});
    }
    // The index runs on across the lanes, so each tile of each lane has its own record.
    size_t index = 0;
    for (LineType lane : kLanes) {
        const int limit = stage.GetLineLimitPosition(lane, true);
        const std::vector<SpellCandidate>& candidates = _spellCandidates[LaneIndex(lane)];
        for (int tile = 0; tile < stage.GetTileCount(lane); ++tile, ++index) {
            // The pool only grows; later searches find the records already allocated.
            if (index >= _spellTargetUnitDataList.size())
                _spellTargetUnitDataList.push_back(std::make_unique<SpellTargetData>());
            SpellTargetData& record = *_spellTargetUnitDataList[index];
            const int centre = stage.ConvertUnitPositionFromTileNo(false, lane, tile, 0);
            if (isBuff)
                GetSpellTargetDataForBuff(lane, tile, centre - halfWidth, centre + halfWidth, strikeSeconds, limit,
                                          candidates, record);
            else
                GetSpellTargetDataForAttack(lane, tile, centre - halfWidth, centre + halfWidth, attackDamage,
                                            buildingDamage, strikeSeconds, limit, candidates, record);
        }
    }
    return &_spellTargetUnitDataList;
}

// Lists every candidate strictly inside both the spell's range and the lane. With a range from
// 3,500 to 6,500, an object at 3,501 is covered and one at 3,500 is not.
void BattleAIProcess::GetSpellTargetDataForBuff(LineType lineType, int tileNo, int spellStartPosition,
                                                int spellEndPosition, float spellAttackTime, int limitPosition,
                                                const std::vector<SpellCandidate>& candidates,
                                                SpellTargetData& spellTargetData) {
    ObjList& list = spellTargetData.inGameObjDataBaseList();
    list.clear();
    for (const auto& [obj, p, afterHp] : candidates)
        if (afterHp > 0 && spellStartPosition < p && p < spellEndPosition && 0 < p && p < limitPosition)
            list.push_back(obj);
    FinishSpellTargetData(true, lineType, tileNo, spellAttackTime, spellTargetData);
}

// Lists only the objects the spell would kill, so survivors add neither mana nor count to the
// tile's score.
void BattleAIProcess::GetSpellTargetDataForAttack(LineType lineType, int tileNo, int spellStartPosition,
                                                  int spellEndPosition, int64_t spellAttackDamage,
                                                  int64_t spellBuildingDamage, float spellAttackTime,
                                                  int limitPosition, const std::vector<SpellCandidate>& candidates,
                                                  SpellTargetData& spellTargetData) {
    ObjList& list = spellTargetData.inGameObjDataBaseList();
    list.clear();
    for (const auto& [obj, p, afterHp] : candidates) {
        if (afterHp <= 0 || !(spellStartPosition < p && p < spellEndPosition) || !(0 < p && p < limitPosition))
            continue;
        // Spells are never aimed where they would reach a camp: the empty list leaves the tile unusable.
        if (obj->summonType() == UnitSummonType::Camp) {
            // Clearing is needed because victims found before the camp are already in the list;
            // stopping keeps later ones from refilling it.
            list.clear();
            break;
        }
        const bool structure =
            obj->summonType() == UnitSummonType::Guardian || obj->summonType() == UnitSummonType::Building;
        // Damage equal to the hit points left is enough: 30,000 left against an attack stat of 300
        // leaves 0, and the object is listed.
        if (afterHp - (structure ? spellBuildingDamage : spellAttackDamage) <= 0) list.push_back(obj);
    }
    FinishSpellTargetData(false, lineType, tileNo, spellAttackTime, spellTargetData);
}

// The one place where a record becomes usable. Lane and tile are written only then, so those of an
// unusable record may come from an earlier search and must not be read.
void BattleAIProcess::FinishSpellTargetData(bool isBuff, LineType lineType, int tileNo, float spellAttackTime,
                                            SpellTargetData& spellTargetData) {
    const ObjList& list = spellTargetData.inGameObjDataBaseList();
    if (list.empty()) return;
    if (spellAttackTime > 0 && IsLineUnitsAllTargetWillDie(list, spellAttackTime)) {
        Trace(isBuff ? "[BattleAIProcess] GetSpellTargetDataForBuff, Is all target will die. skip."
                     : "[BattleAIProcess] GetSpellTargetDataForAttack, Is all target will die. skip.");
        return;
    }
    spellTargetData.setIsUsableData(true);
    spellTargetData.SetLineTile(lineType, tileNo);
}

// A lane where the AI's own placement is destroyed counts only while the AI still has units in it.
// Ask this of usable records only, as the lane of others may be stale.
bool BattleAIProcess::IsSpellRecordLaneUsable(const SpellTargetData& record) const {
    return !_aiInGameBattleInfoData->IsPlacementDestoryed(record.lineType()) ||
           _aiInGameBattleInfoData->GetUnitCount(record.lineType()) > 0;
}

// True means that no list of victims can meet the mana or the count condition, found by pretending
// one tile covers every object of the other side. False only means that the full search has to
// decide. The bound speaks for the lists alone; the placement strike in GetSpellSummonPosition
// uses none.
bool BattleAIProcess::IsAttackSpellAimless(const FieldUnitList& field, const CardData& cardData) const {
    const TableCardData* card = cardData.cardTableData();
    const TableUnitData* spell =
        card && !card->unitLinkList().empty() ? TableUnit::GetData(card->unitLinkList().front()) : nullptr;
    if (!_isAISetting || !spell || spell->unitDetailType() == UnitDetailType::BuffSpell) return false;
    double mana = 0;
    // Looks at every unit the card brings, as one with a return above 0 is enough to break the
    // bound.
    const auto returnsNoMana = [](const TableCardData& spawned) {
        for (size_t link = 0; link < spawned.unitLinkList().size(); ++link)
            if (ReturnManaOf(spawned, link) > 0) return false;
        return true;
    };
    for (const auto& [seq, object] : field) {
        // A spawn joins its spawner's side: the AI's own spawns are never its
        // victims, and the other side's add no victim mana when none returns any.
        const bool ownSide = object->teamDirection() == _aiTeamDirection;
        // A spawn that returns mana could join a victim list later, and its mana cannot be counted
        // beforehand, so no bound is given.
        if (object->maySpawn() && !ownSide && !EverySpawnCard(object->tableUnitData(), returnsNoMana)) return false;
        const auto* obj = ObjDataOf(object.get());
        // Camps are left out because a tile that reaches one ends with an empty list.
        if (!obj || ownSide || obj->summonType() == UnitSummonType::Camp) continue;
        // Negative returns count as 0, since a real list may leave such an object out and sum
        // higher than the whole side.
        mana += std::max(obj->returnMana(), 0.0f);
    }
    // Above the most a victim list's mana can come to, whatever the order and rounding of its sum.
    const double most = mana * 1.3 + 0.01;
    const TableAIFunctionData& function = *_aiFunctionTableData;
    // These comparisons mirror those in GetSpellSummonPosition, at least the cost for mana and
    // strictly above the condition for count. Victims returning 2 and 3 mana give a bound of 6.51,
    // which rules out the mana choice for a card costing 7.
    const bool byMana = IsAIFunctionActivate(AIFunctionType::SpellMana) && most >= card->summonCost();
    const bool byCount = IsAIFunctionActivate(AIFunctionType::SpellUnitAttackCount) &&
                         most > function.spellTotalManaCondition();
    return !byMana && !byCount;
}

void BattleAIProcess::GetSpellSummonPosition(const FieldUnitList& fieldUnitList, bool isSimulated,
                                             int64_t playTimeTicks, const CardData& cardData, LineType,
                                             bool isIncreaseManaTime, LineType& outLine, int& outTileNo) {
    // Set before the first return, so that every way out without a choice reports no place.
    outLine = LineType::NONE;
    outTileNo = 0;
    const TableCardData* card = cardData.cardTableData();
    const TableUnitData* spell =
        card && !card->unitLinkList().empty() ? TableUnit::GetData(card->unitLinkList().front()) : nullptr;
    if (!_isAISetting || !spell) return;
    const TableAIFunctionData& function = *_aiFunctionTableData;

    if (spell->unitDetailType() == UnitDetailType::BuffSpell) {
        std::map<LineType, std::vector<uint64_t>> proximity;
        const bool withProximity = IsAIFunctionActivate(AIFunctionType::BuffSpellCastleGuardianProximityWeight);
        if (withProximity) {
            // Turns the configured number of tiles into a distance; with 3 tiles of 1,000 it takes
            // the AI's units less than 3,000 from the opposing placement, on either side of it.
            const float reach = static_cast<float>(function.tileCount()) *
                                static_cast<float>(StageManager::instance().convertTileSize());
            for (LineType lane : kLanes) {
                const InGameObjDataBase* placement = _userInGameBattleInfoData->GetPlacementInGameObjDataBase(lane);
                // A lane without a standing placement gets no entry, and its units are later
                // counted without extra weight.
                if (!placement || _userInGameBattleInfoData->IsPlacementDestoryed(lane)) continue;
                for (const InGameObjDataBase* obj : _aiInGameBattleInfoData->GetLineUnitLinkedListNode(lane)) {
                    const UnitSummonType type = obj->summonType();
                    if (type == UnitSummonType::Camp || type == UnitSummonType::Guardian ||
                        type == UnitSummonType::Building)
                        continue;
                    if (static_cast<float>(std::abs(obj->curPositionX() - placement->curPositionX())) < reach)
                        proximity[lane].push_back(obj->objSeqNo());
                }
            }
        }
        // An empty field asks nothing of the stats.
        const auto stats = fieldUnitList.empty() ? nullptr : GetSpellStatData(cardData);
        auto* pool =
            GetSpellTargetDataListForBuff(fieldUnitList, isSimulated, playTimeTicks, *card, spell, stats.get());
        if (!pool) return;
        const SpellTargetData* manaChoice = nullptr;
        const SpellTargetData* countChoice = nullptr;
        float bestMana = 0;
        int bestCount = 0;
        for (const auto& record : *pool) {
            if (!record->isUsableData() || !IsSpellRecordLaneUsable(*record)) continue;
            const float mana = record->GetTargetUnitTotalMana();
            // A record that reaches the mana threshold competes by mana alone; the count is tried
            // only for those below it or when the mana function is off.
            if (IsAIFunctionActivate(AIFunctionType::BuffSpellUnitTotalCost) &&
                mana >= static_cast<float>(function.totalUnitCost())) {
                // Strictly greater, so on a tie the record met first in lane and tile order stays.
                if (mana > bestMana) bestMana = mana, manaChoice = record.get();
            } else if (IsAIFunctionActivate(AIFunctionType::BuffSpellUnitCount)) {
                const auto lane = proximity.find(record->lineType());
                const int count = record->GetSpellTargetUnitCount(
                    withProximity && lane != proximity.end() ? &lane->second : nullptr, function.weightValue(), {});
                if (count >= function.unitCount() && count > bestCount) bestCount = count, countChoice = record.get();
            }
        }
        // Any mana choice beats every count choice, however high the count.
        const SpellTargetData* chosen = manaChoice ? manaChoice : countChoice;
        if (!chosen) return;
        float sum = 0;
        // A covered object has hit points left, so its base hit points are above 0.
        for (InGameObjDataBase* obj : chosen->inGameObjDataBaseList())
            sum += static_cast<float>(obj->GetAfterHP() / (BaseHp(*obj) * 100));
        const float average = sum / static_cast<float>(chosen->inGameObjDataBaseList().size());
        if (average <= function.buffSpellHPAverageBelow()) return;
        outLine = chosen->lineType();
        outTileNo = chosen->tileNo();
        return;
    }

    if (isIncreaseManaTime && IsAIFunctionActivate(AIFunctionType::SpellCampGuardianAttack)) {
        const auto stats = GetSpellStatData(cardData);
        // Without stats the damage is 0, and then no standing placement passes the test in the
        // loop.
        const int64_t buildingDamage = stats ? 100 * static_cast<int64_t>(stats->buildingAttack()) : 0;
        InGameObjDataBase* strike = nullptr;
        for (const auto& [lane, placement] : _userInGameBattleInfoData->GetPlacementDataDictionary()) {
            const int afterHp = placement->GetAfterHP();
            // Only a placement that still stands and would fall to this one spell is taken.
            if (afterHp <= 0 || afterHp > buildingDamage) continue;
            // A camp ends the search at once. Without one, the last placement that would fall is
            // kept.
            if (placement->summonType() == UnitSummonType::Camp) {
                strike = placement;
                break;
            }
            strike = placement;
        }
        // The search goes on after this: a record accepted below overwrites the place, and each
        // return before that leaves it standing.
        if (strike) {
            outLine = strike->curLine();
            outTileNo = strike->curTileNo();
            Trace("[BattleAIProcess] GetSpellSummonPosition, Spell can destroy User placement!!!!! Let's GO!!!!! :)");
        }
    }

    const auto stats = fieldUnitList.empty() ? nullptr : GetSpellStatData(cardData);
    auto* pool = GetSpellTargetDataListForAttack(fieldUnitList, isSimulated, playTimeTicks, *card, spell, stats.get());
    if (!pool) return;
    const std::vector<UnitDetailType>& detailTypes = function.aISpellAttackableTypeListList();
    const SpellTargetData* manaChoice = nullptr;
    const SpellTargetData* countChoice = nullptr;
    float bestMana = 0;
    int bestCount = 0;
    for (const auto& record : *pool) {
        if (!record->isUsableData() || !IsSpellRecordLaneUsable(*record)) continue;
        const float mana = record->GetTargetUnitTotalMana();
        // The victims must return at least what the card costs, after the factor: 3 and 2 mana
        // give 6.5, enough for a card costing 6.
        if (IsAIFunctionActivate(AIFunctionType::SpellMana) && mana >= static_cast<float>(card->summonCost())) {
            if (mana > bestMana) bestMana = mana, manaChoice = record.get();
        } else if (IsAIFunctionActivate(AIFunctionType::SpellUnitAttackCount)) {
            // Units in the lane's near list weigh more, and only the attackable types score by
            // themselves.
            const int count = record->GetSpellTargetUnitCount(&GetLineNearUnitSeqList(record->lineType()),
                                                              function.aggroUnitWeightValue(), detailTypes);
            if (count >= function.spellUnitAttackCount() &&
                mana > static_cast<float>(function.spellTotalManaCondition()) && count > bestCount)
                bestCount = count, countChoice = record.get();
        }
    }
    const SpellTargetData* chosen = manaChoice ? manaChoice : countChoice;
    if (!chosen) return;
    // A lone target already low on hit points is not worth the spell. With base hit points of
    // 1,000 and a limit of 0.3, a target at 30,000 hundredths or less is passed over. With no
    // types configured there is never a single target, so the check does not apply.
    if (InGameObjDataBase* single = chosen->GetSpellTargetObjDataIfTargetIsSingle(detailTypes);
        single && static_cast<float>(single->GetAfterHP()) <=
                      function.attackSpellSingleHPBelow() * static_cast<float>(BaseHp(*single)) * 100.0f) {
        Trace("[BattleAIProcess] GetSpellSummonPosition, Spell target is single and AfterHp is lower.");
        return;
    }
    outLine = chosen->lineType();
    outTileNo = chosen->tileNo();
    if (IsTracing())
        Trace("[BattleAIProcess] GetSpellSummonPosition, Final summon position: line=" + EnumName(outLine) +
              "\tsummonAbleTileNo= " + std::to_string(outTileNo));
}

}  // namespace krov

/*
 * Runs a building that goes straight from its arrival into an endless attack cycle and needs no
 * target to keep firing. Each trigger gathers what stands ahead of it on the field and hits it at
 * a rate that depends on the distance. Build turns the table's bands from tiles into the positions
 * those distances are measured in.
 */
#include "battle/units/TowerBuildings.h"
#include "framework/enums/UnitSummonType.h"

#include <cstdlib>

namespace krov {

void InGameBuildingZephraneData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                       const UnitSpawnData& data, int summonUnitIdx, int tileSize, int offsetPosX) {
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    const auto tiles = [&](size_t index) {
        return static_cast<int>(_adjustingValue + static_cast<float>(tileSize) * static_cast<float>(PropertyInt(index)));
    };
    _level1IncreaseRange = tiles(0);
    _level2IncreaseRange = tiles(1);
    _level3IncreaseRange = tiles(2);
    // A rate that is missing or malformed in the table falls back to 1, which leaves the damage of
    // that band unchanged.
    _level1IncreaseRate = PropertyFloat(3, 1);
    _level2IncreaseRate = PropertyFloat(4, 1);
    _level3IncreaseRate = PropertyFloat(5, 1);
}

void InGameBuildingZephraneData::UpdateSummoning(int64_t, int64_t playTimeTicks) { ArriveActing(playTimeTicks); }

// The beam fires whether or not anything stands in front of it.
void InGameBuildingZephraneData::UpdateAttack(int64_t deltaTimeTicks, int64_t playTimeTicks) {
    RunAttackTriggers(deltaTimeTicks, playTimeTicks);
}

float InGameBuildingZephraneData::DamageRateAt(int distance) const {
    // The bands are tested from the widest to the narrowest, so the last match wins. With ranges
    // 200, 400 and 600, a distance of 350 takes the third rate and then the second; 200 still gets
    // the first, and 700 keeps 1.
    float rate = 1;
    if (distance <= _level3IncreaseRange) rate = _level3IncreaseRate;
    if (distance <= _level2IncreaseRange) rate = _level2IncreaseRate;
    if (distance <= _level1IncreaseRange) rate = _level1IncreaseRate;
    return rate;
}

void InGameBuildingZephraneData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                      bool isLastTrigger) {
    _targetList.clear();
    const bool ally = isAlly();
    for (const auto& [seq, unit] : *_fieldUnitList) {
        auto* candidate = ObjDataOf(unit.get());
        if (!candidate || candidate->summonType() == UnitSummonType::Spell) continue;
        if (!IsAttackableMainTargetCheck(*this, candidate)) continue;
        // An allied building shoots towards higher positions, the other side towards lower ones.
        // From 1000, a target at 1300 is 300 ahead for an ally and behind for the other; one at
        // the same position counts for both.
        const int ahead = PositionAlongLineOf(*this, *candidate) - _curPositionX;
        if (ally ? ahead >= 0 : ahead <= 0) _targetList.push_back(seq);
    }
    HitTargetList(playTimeTicks, offsetTimeTicks, isLastTrigger, [this](const InGameObjDataBase& target) {
        return DamageRateAt(std::abs(PositionAlongLineOf(*this, target) - _curPositionX));
    });
}

}  // namespace krov

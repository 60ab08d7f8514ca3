/*
 * Loads the table values of two fusion kinds and runs the shield rhythm of the first. There,
 * attack triggers count down to arming `_isSpecialState`, and the next hit on the main target
 * spends that flag on a shield. The second kind only fills in the numbers that the inherited
 * counted blow works with.
 */
#include "battle/units/FusionKinds.h"

#include "state/records/battleobjects/UnitStatData.h"

namespace krov {

void InGameFusionUnitAldermossData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                          const UnitSpawnData& data, int summonUnitIdx, int tileSize,
                                          int offsetPosX) {
    UnitKindFrame::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackPossibleCountTableValue = _specialAttackPossibleCount = PropertyInt(0, kNeverCount);
    const float attack = _unitStatData ? static_cast<float>(_unitStatData->attack()) : 0.0f;
    // An attack of 40 at a rate of 0.5 gives 2000; `_adjustingValue` is added before the cast cuts
    // off the fraction. Without stat data the attack counts as 0.
    _addShieldHP = static_cast<int>(_adjustingValue + PropertyFloat(1) * attack * 100.0f);
}

// The model's hit; the first trigger of an attack counts towards the next shield.
void InGameFusionUnitAldermossData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                         bool isLastTrigger) {
    // Read ahead of the base pull, so nothing that call does to the flag can hide a first trigger.
    const bool firstOfAttack = !_isAttackTriggerInvoking;
    UnitKindFrame::PullTheAttackTrigger(playTimeTicks, offsetTimeTicks, isLastTrigger);
    if (!firstOfAttack) return;
    // The test sees the value before the decrement: from 3, attacks see 3, 2 and 1, and the third
    // arms the shield.
    if (_specialAttackPossibleCount-- > 1) return;
    _isSpecialState = true;
    _specialAttackPossibleCount = _specialAttackPossibleCountTableValue;
}

// An armed shield comes with the hit on the main target, splash hits give none.
void InGameFusionUnitAldermossData::OnAttackTriggerHit(uint64_t targetSeq, int) {
    if (!_isSpecialState || targetSeq != _attackFirstTargetUnitSeq) return;
    _isSpecialState = false;
    AddShieldHP(_addShieldHP);
}

void InGameFusionUnitOrrindelData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo,
                                         const UnitSpawnData& data, int summonUnitIdx, int tileSize,
                                         int offsetPosX) {
    CountedBlow::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _specialAttackPossibleCountTableValue = PropertyInt(0, kNeverCount);
    _specialAttackDamage = PropertyFloat(1, 1);
    _specialAttackTargetCount = PropertyInt(2, 1);
    // The splash reaches as far as its normal attack's.
    _specialAttackRange = _strikeRange;
}

}  // namespace krov

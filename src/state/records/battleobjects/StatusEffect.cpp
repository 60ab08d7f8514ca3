/*
 * Runs timed effects on a battle object: a periodic hit point amount, a stepwise pull towards a
 * point and a renewable duration. The constructor converts the table row to ticks and positions
 * once, and the updates work from those values. UpdateDotHp and UpdatePosition advance the same
 * trigger time, so for an effect that has both, the first one called uses up the intervals that
 * are due.
 */
#include "state/records/battleobjects/StatusEffect.h"

#include <string>

#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "tables/battle/BattleUnits.h"
#include "tables/battle/UnitStatusEffectTables.h"

namespace krov {

StatusEffect::StatusEffect(uint64_t useUserNo, uint64_t useUnitNo, const TableUnitStatusEffectData& tableData,
                           int dotDamage, int64_t startTimeTicks, int posX)
    : _dataNo(tableData.no()),
      _useUserNo(useUserNo),
      _useUnitNo(useUnitNo),
      _triggerActivateTimeTicks(startTimeTicks),
      _startTimeTicks(startTimeTicks),
      _objPositionX(posX),
      _moveSpeedRate(tableData.moveSpeedRate()),
      _attackSpeedRate(tableData.attackSpeedRate()),
      _dotDamage(dotDamage),
      _adjustingValue(InGameBattleConfig::instance().battleDataMultiplyAdjustingValue()) {
    // The rounding addend was captured in the initialiser list, so a later renewal converts the
    // same way even if the config has been reloaded since.
    _magnetMovePos = BattleUnits::ThousandthsToPosition(tableData.magnetMovePos(), _adjustingValue);
    _knockbackPow = BattleUnits::ThousandthsToPosition(tableData.knockbackPow(), _adjustingValue);
    _durationTicks = BattleUnits::SecondsToTicks(tableData.statusEffectDuration(), _adjustingValue);
    _applyTimeTicks = BattleUnits::SecondsToTicks(tableData.statusEffectApplyTime(), _adjustingValue);
    const int r = tableData.statusShaderR(), g = tableData.statusShaderG(), b = tableData.statusShaderB();
    // A -1 in even one channel means no colour change.
    if (r != -1 && g != -1 && b != -1) {
        _isChangeColor = true;
        _changeColorValue = {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
    }
}

int StatusEffect::UpdateDotHp(int64_t curTimeTicks) {
    // Without an interval the periodic part never comes due (no table row has one).
    if (_dotDamage == 0 || _applyTimeTicks <= 0 || _triggerActivateTimeTicks > curTimeTicks) return 0;
    int sum = 0;
    // Pays out each interval due since the last call, the first one at the start time itself. With
    // start 0, interval 10 and damage 5, a call at 25 counts 0, 10 and 20, returns 15 and leaves
    // the next trigger at 30.
    while (_triggerActivateTimeTicks <= curTimeTicks) {
        _triggerActivateTimeTicks += _applyTimeTicks;
        sum += _dotDamage;
    }
    return sum;
}

int StatusEffect::UpdatePosition(int64_t curTimeTicks, int posX, uint64_t objSeqNo, bool isAlly) {
    // An interval of 0 would never move the trigger, and the loop below would not end.
    if (_magnetMovePos == 0 || _applyTimeTicks <= 0) return 0;
    int sum = 0;
    while (_triggerActivateTimeTicks <= curTimeTicks) {
        _triggerActivateTimeTicks += _applyTimeTicks;
        // Includes the steps already made in this call. The step is not shortened near the target:
        // from 0 towards 100 by 60, two due intervals give 120, and a third comes back to 60.
        const int diff = _objPositionX - (posX + sum);
        if (diff == 0) continue;
        sum += diff < 0 ? -_magnetMovePos : _magnetMovePos;
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogSave("[StatusEffect] currTime : " + std::to_string(curTimeTicks) + "\tTSeq : " +
                           std::to_string(objSeqNo) + "\tmovePos : " + std::to_string(isAlly ? diff : -diff));
    }
    return sum;
}

void StatusEffect::ReSettingStatusEffect(int posX, float newDurationTimeSecond, int64_t curTimeTicks) {
    // The target point moves even when the duration stays as it is.
    _objPositionX = posX;
    const int64_t newTicks = BattleUnits::SecondsToTicks(newDurationTimeSecond, _adjustingValue);
    // A renewal can only lengthen the effect. With start 0 and duration 100, renewing at 40 for 50
    // would end at 90 and changes nothing, while 80 ends at 120 and sets the duration to 120.
    if (curTimeTicks + newTicks > _startTimeTicks + _durationTicks)
        _durationTicks = curTimeTicks + newTicks - _startTimeTicks;
}

bool StatusEffectCoolTime::UpdateCoolTimeAfterFinish(int64_t curTimeTicks) {
    _adjustTimeTicks = curTimeTicks;
    // Strict, so a difference equal to _coolTime still returns false.
    return _coolTime < static_cast<float>(curTimeTicks - _startTimeTicks);
}

}  // namespace krov

#pragma once

// Status effects travel from an attacker to a field object as small
// records, and the object that carries one evaluates it on its own clock.
// All times are battle ticks; the arithmetic is exactly what both clients of
// a battle compute (integer ticks, float rates, the float cool-time test).

#include <cstdint>

#include "engine/Math.h"

namespace krov {

enum class UnitStatusEffectType : int;

class TableUnitStatusEffectData;

// A request to apply one effect, carried with a hit to its target. `posX`
// is where the attacker stands measured along the target's line: a pull or
// a push moves the target relative to it.
class StatusEffectPack {
public:
    StatusEffectPack(uint64_t useUserNo, uint64_t useUnitNo, UnitStatusEffectType statusEffectType,
                     int statusEffectDataNo, int posX)
        : _useUserNo(useUserNo), _useUnitNo(useUnitNo), _statusEffectType(statusEffectType),
          _statusEffectDataNo(statusEffectDataNo), _posX(posX) {}

    StatusEffectPack Clone() const { return *this; }
    uint64_t useUserNo() const { return _useUserNo; }
    uint64_t useUnitNo() const { return _useUnitNo; }
    UnitStatusEffectType statusEffectType() const { return _statusEffectType; }
    int statusEffectDataNo() const { return _statusEffectDataNo; }
    int posX() const { return _posX; }

private:
    uint64_t _useUserNo;
    uint64_t _useUnitNo;
    UnitStatusEffectType _statusEffectType;
    int _statusEffectDataNo;
    int _posX;
};

// One active effect on an object, with its remaining life, damage over
// time, magnet pull and re-application.
class StatusEffect {
public:
    StatusEffect() = default;
    // dotDamage is in hit-point units (100 x the table's special damage).
    StatusEffect(uint64_t useUserNo, uint64_t useUnitNo, const TableUnitStatusEffectData& tableData, int dotDamage,
                 int64_t startTimeTicks, int posX);

    // Life left at `curTimeTicks`; the object drops the effect below 0.
    int64_t UpdateAliveStatusEffectCoolTime(int64_t curTimeTicks) const {
        return _startTimeTicks + _durationTicks - curTimeTicks;
    }
    // One portion of damage for every interval come due, at once.
    int UpdateDotHp(int64_t curTimeTicks);
    // The pull toward the source for every interval come due; the object at
    // posX may pass the source and be pulled back next time. The object's
    // sequence number and side only mark the play-log line.
    int UpdatePosition(int64_t curTimeTicks, int posX, uint64_t objSeqNo, bool isAlly);
    // A second application moves the source and may only move the end later.
    void ReSettingStatusEffect(int posX, float newDurationTimeSecond, int64_t curTimeTicks);
    StatusEffect Clone() const { return *this; }

    int dataNo() const { return _dataNo; }
    uint64_t useUserNo() const { return _useUserNo; }
    uint64_t useUnitNo() const { return _useUnitNo; }
    int64_t durationTicks() const { return _durationTicks; }
    int64_t startTimeTicks() const { return _startTimeTicks; }
    int objPositionX() const { return _objPositionX; }
    float moveSpeedRate() const { return _moveSpeedRate; }
    float attackSpeedRate() const { return _attackSpeedRate; }
    int knockbackPow() const { return _knockbackPow; }
    bool isChangeColor() const { return _isChangeColor; }
    engine::Color changeColorValue() const { return _changeColorValue; }

private:
    int _dataNo = 0;
    uint64_t _useUserNo = 0;
    uint64_t _useUnitNo = 0;
    int64_t _durationTicks = 0;
    int64_t _triggerActivateTimeTicks = 0;
    int64_t _startTimeTicks = 0;
    int _objPositionX = 0;
    float _moveSpeedRate = 0;
    float _attackSpeedRate = 0;
    int _dotDamage = 0;
    int64_t _applyTimeTicks = 0;
    int _magnetMovePos = 0;
    int _knockbackPow = 0;
    bool _isChangeColor = false;
    engine::Color _changeColorValue{0, 0, 0, 1};
    float _adjustingValue = 0;
};

// The attacker's own wait before it may apply the same effect type again.
class StatusEffectCoolTime {
public:
    StatusEffectCoolTime() = default;
    StatusEffectCoolTime(int64_t startTime, int64_t coolTime)
        : _startTimeTicks(startTime), _adjustTimeTicks(startTime), _coolTime(static_cast<float>(coolTime)) {}

    // True once strictly more than the cool time has passed since the start.
    bool UpdateCoolTimeAfterFinish(int64_t curTimeTicks);
    StatusEffectCoolTime Clone() const { return *this; }

private:
    int64_t _startTimeTicks = 0;
    int64_t _adjustTimeTicks = 0;
    float _coolTime = 0;
};

}  // namespace krov

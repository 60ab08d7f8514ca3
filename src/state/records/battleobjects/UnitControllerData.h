#pragma once

// Animation timings of field-object views, copied once per unit table number
// so that the battle model runs on them without touching a view again. Times
// are seconds of the view's animation.

#include <memory>
#include <optional>
#include <vector>

#include "framework/Enum.h"

namespace krov {

// How a projectile of an attack animation travels.
#define KROV_ENUM_BulletMoveType(X) X(Point, 0) X(Forward, 1) X(Laser, 2) X(ForwardWithDirection, 3)
KROV_DECLARE_ENUM(BulletMoveType)

// Fire moments of an attack that hits several times; the view template's own
// list, shared with every record made from it.
using TriggerTimeList = std::shared_ptr<std::vector<float>>;

class CampControllerData {
public:
    explicit CampControllerData(float awakePlayTime) : _awakePlayTime(awakePlayTime) {}
    float awakePlayTime() const { return _awakePlayTime; }

private:
    float _awakePlayTime;
};

class UnitControllerData {
public:
    UnitControllerData(float attackAnimationTime, float attackTriggerTime, float attackDamageTriggerTime,
                       float specialAnimationTime, float specialAttackTriggerTime, float specialDamageTriggerTime,
                       TriggerTimeList attackMultiTriggerTimeList, TriggerTimeList specialMultiTriggerTimeList,
                       std::vector<BulletMoveType> attackBulletMoveTypeList,
                       std::vector<BulletMoveType> specialBulletMoveTypeList, float fusionDestroyAnimationTime);

    float attackAnimationTime() const { return _attackAnimationTime; }
    float attackTriggerTime() const { return _attackTriggerTime; }
    float attackDamageTriggerTime() const { return _attackDamageTriggerTime; }
    float specialAnimationTime() const { return _specialAnimationTime; }
    float specialAttackTriggerTime() const { return _specialAttackTriggerTime; }
    float specialDamageTriggerTime() const { return _specialDamageTriggerTime; }
    const TriggerTimeList& attackMultiTriggerTimeList() const { return _attackMultiTriggerTimeList; }
    const TriggerTimeList& specialMultiTriggerTimeList() const { return _specialMultiTriggerTimeList; }
    const std::vector<BulletMoveType>& attackBulletMoveTypeList() const { return _attackBulletMoveTypeList; }
    const std::vector<BulletMoveType>& specialBulletMoveTypeList() const { return _specialBulletMoveTypeList; }
    float fusionDestroyAnimationTime() const { return _fusionDestroyAnimationTime; }
    const std::optional<CampControllerData>& addCampData() const { return _addCampData; }

    void SetAddCampData(CampControllerData campData) { _addCampData = campData; }

private:
    float _attackAnimationTime;
    float _attackTriggerTime;
    float _attackDamageTriggerTime;
    float _specialAnimationTime;
    float _specialAttackTriggerTime;
    float _specialDamageTriggerTime;
    TriggerTimeList _attackMultiTriggerTimeList;
    TriggerTimeList _specialMultiTriggerTimeList;
    std::vector<BulletMoveType> _attackBulletMoveTypeList;
    std::vector<BulletMoveType> _specialBulletMoveTypeList;
    float _fusionDestroyAnimationTime;
    std::optional<CampControllerData> _addCampData;
};

class SpellControllerData {
public:
    // The view holds the trigger time as a double; the record keeps single precision.
    SpellControllerData(double attackTriggerTime, TriggerTimeList attackMultiTriggerTimeList)
        : _attackTriggerTime(static_cast<float>(attackTriggerTime)),
          _attackMultiTriggerTimeList(std::move(attackMultiTriggerTimeList)) {}

    float attackTriggerTime() const { return _attackTriggerTime; }
    const TriggerTimeList& attackMultiTriggerTimeList() const { return _attackMultiTriggerTimeList; }

private:
    float _attackTriggerTime;
    TriggerTimeList _attackMultiTriggerTimeList;
};

}  // namespace krov

/*
 * Fills a timing record from plain times and lists in one step. The camp part is not among the
 * arguments, so it stays empty until SetAddCampData supplies it.
 */
#include "state/records/battleobjects/UnitControllerData.h"

#include <utility>

namespace krov {

// The lists arrive by value and are moved into place. The bullet lists become the record's own
// vectors, but for a TriggerTimeList only the shared_ptr moves: its floats stay shared with other
// holders of that pointer, and a change made through one shows in all.
UnitControllerData::UnitControllerData(float attackAnimationTime, float attackTriggerTime,
                                       float attackDamageTriggerTime, float specialAnimationTime,
                                       float specialAttackTriggerTime, float specialDamageTriggerTime,
                                       TriggerTimeList attackMultiTriggerTimeList,
                                       TriggerTimeList specialMultiTriggerTimeList,
                                       std::vector<BulletMoveType> attackBulletMoveTypeList,
                                       std::vector<BulletMoveType> specialBulletMoveTypeList,
                                       float fusionDestroyAnimationTime)
    : _attackAnimationTime(attackAnimationTime),
      _attackTriggerTime(attackTriggerTime),
      _attackDamageTriggerTime(attackDamageTriggerTime),
      _specialAnimationTime(specialAnimationTime),
      _specialAttackTriggerTime(specialAttackTriggerTime),
      _specialDamageTriggerTime(specialDamageTriggerTime),
      _attackMultiTriggerTimeList(std::move(attackMultiTriggerTimeList)),
      _specialMultiTriggerTimeList(std::move(specialMultiTriggerTimeList)),
      _attackBulletMoveTypeList(std::move(attackBulletMoveTypeList)),
      _specialBulletMoveTypeList(std::move(specialBulletMoveTypeList)),
      _fusionDestroyAnimationTime(fusionDestroyAnimationTime) {}

}  // namespace krov

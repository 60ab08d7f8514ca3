/*
 * Describes what stands on the field in tables split by what varies: level-independent traits sit
 * apart from the numbers of each level, and a control table joins the two. To get a card's
 * numbers, its level picks a cell of the control row, and that cell names the stat row to read.
 * Each column list is a macro that takes another macro X, so the row type and the accessors are
 * built from one list and a column is added in one place.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// The fixed underlying type int makes these enums complete enough to store and return by value, so
// this header needs none of their definitions. Each definition must also use int, since
// redeclaring an enum with another underlying type is ill-formed.
enum class CardRarity : int;
enum class FlyingType : int;
enum class FusionActiveType : int;
enum class StatusEffectImmunityType : int;
enum class UnitCreateType : int;
enum class UnitDetailType : int;
enum class UnitSummonType : int;

// "tabledata/110_Unit": one row per model that stands on the field (units,
// buildings, spells, camps, guardians, fusion units, map effects), with what
// does not change with level. Level numbers live in the unit-stat table.
#define KROV_TABLE_Unit(X)                                                                          \
    X(TEXT, unitName, UnitName)                                                                     \
    X(SCALAR, CardRarity, unitRarity, UnitRarity)                                                   \
    X(SCALAR, FusionActiveType, fusionActiveType, FusionActiveType)                                 \
    X(SCALAR, FlyingType, attackPossibleFlyingType, AttackPossibleFlyingType)                       \
    X(LIST, UnitSummonType, attackPossibleSummonTypeList, AttackPossibleSummonType, 3)              \
    X(SCALAR, FlyingType, flyingType, FlyingType)                                                   \
    X(SCALAR, int, minionNo, MinionNo)                                                              \
    X(SCALAR, float, targetCount, TargetCount)                                                      \
    X(SCALAR, float, strikeRange, StrikeRange)                                                      \
    X(SCALAR, float, attackSpeed, AttackSpeed)                                                      \
    X(SCALAR, float, attackMinReach, AttackMinReach)                                                \
    X(SCALAR, float, attackReach, AttackReach)                                                      \
    X(SCALAR, float, moveSpeed, MoveSpeed)                                                          \
    X(SCALAR, float, eyesightRange, EyesightRange)                                                  \
    X(SCALAR, int, buildingLifeTime, BuildingLifeTime)                                              \
    X(SCALAR, int, statusEffect, StatusEffect)                                                      \
    X(LIST, StatusEffectImmunityType, statusEffectImmunityList, StatusEffectImmunity, 5)            \
    X(SCALAR, UnitCreateType, createType, CreateType)                                               \
    X(LIST, std::string, propertyValueList, PropertyValue, 9)                                       \
    X(SCALAR, int, enemyUnitLink, EnemyUnitLink)                                                    \
    X(SCALAR, UnitDetailType, unitDetailType, UnitDetailType)                                       \
    X(SCALAR, float, unitHitRange, UnitHitRange)                                                    \
    X(SCALAR, std::string, resourceName, ResourceName)                                              \
    X(SCALAR, float, resourceSizeControl, ResourceSizeControl)                                      \
    X(SCALAR, std::string, attackUnitSound, AttackUnitSound)                                        \
    X(SCALAR, float, attackUnitDelayTime, AttackUnitDelayTime)                                      \
    X(SCALAR, std::string, attackEffectSound, AttackEffectSound)                                    \
    X(SCALAR, float, attackEffectDelayTime, AttackEffectDelayTime)                                  \
    X(SCALAR, std::string, hitSound, HitSound)                                                      \
    X(SCALAR, float, hitSoundDelayTime, HitSoundDelayTime)                                          \
    X(SCALAR, std::string, moveSound, MoveSound)                                                    \
    X(SCALAR, float, moveStartSoundDelayTime, MoveStartSoundDelayTime)                              \
    X(SCALAR, float, moveLoopDelayTime, MoveLoopDelayTime)                                          \
    X(SCALAR, std::string, deadSound, DeadSound)                                                    \
    X(SCALAR, float, deadSoundDelayTime, DeadSoundDelayTime)                                        \
    X(SCALAR, std::string, attackSkillSound, AttackSkillSound)                                      \
    X(SCALAR, float, attackSkillSoundDelayTime, AttackSkillSoundDelayTime)                          \
    X(SCALAR, std::string, idleSkillSound, IdleSkillSound)                                          \
    X(SCALAR, float, idleSkillSoundDelayTime, IdleSkillSoundDelayTime)                              \
    X(SCALAR, std::string, moveSkillSound, MoveSkillSound)                                          \
    X(SCALAR, float, moveSkillSoundDelayTime, MoveSkillSoundDelayTime)                              \
    X(SCALAR, std::string, fusionDestroySound, FusionDestroySound)                                  \
    X(SCALAR, float, fusionDestroySoundDelayTime, FusionDestroySoundDelayTime)
// Counting cells from 1 in the order above, with a LIST taking as many cells as its last argument,
// attackPossibleSummonTypeList covers cells 5 to 7 and flyingType follows at 8. Adding, moving or
// resizing an entry shifts the cells after it, so the list and the table data have to change
// together.
KROV_TABLE_ROW(Unit)

class TableUnit : public TableBase<TableUnit, TableUnitData> {
public:
    // The two names in an entry serve two ways of reading: the lower-case one is the getter on a
    // row object, the capitalised one forms the static getter that takes a row number. Renaming an
    // entry therefore breaks callers of both. The base class gets no MissingRow argument here, so
    // an absent row is handled by the default of TableBase.
    KROV_TABLE_ACCESSORS(Unit)
    TableUnit();
};

// "tabledata/111_UnitStat": the numbers of one unit at one level.
#define KROV_TABLE_UnitStat(X)                        \
    X(SCALAR, int, unitLv, UnitLv)                    \
    X(SCALAR, int, baseHp, BaseHp)                    \
    X(SCALAR, int, attack, Attack)                    \
    X(SCALAR, int, buildingAttack, BuildingAttack)    \
    X(SCALAR, int, shieldHP, ShieldHP)                \
    X(SCALAR, int, minionLV, MinionLV)                \
    X(SCALAR, float, duration, Duration)
// A row covers a single level, so a unit with 15 levels needs 15 rows here. unitLv repeats the
// level inside the row, while the route through the control table reaches the row by its number.
KROV_TABLE_ROW(UnitStat)

class TableUnitStat : public TableBase<TableUnitStat, TableUnitStatData> {
public:
    KROV_TABLE_ACCESSORS(UnitStat)
    TableUnitStat();
};

// "tabledata/120_UnitStatControl": per stat group, the unit-stat rows of
// levels 1, 2, 3 ... in order: card level L takes GetStatTableLinkByOrder(no, L - 1).
#define KROV_TABLE_UnitStatControl(X) X(LIST, int, statTableLinkList, StatTableLink, 15)
// Orders count from 0 and levels from 1: card level 3 reads order 2, the third cell. The list has
// 15 cells, so order 14 serves level 15, the highest level a group can describe.
KROV_TABLE_ROW(UnitStatControl)

class TableUnitStatControl : public TableBase<TableUnitStatControl, TableUnitStatControlData> {
public:
    // GetStatTableLinkByOrder comes from the StatTableLink name in the column list; its result is
    // a row number for TableUnitStat, not a stat value.
    KROV_TABLE_ACCESSORS(UnitStatControl)
    TableUnitStatControl();
};

// "tabledata/65_UnitFeature": the feature tags (UI strings) of a card's info page.
#define KROV_TABLE_UnitFeature(X) X(TEXT_LIST, unitFeature, UnitFeature, 7)
// TEXT_LIST takes no element type, unlike LIST: its cells stand for UI strings, whereas the sound
// and resource names of a unit are plain std::string cells.
KROV_TABLE_ROW(UnitFeature)

class TableUnitFeature : public TableBase<TableUnitFeature, TableUnitFeatureData> {
public:
    KROV_TABLE_ACCESSORS(UnitFeature)
    TableUnitFeature();
};

}  // namespace krov

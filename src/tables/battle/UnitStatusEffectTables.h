#pragma once

#include <string>
#include <vector>

#include "tables/core/Table.h"

namespace krov {

enum class UnitStatusEffectType : int;

// "tabledata/116_UnitStatusEffectAdd": an effect set, up to two pairs of an
// effect type and its level-1 row in the status-effect table. An attacker of
// card level L puts on row B + L - 1 of each pair (type, B), so the rows of
// one effect are laid out consecutively by level.
#define KROV_TABLE_UnitStatusEffectAdd(X)                                              \
    X(GROUP, 2, 2)                                                                     \
    X(LIST, UnitStatusEffectType, statusEffectTypeList, StatusEffectType, 2)           \
    X(LIST, int, statusEffectStatList, StatusEffectStat, 2)
KROV_TABLE_ROW(UnitStatusEffectAdd)

class TableUnitStatusEffectAdd : public TableBase<TableUnitStatusEffectAdd, TableUnitStatusEffectAddData> {
public:
    KROV_TABLE_ACCESSORS(UnitStatusEffectAdd)
    TableUnitStatusEffectAdd();
};

// "tabledata/117_UnitStatusEffect": the numbers of one effect at one level.
#define KROV_TABLE_UnitStatusEffect(X)                                  \
    X(SCALAR, float, specialDamage, SpecialDamage)                      \
    X(SCALAR, float, specialBuildingDamage, SpecialBuildingDamage)      \
    X(SCALAR, float, cardInfoDurationValue, CardInfoDurationValue)      \
    X(SCALAR, float, statusEffectDuration, StatusEffectDuration)        \
    X(SCALAR, float, statusEffectApplyTime, StatusEffectApplyTime)      \
    X(SCALAR, float, reStartTime, ReStartTime)                          \
    X(SCALAR, float, damageValue, DamageValue)                          \
    X(SCALAR, float, moveSpeedRate, MoveSpeedRate)                      \
    X(SCALAR, float, attackSpeedRate, AttackSpeedRate)                  \
    X(SCALAR, float, magnetMovePos, MagnetMovePos)                      \
    X(SCALAR, float, knockbackPow, KnockbackPow)                        \
    X(SCALAR, std::string, prefabName, PrefabName)                      \
    X(SCALAR, int, statusShaderR, StatusShaderR)                        \
    X(SCALAR, int, statusShaderG, StatusShaderG)                        \
    X(SCALAR, int, statusShaderB, StatusShaderB)
KROV_TABLE_ROW(UnitStatusEffect)

class TableUnitStatusEffect : public TableBase<TableUnitStatusEffect, TableUnitStatusEffectData> {
public:
    KROV_TABLE_ACCESSORS(UnitStatusEffect)
    TableUnitStatusEffect();
};

}  // namespace krov

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "tables/core/Table.h"

namespace krov {

enum class UnitStatusEffectType : int;

// One effect an attack carries: its type, the effect row of the attacker's
// level, and the level-1 row that holds the effect's cool time.
struct AppliedStatusEffect {
    UnitStatusEffectType type{};
    int effectTableNo = 0;
    int baseTableNo = 0;
    friend bool operator==(const AppliedStatusEffect&, const AppliedStatusEffect&) = default;
};

// "tabledata/116_UnitStatusEffectAdd": an effect set, up to two pairs of an
// effect type and its level-1 row in the status-effect table.
#define KROV_TABLE_UnitStatusEffectAdd(X)                                              \
    X(GROUP, 2, 2)                                                                     \
    X(LIST, UnitStatusEffectType, statusEffectTypeList, StatusEffectType, 2)           \
    X(LIST, int, statusEffectStatList, StatusEffectStat, 2)
KROV_TABLE_ROW(UnitStatusEffectAdd)

class TableUnitStatusEffectAdd : public TableBase<TableUnitStatusEffectAdd, TableUnitStatusEffectAddData> {
public:
    KROV_TABLE_ACCESSORS(UnitStatusEffectAdd)
    TableUnitStatusEffectAdd();

    // The effects that set `no` puts on a hit by an attacker of card level
    // `cardLevel`: for each pair (type, B), effect row B + level - 1. Effect
    // rows of one effect are laid out consecutively by level. A pair with only
    // one of its cells filled fails with std::out_of_range.
    static std::vector<AppliedStatusEffect> GetStatusEffectsByLevel(int no, int cardLevel);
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

    // The tint of an affected object, (R/255, G/255, B/255); none when any of
    // the three channels is -1.
    static std::optional<engine::Color> GetStatusShaderColor(int no);
};

}  // namespace krov

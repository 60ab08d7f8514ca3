#pragma once

// The enumerations of cards: rarity, frame, release state, special kinds and their donation and
// trading.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// Frame style of a card (card table column `cardFrame`).
#define KROV_ENUM_CardFrameType(X) X(NONE, 0) X(Coravex, 1) X(Fusion, 2)
KROV_DECLARE_ENUM(CardFrameType)

// Release state of a card (card table column `cardPublicType`).
#define KROV_ENUM_CardPublicType(X) X(NONE, 0) X(Open, 1) X(Close, 2) X(Prearranged, 3)
KROV_DECLARE_ENUM(CardPublicType)

// Rarity of a card; index of rarity-keyed lists (start levels, upgrade costs, pack contents,
// donation limits).
#define KROV_ENUM_CardRarity(X)                                                                    \
    X(NONE, 0) X(Normal, 1) X(Rare, 2) X(Unique, 3) X(Hero, 4) X(Legend, 5)
KROV_DECLARE_ENUM(CardRarity)

// Card donation to the kingdom or to one member (donation table and donation limits).
#define KROV_ENUM_DonationType(X) X(NONE, 0) X(Kingdom, 1) X(Individual, 2)
KROV_DECLARE_ENUM(DonationType)

// Rarity of a card's special.
#define KROV_ENUM_SpecialRarityType(X) X(NONE, 0) X(Normal, 1) X(Special, 2) X(Limited, 3)
KROV_DECLARE_ENUM(SpecialRarityType)

// Kind of a card special.
#define KROV_ENUM_SpecialType(X)                                                                   \
    X(NONE, 0) X(NormalSpecial, 1) X(SlotSpecial, 2) X(FusionSpecial, 3)
KROV_DECLARE_ENUM(SpecialType)

// Kind of a trading (exchange) row.
#define KROV_ENUM_TradingType(X)                                                                   \
    X(NONE, 0) X(Raid, 1) X(CostumeCard, 2) X(CostumeCastle, 3) X(CostumeGuardian, 4)
KROV_DECLARE_ENUM(TradingType)

// Detail class of a unit for the computer opponent (unit table and AI function table).
#define KROV_ENUM_UnitDetailType(X) X(NONE, 0) X(Tanker, 1) X(Normal, 2) X(BuffSpell, 3)
KROV_DECLARE_ENUM(UnitDetailType)

// The stat lines that a card information screen shows (card info control table).
#define KROV_ENUM_UnitInfoControlType(X)                                                           \
    X(NONE, 0) X(HitPoints, 1) X(ShieldHitPoints, 2) X(Damage, 3) X(AreaDamage, 4)                 \
    X(RushDamage, 5) X(DeathDamage, 6) X(DotDamage, 7) X(BuildingDamage, 8) X(DamagePerSecond, 9)  \
    X(StatusDurationTime, 10) X(InvokeTime, 11) X(FreezeDuration, 12) X(DeployTime, 13)            \
    X(LifeTime, 14) X(SpawnSpeed, 15) X(Targets, 16) X(SummonUnitLevel, 17) X(HitSpeed, 18)        \
    X(Range, 19) X(Count, 20) X(TileRange, 21) X(CardNormalReproduction, 22)                       \
    X(CardRareReproduction, 23) X(CardUniqueReproduction, 24) X(CardHeroReproduction, 25)          \
    X(CardLegendReproduction, 26) X(HitPointsReproduction, 27) X(ShieldHitPointsReproduction, 28)  \
    X(MoveSpeed, 29) X(DotBuildingDamage, 30) X(PropertyDurationTime, 31) X(SpecialUnitDamage, 32) \
    X(SpecialBuildingDamage, 33) X(PropertyDamage, 34) X(PropertyBuildingDamage, 35)               \
    X(StatusDamageDecrease, 36) X(SpawnDamage, 37) X(DoubleDamage, 38)                             \
    X(DoubleDamagePerSecond, 39) X(BuildingDamagePerSecond, 40) X(StatusDamagePerSecond, 41)       \
    X(StatusBuildingDamagePerSecond, 42) X(String, 43) X(UnitLevel, 44) X(GearDamage, 45)          \
    X(GearDamagePerSecond, 46) X(Duration, 47) X(GearBuildingDamage, 48)                           \
    X(GearBuildingDamagePerSecond, 49) X(KnockbackPow, 50)
KROV_DECLARE_ENUM(UnitInfoControlType)

}  // namespace krov

#pragma once

// The enumerations of a battle: its objects and the computer opponent. The ones that many sources
// use have a header each (LineType.h, UnitState.h, UnitSummonType.h, UnitStatusEffectType.h,
// GameResult.h, PlayMode.h), so that a change to one rebuilds only its users.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// Switch of one computer-opponent function in a row of the AI function table (list column
// `aIFunctionActivateTypeList`); only Activate turns the function on.
#define KROV_ENUM_AIFunctionActivateType(X) X(NONE, 0) X(Activate, 1)
KROV_DECLARE_ENUM(AIFunctionActivateType)

// The behaviours of the computer opponent that an AI function row lists (list column
// `aIFunctionTypeList`); they key the opponent's activation flags.
#define KROV_ENUM_AIFunctionType(X)                                                                \
    X(NONE, 0) X(UnitMiddleSummonNormal, 1) X(UnitLineWeight, 2) X(UnitTileScramble, 3)            \
    X(UnitMiddleSummonSpecial, 4) X(Building, 5) X(SpellCampGuardianAttack, 6) X(SpellWait, 7)     \
    X(ReservationStartEmoji, 8) X(ReservationEndEmoji, 9) X(SituationUserDestroyEmoji, 10)         \
    X(SituationAIDestroyEmoji, 11) X(SituationUnitDiminishEmoji, 12) X(RandomEmoji, 13)            \
    X(SummonGiveUp, 14) X(BuildingPriorityTile, 15) X(BuildingPriorityLine, 16) X(ManaReturn, 17)  \
    X(SpellUnitAttackCount, 18) X(UnitMiddleSummonRange, 19) X(UnitPlacementBuilding, 20)          \
    X(SpellMana, 21) X(UnitTopSummonNormal, 22) X(UnitBottomSummonNormal, 23)                      \
    X(UnitMiddleSummonManaCondition, 24) X(SpellSimulationAttack, 25) X(BuffSpellUnitCount, 26)    \
    X(BuffSpellUnitTotalCost, 27) X(BuffSpellCastleGuardianProximityWeight, 28)
KROV_DECLARE_ENUM(AIFunctionType)

// Whether a battle rule applies its level revision (battle-rule table column
// `battleRevisionActivateType`).
#define KROV_ENUM_BattleRevisionActivateType(X) X(NONE, 0) X(Activate, 1)
KROV_DECLARE_ENUM(BattleRevisionActivateType)

// Colour in which a battle object's view blinks.
#define KROV_ENUM_BlinkColorType(X) X(None, 0) X(Red, 1)
KROV_DECLARE_ENUM(BlinkColorType)

// Card column that marks villain cards (Villain); a villain card's summon plays the second summon
// effect.
#define KROV_ENUM_CardDifferentiateType(X) X(NONE, 0) X(Villain, 1)
KROV_DECLARE_ENUM(CardDifferentiateType)

// Correction kind (a single member).
#define KROV_ENUM_CorrectionType(X) X(NONE, 0)
KROV_DECLARE_ENUM(CorrectionType)

// Whether a unit walks or flies, and which of the two a unit may attack (unit table columns).
#define KROV_ENUM_FlyingType(X) X(NONE, 0) X(Ground, 1) X(Flying, 2)
KROV_DECLARE_ENUM(FlyingType)

// Whether a unit can take part in a fusion (unit table column `fusionActiveType`).
#define KROV_ENUM_FusionActiveType(X) X(NONE, 0) X(FusionDefault, 1)
KROV_DECLARE_ENUM(FusionActiveType)

// How the tutorial opponent sets its card levels (tutorial AI table column).
#define KROV_ENUM_LVCalibrationType(X) X(NONE, 0) X(AIBase, 1) X(UserHand, 2) X(Select, 3)
KROV_DECLARE_ENUM(LVCalibrationType)

// How a battle rule chooses its map (battle-rule table column `mapSelectType`).
#define KROV_ENUM_MapSelectType(X) X(NONE, 0) X(UserTier, 1) X(UserTierRandom, 2) X(Select, 3)
KROV_DECLARE_ENUM(MapSelectType)

// Status effects a unit is immune to (unit table list column).
#define KROV_ENUM_StatusEffectImmunityType(X)                                                      \
    X(NONE, 0) X(KnockBack, 1) X(Magnet, 2) X(PositionFixed, 3) X(MindControl, 4)                  \
    X(ExchangePosition, 5) X(DamageDecrease, 6) X(Fear, 7) X(Charmed, 8)
KROV_DECLARE_ENUM(StatusEffectImmunityType)

// Sub-check of a quest target type.
#define KROV_ENUM_SubCheckType(X) X(NONE, 0) X(ImmediatelyComplete, 1)
KROV_DECLARE_ENUM(SubCheckType)

// On which side a card's summon range shows.
#define KROV_ENUM_SummonRangeActivateType(X) X(NONE, 0) X(EnemyActivate, 1) X(AllyActivate, 2)
KROV_DECLARE_ENUM(SummonRangeActivateType)

// Whether a unit searches a new target when its target dies.
#define KROV_ENUM_TargetDeadReSearchType(X) X(NONE, 0) X(Search, 1) X(NotSearch, 2)
KROV_DECLARE_ENUM(TargetDeadReSearchType)

// Side colour of a player in battles and replays.
#define KROV_ENUM_TeamColor(X) X(NONE, 0) X(Blue, 1) X(Red, 2)
KROV_DECLARE_ENUM(TeamColor)

// The stat that a card's additional stat raises (card table column `unitAddStatType`).
#define KROV_ENUM_UnitAddStatType(X)                                                               \
    X(NONE, 0) X(BaseHp, 1) X(Attack, 2) X(BuildingAttack, 3) X(ShieldHP, 4)
KROV_DECLARE_ENUM(UnitAddStatType)

// Melee or ranged attack.
#define KROV_ENUM_UnitAttackType(X) X(NONE, 0) X(Melee, 1) X(Range, 2) X(Count, 3)
KROV_DECLARE_ENUM(UnitAttackType)

// Whether a unit is a clone.
#define KROV_ENUM_UnitCloneType(X) X(NONE, 0) X(Clone, 1)
KROV_DECLARE_ENUM(UnitCloneType)

// Which behaviour model a battle object is created with (unit table column `createType`); the names
// are those of the card each behaviour belongs to.
#define KROV_ENUM_UnitCreateType(X)                                                                \
    X(NONE, 0) X(UnitCommon, 1) X(BuildingCommon, 2) X(SpellCommon, 3) X(CampCommon, 4)            \
    X(GuardCommon, 5) X(UnitBarvolio, 6) X(UnitKestrand, 7) X(UnitTobbrel, 8) X(UnitPlimsy, 9)     \
    X(SpellTileAbsorption, 10) X(UnitSelfDestructiveness, 11) X(UnitHPSelfDestructiveness, 12)     \
    X(UnitSummonSelfDestructiveness, 13) X(UnitQuobble, 14) X(UnitJorrimac, 15)                    \
    X(BuildingVelmorran, 16) X(UnitMurvoly, 17) X(UnitThrenholt, 18) X(BuildingGrevlinTomb, 19)    \
    X(BuildingPemblecotBarracks, 20) X(UnitTavrishPup, 21) X(UnitLedrowan, 22) X(UnitIsoveth, 23)  \
    X(UnitDrubnik, 24) X(UnitGrevlin, 25) X(UnitWembrot, 26) X(UnitPellavine, 27)                  \
    X(UnitVispera, 28) X(UnitTindrel, 29) X(UnitObrentaWarriorBM, 30)                              \
    X(UnitCallowmereWarriorMM, 31) X(UnitQuorvel, 32) X(UnitElwethra, 33)                          \
    X(SpellZendriteAntidote, 34) X(FusionUnitAldermoss, 35) X(UnitQuenmara, 36)                    \
    X(UnitHalvendorRugby, 37) X(UnitSaffronel, 38) X(SpellMovingSpeedIncreaseType, 39)             \
    X(SpellMovingSpeedDecreaseType, 40) X(SpellCrandolith, 41) X(UnitMulvarro, 42)                 \
    X(UnitTobrecht, 43) X(UnitQuimbly, 44) X(BuildingTavrishBarracks, 45)                          \
    X(UnitGrisvaltKestrand, 46) X(UnitHestmire, 47) X(UnitUlvendry, 48) X(UnitGastrelle, 49)       \
    X(UnitTorvanek, 50) X(SpellBrunmantle, 51) X(UnitSkorrath, 52) X(BuildingKelvaret, 53)         \
    X(FusionUnitCommon, 54) X(FusionUnitOrrindel, 55) X(UnitVelquist, 56) X(BuildingZephrane, 57)  \
    X(UnitArwendy, 58) X(BattleMapEffectSpell, 59) X(BattleMapEffectSpellBuff, 60)                 \
    X(UnitTumbrick, 61) X(UnitTullivex, 62) X(SpellDregmoth, 63) X(UnitGorvane, 64)                \
    X(BuildingHestmireZururazud, 65)
KROV_DECLARE_ENUM(UnitCreateType)

// Where a card may be placed.
#define KROV_ENUM_UnitLocationType(X) X(NONE, 0) X(All, 1)
KROV_DECLARE_ENUM(UnitLocationType)

// How an object enters the field: None from a card placed on a tile, the others spawned by another
// object.
#define KROV_ENUM_UnitSpawnType(X)                                                                 \
    X(None, 0) X(Clone, 1) X(MoveToRight, 2) X(MoveToLeft, 3) X(Fusion, 4)
KROV_DECLARE_ENUM(UnitSpawnType)

}  // namespace krov

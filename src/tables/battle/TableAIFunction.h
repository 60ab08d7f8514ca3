/*
 * One column list describes a row of scripted opponent settings, and the table macros turn that
 * list into the row type and its lookups. The row mixes two kinds of data: single parameters read
 * by name, and function slots read by index from two parallel lists. Slots are scattered through
 * the sheet, so the column list appends each run of them to the same pair of lists in file order.
 * A reader walks both lists together and takes the parameters from their own accessors.
 */
#pragma once
#include "tables/core/Table.h"

namespace krov {

// These declarations fix the underlying type as int, which makes each enum a complete type, so
// rows can hold its values without including the enum headers. The definitions must keep the same
// underlying type, and code that names an enumerator still needs the defining header.
enum class AIFunctionActivateType : int;
// A slot is one of these values together with the activation value at the same index of the other
// list.
enum class AIFunctionType : int;
// Used both for single reaction columns and for the list of five random ones.
enum class EmoticonType : int;
// Element type of the two-cell list of attackable types.
enum class UnitDetailType : int;

// "tabledata/705_AIFunction": the scripted opponent's function switches and
// their parameters. The 26 (type, activation) slots lie in runs between the
// parameters; every run appends to the same two lists.
#define KROV_AI_FUNCTION_SLOTS(X, n) \
    X(GROUP, n, 2) X(LIST_MORE, aIFunctionTypeList, n) X(LIST_MORE, aIFunctionActivateTypeList, n)

// Entries follow the sheet's column order, so inserting, removing or moving one shifts the cells
// read by those after it. With the row number in column 0, slot 0 takes columns 1 and 2, the next
// four parameters take 3 to 6, and slot 1 takes 7 and 8. A run of n slots covers 2n cells, type
// and activation alternating. The first pair uses LIST to create the two lists, and later runs use
// LIST_MORE to extend them, so the first pair has to stay ahead. Line comments cannot go between
// the continued lines, as they would swallow the rest of the macro.
#define KROV_TABLE_AIFunction(X)                                                                           \
    X(GROUP, 1, 2)                                                                                         \
    X(LIST, AIFunctionType, aIFunctionTypeList, AIFunctionType, 1)                                         \
    X(LIST, AIFunctionActivateType, aIFunctionActivateTypeList, AIFunctionActivateType, 1)                 \
    X(SCALAR, int, middleUnitCount, MiddleUnitCount)                                                       \
    X(SCALAR, float, middleUnitManaTotal, MiddleUnitManaTotal)                                             \
    X(SCALAR, float, unitMiddleSummonPercentage, UnitMiddleSummonPercentage)                               \
    X(SCALAR, int, middleUnitManaCheck, MiddleUnitManaCheck)                                               \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, int, lineTotalManaCondition, LineTotalManaCondition)                                         \
    X(SCALAR, int, unitLineWeightMagnification, UnitLineWeightMagnification)                               \
    X(SCALAR, int, castleGuardianWeightMagnification, CastleGuardianWeightMagnification)                   \
    KROV_AI_FUNCTION_SLOTS(X, 2)                                                                           \
    X(SCALAR, float, tileScrambleActivateTime, TileScrambleActivateTime)                                   \
    X(SCALAR, int, activateTileCount, ActivateTileCount)                                                   \
    X(SCALAR, float, tileScrambleActivatePercentage, TileScrambleActivatePercentage)                       \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, float, unitMiddleSummonSpecialActivatePercentage, UnitMiddleSummonSpecialActivatePercentage) \
    KROV_AI_FUNCTION_SLOTS(X, 6)                                                                           \
    X(SCALAR, float, spellAttackSearchTime, SpellAttackSearchTime)                                         \
    X(SCALAR, int, spellCoolDownTime, SpellCoolDownTime)                                                   \
    KROV_AI_FUNCTION_SLOTS(X, 2)                                                                           \
    X(SCALAR, int, spellTotalManaCondition, SpellTotalManaCondition)                                       \
    X(SCALAR, int, spellUnitAttackCount, SpellUnitAttackCount)                                             \
    X(SCALAR, int, aggroUnitWeightValue, AggroUnitWeightValue)                                             \
    X(LIST, UnitDetailType, aISpellAttackableTypeListList, AISpellAttackableTypeList, 2)                   \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, float, reservationStartTime, ReservationStartTime)                                           \
    X(SCALAR, EmoticonType, reservationStartEmojiData, ReservationStartEmojiData)                          \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, float, reservationEndTime, ReservationEndTime)                                               \
    X(SCALAR, EmoticonType, reservationEndEmojiData, ReservationEndEmojiData)                              \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, EmoticonType, situationUserDestroyEmojiData, SituationUserDestroyEmojiData)                  \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, EmoticonType, situationAIDestroyEmojiData, SituationAIDestroyEmojiData)                      \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, float, situationUnitDestroyUpdateTime, SituationUnitDestroyUpdateTime)                       \
    X(SCALAR, float, situationUnitDestroyPercentage, SituationUnitDestroyPercentage)                       \
    X(SCALAR, EmoticonType, userUnitDiminishEmojiData, UserUnitDiminishEmojiData)                          \
    X(SCALAR, EmoticonType, aIUnitDiminishEmojiData, AIUnitDiminishEmojiData)                              \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, int, randomEmojiActivateTime, RandomEmojiActivateTime)                                       \
    X(LIST, EmoticonType, randomEmojiDataList, RandomEmojiData, 5)                                         \
    KROV_AI_FUNCTION_SLOTS(X, 3)                                                                           \
    X(SCALAR, int, middleLineTotalManaCondition, MiddleLineTotalManaCondition)                             \
    KROV_AI_FUNCTION_SLOTS(X, 2)                                                                           \
    X(SCALAR, int, unitCount, UnitCount)                                                                   \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, int, totalUnitCost, TotalUnitCost)                                                           \
    KROV_AI_FUNCTION_SLOTS(X, 1)                                                                           \
    X(SCALAR, int, tileCount, TileCount)                                                                   \
    X(SCALAR, int, weightValue, WeightValue)                                                               \
    X(SCALAR, float, buffSpellHPAverageBelow, BuffSpellHPAverageBelow)                                     \
    X(SCALAR, float, attackSpellSingleHPBelow, AttackSpellSingleHPBelow)
// The column list has to be defined before this point, because the row type is generated from it
// here. With no cell skipped, the slot after totalUnitCost has index 25 in both lists. A "-1" cell
// is left out of its own list, so a slot's two cells must be filled or skipped together, or later
// types would pair with the wrong activations.
KROV_TABLE_ROW(AIFunction)

class TableAIFunction : public TableBase<TableAIFunction, TableAIFunctionData, MissingRow::AnswerEmpty> {
public:
    // The word passed here must match the one given to KROV_TABLE_ROW and KROV_TABLE_DEFINE, since
    // the names of the table, its row type and its column list share it. The constructor declared
    // below gets its body from KROV_TABLE_DEFINE in the source file.
    KROV_TABLE_ACCESSORS(AIFunction)
    TableAIFunction();
};

}  // namespace krov

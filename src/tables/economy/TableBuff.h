#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

enum class RankCalculateType : int;
enum class ShopBuffType : int;
enum class WealthType : int;

// "tabledata/810_Buff": the buffs a user can own for a time; an owned buff is
// a ShopItem of wealth type Buff whose wealth value is the row number here.
#define KROV_TABLE_Buff(X)                                                       \
    X(SCALAR, int, emoticonUseType, EmoticonUseType)                             \
    X(SCALAR, int, shopItemLink, ShopItemLink)                                   \
    X(SCALAR, std::string, buffUIRoute, BuffUIRoute)                             \
    X(SCALAR, std::string, buffIconName, BuffIconName)                           \
    X(SCALAR, std::string, subBuffIconName, SubBuffIconName)                     \
    X(SCALAR, int, immediatelyEffect, ImmediatelyEffect)                         \
    X(SCALAR, int, immediatelyEffectValue, ImmediatelyEffectValue)               \
    X(SCALAR, int, buffContinueTime, BuffContinueTime)                           \
    X(SCALAR, int, buffCoolDownTime, BuffCoolDownTime)                           \
    X(SCALAR, ShopBuffType, buffContinueImmediately, BuffContinueImmediately)    \
    X(SCALAR, RankCalculateType, calculateType, CalculateType)                   \
    X(SCALAR, float, buffContinueImmediatelyValue, BuffContinueImmediatelyValue) \
    X(LIST, WealthType, buffApplyTypeList, BuffApplyType, 10)                    \
    X(TEXT, buffApplyTooltipString, BuffApplyTooltipString)                      \
    X(TEXT, packOpenString, PackOpenString)
KROV_TABLE_ROW(Buff)

class TableBuff : public TableBase<TableBuff, TableBuffData> {
public:
    KROV_TABLE_ACCESSORS(Buff)
    TableBuff();

    // The buff's value in display units: a Percentage fraction times 100, an
    // amount unchanged; 0 for another calculation type or a missing row (logged).
    static float GetBuffApplyInfoValue(int buffTableNo);
    static float GetBuffApplyInfoValue(const TableBuffData* buffTableData);
    // The value as display text: whole percent with "%", or the amount with
    // grouped digits; empty for another calculation type or a missing row (logged).
    static std::string GetBuffApplyInfoValueString(int buffTableNo);
    static std::string GetBuffApplyInfoValueString(const TableBuffData* buffTableData);
};

}  // namespace krov

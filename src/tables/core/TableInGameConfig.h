/*
 * Builds a small settings table from one macro list: the list yields the row type
 * TableInGameConfigData, which the table class then serves through its base. Switch-like columns
 * are typed int, not bool, so callers get a number and test it themselves.
 */
#pragma once

#include "tables/core/Table.h"

namespace krov {

// "tabledata/904_InGameConfig": the battle arithmetic, summon latency and
// start-up switches, read from row 1.
#define KROV_TABLE_InGameConfig(X)                                                                   \
    X(SCALAR, int, isRoundingValue, IsRoundingValue)                                                 \
    X(SCALAR, int, systemSummonLatency, SystemSummonLatency)                                         \
    X(SCALAR, int, useColdGameRequestInDestroyUnitResponse, UseColdGameRequestInDestroyUnitResponse) \
    X(SCALAR, int, isViewingPrologueAfterAB, IsViewingPrologueAfterAB)
// Must stand after the column list it expands and before the class, which names the generated row
// type as a template argument.
KROV_TABLE_ROW(InGameConfig)

class TableInGameConfig : public TableBase<TableInGameConfig, TableInGameConfigData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(InGameConfig)
    TableInGameConfig();
};

}  // namespace krov

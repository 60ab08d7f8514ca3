/*
 * Declares the tables that drive opponent matching. A battle mode's control row links to its first
 * step through `mainMatchingDataLink`, and each step names the following one through `nextLink`.
 * Revisions stand apart from that chain and are told apart by condition type and card rarity.
 */
#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class BattleModeType : int;
enum class CardRarity : int;
enum class MatchingConditionType : int;

// "tabledata/303_MatchingConditionControl": a battle mode's first matching step.
#define KROV_TABLE_MatchingConditionControl(X)    \
    X(SCALAR, BattleModeType, modeType, ModeType) \
    X(SCALAR, int, mainMatchingDataLink, MainMatchingDataLink) X(SCALAR, int, battlePointLink, BattlePointLink)
KROV_TABLE_ROW(MatchingConditionControl)

class TableMatchingConditionControl
    : public TableBase<TableMatchingConditionControl, TableMatchingConditionControlData, MissingRow::AnswerEmpty> {
public:
    // A missing row gives an empty answer here, so callers must check the result before reading
    // the link to the first step.
    KROV_TABLE_ACCESSORS(MatchingConditionControl)
    TableMatchingConditionControl();
};

// "tabledata/304_MainMatchingCondition": a chain of matching steps. Unlike
// its two neighbours, its accessors fail the caller over a missing row.
#define KROV_TABLE_MainMatchingCondition(X)    \
    X(SCALAR, int, nextLink, NextLink)         \
    X(SCALAR, int, timeIncrease, TimeIncrease) \
    X(LIST, float, mainMatchingConditionList, MainMatchingCondition, 1) X(SCALAR, int, aIMatching, AIMatching)
// `mainMatchingConditionList` has a single column but is still a list, so it is read by index.
KROV_TABLE_ROW(MainMatchingCondition)

class TableMainMatchingCondition : public TableBase<TableMainMatchingCondition, TableMainMatchingConditionData> {
public:
    // A broken `nextLink` therefore fails at the lookup.
    KROV_TABLE_ACCESSORS(MainMatchingCondition)
    TableMainMatchingCondition();
};

// "tabledata/306_MatchingReviseInfo": revisions per matching condition and card rarity.
#define KROV_TABLE_MatchingReviseInfo(X)                                       \
    X(SCALAR, MatchingConditionType, reviseConditionType, ReviseConditionType) \
    X(SCALAR, CardRarity, cardRarityType, CardRarityType)                      \
    X(SCALAR, float, reviseValue, ReviseValue)
KROV_TABLE_ROW(MatchingReviseInfo)

class TableMatchingReviseInfo
    : public TableBase<TableMatchingReviseInfo, TableMatchingReviseInfoData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(MatchingReviseInfo)
    TableMatchingReviseInfo();
};

}  // namespace krov

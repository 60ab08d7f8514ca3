#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

enum class BattleModeType : int;

// "tabledata/240_BattleMode": one row per kind of battle. A row's number is
// its mode type, so readers also look a mode up by passing the type as number.
#define KROV_TABLE_BattleMode(X)                                                            \
    X(SCALAR, BattleModeType, modeType, ModeType)                                           \
    X(SCALAR, int, battleModeTierLimit, BattleModeTierLimit)                                \
    X(TEXT, contentName, ContentName)                                                       \
    X(LIST, int, battleRuleList, BattleRule, 10)                                            \
    X(SCALAR, int, resultProcessingTime, ResultProcessingTime)                              \
    X(SCALAR, int, initTicket, InitTicket)                                                  \
    X(SCALAR, int, addTicketLink, AddTicketLink)                                            \
    X(SCALAR, int, countOfTicketsUsed, CountOfTicketsUsed)                                  \
    X(LIST, int, victoryWealthRewardLinkList, VictoryWealthRewardLink, 2)                   \
    X(SCALAR, int, crystalPoint, CrystalPoint)                                              \
    X(SCALAR, int, sameUserMatchingLimitTime, SameUserMatchingLimitTime)                    \
    X(SCALAR, int, gameStartWaitTime, GameStartWaitTime)                                    \
    X(SCALAR, int, memberCount, MemberCount)                                                \
    X(SCALAR, int, battleModeCardHandCount, BattleModeCardHandCount)                        \
    X(SCALAR, int, tileSize, TileSize)                                                      \
    X(LIST, std::string, battleRewardImageList, BattleRewardImage, 7)                       \
    X(SCALAR, int, wincardWinPoint, WincardWinPoint)                                        \
    X(SCALAR, int, wincardPlunderPoint, WincardPlunderPoint)
KROV_TABLE_ROW(BattleMode)

class TableBattleMode : public TableBase<TableBattleMode, TableBattleModeData> {
public:
    KROV_TABLE_ACCESSORS(BattleMode)
    TableBattleMode();

    // The first row of that mode type in file order; none, with an error
    // logged, when no row has it.
    static const TableBattleModeData* GetDataByType(BattleModeType battleModeType);
};

}  // namespace krov

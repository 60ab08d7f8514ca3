/*
 * Describes the mini-game sheet once, as a list of columns, and derives both the row type and the
 * table from it. KROV_TABLE_ROW turns the list into TableZorpGameData, whose getters carry the
 * lower-case names, as in `zorpGameType()`. TableZorpGame then hands that row type to TableBase
 * and adds a static search by game type. The order of the list matters, because the entries follow
 * the order of the cells.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// Declared with a fixed underlying type, so the row can hold it by value without its enumerators
// being visible here. It types two columns: the game's own life type and the one for watching an
// ad.
enum class ZorpGameLifeType : int;
// The full definition must keep `int` as its underlying type, or the two declarations conflict.
enum class ZorpGameType : int;

// "tabledata/1601_ZorpGame": the lobby mini-games. Cells 13-22 are five
// (help picture, help text) pairs that fill independently; 23-25 the rewards.
#define KROV_TABLE_ZorpGame(X)                                           \
    X(SCALAR, int, zorpGameUseType, ZorpGameUseType)                     \
    X(SCALAR, std::string, gamePackImageRoute, GamePackImageRoute)       \
    X(SCALAR, std::string, gamePackImage, GamePackImage)                 \
    X(TEXT, gameTitle, GameTitle)                                        \
    X(TEXT, gameDescription, GameDescription)                            \
    X(SCALAR, ZorpGameType, zorpGameType, ZorpGameType)                  \
    X(SCALAR, std::string, gamePrefab, GamePrefab)                       \
    X(SCALAR, ZorpGameLifeType, zorpGameLifeType, ZorpGameLifeType)      \
    X(SCALAR, int, lifeValue, LifeValue)                                 \
    X(SCALAR, int, addLifeInfo, AddLifeInfo)                             \
    X(SCALAR, ZorpGameLifeType, aDWatchLifeType, ADWatchLifeType)        \
    X(SCALAR, int, aDWatchAddLifeValue, ADWatchAddLifeValue)             \
    X(GROUP, 5, 2)                                                       \
    X(LIST, std::string, gameHelpImageList, GameHelpImage, 5)            \
    X(TEXT_LIST, gameHelpDescription, GameHelpDescription, 5)            \
    X(LIST, int, rewardList, Reward, 3)
// Must stand after the column list and before the class, which names TableZorpGameData as a
// template argument. The twelve entries ahead of GROUP take cells 1-12, GROUP covers 5 x 2 = 10
// cells (13-22), and the three rewards follow. The third help pair, for example, sits in cells 17
// and 18. An entry added before GROUP moves all the later ones by a cell.
KROV_TABLE_ROW(ZorpGame)

class TableZorpGame : public TableBase<TableZorpGame, TableZorpGameData> {
public:
    // The constructor declared below is defined by KROV_TABLE_DEFINE in the source file, which
    // also names the sheet. The class passes no MissingRow argument, so the default of TableBase
    // decides how a missing row is handled.
    KROV_TABLE_ACCESSORS(ZorpGame)
    TableZorpGame();

    // The first row in file order of that mini-game, or none.
    static const TableZorpGameData* GetZorpGameDataByZorpGameType(ZorpGameType gameType);
};

}  // namespace krov

/*
 * Binds the mini-game table to its sheet and adds a lookup by game type beside the access by row
 * number.
 */
#include "tables/content/TableZorpGame.h"

namespace krov {

KROV_TABLE_DEFINE(ZorpGame, "tabledata/1601_ZorpGame")

const TableZorpGameData* TableZorpGame::GetZorpGameDataByZorpGameType(ZorpGameType gameType) {
    // The game type is an ordinary cell and not the row number, so the row has to be searched for.
    // Callers must handle a null result, which means that no row carries the type. The predicate
    // captures `gameType` by reference and so must not outlive this call.
    return FindFirstRow([&](const TableZorpGameData& row) { return row.zorpGameType() == gameType; });
}

}  // namespace krov

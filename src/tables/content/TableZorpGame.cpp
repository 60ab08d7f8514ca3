#include "tables/content/TableZorpGame.h"

namespace krov {

KROV_TABLE_DEFINE(ZorpGame, "tabledata/1601_ZorpGame")

const TableZorpGameData* TableZorpGame::GetZorpGameDataByZorpGameType(ZorpGameType gameType) {
    for (const auto& [no, row] : GetSheet())
        if (row->zorpGameType() == gameType) return row.get();
    return nullptr;
}

}  // namespace krov

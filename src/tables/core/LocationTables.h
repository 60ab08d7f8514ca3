#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// "tabledata/1002_CounntyCodeString": the locations players and kingdoms choose.
#define KROV_TABLE_CounntyCodeString(X)                                              \
    X(TEXT, locationString, LocationString) X(SCALAR, std::string, locationAlpha2, LocationAlpha2) \
        X(SCALAR, std::string, spriteName, SpriteName)
KROV_TABLE_ROW(CounntyCodeString)

class TableCounntyCodeString
    : public TableBase<TableCounntyCodeString, TableCounntyCodeStringData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(CounntyCodeString)
    TableCounntyCodeString();
};

// "tabledata/905_LobbyConfig": lobby settings, read from row 1.
#define KROV_TABLE_LobbyConfig(X)                                    \
    X(SCALAR, int, openCouponCodeWorld, OpenCouponCodeWorld) \
    X(SCALAR, int, showBattleGuideFingerWorld, ShowBattleGuideFingerWorld)
KROV_TABLE_ROW(LobbyConfig)

class TableLobbyConfig : public TableBase<TableLobbyConfig, TableLobbyConfigData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(LobbyConfig)
    TableLobbyConfig();
};

}  // namespace krov

#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// "tabledata/704_AIBaseInfo": the computer opponent's base levels for a user
// level (the row number); card levels by rarity, Normal first.
#define KROV_TABLE_AIBaseInfo(X)               \
    X(SCALAR, int, aICastleLv, AICastleLv)     \
    X(SCALAR, int, aIGuardianLv, AIGuardianLv) \
    X(LIST, int, aICardLvList, AICardLv, 5)
KROV_TABLE_ROW(AIBaseInfo)

class TableAIBaseInfo : public TableBase<TableAIBaseInfo, TableAIBaseInfoData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(AIBaseInfo)
    TableAIBaseInfo();
};

// "tabledata/706_AICalibration": signed level offsets a scripted opponent adds.
#define KROV_TABLE_AICalibration(X)            \
    X(SCALAR, int, aICastleLv, AICastleLv)     \
    X(SCALAR, int, aIGuardianLv, AIGuardianLv) \
    X(SCALAR, int, aINormalLv, AINormalLv)     \
    X(SCALAR, int, aIRareLv, AIRareLv)         \
    X(SCALAR, int, aIUltimate, AIUltimate)     \
    X(SCALAR, int, aIHeroLv, AIHeroLv)         \
    X(SCALAR, int, aILegendLv, AILegendLv)
KROV_TABLE_ROW(AICalibration)

class TableAICalibration : public TableBase<TableAICalibration, TableAICalibrationData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(AICalibration)
    TableAICalibration();
};

// "tabledata/707_AINickName": names of computer opponents in ladder battles,
// numbered 1 to N; taken as written, not localised.
#define KROV_TABLE_AINickName(X) X(SCALAR, std::string, aINickName, AINickName)
KROV_TABLE_ROW(AINickName)

class TableAINickName : public TableBase<TableAINickName, TableAINickNameData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(AINickName)
    TableAINickName();
};

}  // namespace krov

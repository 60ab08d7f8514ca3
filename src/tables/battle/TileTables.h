#pragma once

#include <vector>

#include "tables/core/Table.h"

namespace krov {

enum class TeamColor : int;
enum class UnitStatusEffectType : int;

// "tabledata/221_StageTileInit": the tiles of one lane each team owns at the
// start, each team counting from its own end of the lane.
#define KROV_TABLE_StageTileInit(X) \
    X(LIST, int, team1TileNoList, Team1TileNo, 20) X(LIST, int, team2TileNoList, Team2TileNo, 20)
KROV_TABLE_ROW(StageTileInit)

class TableStageTileInit : public TableBase<TableStageTileInit, TableStageTileInitData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(StageTileInit)
    TableStageTileInit();
};

// "tabledata/222_StageFixedTIleInit": the same layout for tiles no unit can capture.
#define KROV_TABLE_StageFixedTIleInit(X)                     \
    X(LIST, int, team1FixedTileNoList, Team1FixedTileNo, 20) \
    X(LIST, int, team2FixedTileNoList, Team2FixedTileNo, 20)
KROV_TABLE_ROW(StageFixedTIleInit)

class TableStageFixedTIleInit
    : public TableBase<TableStageFixedTIleInit, TableStageFixedTIleInitData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(StageFixedTIleInit)
    TableStageFixedTIleInit();
};

// "tabledata/118_StatusInfo": the effect types that hold back a new effect of a type.
#define KROV_TABLE_StatusInfo(X)                                                \
    X(SCALAR, UnitStatusEffectType, unitStatusEffectType, UnitStatusEffectType) \
    X(LIST, UnitStatusEffectType, statusNotOverlapList, StatusNotOverlap, 10)
KROV_TABLE_ROW(StatusInfo)

class TableStatusInfo : public TableBase<TableStatusInfo, TableStatusInfoData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(StatusInfo)
    TableStatusInfo();

    // The first row in file order of that effect type, or none.
    static const TableStatusInfoData* GetStatusInfoData(UnitStatusEffectType type);
};

// "tabledata/220_TeamColor": a set of team colours.
#define KROV_TABLE_TeamColor(X)                    \
    X(SCALAR, TeamColor, alliesColor, AlliesColor) \
    X(SCALAR, TeamColor, enemiesColor, EnemiesColor) X(SCALAR, TeamColor, neutralColor, NeutralColor)
KROV_TABLE_ROW(TeamColor)

class TableTeamColor : public TableBase<TableTeamColor, TableTeamColorData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(TeamColor)
    TableTeamColor();
};

}  // namespace krov

#pragma once

#include <string>

#include "tables/core/Table.h"

namespace engine {
class Random;
}

namespace krov {

enum class LineType : int;
enum class LVCalibrationType : int;

// "tabledata/703_TutorialAI": scripted computer opponents. Columns 19-114
// are 32 script steps of three cells (lane, time, card); each list skips its
// own "-1" cells, so the data fills or skips a step's three cells together.
#define KROV_TABLE_TutorialAI(X)                                                          \
    X(TEXT, aiName, AiName)                                                               \
    X(SCALAR, int, aITrophymin, AITrophymin)                                              \
    X(SCALAR, int, aITrophymax, AITrophymax)                                              \
    X(SCALAR, int, aITrophyMinusPermissibleRange, AITrophyMinusPermissibleRange)          \
    X(SCALAR, int, aITrophyPlusPermissibleRange, AITrophyPlusPermissibleRange)            \
    X(SCALAR, int, mapData, MapData)                                                      \
    X(SCALAR, int, topLine, TopLine)                                                      \
    X(SCALAR, int, bottomLine, BottomLine)                                                \
    X(SCALAR, int, aICastleRevise, AICastleRevise)                                        \
    X(SCALAR, int, aIGuardianRevise, AIGuardianRevise)                                    \
    X(SCALAR, std::string, aIFancyicon, AIFancyicon)                                      \
    X(SCALAR, int, aIEmoticon, AIEmoticon)                                                \
    X(SCALAR, float, aICostSpeed, AICostSpeed)                                            \
    X(SCALAR, LVCalibrationType, lVCalibrationType, LVCalibrationType)                    \
    X(SCALAR, int, calibrationData, CalibrationData)                                      \
    X(SCALAR, int, initMana, InitMana)                                                    \
    X(SCALAR, int, limitTime, LimitTime)                                                  \
    X(SCALAR, int, aIFunctionData, AIFunctionData)                                        \
    X(GROUP, 32, 3)                                                                       \
    X(LIST, LineType, summonLineList, SummonLine, 32)                                     \
    X(LIST, int, summonTimeList, SummonTime, 32)                                          \
    X(LIST, int, unitNoLinkList, UnitNoLink, 32)
KROV_TABLE_ROW(TutorialAI)

class TableTutorialAI : public TableBase<TableTutorialAI, TableTutorialAIData> {
public:
    KROV_TABLE_ACCESSORS(TutorialAI)
    TableTutorialAI();
};

// The trophies the opponent shows to a player with `ladderPoints`: uniform
// over the opponent's own range narrowed to the row's window around the
// player, both ends included. When the two do not overlap, the bound of the
// opponent's range nearest the player.
int DrawShownTrophies(const TableTutorialAIData& ai, int ladderPoints, engine::Random& random);
// The same from the engine's random source.
int DrawShownTrophies(const TableTutorialAIData& ai, int ladderPoints);

}  // namespace krov

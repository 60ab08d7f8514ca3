#pragma once

#include <string>

#include "framework/enums/GameEnums.h"
#include "tables/core/Table.h"

namespace krov {

// "tabledata/601_Quest": the quests and the first step of each.
#define KROV_TABLE_Quest(X)                         \
    X(SCALAR, QuestType, questType, QuestType)      \
    X(SCALAR, int, beginDetailNo, BeginDetailNo)
KROV_TABLE_ROW(Quest)

class TableQuest : public TableBase<TableQuest, TableQuestData> {
public:
    KROV_TABLE_ACCESSORS(Quest)
    TableQuest();
};

// "tabledata/602_QuestDetail": the steps of a quest, chained by their link,
// and the count each step needs before its reward.
#define KROV_TABLE_QuestDetail(X)                          \
    X(SCALAR, int, questLinkTableNo, QuestLinkTableNo)     \
    X(SCALAR, int, questCount, QuestCount)
KROV_TABLE_ROW(QuestDetail)

class TableQuestDetail : public TableBase<TableQuestDetail, TableQuestDetailData> {
public:
    KROV_TABLE_ACCESSORS(QuestDetail)
    TableQuestDetail();
};

// "tabledata/603_QuestTargetTypeControl": one row per quest target type.
#define KROV_TABLE_QuestTargetTypeControl(X)                      \
    X(SCALAR, QuestTargetType, questTargetType, QuestTargetType) \
    X(SCALAR, SubCheckType, subCheck, SubCheck)
KROV_TABLE_ROW(QuestTargetTypeControl)

class TableQuestTargetTypeControl : public TableBase<TableQuestTargetTypeControl, TableQuestTargetTypeControlData> {
public:
    KROV_TABLE_ACCESSORS(QuestTargetTypeControl)
    TableQuestTargetTypeControl();
};

// "tabledata/701_TutorialControl": the tutorial sections and their first step.
#define KROV_TABLE_TutorialControl(X)                              \
    X(SCALAR, TutorialSkipType, tutorialSkipType, TutorialSkipType) \
    X(SCALAR, int, table702StartNo, Table702StartNo)
KROV_TABLE_ROW(TutorialControl)

class TableTutorialControl : public TableBase<TableTutorialControl, TableTutorialControlData> {
public:
    KROV_TABLE_ACCESSORS(TutorialControl)
    TableTutorialControl();
};

// "tabledata/964_GameTip": the tips shown while the player waits.
#define KROV_TABLE_GameTip(X) X(TEXT, gameTipString, GameTipString)
KROV_TABLE_ROW(GameTip)

class TableGameTip : public TableBase<TableGameTip, TableGameTipData> {
public:
    KROV_TABLE_ACCESSORS(GameTip)
    TableGameTip();
};

// "tabledata/965_LoadingImage": the loading-screen pictures and the colour
// around them (0-255 per channel).
#define KROV_TABLE_LoadingImage(X)                                  \
    X(SCALAR, std::string, imageRoute, ImageRoute)                  \
    X(SCALAR, std::string, loadingImageName, LoadingImageName)      \
    X(SCALAR, int, loadingBackgroundR, LoadingBackgroundR)          \
    X(SCALAR, int, loadingBackgroundG, LoadingBackgroundG)          \
    X(SCALAR, int, loadingBackgroundB, LoadingBackgroundB)
KROV_TABLE_ROW(LoadingImage)

class TableLoadingImage : public TableBase<TableLoadingImage, TableLoadingImageData> {
public:
    KROV_TABLE_ACCESSORS(LoadingImage)
    TableLoadingImage();
};

}  // namespace krov

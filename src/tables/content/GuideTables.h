#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

enum class QuestCountResetType : int;
enum class QuestTargetPath : int;
enum class QuestTargetType : int;
enum class QuestType : int;
enum class RepeatType : int;
enum class SubCheckType : int;
enum class TutorialSkipType : int;

// "tabledata/601_Quest": the quests, each starting at its first step.
#define KROV_TABLE_Quest(X)                                                \
    X(SCALAR, QuestType, questType, QuestType)                             \
    X(TEXT, questTitle, QuestTitle)                                        \
    X(SCALAR, int, questOrder, QuestOrder)                                 \
    X(SCALAR, int, beginDetailNo, BeginDetailNo)                           \
    X(SCALAR, int, questExposureTime, QuestExposureTime)                   \
    X(SCALAR, int, questCoolDownTime, QuestCoolDownTime)                   \
    X(SCALAR, QuestCountResetType, questCountReset, QuestCountReset)       \
    X(SCALAR, RepeatType, repeatType, RepeatType)
KROV_TABLE_ROW(Quest)

class TableQuest : public TableBase<TableQuest, TableQuestData> {
public:
    KROV_TABLE_ACCESSORS(Quest)
    TableQuest();
};

// "tabledata/602_QuestDetail": the steps of a quest, chained by their link
// (-1 ends the chain). Up to three rewards, each an interleaved group of
// (image name, name colour, shop item, amount).
#define KROV_TABLE_QuestDetail(X)                                            \
    X(TEXT, questTitle, QuestTitle)                                          \
    X(SCALAR, QuestTargetType, questTargetType, QuestTargetType)             \
    X(SCALAR, int, questLimitLV, QuestLimitLV)                               \
    X(SCALAR, int, questLimitTier, QuestLimitTier)                           \
    X(SCALAR, int, questLinkTableNo, QuestLinkTableNo)                       \
    X(SCALAR, int, questCount, QuestCount)                                   \
    X(SCALAR, int, questClearGauge, QuestClearGauge)                         \
    X(SCALAR, int, questClearExp, QuestClearExp)                             \
    X(SCALAR, QuestTargetPath, questTargetPath, QuestTargetPath)             \
    X(SCALAR, std::string, eventImageRoute, EventImageRoute)                 \
    X(SCALAR, std::string, eventBackGround, EventBackGround)                 \
    X(SCALAR, std::string, eventDescriptionImage, EventDescriptionImage)     \
    X(SCALAR, std::string, imageRoute, ImageRoute)                           \
    X(GROUP, 3, 4)                                                           \
    X(LIST, std::string, itemImageNameList, ItemImageName, 3)                \
    X(LIST, std::string, imageStringColorList, ImageStringColor, 3)          \
    X(LIST, int, itemCodeList, ItemCode, 3)                                  \
    X(LIST, int, questRewardCountList, QuestRewardCount, 3)                  \
    X(TEXT, questExplanation, QuestExplanation)                              \
    X(SCALAR, int, localPushMessageTableNo, LocalPushMessageTableNo)
KROV_TABLE_ROW(QuestDetail)

class TableQuestDetail : public TableBase<TableQuestDetail, TableQuestDetailData> {
public:
    KROV_TABLE_ACCESSORS(QuestDetail)
    TableQuestDetail();

    // The steps from `startDetailTableNo` to the end of its chain, the start
    // included; -1 gives 0. A step naming an absent row fails as
    // GetQuestLinkTableNo does; a chain that comes back to a visited step is
    // logged and counted up to the number of rows.
    static int GetQuestStepCount(int startDetailTableNo);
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

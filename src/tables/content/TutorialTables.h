/*
 * Lays out three tables for the tutorial: its steps, the guide popups and the card choice. They
 * share one pattern: a column list, a row type generated from it by KROV_TABLE_ROW, and a class
 * that gives itself and that row type to TableBase. The list is the single place where a column is
 * described, so its order and types have to follow the sheet. The tables hold no references to one
 * another; they share only the LadderTier type.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// These enums are declared without their enumerators, which is enough for rows to store and return
// them. Code that compares against a named value needs the full definition, and that definition
// must also have `int` as its underlying type.
enum class FingerAnchorType : int;
enum class FingerType : int;
enum class FingerUIType : int;
// Used by two of the tables: as the season promotion of a tutorial step and as the league tier
// limit of a guide popup.
enum class LadderTier : int;
enum class PauseType : int;
// Types both the limit condition and the save condition of a step, so the two columns draw on the
// same set of values.
enum class QuestTargetType : int;
enum class SkipButtonExposure : int;
enum class TutorialCharacterDirectionType : int;
enum class TutorialSkipType : int;

// "tabledata/702_Tutorial": the tutorial steps. Every list is a single cell,
// so it holds one item or none.
#define KROV_TABLE_Tutorial(X)                                                                      \
    X(SCALAR, QuestTargetType, tutorialLimitCondition, TutorialLimitCondition)                      \
    X(SCALAR, QuestTargetType, tutorialSaveCondition, TutorialSaveCondition)                        \
    X(SCALAR, int, limitLevel, LimitLevel)                                                          \
    X(SCALAR, int, limitTutorialBattleWin, LimitTutorialBattleWin)                                  \
    X(SCALAR, int, tutorialSave, TutorialSave)                                                      \
    X(SCALAR, PauseType, pauseType, PauseType)                                                      \
    X(SCALAR, SkipButtonExposure, skipButtonExposure, SkipButtonExposure)                           \
    X(SCALAR, TutorialSkipType, skipSection, SkipSection)                                           \
    X(SCALAR, int, nextTutorialLink, NextTutorialLink)                                              \
    X(SCALAR, float, delayTime, DelayTime)                                                          \
    X(SCALAR, float, tutorialKeepTime, TutorialKeepTime)                                            \
    X(SCALAR, std::string, tutorialPrefabRoute, TutorialPrefabRoute)                                \
    X(SCALAR, std::string, prefabString, PrefabString)                                              \
    X(SCALAR, float, prefabXLocation, PrefabXLocation)                                              \
    X(SCALAR, float, prefabYLocation, PrefabYLocation)                                              \
    X(SCALAR, std::string, tutorialHandUIRoute, TutorialHandUIRoute)                                \
    X(SCALAR, std::string, tutorialHandIMG, TutorialHandIMG)                                        \
    X(SCALAR, FingerType, fingerType, FingerType)                                                   \
    X(SCALAR, FingerUIType, fingerUIType, FingerUIType)                                             \
    X(SCALAR, FingerAnchorType, fingerAnchorType, FingerAnchorType)                                 \
    X(SCALAR, int, fingerAngle, FingerAngle)                                                        \
    X(SCALAR, float, xLocation, XLocation)                                                          \
    X(SCALAR, float, yLocation, YLocation)                                                          \
    X(SCALAR, int, remainSpeech, RemainSpeech)                                                      \
    X(LIST, std::string, tutorialCharacterUIRouteList, TutorialCharacterUIRoute, 1)                 \
    X(LIST, std::string, tutorialCharacterIMGList, TutorialCharacterIMG, 1)                         \
    X(LIST, float, characterXLocationList, CharacterXLocation, 1)                                   \
    X(LIST, float, characterYLocationList, CharacterYLocation, 1)                                   \
    X(LIST, TutorialCharacterDirectionType, tutorialCharacterDirectionList, TutorialCharacterDirection, 1) \
    X(LIST, float, textXLocationList, TextXLocation, 1)                                             \
    X(LIST, float, textYLocationList, TextYLocation, 1)                                             \
    X(TEXT_LIST, tutorialText, TutorialText, 1)                                                     \
    X(SCALAR, LadderTier, tutorialSeasonPromotion, TutorialSeasonPromotion)                         \
    X(LIST, int, tutorialRewardList, TutorialReward, 1)                                             \
    X(LIST, int, tutorialRewardCountList, TutorialRewardCount, 1)                                   \
    X(SCALAR, std::string, tutorialBackGroundResourceRoute, TutorialBackGroundResourceRoute)        \
    X(SCALAR, std::string, tutorialBackGroundResourceNam, TutorialBackGroundResourceNam)
// The list has 37 entries of one cell each, so the position of an entry is also its cell, counted
// from 1 after the row number: `nextTutorialLink` is cell 9 and `tutorialText` cell 32. Inserting
// an entry shifts those behind it. Since a list may be empty, readers must check its size before
// taking the first item. Reward and reward count are separate lists, so one being filled does not
// show that the other is.
KROV_TABLE_ROW(Tutorial)

class TableTutorial : public TableBase<TableTutorial, TableTutorialData> {
public:
    // No lookup is added here, unlike in the mini-game table. A step names its successor through
    // `nextTutorialLink`, an int column like the others, and nothing in this class checks or
    // follows that link.
    KROV_TABLE_ACCESSORS(Tutorial)
    TableTutorial();
};

// "tabledata/711_SoftTutorial": guide popups that open at most once.
#define KROV_TABLE_SoftTutorial(X)                                           \
    X(SCALAR, int, softTutorialSaveCondition, SoftTutorialSaveCondition)     \
    X(SCALAR, LadderTier, limitLeagueTier, LimitLeagueTier)                  \
    X(SCALAR, int, limitTier, LimitTier)                                     \
    X(SCALAR, std::string, guidePrefabPath, GuidePrefabPath)                 \
    X(SCALAR, int, activate, Activate)
// Five single-cell columns. `limitLeagueTier` is an enum while `limitTier` is a plain int, so the
// two limits cannot be compared or swapped without a cast. `activate` is likewise an int and not a
// bool.
KROV_TABLE_ROW(SoftTutorial)

class TableSoftTutorial : public TableBase<TableSoftTutorial, TableSoftTutorialData> {
public:
    // The class only gives access to the rows. It keeps no record of which popups have been
    // opened, so holding them to one opening is up to the code that uses the table.
    KROV_TABLE_ACCESSORS(SoftTutorial)
    TableSoftTutorial();
};

// "tabledata/62_TutorialCardSelect": the shop item packs offered at the
// tutorial's card choice.
#define KROV_TABLE_TutorialCardSelect(X)                                                  \
    X(LIST, int, firstInitCardEmoticonDataList, FirstInitCardEmoticonData, 8)             \
    X(LIST, int, secondInitCardDataList, SecondInitCardData, 3)
// The last argument of a LIST is the number of cells it spans. The first list takes cells 1-8 and
// the second cells 9-11, eleven in all. Raising the first count to 9 would make it take in cell 9
// and push the second list to 10-12, so the counts must change together with the sheet.
KROV_TABLE_ROW(TutorialCardSelect)

class TableTutorialCardSelect : public TableBase<TableTutorialCardSelect, TableTutorialCardSelectData> {
public:
    // The two choices stay separate lists of plain ints; the table does not resolve them to the
    // item packs they stand for.
    KROV_TABLE_ACCESSORS(TutorialCardSelect)
    TableTutorialCardSelect();
};

}  // namespace krov

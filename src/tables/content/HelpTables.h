/*
 * Declares three tables behind the help index, its pages and the lobby speech bubbles. Each table
 * is built the same way: a field macro lists the columns, the row macro turns that list into a
 * data type, and a table class derives from the shared base with itself and that data type as
 * arguments. An index entry reaches its pages by row number, so the first two tables must be
 * edited together.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// The fixed underlying type makes these enums complete here, so rows can hold them by value
// without the headers that name their values. The full definitions must keep int as well, or the
// declarations conflict.
enum class HelpType : int;
enum class LadderTier : int;
enum class SpeechBubbleImgConditionType : int;
enum class SpeechBubbleImgOnType : int;
enum class SpeechBubbleImgType : int;

// "tabledata/961_HelpControl": the entries of the help index; an entry's
// pages are the help rows detailDataBeginNo .. detailDataBeginNo + listValue - 1.
#define KROV_TABLE_HelpControl(X)                            \
    X(SCALAR, int, helpExposureOrder, HelpExposureOrder)     \
    X(TEXT, helpListName, HelpListName)                      \
    X(SCALAR, std::string, listImage, ListImage)             \
    X(SCALAR, HelpType, helpLinkType, HelpLinkType)          \
    X(SCALAR, int, listValue, ListValue)                     \
    X(SCALAR, int, detailDataBeginNo, DetailDataBeginNo)
// With detailDataBeginNo 10 and listValue 3, the entry covers help rows 10, 11 and 12; a listValue
// of 0 covers none. Renumbering help rows therefore means updating the start numbers here.
KROV_TABLE_ROW(HelpControl)

class TableHelpControl : public TableBase<TableHelpControl, TableHelpControlData> {
public:
    KROV_TABLE_ACCESSORS(HelpControl)
    TableHelpControl();
};

// "tabledata/962_Help": the pages of the help entries.
#define KROV_TABLE_Help(X)                                       \
    X(SCALAR, int, listOrder, ListOrder)                         \
    X(TEXT, listName, ListName)                                  \
    X(SCALAR, HelpType, helpLinkSend, HelpLinkSend)              \
    X(TEXT, explanationString, ExplanationString)                \
    X(SCALAR, std::string, explanationImage, ExplanationImage)
// The row type has to be generated before the class below, which names it as a template argument.
KROV_TABLE_ROW(Help)

class TableHelp : public TableBase<TableHelp, TableHelpData> {
public:
    KROV_TABLE_ACCESSORS(Help)
    TableHelp();
};

// "tabledata/963_ContentsExplanation": the lobby character's speech bubbles.
// Every list is a single cell, so it holds one entry or none.
#define KROV_TABLE_ContentsExplanation(X)                                                            \
    X(SCALAR, LadderTier, speechBubbleTierLimit, SpeechBubbleTierLimit)                              \
    X(SCALAR, SpeechBubbleImgConditionType, speechBubbleImgCondition, SpeechBubbleImgCondition)      \
    X(SCALAR, SpeechBubbleImgOnType, speechBubbleOnType, SpeechBubbleOnType)                         \
    X(SCALAR, int, speechBubbleImgFlow, SpeechBubbleImgFlow)                                         \
    X(LIST, SpeechBubbleImgType, speechBubbleImgTypeList, SpeechBubbleImgType, 1)                    \
    X(LIST, int, shopItemList, ShopItem, 1)                                                          \
    X(LIST, float, speechBubbleImgXLocationList, SpeechBubbleImgXLocation, 1)                        \
    X(LIST, float, speechBubbleImgYLocationList, SpeechBubbleImgYLocation, 1)                        \
    X(LIST, float, speechBubbleImgPlayTimeList, SpeechBubbleImgPlayTime, 1)                          \
    X(LIST, float, speechBubbleImgExposureList, SpeechBubbleImgExposure, 1)                          \
    X(TEXT_LIST, speechBubbleImgString, SpeechBubbleImgString, 1)
// The lists may be empty, so check the size before reading element 0, and check each list
// separately: a filled image type does not prove that its location, play time or text is there
// too.
KROV_TABLE_ROW(ContentsExplanation)

class TableContentsExplanation : public TableBase<TableContentsExplanation, TableContentsExplanationData> {
public:
    KROV_TABLE_ACCESSORS(ContentsExplanation)
    TableContentsExplanation();
};

}  // namespace krov

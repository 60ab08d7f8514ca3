/*
 * Describes events in tables that share the same enum types: two short ones classify events, and
 * two longer ones hold what a quest event or a shop event shows and offers. Each column list feeds
 * both the row type and the accessors of its table class, so the order and types of its entries
 * must match the table data.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// Declared with int as the underlying type so that rows can hold these enums by value without
// their definitions; the definitions must use int as well.
enum class ContentsOnType : int;
enum class EventActivate : int;
enum class EventConditionType : int;
enum class EventType : int;
enum class EventUIType : int;

// "tabledata/1102_EventControl".
#define KROV_TABLE_EventControl(X)                                        \
    X(SCALAR, EventConditionType, eventConditionType, EventConditionType) \
    X(SCALAR, ContentsOnType, contentsOnType, ContentsOnType)
KROV_TABLE_ROW(EventControl)

class TableEventControl : public TableBase<TableEventControl, TableEventControlData> {
public:
    KROV_TABLE_ACCESSORS(EventControl)
    TableEventControl();
};

// "tabledata/1104_EventList".
#define KROV_TABLE_EventList(X)                               \
    X(SCALAR, ContentsOnType, contentsOnType, ContentsOnType) \
    X(SCALAR, EventType, eventType, EventType)
// contentsOnType has the same enum type here as in the control table, so values of the two columns
// compare directly without a cast.
KROV_TABLE_ROW(EventList)

class TableEventList : public TableBase<TableEventList, TableEventListData> {
public:
    KROV_TABLE_ACCESSORS(EventList)
    TableEventList();
};

// "tabledata/1105_EventQuest": how an event quest is shown and which quest
// it runs; named by an event record's number.
#define KROV_TABLE_EventQuest(X)                                    \
    X(SCALAR, EventActivate, eventActivate, EventActivate)          \
    X(SCALAR, EventUIType, eventUIType, EventUIType)                \
    X(SCALAR, EventType, eventType, EventType)                      \
    X(SCALAR, int, questTableLink, QuestTableLink)                  \
    X(TEXT, eventTitleName, EventTitleName)                         \
    X(SCALAR, std::string, eventImageRoute, EventImageRoute)        \
    X(SCALAR, std::string, eventBanner, EventBanner)                \
    X(TEXT, eventDescription, EventDescription)
// Title and description are TEXT entries, while the image route and banner are plain std::string
// cells.
KROV_TABLE_ROW(EventQuest)

class TableEventQuest : public TableBase<TableEventQuest, TableEventQuestData> {
public:
    KROV_TABLE_ACCESSORS(EventQuest)
    TableEventQuest();
};

// "tabledata/1106_EventShop": how an event shop is shown, where it is listed
// and the packs it sells (cells 11-27).
#define KROV_TABLE_EventShop(X)                                         \
    X(SCALAR, EventActivate, eventActivate, EventActivate)              \
    X(SCALAR, int, probabilityButton, ProbabilityButton)                \
    X(SCALAR, int, eventActivateSubValue, EventActivateSubValue)        \
    X(TEXT, eventTitleName, EventTitleName)                             \
    X(SCALAR, int, shopOrder, ShopOrder)                                \
    X(SCALAR, EventUIType, eventUIType, EventUIType)                    \
    X(SCALAR, EventType, eventType, EventType)                          \
    X(SCALAR, std::string, eventImageRoute, EventImageRoute)            \
    X(SCALAR, std::string, eventBackGround, EventBackGround)            \
    X(SCALAR, std::string, eventBanner, EventBanner)                    \
    X(LIST, int, itemInfoList, ItemInfo, 17)                            \
    X(TEXT, eventDescription, EventDescription)                         \
    X(SCALAR, int, eventStartDay, EventStartDay)                        \
    X(SCALAR, int, eventStartTime, EventStartTime)                      \
    X(SCALAR, int, eventEndDay, EventEndDay)                            \
    X(SCALAR, int, eventEndTime, EventEndTime)
// Ten single cells come before itemInfoList, so its 17 cells run from 11 to 27 and
// eventDescription is cell 28. Changing the 17 moves the description and the four start and end
// columns after it.
KROV_TABLE_ROW(EventShop)

class TableEventShop : public TableBase<TableEventShop, TableEventShopData> {
public:
    // No MissingRow argument is given to the base class, so an absent row follows the default of
    // TableBase.
    KROV_TABLE_ACCESSORS(EventShop)
    TableEventShop();
};

}  // namespace krov

#pragma once

#include <string>

#include "framework/enums/GameEnumsAToL.h"
#include "tables/core/Table.h"

namespace krov {

// "tabledata/1501_PushNotification": the local alarms, each with its id,
// title, text (a format text) and default delay.
#define KROV_TABLE_PushNotification(X)                             \
    X(SCALAR, int, pushNotificationUseType, PushNotificationUseType) \
    X(SCALAR, int, registerID, RegisterID)                         \
    X(TEXT, title, Title)                                          \
    X(TEXT, contents, Contents)                                    \
    X(SCALAR, int, secondValue, SecondValue)
KROV_TABLE_ROW(PushNotification)

class TablePushNotification : public TableBase<TablePushNotification, TablePushNotificationData> {
public:
    KROV_TABLE_ACCESSORS(PushNotification)
    TablePushNotification();
};

// "tabledata/1702_FixedChattingDetail": the fixed chat phrases; a phrase is
// a format text whose argument the phrase's type names.
#define KROV_TABLE_FixedChattingDetail(X)       \
    X(SCALAR, FixedChatType, type, Type)        \
    X(TEXT, fixedChattingContent, FixedChattingContent)
KROV_TABLE_ROW(FixedChattingDetail)

class TableFixedChattingDetail : public TableBase<TableFixedChattingDetail, TableFixedChattingDetailData> {
public:
    KROV_TABLE_ACCESSORS(FixedChattingDetail)
    TableFixedChattingDetail();
};

// "tabledata/1401_Sound": the music a player can choose for the lobby.
#define KROV_TABLE_Sound(X) X(SCALAR, std::string, bGMResourceName, BGMResourceName)
KROV_TABLE_ROW(Sound)

class TableSound : public TableBase<TableSound, TableSoundData> {
public:
    KROV_TABLE_ACCESSORS(Sound)
    TableSound();
};

}  // namespace krov

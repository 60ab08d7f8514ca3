/*
 * Declares the tables for selectable lobby music and for local notifications, each as a field
 * list, a row type generated from it and a class over the shared table base. The two tables do not
 * refer to each other.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// Declared with its underlying type so that a sound row can store the tier without the enum's own
// header.
enum class LadderTier : int;

// "tabledata/1401_Sound": the lobby music the user may choose.
#define KROV_TABLE_Sound(X)                                    \
    X(SCALAR, int, soundUseType, SoundUseType)                 \
    X(SCALAR, LadderTier, bGMActivateTier, BGMActivateTier)    \
    X(SCALAR, std::string, bGMResourceName, BGMResourceName)   \
    X(TEXT, bGMTitle, BGMTitle)
KROV_TABLE_ROW(Sound)

class TableSound : public TableBase<TableSound, TableSoundData> {
public:
    KROV_TABLE_ACCESSORS(Sound)
    TableSound();
};

// "tabledata/1501_PushNotification": the local notifications, each addressed
// by its fixed row number.
#define KROV_TABLE_PushNotification(X)                                  \
    X(SCALAR, int, pushNotificationUseType, PushNotificationUseType)    \
    X(SCALAR, int, registerID, RegisterID)                              \
    X(SCALAR, int, secondValue, SecondValue)                            \
    X(TEXT, title, Title)                                               \
    X(TEXT, contents, Contents)
// Code finds a notification by its row number, so reordering or renumbering rows would make it
// pick up another notification's title and contents.
KROV_TABLE_ROW(PushNotification)

class TablePushNotification : public TableBase<TablePushNotification, TablePushNotificationData> {
public:
    KROV_TABLE_ACCESSORS(PushNotification)
    TablePushNotification();
};

}  // namespace krov

/*
 * Defines the participant records from the list that declares them.
 */
#include "wire/protocol/BattleUserRecords.h"

#include "wire/protocol/RecordCodec.h"

KROV_PROTO_BATTLE_USER_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

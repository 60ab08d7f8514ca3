/*
 * Instantiates the Record operations for the family in KROV_PROTO_BATTLE_USER_RECORDS.
 */
#include "net/protocol/BattleUserRecords.h"

#include "net/protocol/RecordCodec.h"

KROV_PROTO_BATTLE_USER_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

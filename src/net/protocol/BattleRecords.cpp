/*
 * Instantiates the Record operations for the family that KROV_PROTO_BATTLE_RECORDS lists.
 */
#include "net/protocol/BattleRecords.h"

#include "net/protocol/RecordCodec.h"

KROV_PROTO_BATTLE_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

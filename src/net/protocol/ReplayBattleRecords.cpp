/*
 * Instantiates the Record operations for the family in KROV_PROTO_REPLAY_BATTLE_RECORDS.
 */
#include "net/protocol/ReplayBattleRecords.h"

#include "net/protocol/RecordCodec.h"

KROV_PROTO_REPLAY_BATTLE_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

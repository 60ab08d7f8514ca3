/*
 * Expands KROV_PROTO_DEFINE_MESSAGE once for each record in the battle list.
 */
#include "wire/protocol/ReplayBattleRecords.h"

#include "wire/protocol/RecordCodec.h"

KROV_PROTO_REPLAY_BATTLE_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

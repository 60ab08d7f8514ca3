/*
 * Applies the defining macro to each recorded-battle record the header lists.
 */
#include "wire/protocol/BattleReplayRecords.h"

#include "wire/protocol/RecordCodec.h"

KROV_PROTO_BATTLE_REPLAY_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

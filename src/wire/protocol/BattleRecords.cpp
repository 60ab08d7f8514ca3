/*
 * Expands the header's battle record list with the defining macro.
 */
#include "wire/protocol/BattleRecords.h"

#include "wire/protocol/RecordCodec.h"

KROV_PROTO_BATTLE_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

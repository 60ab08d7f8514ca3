/*
 * Defines the answer records from the same list that declares them.
 */
#include "wire/protocol/BattleResponses.h"

#include "wire/protocol/RecordCodec.h"

KROV_PROTO_BATTLE_RESPONSES(KROV_PROTO_DEFINE_MESSAGE, KROV_PROTO_DEFINE_SCOPED_MESSAGE)

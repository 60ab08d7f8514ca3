/*
 * Defines the request envelope with its scoped requests, then RequestData.
 */
#include "wire/protocol/BattleRequests.h"

#include "wire/protocol/RecordCodec.h"

KROV_PROTO_BATTLE_REQUESTS(KROV_PROTO_DEFINE_MESSAGE, KROV_PROTO_DEFINE_SCOPED_MESSAGE)

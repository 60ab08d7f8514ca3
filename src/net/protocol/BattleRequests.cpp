/*
 * Instantiates the request records and defines their nested types' default constructors.
 */
#include "net/protocol/BattleRequests.h"

#include "net/protocol/RecordCodec.h"

KROV_PROTO_BATTLE_REQUESTS(KROV_PROTO_DEFINE_MESSAGE, KROV_PROTO_DEFINE_SCOPED_MESSAGE)

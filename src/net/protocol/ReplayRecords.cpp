/*
 * Instantiates the Record operations for the family that KROV_PROTO_REPLAY_RECORDS lists.
 */
#include "net/protocol/ReplayRecords.h"

#include "net/protocol/RecordCodec.h"

KROV_PROTO_REPLAY_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

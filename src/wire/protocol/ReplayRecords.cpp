/*
 * Expands KROV_PROTO_DEFINE_MESSAGE once for each record in the list.
 */
#include "wire/protocol/ReplayRecords.h"

#include "wire/protocol/RecordCodec.h"

KROV_PROTO_REPLAY_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

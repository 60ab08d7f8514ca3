/*
 * Instantiates the Record operations for the family that KROV_PROTO_MESSAGE_RECORDS lists.
 */
#include "net/protocol/MessageRecords.h"

#include "net/protocol/RecordCodec.h"

KROV_PROTO_MESSAGE_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

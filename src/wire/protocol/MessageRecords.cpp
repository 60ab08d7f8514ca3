/*
 * Expands the record list into the definitions behind the header's declarations.
 */
#include "wire/protocol/MessageRecords.h"

#include "wire/protocol/RecordCodec.h"

KROV_PROTO_MESSAGE_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

/*
 * Expands the envelope list into the definitions behind the header's declarations.
 */
#include "wire/protocol/MessageProtocol.h"

#include "wire/protocol/RecordCodec.h"

KROV_PROTO_MESSAGE_ENVELOPES(KROV_PROTO_DEFINE_SCOPED_MESSAGE)

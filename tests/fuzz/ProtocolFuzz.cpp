// The battle server's messages.

#include "DecodeFuzz.h"
#include "wire/protocol/BattleRequests.h"
#include "wire/protocol/BattleResponses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No byte selects the type: each input is decoded as Response, then as Request.
    return fuzzsupport::DecodeRecords<Protocol::Response, Protocol::Request>(data, size);
}

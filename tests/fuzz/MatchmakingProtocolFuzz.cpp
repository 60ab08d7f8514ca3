// The matchmaking server's envelopes.

#include "DecodeFuzz.h"
#include "wire/protocol/MatchmakingProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The same bytes are tried as a Response first, then afresh as a Request.
    return fuzzsupport::DecodeRecords<MatchmakingProtocol::Response, MatchmakingProtocol::Request>(data, size);
}

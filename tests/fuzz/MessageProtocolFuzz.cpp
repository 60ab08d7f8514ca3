// The message server's envelopes.

#include "DecodeFuzz.h"
#include "wire/protocol/MessageProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both types get the whole input; bytes that one refuses still reach the other.
    return fuzzsupport::DecodeRecords<MessageProtocol::Response, MessageProtocol::Request>(data, size);
}

// The battle link's byte stream: frames one after the other, as received.

#include <cstdlib>

#include "wire/protocol/BattlePacket.h"
#include "wire/protocol/ProtocolError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    krov::proto::ByteView received(data, size);
    try {
        while (auto frame = krov::proto::DecodeFrame(received)) {
            if (frame->length == 0 || frame->length > received.size()) std::abort();
            received = received.subspan(frame->length);
        }
    } catch (const krov::proto::ProtocolError&) {
    }
    return 0;
}

#pragma once

// Decodes bytes as a record in both framings. A record that decodes must
// encode again to bytes that decode and encode to the same bytes (compared
// as bytes, since a float may be NaN); a failure must be the decoder's own error.

#include <cstdlib>

#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/Wire.h"

namespace fuzzsupport {

template <class M>
void DecodeRecord(krov::proto::ByteView bytes) {
    try {
        const M record = M::Deserialize(bytes);
        krov::proto::Bytes again;
        try {
            again = M::SerializeToBytes(record);
        } catch (const krov::proto::MissingFieldError&) {
            return;  // decoding does not ask for required fields
        }
        if (M::SerializeToBytes(M::Deserialize(again)) != again) std::abort();
    } catch (const krov::proto::ProtocolError&) {
    }
    try {
        krov::proto::InputStream in(bytes);
        M::DeserializeLengthDelimited(in);
    } catch (const krov::proto::ProtocolError&) {
    }
}

template <class... M>
int DecodeRecords(const uint8_t* data, size_t size) {
    const krov::proto::ByteView bytes(data, size);
    (DecodeRecord<M>(bytes), ...);
    return 0;
}

}  // namespace fuzzsupport

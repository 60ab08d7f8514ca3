/*
 * Reads one scalar value per field kind from the input for RecordCodec, and throws its two stream
 * errors.
 */
#include "net/protocol/RecordCodec.h"

#include <bit>

namespace krov::proto {

// Reads 64 bits because a negative int32 is sign-extended to a ten-byte varint; the cast keeps the
// low half, so 0xFFFFFFFFFFFFFFFF becomes -1.
Int32::Value Int32::Read(InputStream& in) {
    return static_cast<Value>(static_cast<std::uint32_t>(in.ReadVarint64()));
}

Int64::Value Int64::Read(InputStream& in) { return static_cast<Value>(in.ReadVarint64()); }

UInt32::Value UInt32::Read(InputStream& in) { return in.ReadVarint32(); }

UInt64::Value UInt64::Read(InputStream& in) { return in.ReadVarint64(); }

Bool::Value Bool::Read(InputStream& in) { return in.ReadBool(); }

Float::Value Float::Read(InputStream& in) { return std::bit_cast<float>(in.ReadFixed32()); }

String::Value String::Read(InputStream& in) { return in.ReadString(); }

namespace detail {

void FailReadPastLimit() { throw ProtocolError("Read past max limit"); }
void FailInvalidFieldId() { throw ProtocolError("Invalid field id: 0, something went wrong in the stream"); }

}  // namespace detail

}  // namespace krov::proto

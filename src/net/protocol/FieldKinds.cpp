#include "net/protocol/RecordCodec.h"

#include <bit>

namespace krov::proto {

void Int32::Write(Bytes& out, Value value) {
    // Sign-extended to 64 bits: a negative value always takes ten bytes.
    WriteVarint(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

Int32::Value Int32::Read(InputStream& in) {
    return static_cast<Value>(static_cast<std::uint32_t>(in.ReadVarint64()));
}

void Int64::Write(Bytes& out, Value value) { WriteVarint(out, static_cast<std::uint64_t>(value)); }
Int64::Value Int64::Read(InputStream& in) { return static_cast<Value>(in.ReadVarint64()); }

void UInt32::Write(Bytes& out, Value value) { WriteVarint(out, value); }
UInt32::Value UInt32::Read(InputStream& in) { return in.ReadVarint32(); }

void UInt64::Write(Bytes& out, Value value) { WriteVarint(out, value); }
UInt64::Value UInt64::Read(InputStream& in) { return in.ReadVarint64(); }

void Bool::Write(Bytes& out, Value value) { out.push_back(value ? 0x01 : 0x00); }
Bool::Value Bool::Read(InputStream& in) { return in.ReadBool(); }

void Float::Write(Bytes& out, Value value) { WriteFixed32(out, std::bit_cast<std::uint32_t>(value)); }
Float::Value Float::Read(InputStream& in) { return std::bit_cast<float>(in.ReadFixed32()); }

void String::Write(Bytes& out, const Value& value) {
    WriteLengthDelimited(out, ByteView(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
}
String::Value String::Read(InputStream& in) { return in.ReadString(); }

namespace detail {

void FailReadPastLimit() { throw ProtocolError("Read past max limit"); }
void FailInvalidFieldId() { throw ProtocolError("Invalid field id: 0, something went wrong in the stream"); }

}  // namespace detail

}  // namespace krov::proto

/*
 * Writes and reads the basic values of the protobuf wire format: varints, little-endian
 * fixed-width numbers and length-prefixed bytes. The writers append to the caller's buffer, while
 * the InputStream methods move position_ forward over data_, so values must be read in the order
 * in which they lie. Malformed numbers and lengths end in an exception, possibly after position_
 * has moved; malformed UTF-8 is replaced instead, and the text is still delivered.
 */
#include "wire/protocol/Wire.h"

#include "wire/protocol/ProtocolError.h"

#include <algorithm>

namespace krov::proto {

namespace {

constexpr const char* kVarint64TooLarge = "Got larger VarInt than 64 bit unsigned";
constexpr const char* kVarint32TooLarge = "Got larger VarInt than 32bit unsigned";

}  // namespace

// Grows the buffer by the exact encoded size first, then takes the pointer, since resize may move
// the storage. The value 300 takes two bytes, AC 02.
void WriteVarint(Bytes& out, std::uint64_t value) {
    const std::size_t start = out.size();
    out.resize(start + VarintSize(value));
    WriteVarintAt(out.data() + start, value);
}

void WriteKey(Bytes& out, std::uint32_t field, WireType wire) { WriteVarint(out, MakeKey(field, wire)); }

// Low byte first whatever the machine's own byte order: 0x01020304 is written as 04 03 02 01.
void WriteFixed32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void WriteFixed64(Bytes& out, std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The payload must not be a view of out itself, because writing the length can already move out's
// storage.
void WriteLengthDelimited(Bytes& out, ByteView payload) {
    WriteVarint(out, payload.size());
    out.insert(out.end(), payload.begin(), payload.end());
}

void InputStream::FailInsideVarint() { throw InputError(); }

// Nine bytes give 63 bits, so the tenth adds only bit 63; higher bits of a tenth byte that
// tenthMax lets through are lost in the shift.
std::uint64_t InputStream::ReadLongVarint64(std::uint8_t tenthMax) {
    return ReadVarintAfter(ReadByte(), 10, tenthMax, kVarint64TooLarge);
}

// Four bytes give 28 bits and the fifth the last four, hence the limit 0x0F; the cast therefore
// loses nothing.
std::uint32_t InputStream::ReadLongVarint32After(std::uint8_t first) {
    return static_cast<std::uint32_t>(ReadVarintAfter(first, 5, 0x0F, kVarint32TooLarge));
}

// Takes a first byte already read and adds seven bits per further byte, lowest group first: AC 02
// gives 44 + (2 << 7) = 300. A lastByteMax below 0x80 is what ends the loops, as a last byte
// within it has no continuation bit.
std::uint64_t InputStream::ReadVarintAfter(std::uint8_t first, int maxBytes, std::uint8_t lastByteMax,
                                           const char* tooLarge) {
    std::uint64_t value = first & 0x7F;
    if (!(first & 0x80)) return value;
    // With room for the longest varint left, the bytes are read without a bound check each.
    if (!exhausted() && data_.size() - position_ >= static_cast<std::size_t>(maxBytes - 1)) {
        // The index counts from the byte already consumed, so byte index lies at at[index - 1] and
        // position_ moves by index, also before the throw.
        const std::uint8_t* at = data_.data() + position_;
        for (int index = 1;; ++index) {
            const std::uint8_t byte = at[index - 1];
            if (index == maxBytes - 1 && byte > lastByteMax) {
                position_ += static_cast<std::size_t>(index);
                throw ProtocolError(tooLarge);
            }
            value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * index);
            if (!(byte & 0x80)) {
                position_ += static_cast<std::size_t>(index);
                return value;
            }
        }
    }
    std::uint8_t byte = first;
    for (int index = 1; byte & 0x80; ++index) {
        byte = ReadByte();
        // The last byte holds only the value's top bits, so it also ends the varint.
        if (index == maxBytes - 1 && byte > lastByteMax) throw ProtocolError(tooLarge);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * index);
    }
    return value;
}

// Takes exactly one byte, so a longer varint encoding of 0 or 1, such as 80 00, is refused.
bool InputStream::ReadBool() {
    switch (ReadByte()) {
        case 0x00: return false;
        case 0x01: return true;
        default: throw ProtocolError("Invalid boolean value");
    }
}

std::uint32_t InputStream::ReadFixed32ByteByByte() {
    // Checking the length first means that short data fails before any byte is consumed. The
    // exhausted() test comes before the subtraction, which is unsigned and would wrap if position_
    // were past the end.
    if (exhausted() || data_.size() - position_ < 4) throw EndOfStreamError();
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= static_cast<std::uint32_t>(ReadByte()) << shift;
    return value;
}

std::uint64_t InputStream::ReadFixed64() {
    if (exhausted() || data_.size() - position_ < 8) throw EndOfStreamError();
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 8) value |= static_cast<std::uint64_t>(ReadByte()) << shift;
    return value;
}

std::string InputStream::ReadString() {
    std::string text;
    ReadStringInto(text);
    return text;
}

void InputStream::ReadStringInto(std::string& text) { DecodeUtf8Into(ReadDelimitedBytes(), text); }

// Returns a view into data_ without copying, so it is valid only as long as the input is.
ByteView InputStream::ReadDelimitedBytes() {
    const std::size_t expected = ReadVarint32();
    const std::size_t available = exhausted() ? 0 : data_.size() - position_;
    const std::size_t count = std::min(expected, available);
    const ByteView bytes = data_.subspan(std::min(position_, data_.size()), count);
    // Moves on even when data is short: a length of 5 with 3 bytes left consumes the 3, then
    // throws "Expected 5 got 3".
    position_ += count;
    if (count < expected)
        throw ProtocolError("Expected " + std::to_string(expected) + " got " + std::to_string(count));
    return bytes;
}

void InputStream::SkipVarint() {
    for (int index = 0; index < 10; ++index)
        if ((ReadByte() & 0x80) == 0) return;
    throw ProtocolError(kVarint64TooLarge);
}

// Expects the key to be consumed already. A wire type not handled here throws, since the length of
// its value is unknown.
void InputStream::SkipValue(WireType wire) {
    switch (wire) {
        case WireType::Varint: SkipVarint(); return;
        case WireType::Fixed64: Skip(8); return;
        case WireType::LengthDelimited: Skip(ReadVarint32()); return;
        case WireType::Fixed32: Skip(4); return;
        default: throw UnknownWireTypeError(static_cast<int>(wire));
    }
}

void InputStream::EnterNested() {
    // Testing before counting leaves nesting_ unchanged when the call is refused.
    if (nesting_ == kMaxNesting) throw ProtocolError("Records nested too deep");
    ++nesting_;
}

namespace {

// Length of the valid UTF-8 sequence at the start of `bytes`, 0 when invalid.
std::size_t ValidSequenceLength(ByteView bytes) {
    // Needs at least one byte; both loops in DecodeUtf8Into make sure of it.
    const std::uint8_t lead = bytes[0];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    // C0 and C1 are left out because they could only encode values below 0x80, which take one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t index = 1; index < length; ++index) {
        if ((bytes[index] & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (bytes[index] & 0x3F);
    }
    // E0 80 80 passes the checks above but gives 0, which is overlong; ED A0 80 gives the
    // surrogate 0xD800.
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) return 0;
    return length;
}

}  // namespace

std::string DecodeUtf8(ByteView bytes) {
    std::string text;
    DecodeUtf8Into(bytes, text);
    return text;
}

// Replaces whatever text held. The bytes must not lie inside text, which is overwritten while they
// are still being read.
void DecodeUtf8Into(ByteView bytes, std::string& text) {
    // Texts are mostly valid, so the valid start is copied at once.
    std::size_t valid = 0;
    while (valid < bytes.size()) {
        if (bytes[valid] < 0x80) {
            ++valid;
            continue;
        }
        const std::size_t length = ValidSequenceLength(bytes.subspan(valid));
        if (length == 0) break;
        valid += length;
    }
    text.assign(reinterpret_cast<const char*>(bytes.data()), valid);
    bytes = bytes.subspan(valid);
    while (!bytes.empty()) {
        const std::size_t length = ValidSequenceLength(bytes);
        if (length == 0) {
            // One U+FFFD stands for one bad byte, and decoding resumes at the next: E2 82 41
            // becomes two of them followed by "A".
            text += "\xEF\xBF\xBD";
            bytes = bytes.subspan(1);
        } else {
            text.append(reinterpret_cast<const char*>(bytes.data()), length);
            bytes = bytes.subspan(length);
        }
    }
}

}  // namespace krov::proto

#pragma once

// Wire primitives of the protocol records: base-128 varints, keys of field
// number and wire type, little-endian fixed-width values and length-delimited
// payloads. Output appends to a byte vector, or writes in place into room
// already made for it; input reads an in-memory stream whose position may be
// moved past its end by a skip.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace krov::proto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

enum class WireType : std::uint8_t {
    Varint = 0,
    Fixed64 = 1,
    LengthDelimited = 2,
    StartGroup = 3,
    EndGroup = 4,
    Fixed32 = 5,
};

constexpr std::uint32_t MakeKey(std::uint32_t field, WireType wire) {
    return field << 3 | static_cast<std::uint32_t>(wire);
}

constexpr std::size_t VarintSize(std::uint64_t value) {
    return value < 0x80 ? 1 : (static_cast<std::size_t>(std::bit_width(value)) + 6) / 7;
}

// Writes at `at`, which has room for VarintSize(value) bytes; returns the end.
inline std::uint8_t* WriteVarintAt(std::uint8_t* at, std::uint64_t value) {
    while (value >= 0x80) {
        *at++ = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    *at++ = static_cast<std::uint8_t>(value);
    return at;
}

inline std::uint8_t* WriteFixed32At(std::uint8_t* at, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) *at++ = static_cast<std::uint8_t>(value >> shift);
    return at;
}

void WriteVarint(Bytes& out, std::uint64_t value);
void WriteKey(Bytes& out, std::uint32_t field, WireType wire);
void WriteFixed32(Bytes& out, std::uint32_t value);
void WriteFixed64(Bytes& out, std::uint64_t value);
// Byte count as a varint, then the bytes.
void WriteLengthDelimited(Bytes& out, ByteView payload);

class InputStream {
public:
    explicit InputStream(ByteView data) : data_(data) {}

    std::size_t position() const { return position_; }
    bool exhausted() const { return position_ >= data_.size(); }

    // The next byte, or none once the input is exhausted.
    std::optional<std::uint8_t> NextByte() {
        if (exhausted()) return std::nullopt;
        return data_[position_++];
    }
    // The next byte, which must be there: reading varints and booleans byte
    // by byte, the input ending inside one fails with its own text.
    std::uint8_t ReadByte() {
        if (exhausted()) FailInsideVarint();
        return data_[position_++];
    }

    // Most varints are one byte, so that case is read here; with ten bytes left
    // any length is read here without a bound check per byte, the rest out of line.
    // At most ten bytes, the tenth only 00 or 01: an unsigned 64-bit value.
    std::uint64_t ReadVarint64() { return ReadVarint64UpTo<0x01>(); }
    // At most ten bytes, whatever the tenth holds: the bits past the 64th are
    // dropped, as a signed value read by its low bits allows.
    std::uint64_t ReadVarint64Truncated() { return ReadVarint64UpTo<0x7F>(); }
    // At most five bytes, the value within 32 bits.
    std::uint32_t ReadVarint32() {
        if (!exhausted() && data_[position_] < 0x80) return data_[position_++];
        return ReadVarint32After(ReadByte());
    }
    // The rest of a 32-bit varint whose first byte was already read; keys of
    // fields from 16 and most lengths take two bytes, read here.
    std::uint32_t ReadVarint32After(std::uint8_t first) {
        if (first < 0x80) return first;
        if (!exhausted() && data_[position_] < 0x80)
            return (first & 0x7Fu) | static_cast<std::uint32_t>(data_[position_++]) << 7;
        return ReadLongVarint32After(first);
    }
    bool ReadBool();
    std::uint32_t ReadFixed32() {
        if (exhausted() || data_.size() - position_ < 4) return ReadFixed32ByteByByte();
        const std::uint8_t* at = data_.data() + position_;
        position_ += 4;
        return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
               static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
    }
    std::uint64_t ReadFixed64();
    // A 32-bit byte count, then that many bytes as UTF-8 text.
    std::string ReadString();
    // The same into `text`, whose storage is reused.
    void ReadStringInto(std::string& text);

    // Drops one varint of any 64-bit size.
    void SkipVarint();
    // Drops bytes up to the one that ends a varint, however many come before it.
    void SkipVarintOfAnyLength() {
        while (ReadByte() & 0x80) {
        }
    }
    // Moves forward without reading; the position may pass the end.
    void Skip(std::size_t count) { position_ += count; }
    // Skips the value of a field by its wire type.
    void SkipValue(WireType wire);
    // A 32-bit byte count, then that many bytes, which must lie within the
    // input: a count past its end marks a cut or forged record.
    ByteView ReadDelimitedBytes();

    // Records read inside one another are counted, so that input nesting a
    // record of a self-containing type too deep fails instead of exhausting the stack.
    static constexpr int kMaxNesting = 100;
    void EnterNested();
    void LeaveNested() { --nesting_; }

private:
    template <std::uint8_t kTenthMax>
    std::uint64_t ReadVarint64UpTo() {
        if (!exhausted()) {
            const std::uint8_t* at = data_.data() + position_;
            if (at[0] < 0x80) {
                ++position_;
                return at[0];
            }
            if (data_.size() - position_ >= 10) {
                std::uint64_t value = at[0] & 0x7F;
                for (int index = 1; index < 9; ++index) {
                    const std::uint64_t byte = at[index];
                    value |= (byte & 0x7F) << (7 * index);
                    if (byte < 0x80) {
                        position_ += static_cast<std::size_t>(index) + 1;
                        return value;
                    }
                }
                if (at[9] <= kTenthMax) {
                    position_ += 10;
                    return value | static_cast<std::uint64_t>(at[9]) << 63;
                }
            }
        }
        return ReadLongVarint64(kTenthMax);
    }

    [[noreturn]] static void FailInsideVarint();
    std::uint32_t ReadFixed32ByteByByte();
    std::uint64_t ReadLongVarint64(std::uint8_t tenthMax);
    std::uint32_t ReadLongVarint32After(std::uint8_t first);
    std::uint64_t ReadVarintAfter(std::uint8_t first, int maxBytes, std::uint8_t lastByteMax, const char* tooLarge);

    ByteView data_;
    std::size_t position_ = 0;
    int nesting_ = 0;
};

// Text of possibly malformed UTF-8 bytes: every invalid sequence becomes U+FFFD.
std::string DecodeUtf8(ByteView bytes);
// The same into `text`, whose storage is reused.
void DecodeUtf8Into(ByteView bytes, std::string& text);

}  // namespace krov::proto

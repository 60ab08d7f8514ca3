/*
 * Exercises the lowest layer of the protocol: the functions that append varints, keys and
 * fixed-width values to a byte buffer, and the InputStream that reads or skips them. Writers are
 * checked against literal hex, then read back in the order of writing. Most remaining cases feed
 * malformed or short input through ReadError and compare the exact error text, since each reader
 * has limits of its own.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/Wire.h"

namespace {

using krov::proto::Bytes;
using krov::proto::InputStream;
using krov::proto::ProtocolError;
using krov::proto::WireType;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;

TEST(WireTest, WritesVarintsKeysAndFixedValues) {
    Bytes out;
    krov::proto::WriteVarint(out, 0);
    krov::proto::WriteVarint(out, 127);
    krov::proto::WriteVarint(out, 300);
    krov::proto::WriteVarint(out, ~0ull);
    // The largest 64-bit value takes ten bytes: nine carry seven bits each, 63 in all, and the
    // tenth carries the last one.
    EXPECT_EQ(ToHex(out), "00 7F AC 02 FF FF FF FF FF FF FF FF FF 01");

    out.clear();
    krov::proto::WriteKey(out, 1, WireType::Varint);
    krov::proto::WriteKey(out, 17, WireType::LengthDelimited);
    krov::proto::WriteKey(out, 99, WireType::Varint);
    krov::proto::WriteKey(out, 101, WireType::LengthDelimited);
    krov::proto::WriteKey(out, 1000, WireType::LengthDelimited);
    // A key is the field number times 8 plus the wire type. For field 1000, length-delimited, that
    // is 8002 = 62 * 128 + 66, written as C2 3E.
    EXPECT_EQ(ToHex(out), "08 8A 01 98 06 AA 06 C2 3E");

    out.clear();
    krov::proto::WriteFixed32(out, 0x3F800000);
    krov::proto::WriteFixed64(out, 0x0102030405060708);
    // Fixed values go out lowest byte first.
    EXPECT_EQ(ToHex(out), "00 00 80 3F 08 07 06 05 04 03 02 01");
}

TEST(WireTest, ReadsWhatItWrites) {
    Bytes out;
    krov::proto::WriteVarint(out, 1ull << 63);
    krov::proto::WriteVarint(out, 0xFFFFFFFFu);
    krov::proto::WriteFixed32(out, 0xDEADBEEF);
    krov::proto::WriteFixed64(out, 0x0123456789ABCDEF);
    const std::string text = "h\xC3\xA9";
    // The length counts bytes, not characters: the two characters of the text take three.
    krov::proto::WriteLengthDelimited(out, krov::proto::ByteView(reinterpret_cast<const uint8_t*>(text.data()), 3));
    InputStream in(out);
    EXPECT_EQ(in.ReadVarint64(), 1ull << 63);
    EXPECT_EQ(in.ReadVarint32(), 0xFFFFFFFFu);
    EXPECT_EQ(in.ReadFixed32(), 0xDEADBEEFu);
    EXPECT_EQ(in.ReadFixed64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_TRUE(in.exhausted());
    // At the end NextByte reports an empty result and does not throw.
    EXPECT_FALSE(in.NextByte().has_value());
}

using krov::proto::test::ErrorText;

// The error text of reading `hex` with `read`.
template <class Read>
std::string ReadError(const char* hex, Read read) {
    const Bytes bytes = Hex(hex);
    InputStream in(bytes);
    return ErrorText([&] { read(in); });
}

// The input ending inside a varint or a boolean fails with its text; inside
// a fixed-width value with an end of input that carries none.
TEST(WireTest, TheInputEndingInsideAValue) {
    EXPECT_EQ(ReadError("", [](InputStream& in) { in.ReadBool(); }), "Stream ended too early");
    EXPECT_EQ(ReadError("00 00 00", [](InputStream& in) { in.ReadFixed32(); }), "");
    EXPECT_EQ(ReadError("00 00 00 00 00 00 00", [](InputStream& in) { in.ReadFixed64(); }), "");
}

// An unsigned 64-bit varint holds the strict tenth-byte rule; a truncated
// one (a signed value's) and a skipped one are only limited in length.
TEST(WireTest, VarintLimits) {
    const auto read64 = [](InputStream& in) { in.ReadVarint64(); };
    // Nine bytes have supplied 63 bits, so the tenth may add only one: 01 passes, 02 is too large.
    EXPECT_EQ(ReadError("FF FF FF FF FF FF FF FF FF 02", read64), "Got larger VarInt than 64 bit unsigned");
    EXPECT_EQ(ReadError("FF FF FF FF FF FF FF FF FF 81 00", read64), "Got larger VarInt than 64 bit unsigned");
    EXPECT_EQ(ReadError("FF FF", read64), "Stream ended too early");

    const auto truncated = [](InputStream& in) { in.ReadVarint64Truncated(); };
    EXPECT_EQ(ReadError("FF FF FF FF FF FF FF FF FF 81 00", truncated), "Got larger VarInt than 64 bit unsigned");
    EXPECT_EQ(ReadError("FF FF FF FF FF FF FF FF FF", truncated), "Stream ended too early");
    for (const char* hex : {"FF FF FF FF FF FF FF FF FF 7F", "FF FF FF FF FF FF FF FF FF 01"}) {
        const Bytes bytes = Hex(hex);
        InputStream in(bytes);
        // The same tenth byte 7F that the strict reader refuses is accepted here, and its bits
        // beyond the 64th are dropped.
        EXPECT_EQ(in.ReadVarint64Truncated(), ~std::uint64_t{0}) << hex;
        EXPECT_EQ(in.position(), 10u) << hex;
    }

    const auto read32 = [](InputStream& in) { in.ReadVarint32(); };
    // Four bytes supply 28 bits and leave four for the fifth, so 0F is the highest it may hold and
    // 10 is refused.
    EXPECT_EQ(ReadError("FF FF FF FF 10", read32), "Got larger VarInt than 32bit unsigned");
    // 8F asks for a sixth byte, which is refused even though that byte would add nothing.
    EXPECT_EQ(ReadError("FF FF FF FF 8F 00", read32), "Got larger VarInt than 32bit unsigned");
    EXPECT_EQ(ReadError("80", read32), "Stream ended too early");

    const Bytes tenBytes = Hex("FF FF FF FF FF FF FF FF FF 7F 05");
    InputStream skipTen(tenBytes);
    skipTen.SkipVarint();
    // The skip stops behind the tenth byte and leaves 05 for the next read.
    EXPECT_EQ(skipTen.position(), 10u);
    const auto skip = [](InputStream& in) { in.SkipVarint(); };
    EXPECT_EQ(ReadError("FF FF FF FF FF FF FF FF FF FF 01", skip), "Got larger VarInt than 64 bit unsigned");
}

TEST(WireTest, BooleansAreOneByteZeroOrOne) {
    const Bytes bytes = Hex("00 01 02");
    InputStream in(bytes);
    EXPECT_FALSE(in.ReadBool());
    EXPECT_TRUE(in.ReadBool());
    // A 2 is an error, not another spelling of true.
    EXPECT_EQ(ErrorText([&] { in.ReadBool(); }), "Invalid boolean value");
}

TEST(WireTest, ShortStringReportsWhatItGot) {
    EXPECT_EQ(ReadError("05 61 62", [](InputStream& in) { in.ReadString(); }), "Expected 5 got 2");
}

TEST(WireTest, HugeDeclaredStringLengthFailsWithoutAllocating) {
    const Bytes bytes = Hex("FF FF FF FF 0F 61");
    InputStream in(bytes);
    // The declared length is 4294967295 with a single byte behind it. The failure has to be a
    // protocol error; one from a huge allocation would not match.
    EXPECT_THROW(in.ReadString(), ProtocolError);
}

TEST(WireTest, SkipsMoveThePositionPastTheEndWithoutReading) {
    const Bytes bytes = Hex("01 02");
    InputStream in(bytes);
    // Skipping eight bytes of a two-byte input does not fail by itself. The position lands at 8,
    // beyond the end, and the next read reports the problem, so code that skips last must not take
    // silence for complete input.
    in.SkipValue(WireType::Fixed64);
    EXPECT_EQ(in.position(), 8u);
    EXPECT_TRUE(in.exhausted());
    EXPECT_FALSE(in.NextByte().has_value());
    EXPECT_THROW(in.ReadFixed32(), krov::proto::EndOfStreamError);
}

TEST(WireTest, GroupAndReservedWireTypesCannotBeSkipped) {
    for (int wire : {3, 4, 6, 7}) {
        const Bytes bytes = Hex("00 00 00 00 00 00 00 00");
        InputStream in(bytes);
        try {
            // Wire types 3 and 4 mark groups, and 6 and 7 are reserved; none gives a length to
            // skip by, so each must throw.
            in.SkipValue(static_cast<WireType>(wire));
            ADD_FAILURE() << wire;
        } catch (const krov::proto::UnknownWireTypeError& error) {
            EXPECT_EQ(error.what(), "Unknown wire type: " + std::to_string(wire));
            EXPECT_EQ(error.wireType(), wire);
        }
    }
}

TEST(WireTest, MalformedUtf8BecomesReplacementCharacters) {
    // Well-formed sequences of one to four bytes pass through unchanged.
    EXPECT_EQ(krov::proto::DecodeUtf8(Hex("61 C3 A9 E2 82 AC F0 9F 98 80")), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // The literal is split because a 'b' directly after \xBD would be read as another hex digit.
    EXPECT_EQ(krov::proto::DecodeUtf8(Hex("61 FF 62")), "a\xEF\xBF\xBD" "b");
    // In the malformed cases each bad byte gets a replacement character of its own: two for C0 AF,
    // three for ED A0 80 and two for the cut-off E2 82.
    EXPECT_EQ(krov::proto::DecodeUtf8(Hex("C0 AF")), "\xEF\xBF\xBD\xEF\xBF\xBD") << "overlong";
    EXPECT_EQ(krov::proto::DecodeUtf8(Hex("ED A0 80")), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD") << "surrogate";
    EXPECT_EQ(krov::proto::DecodeUtf8(Hex("E2 82")), "\xEF\xBF\xBD\xEF\xBF\xBD") << "truncated";
}

}  // namespace

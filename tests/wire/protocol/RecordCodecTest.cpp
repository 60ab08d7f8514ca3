#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "RecordTestSupport.h"
#include "wire/protocol/BattlePacket.h"
#include "wire/protocol/MatchmakingProtocol.h"
#include "wire/protocol/MessageProtocol.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/ReplayRecords.h"

namespace {

using krov::proto::Bytes;
using krov::proto::InputStream;
using krov::proto::test::DecodeError;
using krov::proto::test::ErrorText;
using krov::proto::test::Filled;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;
using ProtoTest::Color;
using ProtoTest::Inner;
using ProtoTest::Sample;
using testing::ElementsAre;

Inner MakeInner(int value, std::vector<uint32_t> tags = {}) {
    Inner inner;
    inner.Value = value;
    inner.Tags = std::move(tags);
    return inner;
}

TEST(RecordEncodingTest, WritesEveryKindInTableOrder) {
    Sample sample;
    sample.Number = -1;
    sample.Late = 300;
    sample.Big = -2;
    sample.Unsigned = (1ull << 63) + 1;
    sample.Flag = true;
    sample.Ratio = 1.0f;
    sample.Color = Color::RED;
    sample.Name = "ab";
    sample.Inner = MakeInner(5, {1, 2});
    sample.Items = {MakeInner(0), MakeInner(1)};
    sample.Items[1].Label = "x";
    sample.Values = {3};
    sample.Note = "n";
    EXPECT_EQ(ToHex(Sample::SerializeToBytes(sample)),
              "08 FF FF FF FF FF FF FF FF FF 01 "  // int -1: sign-extended, ten bytes
              "A8 06 AC 02 "                      // field 101 written second, as the table lists it
              "10 FE FF FF FF FF FF FF FF FF 01 "
              "18 81 80 80 80 80 80 80 80 80 01 "
              "20 01 "
              "2D 00 00 80 3F "
              "30 01 "
              "3A 02 61 62 "
              "42 06 08 05 10 01 10 02 "
              "4A 02 08 00 4A 05 08 01 1A 01 78 "
              "88 01 03 "  // repeated scalars unpacked
              "C2 3E 01 6E");
}

TEST(RecordEncodingTest, AlwaysFieldsAreWrittenAsZeroAndAbsentOnesNot) {
    Sample sample;
    sample.Name = "";
    EXPECT_EQ(ToHex(Sample::SerializeToBytes(sample)), "08 00 A8 06 00 10 00 18 00 20 00 2D 00 00 00 00 30 00 3A 00");
}

TEST(RecordEncodingTest, RequiredFieldMustBeSet) {
    Sample sample;
    sample.Number = 1;
    try {
        Sample::SerializeToBytes(sample);
        ADD_FAILURE() << "encoded without its required field";
    } catch (const krov::proto::MissingFieldError& error) {
        EXPECT_EQ(error.field(), "Name");
        EXPECT_THAT(error.what(), testing::StartsWith("Required by proto "));
    }
    // Serialize leaves what it wrote before the failure in the output.
    Bytes out = Hex("FF");
    EXPECT_THROW(Sample::Serialize(out, sample), krov::proto::MissingFieldError);
    EXPECT_EQ(ToHex(out), "FF 08 01 A8 06 00 10 00 18 00 20 00 2D 00 00 00 00 30 00");
}

TEST(RecordEncodingTest, LengthDelimitedRoundTrip) {
    Sample sample;
    sample.Name = "ab";
    sample.Inner = MakeInner(7);
    Bytes out;
    Sample::SerializeLengthDelimited(out, sample);
    Sample::SerializeLengthDelimited(out, sample);
    const Bytes body = Sample::SerializeToBytes(sample);
    ASSERT_EQ(out.size(), 2 * (body.size() + 1));
    EXPECT_EQ(out[0], body.size());

    InputStream in(out);
    EXPECT_EQ(Sample::DeserializeLengthDelimited(in), sample);
    EXPECT_EQ(Sample::DeserializeLengthDelimited(in), sample);
    EXPECT_TRUE(in.exhausted());

    InputStream counted(body);
    EXPECT_EQ(Sample::DeserializeLength(counted, static_cast<int32_t>(body.size())), sample);
}

TEST(RecordDecodingTest, EmptyInputPresetsAndLeavesTheRest) {
    const Sample fresh = Sample::Deserialize(Bytes{});
    EXPECT_EQ(fresh.Color, Color::BLUE) << "preset";
    EXPECT_TRUE(fresh.Items.empty());
    EXPECT_FALSE(fresh.Name.has_value());
    EXPECT_FALSE(fresh.Inner.has_value());

    Sample existing;
    existing.Number = 5;
    existing.Color = Color::RED;
    existing.Name = "kept";
    Sample::Deserialize(Bytes{}, existing);
    EXPECT_EQ(existing.Number, 5);
    EXPECT_EQ(existing.Name, "kept");
    EXPECT_EQ(existing.Color, Color::BLUE) << "the preset applies to every decode";
}

TEST(RecordDecodingTest, EncodedNewRecordDecodesBack) {
    Sample sample;
    sample.Name = "";
    sample.Color = Color::NONE_C;
    const Sample decoded = Sample::Deserialize(Sample::SerializeToBytes(sample));
    EXPECT_EQ(decoded, sample);
}

TEST(RecordDecodingTest, MergesNestedRecordsAndAppendsLists) {
    // Inner occurs twice: {Value 1, Tags [4]} then {Tags [5], Label "b"}.
    // Items occurs twice: two elements. Values once: appended to the existing two.
    Sample sample;
    sample.Values = {1, 2};
    Sample::Deserialize(Hex("42 04 08 01 10 04 "
                            "4A 02 08 09 "
                            "42 05 10 05 1A 01 62 "
                            "4A 02 08 0A "
                            "88 01 03"),
                        sample);
    ASSERT_TRUE(sample.Inner.has_value());
    EXPECT_EQ(sample.Inner->Value, 1);
    EXPECT_THAT(sample.Inner->Tags, ElementsAre(4u, 5u));
    EXPECT_EQ(sample.Inner->Label, "b");
    ASSERT_EQ(sample.Items.size(), 2u);
    EXPECT_EQ(sample.Items[0].Value, 9);
    EXPECT_EQ(sample.Items[1].Value, 10);
    EXPECT_THAT(sample.Values, ElementsAre(1, 2, 3));
}

TEST(RecordDecodingTest, LaterScalarWinsAndFieldsReadInAnyOrder) {
    const Sample sample = Sample::Deserialize(Hex("C2 3E 01 6E 08 01 A8 06 07 08 02 3A 01 61 3A 01 62"));
    EXPECT_EQ(sample.Number, 2);
    EXPECT_EQ(sample.Late, 7u);
    EXPECT_EQ(sample.Name, "b");
    EXPECT_EQ(sample.Note, "n");
}

TEST(RecordDecodingTest, NegativeValuesReadBack) {
    const Sample sample = Sample::Deserialize(Hex("08 FF FF FF FF FF FF FF FF FF 01 10 FE FF FF FF FF FF FF FF FF 01"));
    EXPECT_EQ(sample.Number, -1);
    EXPECT_EQ(sample.Big, -2);
    EXPECT_EQ(DecodeError<Sample>("A8 06 FF FF FF FF FF FF FF FF FF 01"), "Got larger VarInt than 32bit unsigned")
        << "the same ten bytes in a uint field";
}

TEST(RecordDecodingTest, SkipsWhatTheRecordDoesNotDeclare) {
    const Sample sample = Sample::Deserialize(Hex("50 96 01 "              // unknown field 10, varint
                                                  "59 01 02 03 04 05 06 07 08 "  // unknown field 11, fixed64
                                                  "62 02 AA BB "                 // unknown field 12, length-delimited
                                                  "6D 01 02 03 04 "              // unknown field 13, fixed32
                                                  "0D 01 02 03 04 "              // field 1 with wire type 5
                                                  "88 00 05 "                    // field 1 in a two-byte key
                                                  "8A 01 02 05 06 "              // field 17 packed
                                                  "A8 06 01"));
    EXPECT_EQ(sample.Number, 0);
    EXPECT_TRUE(sample.Values.empty()) << "a packed run is not read";
    EXPECT_EQ(sample.Late, 1u) << "the fields after the skips are read";
}

TEST(RecordDecodingTest, FieldNumberZeroFails) {
    for (int key = 0; key <= 7; ++key) {
        const std::string hex = "08 01 " + ToHex(Bytes{static_cast<uint8_t>(key)}) + " 00";
        EXPECT_EQ(DecodeError<Sample>(hex), "Invalid field id: 0, something went wrong in the stream") << hex;
    }
    EXPECT_EQ(DecodeError<Sample>("80 00"), "Invalid field id: 0, something went wrong in the stream");
}

TEST(RecordDecodingTest, GroupWireTypesFail) {
    EXPECT_EQ(DecodeError<Sample>("53"), "Unknown wire type: 3");
    EXPECT_EQ(DecodeError<Sample>("0C"), "Unknown wire type: 4") << "a known field with a group wire type";
    EXPECT_EQ(DecodeError<Sample>("56"), "Unknown wire type: 6");
    EXPECT_EQ(DecodeError<Sample>("57"), "Unknown wire type: 7");
}

TEST(RecordDecodingTest, BadValuesFail) {
    EXPECT_EQ(DecodeError<Sample>("20 02"), "Invalid boolean value");
    EXPECT_EQ(DecodeError<Sample>("18 FF FF FF FF FF FF FF FF FF 02"), "Got larger VarInt than 64 bit unsigned")
        << "a ulong's tenth byte holds only its top bit";
    EXPECT_EQ(DecodeError<Sample>("08 FF FF FF FF FF FF FF FF FF 80 01"), "Got larger VarInt than 64 bit unsigned")
        << "an int varint of eleven bytes";
    EXPECT_EQ(DecodeError<Sample>("10 FF FF FF FF FF FF FF FF FF FF 01"), "Got larger VarInt than 64 bit unsigned")
        << "a long varint of eleven bytes";
    EXPECT_EQ(DecodeError<Sample>("50 FF FF FF FF FF FF FF FF FF FF 01"), "Got larger VarInt than 64 bit unsigned")
        << "a skipped varint longer than ten bytes";
    EXPECT_EQ(DecodeError<Sample>("3A 04 61"), "Expected 4 got 1");
    EXPECT_EQ(DecodeError<Sample>("08 80"), "Stream ended too early") << "inside a varint";
    EXPECT_EQ(DecodeError<Sample>("2D 00 00"), "") << "inside a float: an end of input without a text";
}

// Signed fields take any varint of up to ten bytes and keep its low bits,
// whatever the tenth byte holds; only an unsigned 64-bit field limits it.
TEST(RecordDecodingTest, SignedFieldsKeepTheLowBitsOfAnyTenByteVarint) {
    const Sample fromInt = Sample::Deserialize(Hex("08 FF FF FF FF FF FF FF FF FF 7F"));
    EXPECT_EQ(fromInt.Number, -1);
    const Sample fromInt32Bits = Sample::Deserialize(Hex("08 85 80 80 80 80 80 80 80 80 02"));
    EXPECT_EQ(fromInt32Bits.Number, 5) << "bits past the 32nd are dropped";
    const Sample fromLong = Sample::Deserialize(Hex("10 FF FF FF FF FF FF FF FF FF 02"));
    EXPECT_EQ(fromLong.Big, INT64_MAX) << "bits past the 64th are dropped";
    const Sample fromLongTop = Sample::Deserialize(Hex("10 80 80 80 80 80 80 80 80 80 7F"));
    EXPECT_EQ(fromLongTop.Big, INT64_MIN);
    const Sample fromEnum = Sample::Deserialize(Hex("30 FE FF FF FF FF FF FF FF FF 03"));
    EXPECT_EQ(static_cast<int>(fromEnum.Color), -2) << "an enumeration reads as an int";

    // The packet type of a message-server envelope, an enumeration, the same way.
    EXPECT_EQ(static_cast<int>(MessageProtocol::Request::Deserialize(Hex("08 FF FF FF FF FF FF FF FF FF 7F")).PacketType), -1);
}

TEST(RecordDecodingTest, BattleRecordsHoldSignedFieldsToASixtyFourBitVarint) {
    EXPECT_EQ(DecodeError<Protocol::PacketHeader>("10 FF FF FF FF FF FF FF FF FF 02"), "Got larger VarInt than 64 bit unsigned");
    EXPECT_EQ(Protocol::PacketHeader::Deserialize(Hex("10 FF FF FF FF FF FF FF FF FF 01")).Size, -1);
}

// An undeclared field 2047 carrying a varint of twelve bytes, then field 2 = 5.
constexpr const char* kLongUnknownVarint = "F8 7F FF FF FF FF FF FF FF FF FF FF FF 01 10 05";

TEST(RecordDecodingTest, BattleRecordsSkipAnUnknownVarintOfAnyLength) {
    EXPECT_EQ(Protocol::PacketHeader::Deserialize(Hex(kLongUnknownVarint)).Size, 5);
    EXPECT_EQ(DecodeError<Protocol::PacketHeader>("F8 7F FF FF FF FF FF FF FF FF FF FF FF"), "Stream ended too early");
}

TEST(RecordDecodingTest, SocketAndReplayRecordsRefuseAnUnknownVarintLongerThanTenBytes) {
    const char* tooLarge = "Got larger VarInt than 64 bit unsigned";
    EXPECT_EQ(DecodeError<MessageProtocol::Request>(kLongUnknownVarint), tooLarge);
    EXPECT_EQ(DecodeError<MatchmakingProtocol::Request>(kLongUnknownVarint), tooLarge);
    EXPECT_EQ(DecodeError<Replay::ReplayBattle>(kLongUnknownVarint), tooLarge);
}

// A skip moves the position without reading, so one that runs past the end of
// the input completes a whole-input read with the fields read before it, and
// fails a bounded read at its end.
TEST(RecordDecodingTest, SkipPastTheEndCompletesAnUnboundedRead) {
    struct Case {
        const char* hex;
        int number;
        const char* what;
    };
    const Case cases[] = {
        // 0x61 ("a") is the key of an undeclared field 12 with wire type 1.
        {"08 05 61 61 61", 5, "fixed64 skips past the end"},
        {"08 06 6D 01", 6, "a fixed32 skip past the end"},
        {"08 06 62 7F", 6, "a length-delimited skip of 127 bytes with none left"},
        {"08 06 62 03 AA BB", 6, "a length-delimited skip one byte past the end"},
        {"08 06 62 02 AA BB", 6, "a length-delimited skip that ends at the end"},
        {"08 06 C0 3E 05 10 07", 6, "a declared string field from 16 up arriving as a varint is skipped"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sample::Deserialize(Hex(c.hex)).Number, c.number) << c.what;
    EXPECT_EQ(Sample::Deserialize(Hex("C0 3E 05 08 07")).Number, 7) << "the fields after that skip are read";
    EXPECT_EQ(Sample::Deserialize(Hex("0A 02 01")).Number, 0) << "a declared varint field sent length-delimited";
    EXPECT_EQ(Protocol::PacketHeader::Deserialize(Hex("10 05 62 7F")).Size, 5) << "a battle record the same";
    EXPECT_EQ(DecodeError<Sample>("42 04 08 01 62 7F"), "Read past max limit") << "nested, at its end";
}

TEST(RecordDecodingTest, BoundedReadsStopAtTheirEnd) {
    // Inner of 3 bytes whose undeclared fixed64 field runs past its end.
    EXPECT_EQ(DecodeError<Sample>("42 03 08 01 21 00 00 00 00 00 00 00 00"), "Read past max limit");
    // Inner whose value runs one byte over its count: read in full, reported at the next key.
    EXPECT_EQ(DecodeError<Sample>("42 01 08 01"), "Read past max limit");
    // Inner claiming more bytes than the input holds: an end of input without a text.
    EXPECT_EQ(DecodeError<Sample>("42 05 08 01"), "");

    const Bytes body = Hex("08 01 08 02");
    InputStream in(body);
    EXPECT_EQ(Sample::DeserializeLength(in, 2).Number, 1);
    EXPECT_EQ(in.position(), 2u);
}

TEST(RecordDecodingTest, RecordsMayHoldListsOfTheirOwnType) {
    ProtoTest::Tree tree;
    tree.Id = 1;
    tree.Children.resize(2);
    tree.Children[1].Id = 3;
    tree.Children[1].Children.resize(1);
    tree.Children[1].Children[0].Id = 4;
    const Bytes bytes = ProtoTest::Tree::SerializeToBytes(tree);
    EXPECT_EQ(ToHex(bytes), "08 01 12 02 08 00 12 06 08 03 12 02 08 04");
    EXPECT_EQ(ProtoTest::Tree::Deserialize(bytes), tree);
}

// A chain of `depth` records, each the only child of the one before.
ProtoTest::Tree Chain(int depth) {
    ProtoTest::Tree root;
    ProtoTest::Tree* node = &root;
    for (int level = 0; level < depth; ++level) {
        node->Children.resize(1);
        node = &node->Children[0];
        node->Id = level + 1;
    }
    return root;
}

// The bytes of a chain `depth` records deep, written directly: a peer's
// input need not come from an encoder that could hold it.
Bytes ChainBytes(int depth) {
    std::vector<uint64_t> inner(static_cast<size_t>(depth) + 1);  // the byte count of each level's child
    for (size_t level = 1; level < inner.size(); ++level) {
        uint64_t lengthBytes = 1;
        for (uint64_t n = inner[level - 1]; n >= 0x80; n >>= 7) ++lengthBytes;
        inner[level] = inner[level - 1] + 1 + lengthBytes;
    }
    Bytes bytes;
    for (size_t level = inner.size() - 1; level > 0; --level) {
        bytes.push_back(0x12);  // Children, length-delimited
        uint64_t n = inner[level - 1];
        for (; n >= 0x80; n >>= 7) bytes.push_back(static_cast<uint8_t>(n | 0x80));
        bytes.push_back(static_cast<uint8_t>(n));
    }
    return bytes;
}

TEST(RecordDecodingTest, NestingIsLimited) {
    const ProtoTest::Tree deepest = Chain(krov::proto::InputStream::kMaxNesting);
    EXPECT_EQ(ProtoTest::Tree::Deserialize(ProtoTest::Tree::SerializeToBytes(deepest)), deepest);
    const Bytes tooDeep = ProtoTest::Tree::SerializeToBytes(Chain(krov::proto::InputStream::kMaxNesting + 1));
    EXPECT_EQ(ErrorText([&] { ProtoTest::Tree::Deserialize(tooDeep); }), "Records nested too deep");
    // Far deeper, as a hostile peer may send it: refused before the decoder's
    // own depth runs out of stack.
    EXPECT_EQ(ErrorText([] { ProtoTest::Tree::Deserialize(ChainBytes(300'000)); }), "Records nested too deep");
}

TEST(RecordDecodingTest, RecordWithoutFieldsSkipsEverything) {
    ProtoTest::Empty empty;
    EXPECT_TRUE(ProtoTest::Empty::SerializeToBytes(empty).empty());
    EXPECT_EQ(ProtoTest::Empty::Deserialize(Hex("08 01 12 01 00 61")), empty);
}

TEST(RecordDecodingTest, EnumerationsKeepUnnamedNumbersAndHaveNames) {
    const Sample sample = Sample::Deserialize(Hex("30 2A"));
    EXPECT_EQ(static_cast<int>(sample.Color), 42);
    EXPECT_EQ(krov::EnumName(Color::BLUE), "BLUE");
    EXPECT_EQ(krov::EnumName(sample.Color), "42");
}

// A record kept between decodes ends each one as a new record would, whatever
// it held: longer lists, longer texts, records the new input lacks.
TEST(RecordReplacingTest, EqualsANewDecodeWhateverTheRecordHeld) {
    Sample full = Filled<Sample>();
    full.Items.push_back(MakeInner(3, {1, 2, 3}));
    Sample small;
    small.Name = "n";
    small.Items = {MakeInner(1)};
    small.Inner = MakeInner(2, {7});
    const std::vector<Bytes> inputs = {
        Bytes{},
        Sample::SerializeToBytes(full),
        Sample::SerializeToBytes(small),
        // Inner and a text twice: merged and replaced as a new decode does.
        Hex("42 04 08 01 10 04 4A 02 08 09 42 05 10 05 1A 01 62 3A 01 61 3A 01 62 88 01 03"),
        Sample::SerializeToBytes(full),
        Hex("30 01"),
    };
    for (const Sample& start : {Sample{}, full, small}) {
        Sample kept = start;
        for (std::size_t index = 0; index < inputs.size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(Sample::DeserializeReplacing(inputs[index], kept), Sample::Deserialize(inputs[index]));
        }
    }
}

TEST(RecordReplacingTest, FailureGivesTheSameErrorAndLeavesARecordNew) {
    for (const char* hex : {"3A 05 61", "4A 03 08 01", "42 02 08 80", "0B", "00", "20 02"}) {
        SCOPED_TRACE(hex);
        Sample kept = Filled<Sample>();
        EXPECT_EQ(ErrorText([&] { Sample::DeserializeReplacing(Hex(hex), kept); }), DecodeError<Sample>(hex));
        EXPECT_EQ(kept, Sample{});
    }
}

}  // namespace

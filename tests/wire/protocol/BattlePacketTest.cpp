/*
 * Pins the battle frame layout from both sides: EncodeFrame puts a ten-byte header area, filled up
 * with 61 bytes, in front of the body, and PacketHeader::Deserialize reads type and size back from
 * that area. Expected values are literal bytes, so a changed layout fails here even when encoder
 * and decoder still agree. The last case covers frames that EncodeFrame refuses with an error.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/BattlePacket.h"
#include "wire/protocol/BattleRequests.h"

namespace {

using krov::proto::Bytes;
using krov::proto::EncodeFrame;
using krov::proto::FrameError;
using krov::proto::kFrameHeaderSize;
using krov::proto::test::ErrorText;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;
using Protocol::PacketType;

// The frame must hold at least kFrameHeaderSize bytes, or the end iterator runs past the buffer.
Bytes HeaderArea(const Bytes& frame) { return Bytes(frame.begin(), frame.begin() + kFrameHeaderSize); }

TEST(BattlePacketTest, HeaderAreasOfTheCommonSizes) {
    struct Case {
        PacketType type;
        std::size_t bodySize;
        const char* headerArea;
    };
    // The sizes take one, two and three varint bytes, which leaves five, four and three bytes of
    // padding. For example, 300 is AC 02: 0x2C + 2 * 128.
    const Case cases[] = {
        {PacketType::UnitSummon, 40, "08 85 01 10 28 61 61 61 61 61"},
        {PacketType::PlunderCardFlip, 300, "08 8E 01 10 AC 02 61 61 61 61"},
        {PacketType::GameStart, 70'000, "08 83 01 10 F0 A2 04 61 61 61"},
    };
    for (const Case& c : cases) {
        const Bytes body(c.bodySize, 0x5A);
        const Bytes frame = EncodeFrame(c.type, body);
        ASSERT_EQ(frame.size(), kFrameHeaderSize + c.bodySize);
        EXPECT_EQ(ToHex(HeaderArea(frame)), c.headerArea);
        EXPECT_EQ(Bytes(frame.begin() + kFrameHeaderSize, frame.end()), body);

        const auto header = Protocol::PacketHeader::Deserialize(Hex(c.headerArea));
        EXPECT_EQ(header.Type, c.type);
        EXPECT_EQ(header.Size, static_cast<int>(c.bodySize));
    }
}

TEST(BattlePacketTest, PingRequestFrame) {
    Protocol::Request request;
    request.Time = 1'700'000'000'000;
    request.Ping.emplace().HandShake = true;
    const Bytes body = Protocol::Request::SerializeToBytes(request);
    EXPECT_EQ(ToHex(body), "08 00 10 80 D0 95 FF BC 31 1A 02 08 01");
    // The body is 2 + 7 + 4 = 13 bytes, hence size 0D.
    EXPECT_EQ(ToHex(HeaderArea(EncodeFrame(PacketType::Ping, body))), "08 80 01 10 0D 61 61 61 61 61");
}

TEST(BattlePacketTest, LargestEncodedHeaderStillLeavesPadding) {
    // A size of 2^28 takes five varint bytes: the header is nine bytes long,
    // and the one padding byte left ends it.
    const auto header = Protocol::PacketHeader::Deserialize(Hex("08 85 01 10 80 80 80 80 01 61"));
    // Decoding a header applies no body limit: 2^28 is far above the 2^24 that EncodeFrame
    // accepts.
    EXPECT_EQ(header.Type, PacketType::UnitSummon);
    EXPECT_EQ(header.Size, 1 << 28);
}

TEST(BattlePacketTest, HeaderWithoutTypeReadsNone) {
    Protocol::PacketHeader header;
    header.Type = PacketType::Ping;
    // The target already says Ping, so the absent field must reset it.
    Protocol::PacketHeader::Deserialize(Hex("10 28 61 61 61 61 61 61 61 61"), header);
    EXPECT_EQ(header.Type, PacketType::None);
    EXPECT_EQ(header.Size, 40);
}

TEST(BattlePacketTest, FramesThatCannotBeBuilt) {
    EXPECT_EQ(ErrorText([] { EncodeFrame(PacketType::Ping, {}); }), "Frame body size is not positive: 0");
    const Bytes huge(krov::proto::kMaxFrameBodySize + 1, 0);
    EXPECT_EQ(ErrorText([&] { EncodeFrame(PacketType::Ping, huge); }), "Frame body size exceeds the limit: 16777217");
    // The body is acceptable here, so the negative type alone causes the error.
    EXPECT_THROW(EncodeFrame(static_cast<PacketType>(-1), Hex("08 00")), FrameError);
}

}  // namespace

#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/BattlePacket.h"
#include "wire/protocol/BattleRequests.h"
#include "wire/protocol/BattleResponses.h"

#include <random>

namespace {

using krov::proto::Bytes;
using krov::proto::DecodeFrame;
using krov::proto::DecodeFrameHeader;
using krov::proto::EncodeFrame;
using krov::proto::FrameError;
using krov::proto::kFrameHeaderSize;
using krov::proto::test::ErrorText;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;
using Protocol::PacketType;

Bytes HeaderArea(const Bytes& frame) { return Bytes(frame.begin(), frame.begin() + kFrameHeaderSize); }

TEST(BattlePacketTest, HeaderAreasOfTheCommonSizes) {
    struct Case {
        PacketType type;
        std::size_t bodySize;
        const char* headerArea;
    };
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

        const auto header = DecodeFrameHeader(Hex(c.headerArea));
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
    EXPECT_EQ(ToHex(HeaderArea(EncodeFrame(PacketType::Ping, body))), "08 80 01 10 0D 61 61 61 61 61");
}

TEST(BattlePacketTest, LargestEncodedHeaderStillLeavesPadding) {
    // A size of 2^28 takes five varint bytes: the header is nine bytes long.
    const Bytes area = Hex("08 85 01 10 80 80 80 80 01 61");
    const auto header = Protocol::PacketHeader::Deserialize(area);
    EXPECT_EQ(header.Type, PacketType::UnitSummon);
    EXPECT_EQ(header.Size, 1 << 28);
    // The frame layer refuses to allocate a body of that size.
    EXPECT_THROW(DecodeFrameHeader(area), FrameError);
}

TEST(BattlePacketTest, HeaderWithoutTypeReadsNone) {
    Protocol::PacketHeader header;
    header.Type = PacketType::Ping;
    Protocol::PacketHeader::Deserialize(Hex("10 28 61 61 61 61 61 61 61 61"), header);
    EXPECT_EQ(header.Type, PacketType::None);
    EXPECT_EQ(header.Size, 40);
}

TEST(BattlePacketTest, BadHeaderAreasAreRefused) {
    struct Case {
        const char* headerArea;
        const char* error;
    };
    const Case cases[] = {
        {"00 85 01 10 28 61 61 61 61 61", "Invalid field id: 0, something went wrong in the stream"},
        {"08 85 01 10 00 61 61 61 61 61", "Frame body size is not positive: 0"},
        {"08 85 01 10 FF FF FF FF 0F 61", "Frame body size is not positive: -1"},
        {"08 85 01 10 FF FF FF FF 07 61", "Frame body size exceeds the limit: 2147483647"},
        {"08 85 01 61 61 61 61 61 61 61", "Frame body size is not positive: 0"},
        {"08 85 01 10 28 61 61 61 61", "Frame header area has 9 bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorText([&] { DecodeFrameHeader(Hex(c.headerArea)); }), c.error) << c.headerArea;
}

TEST(BattlePacketTest, FramesAreSplitAtTheirAnnouncedSize) {
    const Bytes first = EncodeFrame(PacketType::Emoticon, Hex("08 01 10 02"));
    const Bytes second = EncodeFrame(PacketType::Freeze, Hex("08 07"));
    Bytes received = first;
    received.insert(received.end(), second.begin(), second.end());

    const auto frame = DecodeFrame(received);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->type, PacketType::Emoticon);
    EXPECT_EQ(ToHex(frame->body), "08 01 10 02");
    EXPECT_EQ(frame->length, 14u);

    const krov::proto::ByteView rest = krov::proto::ByteView(received).subspan(frame->length);
    const auto next = DecodeFrame(rest);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->type, PacketType::Freeze);
    EXPECT_EQ(ToHex(next->body), "08 07");
    EXPECT_EQ(next->length, rest.size());

    // A header area or body still arriving gives no frame yet.
    EXPECT_FALSE(DecodeFrame(krov::proto::ByteView(first).first(9)).has_value());
    EXPECT_FALSE(DecodeFrame(krov::proto::ByteView(first).first(13)).has_value());
    // A bad header fails at once, without waiting for a body.
    EXPECT_THROW(DecodeFrame(Hex("08 85 01 10 FF FF FF FF 07 61")), FrameError);
}

TEST(BattlePacketTest, FramesThatCannotBeBuilt) {
    EXPECT_EQ(ErrorText([] { EncodeFrame(PacketType::Ping, {}); }), "Frame body size is not positive: 0");
    const Bytes huge(krov::proto::kMaxFrameBodySize + 1, 0);
    EXPECT_EQ(ErrorText([&] { EncodeFrame(PacketType::Ping, huge); }), "Frame body size exceeds the limit: 16777217");
    EXPECT_THROW(EncodeFrame(static_cast<PacketType>(-1), Hex("08 00")), FrameError);
}

// Whatever a server sends, a frame and its body either decode or fail with a protocol error.
TEST(BattlePacketTest, RandomInputFailsCleanly) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    int decoded = 0;
    for (int round = 0; round < 20'000; ++round) {
        const std::size_t bodySize = round % 40 + 1;
        Bytes received(kFrameHeaderSize + bodySize);
        for (auto& b : received) b = static_cast<std::uint8_t>(byte(random));
        // Keep a plausible header now and then, so that bodies get decoded too.
        if (round % 2) {
            const Bytes header = EncodeFrame(PacketType::GameStart, Bytes(bodySize, 0));
            std::copy(header.begin(), header.begin() + kFrameHeaderSize, received.begin());
        }
        try {
            if (const auto frame = DecodeFrame(received)) {
                Protocol::Response::Deserialize(frame->body);
                ++decoded;
            }
        } catch (const krov::proto::ProtocolError&) {
        }
    }
    EXPECT_GT(decoded, 0);
}

}  // namespace
